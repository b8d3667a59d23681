/*
 * Settles where an export writes and how the file is opened, before anything is opened. The path
 * comes from the first question; the second is asked only if a file stands there, and its answer
 * picks the mode.
 */
#include "save_sequence.h"

#include "platform/ui/messages.h"

#include <QFileInfo>

namespace ta::output {

QString FileCut(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so a text with neither is cut at 0 and stays
    // whole.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

std::optional<ExportTarget> ChooseExportTarget(SaveQuestions& questions, ui::Messages& messages,
                                               int filterKind, const QString& proposedName,
                                               QString* chosenName) {
    const QString path = questions.fileName(filterKind, proposedName);
    if (path.isEmpty()) return std::nullopt;
    ExportTarget target{path, FileCut(path), WriteMode::Create};
    if (chosenName) *chosenName = target.fileName;
    if (QFileInfo::exists(path)) {
        messages.setBusy(false);
        const int choice = questions.fileExists();
        messages.setBusy(true);
        if (choice == 1)
            target.mode = WriteMode::Overwrite;
        else if (choice == 2)
            target.mode = WriteMode::Append;
        else
            return std::nullopt;
    }
    messages.yield();
    return target;
}

}  // namespace ta::output
