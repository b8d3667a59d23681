/*
 * Checks the two texts built for a race: a title line joined from names that were already looked
 * up, and a short class text chosen from a condition and a grade code. The title tests start from
 * one complete turf race and empty or replace parts of it, so the expected strings show which
 * separators stay when a part is missing. The class tests pass in their own lookup functions, so
 * the names come from the test itself.
 */
#include "core/convert/race_texts.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

// A turf race of 2000 metres with every part of the title present.
RaceTitleParts turfRace() {
    RaceTitleParts p;
    p.date = 20001029;
    p.venueName = QStringLiteral(u"東京");
    p.raceNo = 11;
    p.gradeName = QStringLiteral(u"ＧⅠ");
    // The blanks around this name are trimmed in the title, where it stands directly between the
    // grade and the race type.
    p.specialName = QStringLiteral(u" 天皇賞 ");
    p.raceTypeName = QStringLiteral(u"サラ系３歳以上");
    p.raceSymbolName = QStringLiteral(u"（国際）");
    p.conditionName = QStringLiteral(u"オープン");
    p.weightRuleName = QStringLiteral(u"定量");
    p.trackName = QStringLiteral(u"芝・左");
    p.distance = 2000;
    p.courseUsage = QStringLiteral(u"Aｺｰｽ使用");
    p.runners = 18;
    return p;
}

TEST(RaceTitleFromParts, FullLineOfATurfRace) {
    EXPECT_EQ(RaceTitleFromParts(0, turfRace()),
              QStringLiteral(u"2000/10/29 東京 11ﾚｰｽＧⅠ天皇賞サラ系３歳以上（国際） オープン 定量 "
                             u"芝・左 2000ｍ Aｺｰｽ使用 18頭立"));
}

TEST(RaceTitleFromParts, DirtAndJumpRacesHaveTwoBlanksBeforeTheFieldSize) {
    for (const auto& track : {QStringLiteral(u"ダート・左"), QStringLiteral(u"障害・芝")}) {
        RaceTitleParts p = turfRace();
        p.gradeName = QVariant();
        p.specialName = QVariant();
        p.raceTypeName = QVariant();
        p.raceSymbolName = QString();
        p.trackName = track;
        p.distance = 1600;
        // The blanks on either side of the course usage stay when it is empty, hence two of them
        // between 1600ｍ and 9頭立.
        p.courseUsage.clear();
        p.runners = 9;
        EXPECT_EQ(RaceTitleFromParts(0, p),
                  QStringLiteral(u"2000/10/29 東京 11ﾚｰｽ オープン 定量 ") + track +
                      QStringLiteral(u" 1600ｍ  9頭立"));
    }
}

TEST(RaceTitleFromParts, ShortLineLeavesOutDateVenueNumberAndFieldSize) {
    EXPECT_EQ(
        RaceTitleFromParts(1, turfRace()),
        QStringLiteral(u"ＧⅠ天皇賞サラ系３歳以上（国際） オープン 定量 芝・左 2000ｍ Aｺｰｽ使用"));
    RaceTitleParts dirt = turfRace();
    dirt.courseUsage.clear();
    // With an empty course usage the short line still ends in the blank that follows the distance.
    EXPECT_TRUE(RaceTitleFromParts(2, dirt).endsWith(QStringLiteral(u"2000ｍ ")));
}

TEST(RaceTitleFromParts, MissingCodesShowTheLookupsMarker) {
    RaceTitleParts p = turfRace();
    p.venueName = QStringLiteral(u"－－");
    p.trackName = QVariant();  // a code row whose name is empty
    EXPECT_TRUE(RaceTitleFromParts(0, p).startsWith(QStringLiteral(u"2000/10/29 －－ 11ﾚｰｽ")));
    EXPECT_TRUE(RaceTitleFromParts(0, p).contains(QStringLiteral(u"定量  2000ｍ")));
}

// Grade 0 would come out as グレード0 here; condition 1005 with grade 0 expects ハン, which shows that 0
// counts as no grade.
QString gradeName(const QVariant& grade) {
    return grade.toInt() == 1 ? QStringLiteral(u"ＧⅠ")
                              : QStringLiteral(u"グレード") + grade.toString();
}
QString conditionName(const QVariant& condition) {
    return condition.toInt() == 1005 ? QStringLiteral(u"ハンデ戦") : QStringLiteral(u"－－");
}

TEST(RaceClassShortText, FixedClassesAndNamedOnes) {
    struct Case {
        int condition;
        int grade;
        QStringView text;
    };
    // A named grade wins over the condition: 1005 alone is ハンデ戦 cut to ハン, but with grade 2 it is
    // グレード2, uncut. Condition 999 gives ＯＰ for grade 5 and the grade's name for grade 1.
    const Case cases[] = {
        {3, 0, u"３00"},   {9, 0, u"９00"},    {10, 0, u"1000"},        {11, 0, u"???"},
        {12, 0, u"???"},   {13, 0, u"1300"},   {20, 0, u"2000"},        {21, 0, u"???"},
        {0, 0, u"???"},    {2, 0, u"???"},     {701, 0, u"新馬"},       {702, 0, u"未出"},
        {703, 0, u"未勝"}, {704, 0, u"???"},   {998, 0, u"???"},        {999, 5, u"ＯＰ"},
        {999, 1, u"ＧⅠ"},  {1005, 0, u"ハン"}, {1005, 2, u"グレード2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaceClassShortText(c.condition, c.grade, gradeName, conditionName),
                  c.text.toString())
            << c.condition << "/" << c.grade;
    }
}

TEST(RaceClassShortText, FixedTextsTakeFourBytes) {
    for (int condition : {3, 9, 10, 13, 20, 701, 702, 703}) {
        EXPECT_EQ(text::cp932Length(RaceClassShortText(condition, 0, gradeName, conditionName)), 4)
            << condition;
    }
}

}  // namespace
}  // namespace ta::core
