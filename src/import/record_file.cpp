/*
 * Hands out a file in blocks of fixed length and, for layouts with line ends, checks each block
 * before returning it. The first damaged block stops the reading for good, and its kind and number
 * are kept for result(), which the reader calls when next() has run dry.
 */
#include "import/record_file.h"

#include <algorithm>

namespace ta::import {
namespace {

bool endsInLineEnd(const QByteArray& record) {
    return record.endsWith("\r\n");
}

}  // namespace

RecordFile::RecordFile(const QString& path, int recordLength, PaceHook pace, Alignment alignment)
    : m_file(path),
      m_length(std::max(recordLength, 1)),
      m_alignment(alignment),
      m_pacer(std::move(pace)) {
    // A file that cannot be opened is not damage: next() yields nothing and result() stays good.
    if (!m_file.open(QIODevice::ReadOnly)) m_file.setFileName(QString());
}

RecordFile::RecordFile(const ReaderContext& context, int recordLength, Alignment alignment)
    : RecordFile(context.path, recordLength, context.pace, alignment) {}

std::optional<QByteArray> RecordFile::next() {
    if (!m_file.isOpen() || m_damaged != Damage::None) return std::nullopt;
    m_pacer.step();
    QByteArray record = m_file.read(m_length);
    if (record.isEmpty()) return std::nullopt;
    // Only a short block is tested for filler; a full-length one goes on to the line end check.
    if (record.size() < m_length && std::all_of(record.begin(), record.end(), [](char c) {
            return c == '\r' || c == '\n' || c == '\0' || c == '\x1a';
        }))
        return std::nullopt;
    if (m_alignment == Alignment::LineEnds && m_length > 2) {
        // Every record of the layout is whole and ends in CR LF, the first and the last
        // included: a record that does not would leave the rest read shifted or lost.
        if (!complete(record))
            m_damaged = Damage::Cut;
        else if (!endsInLineEnd(record))
            m_damaged = Damage::NoLineEnd;
        if (m_damaged != Damage::None) {
            // m_number counts only records handed out, so after four good ones the damaged record
            // is number 5.
            m_misaligned = m_number + 1;
            return std::nullopt;
        }
    }
    ++m_number;
    return record;
}

// Speaks only for the records read so far; a reader that stops early learns nothing about the
// rest.
ReadResult RecordFile::result() const {
    switch (m_damaged) {
        case Damage::None:
            return ReadResult::good();
        case Damage::Cut:
            return ReadResult::bad(
                QStringLiteral("%1件目のレコードが途中で切れています (ファイルが壊れています)")
                    .arg(m_misaligned));
        case Damage::NoLineEnd:
            break;
    }
    return ReadResult::bad(
        QStringLiteral("%1件目のレコードが改行で終わっていません (ファイルが壊れています)")
            .arg(m_misaligned));
}

}  // namespace ta::import
