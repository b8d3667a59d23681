#include "text_file.h"

#include "platform/text/text.h"

#include <QFile>
#include <QSaveFile>

namespace ta::output {

namespace {

QByteArray encoded(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += text::toCp932(line);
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
    const QByteArray bytes = encoded(lines);
    if (mode == WriteMode::Append) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return failure(path, file.errorString());
        const qint64 before = file.size();
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString reason = file.errorString();
            // A short append is cut back so the file holds its old lines and nothing else.
            file.resize(before);
            return failure(path, reason);
        }
        return std::nullopt;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failure(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure(path, file.errorString());
    return std::nullopt;
}

}  // namespace ta::output
