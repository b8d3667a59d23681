#pragma once
// Records of the service's fixed-length files for tests, built from their layouts: each
// field by (offset, width) or by its name in a layout, padded to its width in CP932 bytes.
// Texts stand left-aligned behind blanks, numbers right-aligned behind blanks or zeros, as
// the layout says; a value wider than its field is a mistake in the test and throws.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace ta::test::records {

enum class Fill {
    Text,    // left-aligned, blanks after
    Number,  // right-aligned, blanks before
    Zeros,   // right-aligned, zeros before (an empty value leaves the field blank)
};

struct FieldLayout {
    QString name;
    int offset = 0;
    int width = 0;
    Fill fill = Fill::Text;
};

// The fields of one record kind, by name. A block (the training block of the runner
// records) is laid into a bigger layout with include(), its names prefixed.
class Layout {
public:
    Layout(int length, std::vector<FieldLayout> fields, QByteArray terminator = {});
    int length() const { return m_length; }
    // Written into the last bytes of every record (the CR LF that ends each record).
    const QByteArray& terminator() const { return m_terminator; }
    const std::vector<FieldLayout>& fields() const { return m_fields; }
    // Throws std::out_of_range for a name the layout does not have.
    const FieldLayout& field(QStringView name) const;
    // Adds the block's fields at `base`, each named prefix + its own name.
    Layout& include(const QString& prefix, int base, const Layout& block);

private:
    int m_length;
    std::vector<FieldLayout> m_fields;
    QByteArray m_terminator;
};

class Record {
public:
    // A record of blanks.
    explicit Record(int length);
    // A record of blanks with the layout's terminator; set() then takes its field names.
    explicit Record(const Layout& layout);

    Record& put(int offset, int width, QStringView value, Fill fill = Fill::Text);
    // Bytes as they stand (a broken lead byte, a NUL).
    Record& putRaw(int offset, QByteArrayView bytes);
    Record& set(QStringView name, QStringView value);
    Record& set(QStringView name, const char* value) { return set(name, QString::fromUtf8(value)); }
    Record& set(QStringView name, int64_t value);
    Record& set(QStringView name, int value) { return set(name, int64_t(value)); }
    // Every field of the layout blank again.
    Record& blank(QStringView name);

    const QByteArray& bytes() const { return m_bytes; }
    int length() const { return static_cast<int>(m_bytes.size()); }

private:
    QByteArray m_bytes;
    const Layout* m_layout = nullptr;
};

// The CR LF that ends every record of the service's files.
inline constexpr char kRecordEnd[] = "\r\n";

// The bytes of a field padded to its width.
QByteArray Padded(QStringView value, int width, Fill fill);

// Writes the records one after another (no header, no separator) into a new file.
void WriteRecordFile(const QString& path, const std::vector<QByteArray>& records);
void WriteRecordFile(const QString& path, const std::vector<Record>& records);

// For big files: appends records to a file as they are made.
class RecordFileWriter {
public:
    explicit RecordFileWriter(const QString& path);
    ~RecordFileWriter();
    RecordFileWriter(const RecordFileWriter&) = delete;
    RecordFileWriter& operator=(const RecordFileWriter&) = delete;
    void append(const QByteArray& record);
    void append(const Record& record) { append(record.bytes()); }
    int64_t records() const { return m_count; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int64_t m_count = 0;
};

}  // namespace ta::test::records
