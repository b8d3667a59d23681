#include "entry_name.h"

#include "platform/text/text.h"

namespace ta::archive {
namespace {

unsigned byteAt(QByteArrayView b, qsizetype i) {
    return static_cast<unsigned char>(b[i]);
}

unsigned le16(QByteArrayView b, qsizetype i) {
    return byteAt(b, i) | (byteAt(b, i + 1) << 8);
}

bool isCp932Lead(unsigned c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Walks the extension headers that start with a 16-bit "next size" at `pos` and returns the
// file name extension (type 0x01) if there is one. Every extension's size counts its type
// byte and the next size field at its end.
std::optional<QByteArray> nameExtension(QByteArrayView raw, qsizetype pos) {
    std::optional<QByteArray> name;
    if (pos + 2 > raw.size()) return std::nullopt;
    unsigned size = le16(raw, pos);
    pos += 2;
    while (size != 0) {
        if (size < 3 || pos + size > raw.size()) return std::nullopt;
        if (byteAt(raw, pos) == 0x01) name = raw.sliced(pos + 1, size - 3).toByteArray();
        unsigned next = le16(raw, pos + size - 2);
        pos += size;
        size = next;
    }
    return name;
}

QString withoutControls(QString name) {
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) c = u'_';
    }
    return name;
}

}  // namespace

std::optional<QByteArray> storedName(QByteArrayView raw) {
    if (raw.size() < 21) return std::nullopt;
    const unsigned level = byteAt(raw, 20);
    if (level == 0 || level == 1) {
        if (raw.size() < 22) return std::nullopt;
        const qsizetype length = byteAt(raw, 21);
        if (22 + length > raw.size()) return std::nullopt;
        QByteArray base = raw.sliced(22, length).toByteArray();
        if (level == 0) return base;
        // Level 1: CRC, OS id, then the extensions; a name extension overrides the base name.
        const qsizetype extensions = 22 + length + 3;
        if (extensions + 2 > raw.size()) return base;
        std::optional<QByteArray> ext = nameExtension(raw, extensions);
        return ext ? *ext : base;
    }
    if (level == 2) {
        std::optional<QByteArray> ext = nameExtension(raw, 24);
        return ext ? *ext : QByteArray();
    }
    return std::nullopt;
}

QByteArray lastComponent(QByteArrayView name) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const unsigned c = byteAt(name, i);
        if (isCp932Lead(c) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        if (c == '/' || c == '\\' || c == 0xFF) start = i + 1;
    }
    return name.sliced(start).toByteArray();
}

std::optional<QString> safeFileName(QByteArrayView stored, QString* why) {
    QString name = text::fromCp932(lastComponent(stored));
    if (name.isEmpty() || name == u"." || name == u"..") {
        if (why)
            *why = name.isEmpty() ? QStringLiteral("名前がありません")
                                  : QStringLiteral("使えない名前です");
        return std::nullopt;
    }
    return withoutControls(std::move(name));
}

QString displayName(QByteArrayView stored) {
    return withoutControls(text::fromCp932(stored));
}

}  // namespace ta::archive
