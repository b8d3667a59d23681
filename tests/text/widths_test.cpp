/*
 * Checks toWide and toNarrow against each other. The table test runs both ways over the same
 * pairs; the tests after it pin the inputs where the two are not inverses, or where a character
 * has to pass through unchanged.
 */
#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "qstring_print.h"

using namespace ta::text;
using namespace Qt::StringLiterals;

namespace {

struct Pair {
    QString narrow;
    QString wide;
};

}  // namespace

// Pairs that convert both ways.
TEST(WideNarrow, PairsConvertBothWays) {
    // A narrow kana and its voicing mark are two characters that join into one wide one: ｶﾞ has
    // length 2, ガ has length 1.
    const Pair pairs[] = {
        {u"ｶﾞ"_s, u"ガ"_s},
        {u"ﾊﾟ"_s, u"パ"_s},
        {u"ﾊﾞﾝｹｯﾄ"_s, u"バンケット"_s},
        {u"ｳﾞｨｸﾄﾜｰﾙﾋﾟｻ"_s, u"ヴィクトワールピサ"_s},
        {u"ｧｨｩｪｫｬｭｮｯｦﾝｰ"_s, u"ァィゥェォャュョッヲンー"_s},
        {u"｢｣､｡･"_s, u"「」、。・"_s},
        {u"ABCxyz0189"_s, u"ＡＢＣｘｙｚ０１８９"_s},
        {u"!#$%&()*+,-./:;<=>?@[]^_`{|}"_s,
         u"！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［］＾＿｀｛｜｝"_s},
        {u" "_s, u"　"_s},
        {u"3/4 ｶﾞ"_s, u"３／４　ガ"_s},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(toWide(p.narrow), p.wide) << p.narrow.toStdString();
        EXPECT_EQ(toNarrow(p.wide), p.narrow) << p.wide.toStdString();
    }
}

// As on code page 932: these ASCII signs have no U+FF01.. form there.
TEST(WideNarrow, QuotesBackslashAndTildeTakeTheirCp932WideForms) {
    EXPECT_EQ(toWide(u"\"'\\~"), u"”’￥￣"_s);
    EXPECT_EQ(toNarrow(u"”’￥￣"), u"\"'\\~"_s);
    // Narrowing is many to one here: ＂ and ” both give ", though toWide yields only the second.
    EXPECT_EQ(toNarrow(u"＂＇＼～"), u"\"'\\~"_s);
}

TEST(WideNarrow, MarksThatCannotCombineStayAsSigns) {
    EXPECT_EQ(toWide(u"ｱﾞ"), u"ア゛"_s);
    EXPECT_EQ(toWide(u"ﾞﾟ"), u"゛゜"_s);
    EXPECT_EQ(toWide(u"ｶﾟ"), u"カ゜"_s);
    EXPECT_EQ(toNarrow(u"゛゜"), u"ﾞﾟ"_s);
}

TEST(WideNarrow, CharactersWithoutTheOtherFormStay) {
    EXPECT_EQ(toNarrow(u"ヵヶヰヱヮ"), u"ヵヶヰヱヮ"_s);
    EXPECT_EQ(toNarrow(u"ひらがな漢字①"), u"ひらがな漢字①"_s);
    EXPECT_EQ(toWide(u"漢字ガ①"), u"漢字ガ①"_s);
    EXPECT_EQ(toWide(u"\t"), u"\t"_s);
    EXPECT_EQ(toWide(u""), QString());
}
