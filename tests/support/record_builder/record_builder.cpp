/*
 * Turns field values into fixed-width bytes and writes the finished records to a file. A Layout
 * checks its fields once when built; a Record starts as blanks of full length, and every later
 * write replaces as many bytes as it puts in, so the length never changes. Named writes go from
 * set() through the layout to put(), which pads with Padded(). Mistakes in a test throw instead of
 * being cut to fit.
 */
#include "record_builder.h"

#include "platform/text/text.h"

#include <QFile>
#include <stdexcept>

namespace ta::test::records {
namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::invalid_argument(what.toStdString());
}

}  // namespace

Layout::Layout(int length, std::vector<FieldLayout> fields, QByteArray terminator)
    : m_length(length), m_fields(std::move(fields)), m_terminator(std::move(terminator)) {
    for (const FieldLayout& f : m_fields)
        if (f.offset < 0 || f.width <= 0 || f.offset + f.width > m_length)
            fail(QStringLiteral("field %1 lies outside the record").arg(f.name));
}

// The first match wins. The reference points into m_fields, so a later include() on this layout
// can invalidate it.
const FieldLayout& Layout::field(QStringView name) const {
    for (const FieldLayout& f : m_fields)
        if (f.name == name) return f;
    throw std::out_of_range(QStringLiteral("no field %1").arg(name).toStdString());
}

// Checking the block as a whole is enough, since its own fields were checked against its length
// before. The block's terminator is not taken over.
Layout& Layout::include(const QString& prefix, int base, const Layout& block) {
    if (base < 0 || base + block.length() > m_length)
        fail(QStringLiteral("block outside the record"));
    for (const FieldLayout& f : block.fields())
        m_fields.push_back({prefix + f.name, base + f.offset, f.width, f.fill});
    return *this;
}

// Width counts CP932 bytes, not characters. For width 5, "12" becomes "12   " as Text, "   12" as
// Number and "00012" as Zeros.
QByteArray Padded(QStringView value, int width, Fill fill) {
    const QByteArray bytes = text::toCp932(value);
    if (bytes.size() > width)
        fail(QStringLiteral("\"%1\" is wider than %2 bytes").arg(value).arg(width));
    const qsizetype gap = width - bytes.size();
    switch (fill) {
        case Fill::Text:
            return bytes + QByteArray(gap, ' ');
        case Fill::Number:
            return QByteArray(gap, ' ') + bytes;
        case Fill::Zeros:
            // An empty value means no value here and must not turn into a zero; the number 0
            // arrives as "0" and does give all zeros.
            return bytes.isEmpty() ? QByteArray(width, ' ') : QByteArray(gap, '0') + bytes;
    }
    return bytes;
}

Record::Record(int length) : m_bytes(length, ' ') {}

// Keeps the address of the layout, not a copy, so the layout has to outlive the record.
Record::Record(const Layout& layout) : m_bytes(layout.length(), ' '), m_layout(&layout) {
    const QByteArray& end = layout.terminator();
    if (!end.isEmpty()) m_bytes.replace(m_bytes.size() - end.size(), end.size(), end);
}

Record& Record::put(int offset, int width, QStringView value, Fill fill) {
    if (offset < 0 || offset + width > m_bytes.size())
        fail(QStringLiteral("field outside the record"));
    m_bytes.replace(offset, width, Padded(value, width, fill));
    return *this;
}

// Neither encodes nor pads: exactly the given bytes are replaced, so a short value leaves the rest
// of a field as it was.
Record& Record::putRaw(int offset, QByteArrayView bytes) {
    if (offset < 0 || offset + bytes.size() > m_bytes.size())
        fail(QStringLiteral("bytes outside the record"));
    m_bytes.replace(offset, bytes.size(), bytes.toByteArray());
    return *this;
}

Record& Record::set(QStringView name, QStringView value) {
    if (!m_layout) fail(QStringLiteral("a record without a layout has no field names"));
    const FieldLayout& f = m_layout->field(name);
    return put(f.offset, f.width, value, f.fill);
}

Record& Record::set(QStringView name, int64_t value) {
    return set(name, QString::number(value));
}

// Clears just the named field, to blanks even where its fill is Zeros.
Record& Record::blank(QStringView name) {
    if (!m_layout) fail(QStringLiteral("a record without a layout has no field names"));
    const FieldLayout& f = m_layout->field(name);
    m_bytes.replace(f.offset, f.width, QByteArray(f.width, ' '));
    return *this;
}

void WriteRecordFile(const QString& path, const std::vector<QByteArray>& records) {
    RecordFileWriter writer(path);
    for (const QByteArray& r : records) writer.append(r);
}

void WriteRecordFile(const QString& path, const std::vector<Record>& records) {
    RecordFileWriter writer(path);
    for (const Record& r : records) writer.append(r);
}

struct RecordFileWriter::Impl {
    QFile file;
};

RecordFileWriter::RecordFileWriter(const QString& path) : d(std::make_unique<Impl>()) {
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + path).toStdString());
}

// Defined here because unique_ptr needs the complete Impl to delete it; the file is closed along
// with it.
RecordFileWriter::~RecordFileWriter() = default;

void RecordFileWriter::append(const QByteArray& record) {
    if (d->file.write(record) != record.size()) throw std::runtime_error("short write");
    // Reached only after a full write, so a failed record is not counted.
    ++m_count;
}

}  // namespace ta::test::records
