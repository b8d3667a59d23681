// Wide and narrow forms as a Japanese system converts them: the narrow forms are those that
// code page 932 holds in one byte (ASCII and the half-width katakana block).

#include <array>

#include "text.h"

namespace ta::text {
namespace {

// Full-width partners of U+FF61..U+FF9F (｡ to ﾟ), in code order.
constexpr std::array<char16_t, 63> kKanaWide = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

// Base of the index into kKanaWide: a half-width unit c has its partner at c - 0xFF61, so ｱ
// (U+FF71) is entry 16, ア.
constexpr char16_t kHalfFirst = 0xFF61;
constexpr char16_t kVoiced = 0xFF9E;      // ﾞ
constexpr char16_t kSemiVoiced = 0xFF9F;  // ﾟ

// ASCII signs whose full-width form on code page 932 is not the U+FF01.. one.
struct SignPair {
    char16_t narrow;
    char16_t wide;
};
// Read in both directions, by wideOfAscii and narrowOf, so a pair added here changes both
// conversions.
constexpr std::array<SignPair, 4> kSigns = {{
    {u'"', u'”'},
    {u'\'', u'’'},
    {u'\\', u'￥'},
    {u'~', u'￣'},
}};

bool takesVoiced(char16_t half) {
    return (half >= 0xFF76 && half <= 0xFF84) || (half >= 0xFF8A && half <= 0xFF8E) ||
           half == 0xFF73;  // ｶ..ﾄ, ﾊ..ﾎ, ｳ
}
bool takesSemiVoiced(char16_t half) {
    return half >= 0xFF8A && half <= 0xFF8E;
}

char16_t wideOfAscii(char16_t c) {
    if (c == u' ') return u'　';
    for (const SignPair& s : kSigns)
        if (s.narrow == c) return s.wide;
    if (c >= 0x21 && c <= 0x7E) return static_cast<char16_t>(c - 0x21 + 0xFF01);
    return c;
}

// The half-width spelling of one full-width katakana or sign; 0 units when there is none.
struct Narrow {
    char16_t first = 0;
    char16_t second = 0;
};

// Inverts kKanaWide once, so that narrowOf finds a katakana by index. Slots that nothing fills,
// such as ヰ, keep first == 0, which means no half-width form.
struct NarrowTable {
    // Indexed by the katakana block U+30A0..U+30FF.
    std::array<Narrow, 0x60> kana{};
    NarrowTable() {
        for (char16_t i = 0; i < kKanaWide.size(); ++i) {
            const char16_t half = kHalfFirst + i;
            const char16_t wide = kKanaWide[i];
            // Keeps out 。「」、゛゜, which lie outside the block and would index past the array;
            // narrowOf handles them in its switch.
            if (wide >= 0x30A0 && wide <= 0x30FF) kana[wide - 0x30A0] = {half, 0};
            // ヴ (U+30F4) does not follow ウ (U+30A6). The +1 rule below would overwrite the slot of
            // ェ (U+30A7).
            if (half == 0xFF73) {
                kana[u'ヴ' - 0x30A0] = {half, kVoiced};
            } else if (takesVoiced(half)) {
                // In Unicode the voiced kana follows its plain one, and on the ハ row the
                // semi-voiced comes after that: ハ U+30CF, バ U+30D0, パ U+30D1.
                kana[wide + 1 - 0x30A0] = {half, kVoiced};
                if (takesSemiVoiced(half)) kana[wide + 2 - 0x30A0] = {half, kSemiVoiced};
            }
        }
    }
};

const NarrowTable& narrowTable() {
    static const NarrowTable table;
    return table;
}

// Several wide forms can share one narrow form, so a round trip need not restore the text: ＂
// narrows to the ASCII quote, which toWide turns into ”.
Narrow narrowOf(char16_t c) {
    if (c == u'　') return {u' '};
    for (const SignPair& s : kSigns)
        if (s.wide == c) return {s.narrow};
    switch (c) {
        case u'＂':
            return {u'"'};
        case u'＇':
            return {u'\''};
        case u'＼':
            return {u'\\'};
        case u'。':
            return {0xFF61};
        case u'「':
            return {0xFF62};
        case u'」':
            return {0xFF63};
        case u'、':
            return {0xFF64};
        case u'゛':
        // The combining marks U+3099 and U+309A fold to the same half-width marks, so カ followed
        // by U+3099 narrows to ｶﾞ just as ガ does.
        case 0x3099:
            return {kVoiced};
        case u'゜':
        case 0x309A:
            return {kSemiVoiced};
        default:
            break;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) return {static_cast<char16_t>(c - 0xFF01 + 0x21)};
    if (c >= 0x30A0 && c <= 0x30FF) return narrowTable().kana[c - 0x30A0];
    return {};
}

}  // namespace

// Works on UTF-16 units and writes one unit for each unit or kana-and-mark pair, so the result is
// never longer than the input. Units without a wide form, surrogates included, are copied.
QString toWide(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out += QChar(wideOfAscii(c));
        } else if (c >= kHalfFirst && c <= kSemiVoiced) {
            char16_t wide = kKanaWide[c - kHalfFirst];
            // Zero at the end of the text matches neither mark, so a final kana stands alone.
            const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
            // A mark is consumed only after a kana that can carry it: ｶﾞ becomes ガ, while ｱﾞ stays
            // two units, ア゛.
            if (next == kVoiced && takesVoiced(c)) {
                wide = c == 0xFF73 ? u'ヴ' : static_cast<char16_t>(wide + 1);
                ++i;
            } else if (next == kSemiVoiced && takesSemiVoiced(c)) {
                wide = static_cast<char16_t>(wide + 2);
                ++i;
            }
            out += QChar(wide);
        } else if (c == 0x00A5) {
            out += QChar(u'￥');
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString toNarrow(QStringView text) {
    QString out;
    // Only a starting size: a voiced kana such as ガ yields two units, so the text can grow.
    out.reserve(text.size());
    for (QChar ch : text) {
        const Narrow n = narrowOf(ch.unicode());
        if (n.first == 0) {
            out += ch;
            continue;
        }
        out += QChar(n.first);
        if (n.second != 0) out += QChar(n.second);
    }
    return out;
}

}  // namespace ta::text
