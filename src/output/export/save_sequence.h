#pragma once
// What every export does between the save dialog and opening its file: the path the user
// chose, the file-exists question when a file stands there, and how the file is then opened.

#include <QString>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::output {

// The file name of a path: what follows its last "\" or "/" (the whole text when it has
// neither; empty for an empty text or one ending in a separator).
QString FileCut(const QString& path);

// The two questions an export asks, shown by the output screen (a test scripts them).
class SaveQuestions {
public:
    virtual ~SaveQuestions() = default;
    // FILE_NAME: the full path chosen, or an empty text when the user cancelled.
    // filterKind 1 all files, 2 text files (any other value starts on the first).
    virtual QString fileName(int filterKind, const QString& proposedName) = 0;
    // INF: 1 上書き, 2 追記, 3 キャンセル (also when it is closed without an answer).
    virtual int fileExists() = 0;
};

enum class WriteMode { Create, Overwrite, Append };

struct ExportTarget {
    QString path;
    QString fileName;  // FileCut(path): the name an export remembers for next time
    WriteMode mode = WriteMode::Create;
};

// The sequence with the hourglass already shown: the dialog, then, only for a path where a
// file exists, the question (with the normal pointer while it is open). Nothing when the
// dialog is cancelled or the answer is キャンセル. Yields once before it returns a target.
// `chosenName`, when given, receives the bare name of any path the dialog gave, also when
// the question is then answered キャンセル (an export remembers it all the same).
std::optional<ExportTarget> ChooseExportTarget(SaveQuestions& questions, ui::Messages& messages,
                                               int filterKind, const QString& proposedName,
                                               QString* chosenName = nullptr);

}  // namespace ta::output
