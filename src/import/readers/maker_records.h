#pragma once
// The maker's comma-item files as records of typed items. A loader takes its records from
// the item stream (item_stream.h) and each item by the kind its column needs; an item that
// is not of that kind, or a file that ends inside a record, makes the whole file malformed.

#include "import/item_stream.h"
#include "import/reader.h"
#include "import/readers/service_fields.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ta::db {
class TableCursor;
}

namespace ta::import {

// Thrown by the typed reads; ReadMakerFile turns it into a bad file.
class MalformedFile : public std::runtime_error {
public:
    explicit MalformedFile(const QString& why);
    const QString& why() const { return m_why; }

private:
    QString m_why;
};

class MakerRecord {
public:
    MakerRecord(QStringList items, std::vector<int> lines);

    int size() const { return static_cast<int>(m_items.size()); }
    int line() const { return m_lines.empty() ? 0 : m_lines.front(); }
    // Items count from 0.
    const QString& text(int item) const { return m_items.at(item); }
    bool isNumber(int item) const;
    // A whole number (a fraction rounded half to even) within `range`.
    int64_t whole(int item, Range range) const;
    // A single-precision number, its fraction kept.
    float single(int item) const;

    // Names an item of this record for a message.
    QString where(int item) const;

private:
    QStringList m_items;
    std::vector<int> m_lines;
};

// The next record of `n` items; nullopt when the stream holds no more. A record cut off by
// the end of the file throws MalformedFile.
std::optional<MakerRecord> NextMakerRecord(ItemStream& stream, int n);

// Runs a loader over the file of `context` (a missing file gives a stream that is not open
// and holds no items): MalformedFile and a value that the storage refuses come back as a
// bad file with the reason.
ReadResult ReadMakerFile(const ReaderContext& context,
                         const std::function<void(ItemStream&)>& load);

// Stores the row pending on `cursor`; a value the table refuses (a key given twice, a text
// too long for its column) is a malformed record.
void StoreRecordRow(db::TableCursor& cursor, const MakerRecord& record);

}  // namespace ta::import
