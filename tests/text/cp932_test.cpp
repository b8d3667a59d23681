/*
 * Checks the conversion between QString and CP932 bytes, and the cutting and padding of texts by
 * byte width. The expected bytes come from fixed values, from iconv as an independent encoder, and
 * from the converter's own results for smaller pieces. The length function is held to the size of
 * the encoded bytes, and the field tests share one record of 13 bytes laid out in the fixture.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <utility>
#include <vector>

#include "platform/text/text.h"
#include "qstring_print.h"

using namespace ta::text;
using namespace Qt::StringLiterals;

namespace {

// Takes int values so that bytes above 0x7F can be written in braces without a narrowing error
// where char is signed.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

}  // namespace

// The characters where CP932 and plain Shift_JIS part ways, and the single-byte kana.
TEST(Cp932, EncodesTheCharactersThatDifferFromShiftJis) {
    // Plain Shift_JIS reads 0x817C as U+2212 and 0x8160 as U+301C, where CP932 has the full-width
    // forms U+FF0D and U+FF5E used here.
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {u"－"_s, bytes({0x81, 0x7C})}, {u"～"_s, bytes({0x81, 0x60})},
        {u"①"_s, bytes({0x87, 0x40})},  {u"⑳"_s, bytes({0x87, 0x53})},
        {u"ｶﾞ"_s, bytes({0xB6, 0xDE})}, {u"漢"_s, bytes({0x8A, 0xBF})},
        {u"　"_s, bytes({0x81, 0x40})}, {u"AZ09"_s, QByteArray("AZ09")},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(toCp932(text), expected) << text.toStdString();
        EXPECT_EQ(fromCp932(expected), text) << text.toStdString();
    }
}

TEST(Cp932, MixedTextsRoundTripExactly) {
    const QString texts[] = {
        u"ﾀｽｷ"_s,
        u"ﾊﾞﾝｹｯﾄ"_s,
        u"Aｺｰｽ使用"_s,
        u"３／４ 馬 身"_s,
        u"①②⑩⑳－～ｶﾞﾊﾟ東京優駿（ＧⅠ）"_s,
        u"ﾃﾞｨｰﾌﾟｲﾝﾊﾟｸﾄ 2005 菊花賞 ｢三冠｣"_s,
    };
    for (const QString& text : texts) {
        const QByteArray encoded = toCp932(text);
        EXPECT_EQ(fromCp932(encoded), text) << text.toStdString();
        EXPECT_EQ(cp932Length(text), encoded.size()) << text.toStdString();
    }
}

TEST(Cp932, ByteLengthCountsOneForAsciiAndHalfWidthKana) {
    EXPECT_EQ(cp932Length(u""), 0);
    EXPECT_EQ(cp932Length(u"ABC"), 3);
    // The voicing mark is a character of its own in half-width kana, so these are six bytes; the
    // full-width word below has five characters of two bytes.
    EXPECT_EQ(cp932Length(u"ﾊﾞﾝｹｯﾄ"), 6);
    EXPECT_EQ(cp932Length(u"バンケット"), 10);
    EXPECT_EQ(cp932Length(u"　 "), 3);
    EXPECT_EQ(cp932Length(u"Aｺｰｽ使用"), 8);
}

TEST(Cp932, CharactersWithoutACp932FormBecomeAQuestionMark) {
    // A surrogate pair counts as one character and gives one mark, not two. A lone surrogate also
    // gives one and leaves its neighbours whole.
    EXPECT_EQ(toCp932(u"A😀B"), QByteArray("A?B"));
    EXPECT_EQ(cp932Length(u"😀"), 1);
    EXPECT_EQ(toCp932(u"東\xD800京"), bytes({0x93, 0x8C, '?', 0x8B, 0x9E}));
}

// Every character outside the surrogates encodes as iconv encodes it alone, in any order and
// beside any other: the encoder's table is filled as texts bring their characters.
TEST(Cp932, EveryCharacterEncodesAsIconvEncodesIt) {
    // Naming the byte order keeps iconv from looking for a byte order mark; it fits char16_t in
    // memory on a little-endian machine.
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    const auto iconvOf = [cd](char16_t unit) {
        // The call with null pointers resets the descriptor, so that a character that failed
        // before has no effect on this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = 2;
        char buffer[8];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            return QByteArray("?");
        // Two bytes written leave outLeft at 6, and 8 - 6 gives the length.
        return QByteArray(buffer, qsizetype(sizeof buffer - outLeft));
    };
    QString all;
    QByteArray expected;
    int mismatches = 0;
    // From the top down, so that a character is first met in a long text, then alone.
    for (int u = 0xFFFF; u >= 1; --u) {
        const char16_t unit = static_cast<char16_t>(u);
        if (QChar::isSurrogate(unit)) continue;
        const QByteArray want = iconvOf(unit);
        all += QChar(unit);
        expected += want;
        // Each seventh character is also encoded alone. The first four mismatches are reported,
        // which already fails the test without flooding the output; the text of all the characters
        // is compared after the loop.
        if (u % 7 == 0 && toCp932(QStringView(&unit, 1)) != want && ++mismatches < 5)
            ADD_FAILURE() << "U+" << std::hex << u;
    }
    iconv_close(cd);
    EXPECT_EQ(toCp932(all), expected);
    EXPECT_EQ(cp932Length(all), expected.size());
    for (int u = 0x80; u <= 0xFFFF; u += 13) {
        const char16_t unit = static_cast<char16_t>(u);
        if (QChar::isSurrogate(unit)) continue;
        const QByteArray once = toCp932(QStringView(&unit, 1));
        // Here the character stands between a two-byte and a one-byte neighbour, and its own bytes
        // must not change.
        EXPECT_EQ(toCp932(u"東"_s + QChar(unit) + u"A"_s), QByteArray("\x93\x8C") + once + "A")
            << std::hex << u;
    }
}

// Texts encoded one after another into one buffer give the bytes of each, in turn, after what
// the buffer held.
TEST(Cp932, AppendedTextsFollowOneAnother) {
    // The lone surrogate at the end of one text is followed by another text, so a state kept
    // between calls would show. The empty text must add nothing.
    const QString texts[] = {u"AZ09"_s,   u""_s,         u"東京優駿（ＧⅠ）"_s, u"A😀B"_s,
                             u"ﾊﾞﾝｹｯﾄ"_s, u"東\xD800"_s, u"①－～"_s,           u"\r\n"_s};
    QByteArray out("head");
    QByteArray expected("head");
    for (const QString& text : texts) {
        appendCp932(out, text);
        expected += toCp932(text);
        EXPECT_EQ(out, expected) << text.toStdString();
    }
}

// A character that is not ASCII at every place of ASCII runs shorter and longer than eight
// units, from every start in the text: each gives its own bytes, and the runs theirs.
TEST(Cp932, AsciiRunsAroundOtherCharactersAtEveryPlace) {
    // These cover two-byte and one-byte results, a surrogate pair, a lone surrogate and the first
    // unit past ASCII.
    const QString others[] = {u"東"_s, u"ｱ"_s, u"😀"_s, u"\xD800"_s, u"\x80"_s, u"①"_s};
    for (const QString& other : others) {
        for (int before = 0; before <= 19; ++before) {
            for (int after : {0, 1, 7, 8, 9, 17}) {
                const QString text =
                    QString(before, u'a') + other + QString(after, u'z') + other + u"0123456789"_s;
                // Starting up to three units in shifts the runs against the start of the view.
                // With no run before it, the pair is cut at 1, and the tail then begins with a low
                // surrogate.
                for (qsizetype from = 0; from <= 3 && from <= text.size(); ++from) {
                    const QStringView tail = QStringView(text).sliced(from);
                    QByteArray expected("x");
                    for (qsizetype i = 0; i < tail.size(); ++i) {
                        // A high surrogate is encoded together with the unit after it, because the
                        // halves of a pair encoded apart would give two marks instead of one.
                        const qsizetype width =
                            tail[i].isHighSurrogate() && i + 1 < tail.size() ? 2 : 1;
                        expected += toCp932(tail.sliced(i, width));
                        i += width - 1;
                    }
                    QByteArray out("x");
                    appendCp932(out, tail);
                    EXPECT_EQ(out, expected)
                        << before << " " << after << " " << from << " " << text.toStdString();
                }
            }
        }
    }
}

TEST(Cp932, UndefinedBytesDecodeToTheReplacementCharacter) {
    // 0x85 0x40 is an unassigned pair; 0x93 alone at the end is half a character.
    EXPECT_EQ(fromCp932(bytes({'A', 0x85, 0x40, 'B'})), u"A\uFFFDB"_s);
    EXPECT_EQ(fromCp932(bytes({'A', 0x93})), u"A\uFFFD"_s);
    EXPECT_EQ(fromCp932(bytes({0x80, 'x'})), u"\uFFFDx"_s);
}

// A record as the service writes it: "12", "ｶﾞｲｾﾝ" (5 bytes), "東京" (4 bytes), "AB".
class RecordFields : public ::testing::Test {
protected:
    // The fields start at bytes 0, 2, 7 and 11, and the record ends at 13.
    QByteArray record = QByteArray("12") + bytes({0xB6, 0xDE, 0xB2, 0xBE, 0xDD}) +
                        bytes({0x93, 0x8C, 0x8B, 0x9E}) + QByteArray("AB");
};

TEST_F(RecordFields, FieldsDecodeByByteOffsetAndWidth) {
    EXPECT_EQ(field(record, 0, 2), u"12"_s);
    EXPECT_EQ(field(record, 2, 5), u"ｶﾞｲｾﾝ"_s);
    EXPECT_EQ(field(record, 7, 4), u"東京"_s);
    EXPECT_EQ(field(record, 11, 2), u"AB"_s);
    EXPECT_EQ(field(record, 2, 2), u"ｶﾞ"_s);
}

TEST_F(RecordFields, ACutThroughATwoByteCharacterLeavesAReplacement) {
    EXPECT_EQ(field(record, 7, 3), u"東\uFFFD"_s);
    // Bytes 5 and 6 are whole kana, but byte 7 is the first half of the next field's character.
    EXPECT_EQ(field(record, 5, 3), u"ｾﾝ\uFFFD"_s);
}

TEST_F(RecordFields, AShortRecordGivesAShorterOrEmptyField) {
    EXPECT_EQ(field(record, 11, 10), u"AB"_s);
    // An offset equal to the record's size is already past the last byte, so the field is empty,
    // as it is for a negative offset.
    EXPECT_EQ(field(record, 13, 2), QString());
    EXPECT_EQ(field(record, 40, 2), QString());
    EXPECT_EQ(field(record, -1, 2), QString());
    EXPECT_EQ(field(record, 0, 0), QString());
}

TEST(FitWidth, PadsOnTheSideOfTheAlignment) {
    EXPECT_EQ(fitWidth(u"abc", 6), u"abc   "_s);
    EXPECT_EQ(fitWidth(u"abc", 6, Align::Right), u"   abc"_s);
    EXPECT_EQ(fitCp932(u"abc", 6), QByteArray("abc   "));
    EXPECT_EQ(fitCp932(u"abc", 6, Align::Right), QByteArray("   abc"));
}

TEST(FitWidth, NeverSplitsATwoByteCharacter) {
    EXPECT_EQ(fitWidth(u"東京優駿", 5), u"東京 "_s);
    // Right alignment moves the blank to the front but still keeps the first characters of the
    // text: two of them take four of the five bytes, and a third would not fit.
    EXPECT_EQ(fitWidth(u"東京優駿", 5, Align::Right), u" 東京"_s);
    EXPECT_EQ(fitWidth(u"東京優駿", 4), u"東京"_s);
    EXPECT_EQ(fitCp932(u"東京優駿", 5), bytes({0x93, 0x8C, 0x8B, 0x9E, ' '}));
    EXPECT_EQ(fitCp932(u"東京優駿", 5, Align::Right), bytes({' ', 0x93, 0x8C, 0x8B, 0x9E}));
    EXPECT_EQ(fitWidth(u"ｱｲ東", 3), u"ｱｲ "_s);
}

TEST(FitWidth, ATextOfExactlyTheWidthIsUnchanged) {
    // Three one-byte kana and one two-byte character make exactly five.
    EXPECT_EQ(fitWidth(u"ﾊﾞﾝ東", 5), u"ﾊﾞﾝ東"_s);
    EXPECT_EQ(fitCp932(u"ﾊﾞﾝ東", 5).size(), 5);
    EXPECT_EQ(fitWidth(u"abc", 0), QString());
}
