#pragma once
// The data service's fixed-length record files, read record by record. The record length is
// the reader's (line ends, when the layout has them, are part of the record).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace ta::import {

class RecordFile {
public:
    // A missing or unreadable file holds no records.
    RecordFile(const QString& path, int recordLength);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    int recordLength() const { return m_length; }

    // The next record, or nullopt at the end. The last record may be short (the file ends
    // inside it): it is returned as far as it goes, and complete() tells it. A short tail
    // made only of line ends, NULs or the end-of-file mark (0x1A) is no record.
    std::optional<QByteArray> next();
    bool complete(const QByteArray& record) const { return record.size() == m_length; }
    // 1-based number of the record that next() returned last.
    int recordNumber() const { return m_number; }

private:
    QFile m_file;
    int m_length;
    int m_number = 0;
};

}  // namespace ta::import
