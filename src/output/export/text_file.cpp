#include "text_file.h"

#include "platform/files/whole_file.h"
#include "platform/text/text.h"

namespace ta::output {

namespace {

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("%1に書き込めませんでした（%2）").arg(path, reason);
}

}  // namespace

TextFileWriter::TextFileWriter(const QString& path, WriteMode mode)
    : m_path(path),
      m_file(path, mode == WriteMode::Append ? files::Placing::Append : files::Placing::Replace) {}

namespace {

// Written out a quarter megabyte or so at a time: few calls, and the buffer's room kept for
// the next.
constexpr qsizetype kPiece = qsizetype(1) << 18;

}  // namespace

std::optional<QString> TextFileWriter::add(const QStringList& lines) {
    // A place that refused the file stops the run at its first lines.
    if (const auto& reason = m_file.failed()) return failure(m_path, *reason);
    for (const QString& line : lines) {
        text::appendCp932(m_bytes, line);
        m_bytes += "\r\n";
    }
    if (m_bytes.size() < kPiece) return std::nullopt;
    return flush();
}

std::optional<QString> TextFileWriter::add(QByteArrayView bytes) {
    if (const auto& reason = m_file.failed()) return failure(m_path, *reason);
    m_bytes += bytes;
    if (m_bytes.size() < kPiece) return std::nullopt;
    return flush();
}

std::optional<QString> TextFileWriter::finish() {
    if (auto error = flush()) return error;
    if (const auto reason = m_file.finish()) return failure(m_path, *reason);
    return std::nullopt;
}

std::optional<QString> TextFileWriter::flush() {
    const auto reason = m_file.write(m_bytes);
    m_bytes.truncate(0);
    if (reason) return failure(m_path, *reason);
    return std::nullopt;
}

std::optional<QString> WriteTextLines(const QString& path, WriteMode mode,
                                      const QStringList& lines) {
    TextFileWriter file(path, mode);
    if (auto error = file.add(lines)) return error;
    return file.finish();
}

}  // namespace ta::output
