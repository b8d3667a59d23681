// Code page 932 through iconv, by tables it fills. Each thread keeps its own open handles;
// all-ASCII texts, the common case in the service's records, never reach a conversion.

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QtGlobal>
#include <array>

#include "text.h"

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QString is handed to iconv as UTF-16LE");

namespace ta::text {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct Converters {
    iconv_t decoder = iconv_open("UTF-16LE", "CP932");
    iconv_t encoder = iconv_open("CP932", "UTF-16LE");
    Converters() {
        if (decoder == invalid() || encoder == invalid())
            qFatal("iconv cannot convert CP932 on this system");
    }
    ~Converters() {
        iconv_close(decoder);
        iconv_close(encoder);
    }
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
};

Converters& converters() {
    thread_local Converters c;
    return c;
}

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool isTrailByte(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

bool allAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool allAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool isHalfWidthKatakana(char16_t c) {
    return c >= 0xFF61 && c <= 0xFF9F;
}

// Decoding goes through a table that iconv fills once: the importers decode every field of
// every record, and one iconv call per field costs more than the field itself.
struct DecodeTable {
    std::array<char16_t, 256> single{};
    std::array<char16_t, 60 * 256> pairs{};  // lead bytes 0x81..0x9F, 0xE0..0xFC

    static int leadIndex(unsigned char lead) {
        return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    }
    char16_t pair(unsigned char lead, unsigned char trail) const {
        return pairs[static_cast<size_t>(leadIndex(lead) * 256 + trail)];
    }

    DecodeTable() {
        iconv_t cd = converters().decoder;
        const auto decodeOne = [cd](const char* in, size_t length) {
            char16_t unit = kReplacement;
            char* src = const_cast<char*>(in);
            char* dst = reinterpret_cast<char*>(&unit);
            size_t dstLeft = 2;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &length, &dst, &dstLeft) == static_cast<size_t>(-1) || length != 0)
                unit = kReplacement;
            return unit;
        };
        for (int b = 0; b < 256; ++b) {
            const char in = static_cast<char>(b);
            single[static_cast<size_t>(b)] =
                isLeadByte(static_cast<unsigned char>(b)) ? kReplacement : decodeOne(&in, 1);
        }
        pairs.fill(kReplacement);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isTrailByte(static_cast<unsigned char>(trail))) continue;
                const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                pairs[static_cast<size_t>(leadIndex(static_cast<unsigned char>(lead)) * 256 +
                                          trail)] = decodeOne(in, 2);
            }
        }
    }
};

const DecodeTable& decodeTable() {
    static const DecodeTable table;
    return table;
}

// Encoding goes through a table too, filled a character at a time as texts bring them: the
// text export measures and encodes every item, and one iconv call per item (or per
// character, to measure a width) costs more than the item.
struct EncodeTable {
    static constexpr quint16 kUnknown = 0xFFFF;  // not asked yet
    static constexpr quint16 kNone = 0xFFFE;     // no CP932 form
    // Per UTF-16 unit outside the surrogates: one byte (below 0x100) or lead << 8 | trail.
    std::array<quint16, 0x10000> codes;

    EncodeTable() { codes.fill(kUnknown); }

    quint16 of(char16_t unit) {
        quint16& code = codes[unit];
        if (code == kUnknown) code = encodeOne(unit);
        return code;
    }

    static quint16 encodeOne(char16_t unit) {
        iconv_t cd = converters().encoder;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = 2;
        unsigned char bytes[4];
        char* out = reinterpret_cast<char*>(bytes);
        size_t outLeft = sizeof bytes;
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return kNone;
        switch (sizeof bytes - outLeft) {
            case 1:
                return bytes[0];
            case 2:
                return static_cast<quint16>(bytes[0] << 8 | bytes[1]);
            default:
                return kNone;
        }
    }
};

EncodeTable& encodeTable() {
    thread_local EncodeTable table;
    return table;
}

}  // namespace

QString fromCp932(QByteArrayView bytes) {
    if (allAscii(bytes)) return QString::fromLatin1(bytes);

    const DecodeTable& table = decodeTable();
    QString out(bytes.size(), Qt::Uninitialized);  // never more units than bytes
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p++;
        if (!isLeadByte(b)) {
            *dst++ = table.single[b];
            continue;
        }
        // An undefined pair counts as one bad character; a lone lead byte as one too.
        if (p < end && isTrailByte(*p))
            *dst++ = table.pair(b, *p++);
        else
            *dst++ = kReplacement;
    }
    out.truncate(dst - reinterpret_cast<char16_t*>(out.data()));
    return out;
}

namespace {

// Whether the eight units at p are all ASCII, and if so their bytes written at o.
bool eightAscii(const char16_t* p, char* o) {
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(units, units));
    return true;
#else
    for (int i = 0; i < 8; ++i)
        if (p[i] >= 0x80) return false;
    for (int i = 0; i < 8; ++i) o[i] = static_cast<char>(p[i]);
    return true;
#endif
}

}  // namespace

char* encodeCp932(QStringView text, char* o) {
    EncodeTable* table = nullptr;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        // Eight units at once while they are ASCII: a record is mostly digits and separators.
        // Else the eight one by one (a pair at their end takes its second half along).
        const char16_t* const stop = end - p >= 8 ? p + 8 : end;
        if (stop - p == 8 && eightAscii(p, o)) {
            p += 8;
            o += 8;
            continue;
        }
        while (p < stop) {
            const char16_t unit = *p++;
            if (unit < 0x80) {
                *o++ = static_cast<char>(unit);
                continue;
            }
            if (QChar::isSurrogate(unit)) {
                // No CP932 form: a pair is one character, one question mark.
                if (QChar::isHighSurrogate(unit) && p < end && QChar::isLowSurrogate(*p)) ++p;
                *o++ = '?';
                continue;
            }
            if (!table) table = &encodeTable();
            const quint16 code = table->of(unit);
            if (code == EncodeTable::kNone) {
                *o++ = '?';
            } else if (code < 0x100) {
                *o++ = static_cast<char>(code);
            } else {
                *o++ = static_cast<char>(code >> 8);
                *o++ = static_cast<char>(code & 0xFF);
            }
        }
    }
    return o;
}

void appendCp932(QByteArray& out, QStringView text) {
    const qsizetype at = out.size();
    // Never more than two bytes a unit; the room left over is cut off at the end.
    out.resize(at + text.size() * 2);
    char* const start = out.data();
    out.truncate(encodeCp932(text, start + at) - start);
}

QByteArray toCp932(QStringView text) {
    if (allAscii(text)) return text.toLatin1();
    QByteArray out;
    appendCp932(out, text);
    return out;
}

int cp932Length(QStringView text) {
    int length = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || isHalfWidthKatakana(u))
            ++length;
        else
            return static_cast<int>(toCp932(text).size());
    }
    return length;
}

QString field(QByteArrayView record, int offset, int width) {
    if (offset < 0 || width <= 0 || offset >= record.size()) return {};
    const qsizetype length = std::min<qsizetype>(width, record.size() - offset);
    return fromCp932(record.sliced(offset, length));
}

QByteArray fitCp932(QStringView text, int width, Align align) {
    if (width <= 0) return {};
    QByteArray bytes = toCp932(text);
    if (bytes.size() > width) {
        // Keep whole characters only; the encoder's output is well formed.
        qsizetype kept = 0;
        while (kept < bytes.size()) {
            const qsizetype step = isLeadByte(static_cast<unsigned char>(bytes[kept])) ? 2 : 1;
            if (kept + step > width) break;
            kept += step;
        }
        bytes.truncate(kept);
    }
    const QByteArray pad(width - bytes.size(), ' ');
    return align == Align::Left ? bytes + pad : pad + bytes;
}

QString fitWidth(QStringView text, int width, Align align) {
    if (width <= 0) return {};
    QString kept;
    int length = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView ch = text.sliced(i, units);
        const int chLength = cp932Length(ch);
        if (length + chLength > width) break;
        kept += ch;
        length += chLength;
        i += units;
    }
    const QString pad(width - length, u' ');
    return align == Align::Left ? kept + pad : pad + kept;
}

}  // namespace ta::text
