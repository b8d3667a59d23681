// The runner and horse criteria: fragments, refusals and their focus, the name paths with
// both answers, the scaled values, weight-change texts and ages against a set clock.
#include "builder_cases.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ta::screens::statistics;
using ta::test::BuildCleared;
using ta::test::BuilderCase;
using ta::test::ExpectCases;
using ta::test::SetValues;
using ta::test::T;

// A case holds a name, a setter, the expected condition and, for a refusal, the message and the
// box that gets the focus. The condition is empty whenever a refusal is expected. Spacing differs
// between criteria, such as <> 0 for the favourite and <>0 with a trailing blank for the finish,
// so copy a fragment as it stands.
TEST(StatsRunnerCriteria, NumericSinglesAndRanges) {
    ExpectCases({
        {"frame", [](auto& v) { v.waku1 = T("3"); }, "競走成績.枠番 = 3"},
        {"frame 3 to 3",
         [](auto& v) {
             // With the range switch on, two equal bounds stay two comparisons and do not collapse
             // into the single form = 3.
             v.hani7 = true;
             v.waku1 = T("3");
             v.waku2 = T("3");
         },
         "競走成績.枠番 >=3 AND 競走成績.枠番 <=3"},
        {"frame upper bad keeps first box",
         [](auto& v) {
             // The unreadable text is in the second box, yet the focus expected is the first one.
             // The horse number below differs: there the faulty box itself gets the focus.
             v.hani7 = true;
             v.waku2 = T("x");
         },
         "", "枠番の入力が不正です", "waku1"},
        {"horse number reversed",
         [](auto& v) {
             // Both numbers are readable alone; it is the order 5 to 3 that is refused. The
             // message is the same as for unreadable text, and the focus goes to the first box.
             v.hani8 = true;
             v.umaban1 = T("5");
             v.umaban2 = T("3");
         },
         "", "馬番の入力が不正です", "umaban1"},
        {"horse number upper bad",
         [](auto& v) {
             v.hani8 = true;
             v.umaban2 = T("?");
         },
         "", "馬番の入力が不正です", "umaban2"},
        {"horse number upper only",
         [](auto& v) {
             // An empty lower box leaves an open range. No term against 0 is added here, unlike
             // for the favourite, the finish, the body weight, the odds and the index.
             v.hani8 = true;
             v.umaban2 = T("8");
         },
         "競走成績.馬番 <=8"},
        {"favourite upper leaves out 0",
         [](auto& v) {
             // A stored 0 would satisfy <=3, so an upper bound without a lower one needs the extra
             // term to keep such runs out.
             v.hani6 = true;
             v.NINKI2 = T("3");
         },
         "競走成績.単勝人気 <=3 AND 競走成績.単勝人気 <> 0"},
        {"favourite lower",
         [](auto& v) {
             // With a lower bound of 3 a stored 0 already fails the comparison, so no term against
             // it is added.
             v.hani6 = true;
             v.NINKI1 = T("3");
         },
         "競走成績.単勝人気 >=3"},
        {"favourite bad", [](auto& v) { v.NINKI1 = T("一"); }, "", "単勝人気の入力が不正です",
         "NINKI1"},
        {"finish upper leaves out 0",
         [](auto& v) {
             // Same rule as for the favourite, but this fragment ends in a blank, which belongs to
             // the expected text.
             v.hani9 = true;
             v.tyaku2 = T("3");
         },
         "競走成績.確定着順 <=3 AND 競走成績.確定着順 <>0 "},
        {"finish -1 refused", [](auto& v) { v.tyaku1 = T("-1"); }, "", "着順の入力が不正です",
         "tyaku1"},
        {"finish 256 refused", [](auto& v) { v.tyaku1 = T("256"); }, "", "着順の入力が不正です",
         "tyaku1"},
        {"finish 255.4 fits", [](auto& v) { v.tyaku1 = T("255.4"); }, "競走成績.確定着順 = 255.4"},
        {"finish upper -1 in second box",
         [](auto& v) {
             // The limits hold in either box, and here the focus follows the faulty one. In the
             // single cases above, 256 is refused while 255.4 passes, because it rounds to 255;
             // the condition still carries 255.4 as typed.
             v.hani9 = true;
             v.tyaku2 = T("-1");
         },
         "", "着順の入力が不正です", "tyaku2"},
        {"range halves round to even",
         [](auto& v) {
             // The order check works on values rounded half to even: 2.5 becomes 2, and 2 to 2 is
             // not reversed. The fragment keeps the typed 2.5, so this accepted range can match no
             // run.
             v.hani9 = true;
             v.tyaku1 = T("2.5");
             v.tyaku2 = T("2");
         },
         "競走成績.確定着順 >=2.5 AND 競走成績.確定着順 <=2"},
        {"weight carried", [](auto& v) { v.kin1 = T("55.5"); }, "競走成績.斤量 = 55.5"},
        {"weight carried upper",
         [](auto& v) {
             v.hani4 = true;
             v.kin2 = T("57");
         },
         "競走成績.斤量 <=57"},
        {"weight carried compared as singles",
         [](auto& v) {
             // Carried weights are compared with their fractions, so a difference of 0.1 between
             // 55.5 and 55.4 is enough to count as reversed.
             v.hani4 = true;
             v.kin1 = T("55.5");
             v.kin2 = T("55.4");
         },
         "", "斤量の入力が不正です", "kin1"},
        {"body weight lower leaves out 999",
         [](auto& v) {
             // A stored 999 would satisfy >=480, so a lower bound alone brings its own exclusion,
             // placed before the bound.
             v.hani5 = true;
             v.taijyuu1 = T("480");
         },
         "競走成績.馬体重 < 999 AND 競走成績.馬体重 >=480"},
        {"body weight upper leaves out 0",
         [](auto& v) {
             // This is the opposite end: 0 would satisfy <=500, so it is 0 and not 999 that is
             // excluded.
             v.hani5 = true;
             v.taijyuu2 = T("500");
         },
         "競走成績.馬体重 <=500 AND 競走成績.馬体重<>0 "},
        {"body weight both ends exclude neither",
         [](auto& v) {
             // Once both boxes are filled neither exclusion is added, so a range of 0 to 999 also
             // matches runs stored with exactly 0 or 999.
             v.hani5 = true;
             v.taijyuu1 = T("0");
             v.taijyuu2 = T("999");
         },
         "競走成績.馬体重 >=0 AND 競走成績.馬体重 <=999"},
        {"body weight beyond 16 bits", [](auto& v) { v.taijyuu1 = T("40000"); }, "",
         "馬体重の入力が不正です", "taijyuu1"},
        {"grouping separators refused", [](auto& v) { v.taijyuu1 = T("1,000"); }, "",
         "馬体重の入力が不正です", "taijyuu1"},
        {"parentheses refused", [](auto& v) { v.waku1 = T("(1)"); }, "", "枠番の入力が不正です",
         "waku1"},
        {"second box ignored without range",
         [](auto& v) {
             // The range switch is off, so the x in the second box is not checked and causes no
             // refusal.
             v.waku1 = T("2");
             v.waku2 = T("x");
         },
         "競走成績.枠番 = 2"},
    });
}

// Odds are compared at ten times the typed value and the index at a hundred times: 2.5 gives 25
// and 55.5 gives 5550. Values such as 1.13 have no exact binary form, so the scaled number must
// come out as 113 with no stray digits. A single positive value has a blank where the minus sign
// would stand, hence two blanks before 25 and one before -1230.
TEST(StatsRunnerCriteria, OddsAndIndexScaleWithoutNoise) {
    ExpectCases({
        {"odds 2.5", [](auto& v) { v.OZZ1 = T("2.5"); }, "競走成績.単勝オッズ =  25"},
        {"odds 1.1", [](auto& v) { v.OZZ1 = T("1.1"); }, "競走成績.単勝オッズ =  11"},
        {"odds 0.3", [](auto& v) { v.OZZ1 = T("0.3"); }, "競走成績.単勝オッズ =  3"},
        {"odds range",
         [](auto& v) {
             // Both ends are scaled alike, 2.3 to 23 and 10.7 to 107, and no term against 0 is
             // added when both are given.
             v.hani10 = true;
             v.OZZ1 = T("2.3");
             v.OZZ2 = T("10.7");
         },
         "競走成績.単勝オッズ >= 23 AND 競走成績.単勝オッズ <= 107"},
        {"odds upper leaves out 0",
         [](auto& v) {
             v.hani10 = true;
             v.OZZ2 = T("9.9");
         },
         "競走成績.単勝オッズ <= 99 AND 競走成績.単勝オッズ <> 0"},
        {"odds upper bad keeps first box",
         [](auto& v) {
             // For the odds an unreadable upper box sends the focus to the first box, as for the
             // frame; the index further down sends it to the second.
             v.hani10 = true;
             v.OZZ2 = T("x");
         },
         "", "単勝オッズの入力が不正です", "OZZ1"},
        {"odds reversed",
         [](auto& v) {
             // The two differ only after the decimal point, 5 against 4.9, and must still be seen
             // as reversed.
             v.hani10 = true;
             v.OZZ1 = T("5");
             v.OZZ2 = T("4.9");
         },
         "", "単勝オッズの入力が不正です", "OZZ1"},
        {"index 55.5", [](auto& v) { v.SISUU1 = T("55.5"); }, "競走成績.タイム指数 =  5550"},
        {"index 0.7", [](auto& v) { v.SISUU1 = T("0.7"); }, "競走成績.タイム指数 =  70"},
        {"index 1.13", [](auto& v) { v.SISUU1 = T("1.13"); }, "競走成績.タイム指数 =  113"},
        {"index negative", [](auto& v) { v.SISUU1 = T("-12.3"); }, "競走成績.タイム指数 = -1230"},
        {"index upper leaves out 0",
         [](auto& v) {
             // Only 0 itself is excluded. Negative indexes are valid input, as the case with -12.3
             // shows, and they stay within this range.
             v.hani12 = true;
             v.SISUU2 = T("60");
         },
         "競走成績.タイム指数 <= 6000 AND 競走成績.タイム指数 <>0"},
        {"index upper bad",
         [](auto& v) {
             v.hani12 = true;
             v.SISUU2 = T("x");
         },
         "", "指数の入力が不正です", "SISUU2"},
    });
}

// A single value is matched as text: sign and number are set to the right in three characters, so
// 4 becomes ' +4', 12 becomes '+12' and 0 has no sign. Ranges cannot compare such text in number
// order, so they convert it with cint first.
TEST(StatsRunnerCriteria, WeightChange) {
    ExpectCases({
        {"0", [](auto& v) { v.ZOU1 = T("0"); }, "競走成績.増減 = '  0'"},
        {"4", [](auto& v) { v.ZOU1 = T("4"); }, "競走成績.増減 = ' +4'"},
        {"12", [](auto& v) { v.ZOU1 = T("12"); }, "競走成績.増減 = '+12'"},
        {"-5", [](auto& v) { v.ZOU1 = T("-5"); }, "競走成績.増減 = ' -5'"},
        {"-12", [](auto& v) { v.ZOU1 = T("-12"); }, "競走成績.増減 = '-12'"},
        {"2.5 rounds to even", [](auto& v) { v.ZOU1 = T("2.5"); }, "競走成績.増減 = ' +2'"},
        {"both ends",
         [](auto& v) {
             // The iif turns a text that is no number into 0, and 0 lies between -4 and 6. The
             // closing isnumeric term is what keeps those runs out.
             v.HANI13 = true;
             v.ZOU1 = T("-4");
             v.ZOU2 = T("6");
         },
         " iif(isnumeric(競走成績.増減) = 0, 0,cint(競走成績.増減)) >=-4 And "
         "iif(isnumeric(競走成績.増減) = 0, "
         "0,cint(競走成績.増減))<=6 AND isnumeric(競走成績.増減) =1"},
        {"lower",
         [](auto& v) {
             // Here the 0 standing for a blank text already fails >=2, but the isnumeric term is
             // still expected; with a bound of 0 or less it would be needed.
             v.HANI13 = true;
             v.ZOU1 = T("2");
         },
         " iif(isnumeric(競走成績.増減) = 0, 0,cint(競走成績.増減)) >=2 AND "
         "isnumeric(競走成績.増減) = 1"},
        {"upper",
         [](auto& v) {
             // The upper bound alone has the same shape. For a bound of 0 or more, the isnumeric
             // term is what drops the texts that are no number.
             v.HANI13 = true;
             v.ZOU2 = T("-2");
         },
         " iif(isnumeric(競走成績.増減) = 0, 0,cint(競走成績.増減)) <=-2 AND "
         "isnumeric(競走成績.増減) = 1"},
        {"bad", [](auto& v) { v.ZOU1 = T("+-"); }, "", "増減の入力が不正です", "ZOU1"},
        {"upper bad",
         [](auto& v) {
             v.HANI13 = true;
             v.ZOU2 = T("x");
         },
         "", "増減の入力が不正です", "ZOU2"},
        {"reversed",
         [](auto& v) {
             // Signs count in the order check: 5 to -5 is reversed even though the two have the
             // same size.
             v.HANI13 = true;
             v.ZOU1 = T("5");
             v.ZOU2 = T("-5");
         },
         "", "増減の入力が不正です", "ZOU1"},
    });
}

// An age becomes a range of birth dates written as yyyymmdd numbers. Each case passes its own date
// as today, so the results do not change with the day the test is run.
TEST(StatsRunnerCriteria, AgeAgainstTheClock) {
    struct AgeCase {
        QDate today;
        SetValues set;
        const char* condition;
    };
    // For age 3 on 31 December 2000 the birth year is 2000 - 3 + 1 = 1998, and a day later it is
    // 2001 - 3 = 1998. The two cases on either side of the change must therefore give the same
    // dates.
    const std::vector<AgeCase> cases = {
        // From 2001 an age is the plain difference of the years; before, one more.
        {QDate(2024, 6, 1), [](auto& v) { v.BAREI1 = T("3"); },
         "競走馬.生年月日 >=  20210101 AND 競走馬.生年月日 <=  20211231"},
        {QDate(2000, 12, 31), [](auto& v) { v.BAREI1 = T("3"); },
         "競走馬.生年月日 >=  19980101 AND 競走馬.生年月日 <=  19981231"},
        {QDate(2001, 1, 1), [](auto& v) { v.BAREI1 = T("3"); },
         "競走馬.生年月日 >=  19980101 AND 競走馬.生年月日 <=  19981231"},
        {QDate(2024, 1, 1),
         [](auto& v) {
             // Older horses have earlier birth dates, so the bounds swap sides: the lower age 3
             // gives the latest date, 20211231, and the upper age 5 the earliest, 20190101.
             v.HANI11 = true;
             v.BAREI1 = T("3");
             v.BAREI2 = T("5");
         },
         "競走馬.生年月日 <=  20211231  AND 競走馬.生年月日 >= 20190101"},
        {QDate(2030, 12, 31),
         [](auto& v) {
             // Age 4 or more in 2030 means born in 2026 or before, so only a latest date remains,
             // the last day of that year.
             v.HANI11 = true;
             v.BAREI1 = T("4");
         },
         "競走馬.生年月日 <=  20261231"},
        {QDate(2030, 12, 31),
         [](auto& v) {
             // Age 4 or less in 2030 means born in 2026 or after, so only the first day of that
             // year is needed.
             v.HANI11 = true;
             v.BAREI2 = T("4");
         },
         "競走馬.生年月日 >=  20260101"},
    };
    for (const auto& c : cases) {
        const auto b = BuildCleared(c.set, {}, c.today);
        // The assertion comes before std::get, which would throw if the build had ended in a
        // refusal or a question.
        ASSERT_TRUE(std::holds_alternative<StatsQuery>(b.result));
        EXPECT_EQ(std::get<StatsQuery>(b.result).condition, QString::fromUtf8(c.condition));
    }
    ExpectCases({{"negative age", [](auto& v) { v.BAREI1 = T("-1"); }, "", "馬齢の入力が不正です",
                  "BAREI1"},
                 {"upper bad",
                  [](auto& v) {
                      // An unreadable upper age puts the focus on its own box.
                      v.HANI11 = true;
                      v.BAREI2 = T("x");
                  },
                  "", "馬齢の入力が不正です", "BAREI2"}});
}

// Typed names and words are turned into codes before they reach the condition. An unknown sire or
// dam's sire is refused with no box to focus, while an unknown running style is not refused and
// falls back to code 0.
TEST(StatsRunnerCriteria, PedigreeAndStyle) {
    ExpectCases({
        {"sire", [](auto& v) { v.TITI = T("サンデー"); }, "競走馬.父馬コード = 17"},
        {"dam's sire", [](auto& v) { v.HAHATITI = T("ノーザン"); }, "競走馬.母父馬コード = 3"},
        {"unknown sire", [](auto& v) { v.TITI = T("誰か"); }, "",
         "該当する父馬名は登録されていません。", ""},
        {"unknown dam's sire", [](auto& v) { v.HAHATITI = T("誰か"); }, "",
         "該当する母馬名は登録されていません。", ""},
        {"sex", [](auto& v) { v.seibetu = T("牝"); }, "競走馬.性別コード = 2"},
        {"coat", [](auto& v) { v.KEIRO = T("鹿毛"); }, "競走馬.毛色コード = 3"},
        {"style", [](auto& v) { v.kyakusitu = T("差"); }, "競走成績.脚質2 = 3"},
        {"other style is 0", [](auto& v) { v.kyakusitu = T("不明"); }, "競走成績.脚質2 = 0"},
    });
}

// Two people or horses with one name give an OR in parentheses; without them an AND with another
// criterion would bind tighter than the OR. Jockey codes found by name are padded to five digits,
// trainer codes are not.
TEST(StatsRunnerCriteria, NamesFound) {
    ExpectCases({
        {"one horse", [](auto& v) { v.kyousouuma = T("ハヤテ"); }, "競走成績.馬コード = 1234567"},
        {"two namesakes", [](auto& v) { v.kyousouuma = T("フタゴ"); },
         "(競走成績.馬コード = 101 or 競走成績.馬コード = 202)"},
        {"trainer", [](auto& v) { v.tyoukyousi = T("藤沢"); }, "競走成績.調教師コード = 1011"},
        {"jockey", [](auto& v) { v.kisyu = T("武豊"); }, "競走成績.騎手コード = 00666"},
        {"two jockeys", [](auto& v) { v.kisyu = T("佐藤"); },
         "(競走成績.騎手コード = 00007 OR 競走成績.騎手コード = 00345)"},
        {"picked jockey wins over the name",
         [](auto& v) {
             // The name alone would match jockeys 7 and 345. The picked code settles it, and it is
             // written without padding.
             v.kisyu = T("佐藤");
             v.PickedJockeyCode = 345;
         },
         "競走成績.騎手コード = 345"},
    });
}

// A name not registered asks first; OK searches by part of the name, Cancel ends silently.
TEST(StatsRunnerCriteria, NameQuestionsWithBothAnswers) {
    struct NameCase {
        NameQuestion which;
        SetValues set;
        const char* question;
        const char* partial;
    };
    // The horse name ends in a quote on purpose: inside the SQL literal it must be doubled, so one
    // typed quote shows up as two before the closing one.
    const std::vector<NameCase> cases = {
        {NameQuestion::Horse, [](auto& v) { v.kyousouuma = T("ハヤ'"); },
         "該当する馬名は登録されていません。馬名の部分検索を行いますか？",
         "instr_nocase(競走馬.馬名, 'ハヤ''') <> 0"},
        {NameQuestion::Trainer, [](auto& v) { v.tyoukyousi = T("藤"); },
         "該当する調教師は登録されていません。調教師の部分検索を行いますか？",
         "instr_nocase(調教師.調教師名, '藤') <> 0"},
        {NameQuestion::Jockey, [](auto& v) { v.kisyu = T("武"); },
         "該当する騎手名は登録されていません。騎手名の部分検索を行いますか？",
         "instr_nocase(騎手.騎手名, '武') <> 0"},
    };
    // Each name is built three times from the same values, with no answer, with OK and with
    // Cancel, so that only the answer can account for the difference.
    for (const auto& c : cases) {
        const auto asked = BuildCleared(c.set);
        const auto* q = std::get_if<StatsQuestion>(&asked.result);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->which, c.which);
        EXPECT_EQ(q->text, QString::fromUtf8(c.question));
        StatsAnswers ok;
        ok.set(c.which, true);
        // OK replaces the code lookup by a substring search on the name; std::get throws, and so
        // fails the test, if the build asks again instead.
        EXPECT_EQ(std::get<StatsQuery>(BuildCleared(c.set, ok).result).condition,
                  QString::fromUtf8(c.partial));
        StatsAnswers cancel;
        cancel.set(c.which, false);
        // Cancel has a result type of its own, distinct from a refusal, so there is no message to
        // show.
        EXPECT_TRUE(std::holds_alternative<StatsCancelled>(BuildCleared(c.set, cancel).result));
    }
}

// A check that fails after earlier criteria were added gives only its refusal.
TEST(StatsRunnerCriteria, LaterFailureDropsEarlierFragments) {
    // The racecourse and the frame are both valid and would give fragments of their own; only the
    // x in the index box fails.
    const auto b = BuildCleared([](auto& v) {
        v.JYOU = T("東京");
        v.waku1 = T("1");
        v.SISUU1 = T("x");
    });
    const auto* r = std::get_if<StatsRefusal>(&b.result);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, T("指数の入力が不正です"));
    EXPECT_EQ(r->focus, T("SISUU1"));
}

}  // namespace
