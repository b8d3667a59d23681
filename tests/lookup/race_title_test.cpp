// The race title of turf, dirt and jump races from a race-card row and the code tables.

#include "core_data.h"

#include "core/context/context.h"
#include "core/lookup/race_title.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

using test::AddRow;

// Builds race-card rows on top of a few code-table rows and compares whole title strings, blanks
// included. SetUp fills the code tables through the shared cursors, addRace stores a race, and
// RaceTitleText finds it by date, venue and race number and turns its codes into text. The first
// argument picks the long title (0) or the short one (1). What the user would be told is collected
// in messages, so a test can also check that nothing was shown.
class RaceTitle : public ::testing::Test {
protected:
    void SetUp() override {
        AddRow(VenueTable, {{"競馬場コード", 5}, {"競馬場", QStringLiteral(u"東京")}});
        AddRow(GradeTable, {{"グレードコード", 1}, {"グレード", QStringLiteral(u"ＧⅠ")}});
        AddRow(GradeTable, {{"グレードコード", 4}, {"グレード", QStringLiteral(u"重賞")}});
        AddRow(RaceTypeTable,
               {{"競走種別コード", 11}, {"競走種別", QStringLiteral(u"サラ系３歳")}});
        // Code 000 is found but its text is Null, so the title gets nothing there. A code without
        // a row prints －－ instead, as MissingRowAndMissingCodes shows.
        AddRow(RaceSymbolTable,
               {{"競走記号コード", QStringLiteral("000")}, {"競走記号", QVariant()}});
        AddRow(RaceSymbolTable, {{"競走記号コード", QStringLiteral("021")},
                                 {"競走記号", QStringLiteral(u"（混合）")}});
        AddRow(RaceConditionTable,
               {{"競走条件コード", 999}, {"競走条件", QStringLiteral(u"オープン")}});
        AddRow(RaceConditionTable,
               {{"競走条件コード", 1005}, {"競走条件", QStringLiteral(u"ハンデキャップ")}});
        AddRow(WeightRuleTable, {{"重量種別コード", 3}, {"重量種別", QStringLiteral(u"定量")}});
        AddRow(TrackTable, {{"トラックコード", 11}, {"トラック", QStringLiteral(u"芝・左")}});
        AddRow(TrackTable, {{"トラックコード", 23}, {"トラック", QStringLiteral(u"ダート・左")}});
        AddRow(TrackTable, {{"トラックコード", 51}, {"トラック", QStringLiteral(u"障害・芝")}});
    }

    // Condition 999, weight rule 3, 2000 m, course 1 and 18 runners are the same for all races
    // added here, so the titles differ only through the arguments.
    void addRace(int no, int track, int grade, QVariant special, QVariant type, QString symbol,
                 int date = 20011028) {
        AddRow(RaceCardTable, {{"日付", date},
                               {"場コード", 5},
                               {"レースＮＯ", no},
                               {"グレード", grade},
                               {"特別競走名", special},
                               {"競走種別", type},
                               {"競走記号", symbol},
                               {"競走条件", 999},
                               {"重量種別", 3},
                               {"トラック", track},
                               {"距離", 2000},
                               {"コース", 1},
                               {"出走頭数", 18},
                               {"ペース", 45}});
    }

    test::OpenedContext context;
    ui::ScriptedMessages messages;
};

TEST_F(RaceTitle, TurfDirtAndJumpRaces) {
    // The blanks around the special name are trimmed: the title runs ＧⅠ天皇賞サラ系３歳 without a gap.
    addRace(11, 11, 1, QStringLiteral(u" 天皇賞 "), 11, QStringLiteral("021"));
    addRace(5, 23, 5, QVariant(), QVariant(), QStringLiteral("000"));
    addRace(4, 51, 4, QVariant(), 11, QStringLiteral(" 0 "));
    EXPECT_EQ(
        RaceTitleText(0, 20011028, 5, 11, messages),
        QStringLiteral(u"2001/10/28 東京 11ﾚｰｽＧⅠ天皇賞サラ系３歳（混合） オープン 定量 芝・左 "
                       u"2000ｍ Aｺｰｽ使用 18頭立"));
    // No grade name below grade 3, no type: straight from ﾚｰｽ to the symbol's text.
    EXPECT_EQ(RaceTitleText(0, 20011028, 5, 5, messages),
              QStringLiteral(u"2001/10/28 東京 5ﾚｰｽ オープン 定量 ダート・左 2000ｍ  18頭立"));
    // Grade 4 has the name 重賞 in the table, yet the title leaves it out. The symbol " 0 " gives
    // the same empty text as 000, not －－. Course 1 prints only for the turf race, which leaves two
    // blanks after the distance here.
    EXPECT_EQ(
        RaceTitleText(0, 20011028, 5, 4, messages),
        QStringLiteral(u"2001/10/28 東京 4ﾚｰｽサラ系３歳 オープン 定量 障害・芝 2000ｍ  18頭立"));
    // The short title drops date, venue, race number and runners, and starts at the grade.
    EXPECT_EQ(RaceTitleText(1, 20011028, 5, 11, messages),
              QStringLiteral(u"ＧⅠ天皇賞サラ系３歳（混合） オープン 定量 芝・左 2000ｍ Aｺｰｽ使用"));
    EXPECT_EQ(RaceTitleText(1, 20011028, 5, 5, messages),
              QStringLiteral(u" オープン 定量 ダート・左 2000ｍ "));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RaceTitle, LeavesTheRaceCardOnTheRace) {
    // Two races on one day, so a cursor left on the last row added would show 12 and fail.
    addRace(11, 11, 1, QVariant(), QVariant(), QStringLiteral("000"));
    addRace(12, 11, 1, QVariant(), QVariant(), QStringLiteral("000"));
    RaceTitleText(0, 20011028, 5, 11, messages);
    ASSERT_TRUE(RaceCardTable->hasCurrent());
    EXPECT_EQ(RaceCardTable->value(QStringLiteral("レースＮＯ")).toInt(), 11);
}

TEST_F(RaceTitle, MissingRowAndMissingCodes) {
    EXPECT_EQ(RaceTitleText(0, 20011028, 5, 1, messages), QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"出馬表データがありません")});
    EXPECT_FALSE(RaceCardTable->hasCurrent());

    // Venue 9, symbol 555, condition 7 and weight rule 8 have no rows and give the four －－. Grade
    // 0 and the unset special name and type give no text at all.
    AddRow(RaceCardTable, {{"日付", 19940101},
                           {"場コード", 9},
                           {"レースＮＯ", 1},
                           {"グレード", 0},
                           {"競走記号", QStringLiteral("555")},
                           {"競走条件", 7},
                           {"重量種別", 8},
                           {"トラック", 11},
                           {"距離", 1200},
                           {"コース", 1},
                           {"出走頭数", 8}});
    EXPECT_EQ(RaceTitleText(0, 19940101, 9, 1, messages),
              QStringLiteral(u"1994/01/01 －－ 1ﾚｰｽ－－ －－ －－ 芝・左 1200ｍ  8頭立"));
}

TEST_F(RaceTitle, ClassTextsFromTheCodeTables) {
    EXPECT_EQ(RaceClassShortText(999, 5), QStringLiteral(u"ＯＰ"));
    EXPECT_EQ(RaceClassShortText(999, 1), QStringLiteral(u"ＧⅠ"));
    EXPECT_EQ(RaceClassShortText(1005, 0), QStringLiteral(u"ハン"));
    // A grade with a name wins over the condition: 1005 alone gives ハン, the first two characters
    // of its text, but with grade 4 it gives 重賞.
    EXPECT_EQ(RaceClassShortText(1005, 4), QStringLiteral(u"重賞"));
    // Condition 701 gives 新馬 even with grade 1 and without a row in the condition table.
    EXPECT_EQ(RaceClassShortText(701, 1), QStringLiteral(u"新馬"));
    EXPECT_EQ(RaceClassShortText(11, 0), QStringLiteral("???"));
}

}  // namespace
}  // namespace ta::core
