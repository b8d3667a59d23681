#include "import/record_file.h"

#include <algorithm>

namespace ta::import {

RecordFile::RecordFile(const QString& path, int recordLength)
    : m_file(path), m_length(std::max(recordLength, 1)) {
    if (!m_file.open(QIODevice::ReadOnly)) m_file.setFileName(QString());
}

std::optional<QByteArray> RecordFile::next() {
    if (!m_file.isOpen()) return std::nullopt;
    QByteArray record = m_file.read(m_length);
    if (record.isEmpty()) return std::nullopt;
    if (record.size() < m_length &&
        std::all_of(record.begin(), record.end(),
                    [](char c) { return c == '\r' || c == '\n' || c == '\0' || c == '\x1a'; }))
        return std::nullopt;
    ++m_number;
    return record;
}

}  // namespace ta::import
