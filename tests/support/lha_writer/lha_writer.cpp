#include "lha_writer.h"

#include <QFile>

#include "platform/archive/crc16.h"
#include "platform/text/text.h"

namespace ta::test {
namespace {

// 2010-01-01 00:00 as an MS-DOS date and time; the value is not examined by the extractor.
constexpr uint32_t kDosTime = (30u << 25) | (1u << 21) | (1u << 16);
constexpr uint32_t kUnixTime = 1262304000u;

void put16(QByteArray& out, unsigned v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void put32(QByteArray& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Method, sizes, time, attribute/reserved byte and level: the part levels 0 and 2 share.
void putCommon(QByteArray& out, const LhaEntry& entry, uint32_t time, int level) {
    out.append("-lh0-");
    put32(out, static_cast<uint32_t>(entry.data.size()));
    put32(out, static_cast<uint32_t>(entry.data.size()));
    put32(out, time);
    out.append(static_cast<char>(0x20));
    out.append(static_cast<char>(level));
}

QByteArray level0Header(const LhaEntry& entry) {
    QByteArray h(2, '\0');  // size and checksum, filled in below
    putCommon(h, entry, kDosTime, 0);
    h.append(static_cast<char>(entry.name.size()));
    h.append(entry.name);
    put16(h, ta::archive::crc16(entry.data.constData(), entry.data.size()));
    h[0] = static_cast<char>(h.size() - 2);
    unsigned sum = 0;
    for (qsizetype i = 2; i < h.size(); ++i) sum += static_cast<unsigned char>(h[i]);
    h[1] = static_cast<char>(sum & 0xFF);
    return h;
}

void putExtension(QByteArray& out, char type, const QByteArray& data) {
    put16(out, static_cast<unsigned>(data.size() + 3));
    out.append(type);
    out.append(data);
}

QByteArray level2Header(const LhaEntry& entry) {
    QByteArray h(2, '\0');  // total size, filled in below
    putCommon(h, entry, kUnixTime, 2);
    put16(h, ta::archive::crc16(entry.data.constData(), entry.data.size()));
    h.append('M');
    const qsizetype crcAt = h.size() + 3;  // the common extension holds the header's own CRC
    putExtension(h, 0x00, QByteArray(2, '\0'));
    putExtension(h, 0x01, entry.name);
    if (!entry.directory.isEmpty()) putExtension(h, 0x02, entry.directory);
    put16(h, 0);
    // A header whose size ends in a 0 byte would read as the end mark: pad it by one.
    if (((h.size()) & 0xFF) == 0) h.append('\0');
    h[0] = static_cast<char>(h.size() & 0xFF);
    h[1] = static_cast<char>((h.size() >> 8) & 0xFF);
    const uint16_t crc = ta::archive::crc16(h.constData(), h.size());
    h[crcAt] = static_cast<char>(crc & 0xFF);
    h[crcAt + 1] = static_cast<char>(crc >> 8);
    return h;
}

}  // namespace

LhaEntry lhaEntry(const QString& name, const QByteArray& data) {
    return LhaEntry{ta::text::toCp932(name), data, {}};
}

QByteArray makeLh0Archive(const std::vector<LhaEntry>& entries, LhaLevel level) {
    QByteArray out;
    for (const LhaEntry& entry : entries) {
        out.append(level == LhaLevel::Level0 ? level0Header(entry) : level2Header(entry));
        out.append(entry.data);
    }
    out.append('\0');
    return out;
}

bool writeLh0Archive(const QString& path, const std::vector<LhaEntry>& entries, LhaLevel level) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = makeLh0Archive(entries, level);
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace ta::test
