#include "import/text_cleanup.h"

#include "core/convert/field_value.h"
#include "platform/text/text.h"

namespace ta::import {
namespace {

bool isBlankOrNul(QChar c) {
    return c == u' ' || c == u'\u3000' || c == u'\0';
}

// The character's code page 932 value is above 128 (a single byte of 129..255) or, read as
// a signed 16-bit number, negative (every double-byte character).
bool startsWide(QChar c) {
    if (c.unicode() < 0x80) return false;
    if (c.isSurrogate()) return false;  // no CP932 form: written as "?"
    const QByteArray bytes = text::toCp932(QStringView(&c, 1));
    if (bytes.size() == 2) return true;
    return bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) > 128;
}

}  // namespace

QString TrimAllSpaces(const QVariant& value) {
    return TrimAllSpaces(core::FieldText(value));
}

QString TrimAllSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrNul(text[first])) ++first;
    while (last > first && isBlankOrNul(text[last - 1])) --last;
    return text.mid(first, last - first);
}

QString RemoveFullWidthSpaces(const QString& text) {
    QString out = text;
    out.remove(QChar(u'\u3000'));
    return out;
}

std::optional<QString> DropLeadingSingleByte(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (startsWide(text[i])) return text.mid(i);
    return std::nullopt;
}

}  // namespace ta::import
