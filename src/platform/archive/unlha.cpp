// Extraction as the import calls it: the command-text form, and the paths as they are.

#include <QDir>
#include <QFileInfo>

#include "archive.h"

namespace ta::archive {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Splits on blanks; a token in double quotation marks keeps its blanks.
std::optional<QStringList> tokens(QStringView command, QString* error) {
    // An empty pair of quotation marks still yields an empty token, which parseUnlhaCommand relies
    // on to refuse an empty path.
    QStringList out;
    qsizetype i = 0;
    while (i < command.size()) {
        if (isBlank(command[i])) {
            ++i;
            continue;
        }
        QString token;
        if (command[i] == u'"') {
            // The next quotation mark ends the token and no escape exists, so a quoted path cannot
            // contain one.
            qsizetype close = command.indexOf(u'"', i + 1);
            if (close < 0) {
                if (error) *error = QStringLiteral("引用符が閉じていません");
                return std::nullopt;
            }
            token = command.sliced(i + 1, close - i - 1).toString();
            i = close + 1;
            // A closing mark must be followed by a blank or the end: "a"b is refused instead of
            // being split into two paths.
            if (i < command.size() && !isBlank(command[i])) {
                if (error) *error = QStringLiteral("引用符の後に空白がありません");
                return std::nullopt;
            }
        } else {
            // A quotation mark inside a bare token is an ordinary character, so a"b stays one
            // token.
            qsizetype start = i;
            while (i < command.size() && !isBlank(command[i])) ++i;
            token = command.sliced(start, i - start).toString();
        }
        out << token;
    }
    return out;
}

// Windows found "WORK" when the folder was "Work"; each missing component is looked up
// again without regard to case.
QString resolveCase(const QString& path) {
    // An exact match wins, so a differently cased neighbour is never chosen over it.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    // Recursion repairs the path from the top down: for "/data/WORK/A.LZH" the parent first
    // becomes "/data/Work", then "A.LZH" is looked up there. A bare name searches the current
    // folder, and a path directly under the root needs "/" because the text left of its slash is
    // empty.
    const QString parent = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : resolveCase(clean.left(slash));
    const QString leaf = clean.mid(slash + 1);
    const QDir dir(parent);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // If several names differ only in case, the first in the listing is taken.
    for (const QString& name : names)
        if (name.compare(leaf, Qt::CaseInsensitive) == 0)
            return slash < 0 ? name : dir.filePath(name);
    // Without a match the caller's own spelling goes back, dropping any corrected parent, so the
    // error from extract shows the path as it was given.
    return path;
}

}  // namespace

std::optional<UnlhaCommand> parseUnlhaCommand(QStringView command, QString* error) {
    std::optional<QStringList> parts = tokens(command, error);
    if (!parts) return std::nullopt;
    if (parts->isEmpty() || parts->front().compare(u"e", Qt::CaseInsensitive) != 0) {
        if (error) *error = QStringLiteral("命令 \"e\" がありません");
        return std::nullopt;
    }
    QStringList paths;
    for (qsizetype i = 1; i < parts->size(); ++i) {
        const QString& part = parts->at(i);
        // Switches count only before the first path; after it, a part starting with "-" is a path.
        if (paths.isEmpty() && part.startsWith(u'-')) {
            if (part.compare(u"-n", Qt::CaseInsensitive) != 0) {
                if (error) *error = QStringLiteral("知らないスイッチです: %1").arg(part);
                return std::nullopt;
            }
            continue;
        }
        paths << part;
    }
    if (paths.size() != 2 || paths[0].isEmpty() || paths[1].isEmpty()) {
        if (error) *error = QStringLiteral("書庫と展開先フォルダの二つが必要です");
        return std::nullopt;
    }
    return UnlhaCommand{paths[0], paths[1]};
}

ExtractResult Unlha(QStringView command) {
    QString error;
    std::optional<UnlhaCommand> parsed = parseUnlhaCommand(command, &error);
    // A text that does not parse ends here as BadCommand, before the file system is touched.
    if (!parsed) {
        ExtractResult result;
        result.status = ExtractStatus::BadCommand;
        result.error =
            QStringLiteral("コマンドが正しくありません (%1): %2").arg(error, command.toString());
        return result;
    }
    return Unlha(*parsed);
}

ExtractResult Unlha(const UnlhaCommand& command) {
    return extract(resolveCase(command.archivePath), resolveCase(command.targetDir));
}

}  // namespace ta::archive
