#include "text_file.h"

#include "platform/files/whole_file.h"
#include "platform/text/text.h"

namespace ta::output {

namespace {

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("%1に書き込めませんでした（%2）").arg(path, reason);
}

}  // namespace

void AppendTextLines(QByteArray& bytes, const QStringList& lines) {
    // Every line encoded straight into one buffer: an export writes megabytes of them. A
    // buffer that grows race by race grows by its own steps.
    if (bytes.isEmpty()) {
        qsizetype least = 0;
        for (const QString& line : lines) least += line.size() + 2;
        bytes.reserve(least);
    }
    for (const QString& line : lines) {
        text::appendCp932(bytes, line);
        bytes += "\r\n";
    }
}

std::optional<QString> WriteTextLines(const QString& path, WriteMode mode,
                                      const QStringList& lines) {
    QByteArray bytes;
    AppendTextLines(bytes, lines);
    return WriteTextBytes(path, mode, bytes);
}

std::optional<QString> WriteTextBytes(const QString& path, WriteMode mode,
                                      const QByteArray& bytes) {
    const auto placing =
        mode == WriteMode::Append ? files::Placing::Append : files::Placing::Replace;
    if (const auto reason = files::WriteWholeFile(path, bytes, placing))
        return failure(path, *reason);
    return std::nullopt;
}

}  // namespace ta::output
