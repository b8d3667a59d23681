#pragma once
// The data service's fixed-length record files, read record by record. The record length is
// the reader's (line ends, when the layout has them, are part of the record).
//
// The service ends every record with CR LF and writes whole records only. A record that does
// not end so, the first included, has lost the file's alignment (a record two bytes short or
// long) and every record after it would be read shifted; a last record cut short would be
// lost. next() stops at such a record and result() is bad: the file is refused whole.

#include "import/pace.h"
#include "import/reader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace ta::import {

// Whether the record check applies: binary files of our own (TIMEFILE.DDD) have no line ends.
enum class Alignment { LineEnds, None };

class RecordFile {
public:
    // A missing or unreadable file holds no records.
    RecordFile(const QString& path, int recordLength, PaceHook pace = {},
               Alignment alignment = Alignment::LineEnds);
    // The reader's file, yielding through its pace hook.
    RecordFile(const ReaderContext& context, int recordLength,
               Alignment alignment = Alignment::LineEnds);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    int recordLength() const { return m_length; }

    // The next record, or nullopt at the end or at a damaged record. Without line ends the
    // last record may be short (the file ends inside it): it is returned as far as it goes,
    // and complete() tells it. A short tail made only of line ends, NULs or the end-of-file
    // mark (0x1A) is no record. Throws ReadCancelled when the pace hook says stop.
    std::optional<QByteArray> next();
    bool complete(const QByteArray& record) const { return record.size() == m_length; }
    // 1-based number of the record that next() returned last.
    int recordNumber() const { return m_number; }

    // The record (1-based) that was cut short or lost the alignment; 0 while none was.
    int misalignedRecord() const { return m_misaligned; }
    // The end of a reader that read the whole file: good, or bad naming the lost alignment.
    ReadResult result() const;

private:
    QFile m_file;
    int m_length;
    int m_number = 0;
    int m_misaligned = 0;
    enum class Damage { None, Cut, NoLineEnd } m_damaged = Damage::None;
    const Alignment m_alignment;
    Pacer m_pacer;
};

}  // namespace ta::import
