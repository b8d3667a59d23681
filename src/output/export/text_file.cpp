#include "text_file.h"

#include "platform/files/whole_file.h"
#include "platform/text/text.h"

namespace ta::output {

namespace {

QByteArray encoded(const QStringList& lines) {
    // Every line encoded straight into one buffer: an export writes megabytes of them.
    qsizetype least = 0;
    for (const QString& line : lines) least += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(least);
    for (const QString& line : lines) {
        text::appendCp932(bytes, line);
        bytes += "\r\n";
    }
    return bytes;
}

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("%1に書き込めませんでした（%2）").arg(path, reason);
}

}  // namespace

std::optional<QString> WriteTextLines(const QString& path, WriteMode mode,
                                      const QStringList& lines) {
    const auto placing =
        mode == WriteMode::Append ? files::Placing::Append : files::Placing::Replace;
    if (const auto reason = files::WriteWholeFile(path, encoded(lines), placing))
        return failure(path, *reason);
    return std::nullopt;
}

}  // namespace ta::output
