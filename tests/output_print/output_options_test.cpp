// The output screen's options through the レジストリ row: the first opening after the
// start-up defaults, the restoring rules, and a close and reopen that gives the same options.
#include "output/print/output_options.h"

#include "core/settings/settings_fields.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core_data.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

using core::OutputField;

// The members are built before the constructor body runs, so m_context has the database open when
// the settings row is made. The row has to be created first, as the two Complete calls then fill
// in its defaults.
class OutputOptionsTest : public ::testing::Test {
protected:
    OutputOptionsTest() {
        core::CreateSettingsRow(*core::SystemDb);
        core::CompleteOutputSettings(*core::SystemDb);
        core::CompleteFileNameSettings(*core::SystemDb);
    }
    void store(const core::FieldValues& values) {
        core::WriteSettingsFields(*core::SystemDb, values);
    }
    // Reads the raw column and bypasses LoadOutputOptions, so a test can see where and as what a
    // value was stored.
    QVariant stored(const QString& field) {
        return core::ReadSettingsFields(*core::SystemDb, {field}).value(field);
    }
    test::OpenedContext m_context;
};

TEST_F(OutputOptionsTest, FirstOpeningShowsTheStartUpDefaults) {
    const OutputOptions o = LoadOutputOptions(*core::SystemDb);
    EXPECT_EQ(o.buyingKind, QStringLiteral("全て出力する"));
    EXPECT_EQ(o.winRateFloor, QStringLiteral("30"));
    EXPECT_EQ(o.pairRateFloor, QStringLiteral("40"));
    EXPECT_EQ(o.firstStartShare, QStringLiteral("20"));
    // The five kinds of forecast share the same default, so one loop checks them all.
    for (const QString& points :
         {o.pointsHonshi, o.pointsAna, o.pointsTenkai, o.pointsNinki, o.pointsTime})
        EXPECT_EQ(points, QStringLiteral("6"));
    EXPECT_EQ(o.printFormat, QStringLiteral("標準型"));
    EXPECT_EQ(o.printIndex, QStringLiteral("総合指数"));
    EXPECT_EQ(o.printBuying, QStringLiteral("全て出力"));
    EXPECT_EQ(o.indexSource, QStringLiteral("TFM指数"));
    EXPECT_FALSE(o.applyAddedTime);
    EXPECT_TRUE(o.anaRecommended && o.anaNarrowed && o.withRates && o.recommendedOnly);
    EXPECT_EQ(o.outputOrder, 1);
    EXPECT_TRUE(std::none_of(o.header.begin(), o.header.end(), [](bool b) { return b; }));
    EXPECT_TRUE(std::none_of(o.detail.begin(), o.detail.end(), [](bool b) { return b; }));
    EXPECT_TRUE(std::none_of(o.pastRun.begin(), o.pastRun.end(), [](bool b) { return b; }));
    EXPECT_EQ(o.headerSeparator, QStringLiteral("なし"));
    EXPECT_EQ(o.detailSeparator, QStringLiteral("なし"));
    EXPECT_EQ(o.blankLines, QStringLiteral("0"));
    EXPECT_EQ(o.ruleLength, QStringLiteral("0"));
    // The row holds one blank for "no heading", and loading turns it back into an empty text.
    EXPECT_EQ(o.heading, QString());  // stored as a single blank
    EXPECT_EQ(o.rememberedNames[0], QStringLiteral("テキスト.TXT"));
    EXPECT_EQ(o.rememberedNames[5], QStringLiteral("穴.TXT"));
    EXPECT_EQ(o.fixedWidths[0], 18);
    EXPECT_EQ(o.fixedWidths[4], 10);
}

TEST_F(OutputOptionsTest, RestoringRules) {
    // Each case writes a few raw codes into the row, loads the options and checks only the fields
    // those codes touch.
    struct Case {
        const char* what;
        core::FieldValues stored;
        std::function<void(const OutputOptions&)> expect;
    };
    const std::vector<Case> cases{
        {"a code outside a list leaves it without a choice",
         {{QStringLiteral("買い目出力形式"), 9},
          {QStringLiteral("印刷出力形式"), 3},
          {QStringLiteral("印刷出力指数"), 0},
          {QStringLiteral("印刷出力買い目"), 7}},
         [](const OutputOptions& o) {
             // An unknown code gives an empty choice here and does not fall back to the first
             // entry. The separators further down behave differently: an unknown code there shows
             // なし.
             EXPECT_EQ(o.buyingKind, QString());
             EXPECT_EQ(o.printFormat, QString());
             EXPECT_EQ(o.printIndex, QString());
             EXPECT_EQ(o.printBuying, QString());
         }},
        {"the list codes that do not follow the order shown",
         {{QStringLiteral("買い目出力形式"), 4},
          {QStringLiteral("印刷出力買い目"), 6},
          {OutputField(90), 1},
          {OutputField(91), 2}},
         [](const OutputOptions& o) {
             EXPECT_EQ(o.buyingKind, QStringLiteral("穴予想"));
             EXPECT_EQ(o.printBuying, QStringLiteral("本紙予想"));
             // The numbers run against the order on the screen: column 90 is the separator of the
             // detail lines and column 91 that of the header.
             EXPECT_EQ(o.detailSeparator, QStringLiteral("スペース"));
             EXPECT_EQ(o.headerSeparator, QStringLiteral("カンマ"));
         }},
        {"a separator outside its codes shows なし",
         {{OutputField(90), 7}},
         [](const OutputOptions& o) { EXPECT_EQ(o.detailSeparator, QStringLiteral("なし")); }},
        {"only an exact 1 ticks an item box",
         {{OutputField(1), 1}, {OutputField(2), 2}, {OutputField(14), 1}, {OutputField(98), 1}},
         [](const OutputOptions& o) {
             // OutputField counts from 1 and the arrays from 0. Column 1 is header[0], column 14
             // is detail[0], and column 98 is pastRun[30]. The 2 in column 2 leaves header[1]
             // unticked.
             EXPECT_TRUE(o.header[0]);
             EXPECT_FALSE(o.header[1]);
             EXPECT_TRUE(o.detail[0]);
             EXPECT_TRUE(o.pastRun[30]);
         }},
        {"start-time order only for 1",
         {{QStringLiteral("印刷出力順"), 2}},
         [](const OutputOptions& o) { EXPECT_EQ(o.outputOrder, 0); }},
        {"index source and added times: any other value than 0",
         {{OutputField(121), 5}, {OutputField(122), 2}},
         [](const OutputOptions& o) {
             // The opposite of the item boxes: here 5 and 2 count as set, because only 0 means
             // TFM指数 and no added times.
             EXPECT_EQ(o.indexSource, QStringLiteral("QRV指数"));
             EXPECT_TRUE(o.applyAddedTime);
         }},
        {"a heading",
         {{QStringLiteral("出力140"), QStringLiteral("見出し")}},
         [](const OutputOptions& o) { EXPECT_EQ(o.heading, QStringLiteral("見出し")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.stored);
        c.expect(LoadOutputOptions(*core::SystemDb));
        core::CompleteOutputSettings(*core::SystemDb);  // no-op: 出力100 is set
        // The cases share one row, so the codes of the choices, boxes and separators go back to
        // their defaults before the next case. The print order, columns 121 and 122 and the
        // heading are not put back, and no later case looks at them.
        store({{QStringLiteral("買い目出力形式"), 1},
               {QStringLiteral("印刷出力形式"), 1},
               {QStringLiteral("印刷出力指数"), 1},
               {QStringLiteral("印刷出力買い目"), 1},
               {OutputField(1), 0},
               {OutputField(2), 0},
               {OutputField(14), 0},
               {OutputField(98), 0},
               {OutputField(90), 0},
               {OutputField(91), 0}});
    }
}

// Each changed option gets a value other than its default, such as 35 in place of 20. If saving
// skipped one, the default would come back and the comparison would fail.
TEST_F(OutputOptionsTest, CloseAndReopenKeepsEveryOption) {
    OutputOptions o = LoadOutputOptions(*core::SystemDb);
    o.firstStartShare = QStringLiteral("35");
    o.recommendedOnly = false;
    o.buyingKind = QStringLiteral("タイム予想");
    o.pointsAna = QStringLiteral("12");
    o.printFormat = QStringLiteral("簡易型");
    o.printIndex = QStringLiteral("穴係数");
    o.printBuying = QStringLiteral("人気予想");
    o.indexSource = QStringLiteral("QRV指数");
    o.applyAddedTime = true;
    o.outputOrder = 0;
    // These are boxes near the ends of their groups, where a wrong offset between array index and
    // column would show first.
    o.header[12] = o.detail[46] = o.pastRun[28] = o.pastRun[29] = true;
    // Header and detail get different separators, so a mix-up of their two columns cannot pass
    // unseen.
    o.headerSeparator = QStringLiteral("縦線");
    o.detailSeparator = QStringLiteral("カンマ");
    // detailFixed is deliberately left out. The check after reloading expects it to be false,
    // which tells the two fixed flags apart.
    o.headerFixed = o.ruleLine = true;
    o.blankLines = QStringLiteral("2");
    o.ruleLength = QStringLiteral("40");
    o.heading = QStringLiteral("今週の予想");
    o.rememberedNames[1] = QStringLiteral("honshi.txt");
    o.fixedWidths[3] = 7;
    SaveOutputOptions(*core::SystemDb, o);
    // The options are loaded into a new object, so the values compared below have been through the
    // row.
    const OutputOptions back = LoadOutputOptions(*core::SystemDb);
    EXPECT_EQ(back.firstStartShare, o.firstStartShare);
    EXPECT_EQ(back.recommendedOnly, false);
    EXPECT_EQ(back.buyingKind, o.buyingKind);
    EXPECT_EQ(back.pointsAna, o.pointsAna);
    EXPECT_EQ(back.printFormat, o.printFormat);
    EXPECT_EQ(back.printIndex, o.printIndex);
    EXPECT_EQ(back.printBuying, o.printBuying);
    EXPECT_EQ(back.indexSource, o.indexSource);
    EXPECT_TRUE(back.applyAddedTime);
    EXPECT_EQ(back.outputOrder, 0);
    // The whole arrays are compared, which also catches a box that was ticked without being set.
    EXPECT_EQ(back.header, o.header);
    EXPECT_EQ(back.detail, o.detail);
    EXPECT_EQ(back.pastRun, o.pastRun);
    EXPECT_EQ(back.headerSeparator, o.headerSeparator);
    EXPECT_EQ(back.detailSeparator, o.detailSeparator);
    EXPECT_TRUE(back.headerFixed && back.ruleLine && !back.detailFixed);
    EXPECT_EQ(back.blankLines, o.blankLines);
    EXPECT_EQ(back.ruleLength, o.ruleLength);
    EXPECT_EQ(back.heading, o.heading);
    EXPECT_EQ(back.rememberedNames, o.rememberedNames);
    EXPECT_EQ(back.fixedWidths, o.fixedWidths);
}

// detail starts at column 14, so plain counting would put detail[47] at 14 + 47 = 61. That column
// belongs to pastRun[0], and ブリンカー is kept in column 99 instead. One box is on and the other off,
// so sharing a column would break one of the two checks.
TEST_F(OutputOptionsTest, BlinkerAndPastRunDateKeepTheirOwnStates) {
    OutputOptions o = LoadOutputOptions(*core::SystemDb);
    o.detail[47] = true;   // ブリンカー
    o.pastRun[0] = false;  // 日付 of the past runs
    SaveOutputOptions(*core::SystemDb, o);
    OutputOptions back = LoadOutputOptions(*core::SystemDb);
    EXPECT_TRUE(back.detail[47]);
    EXPECT_FALSE(back.pastRun[0]);
    // The raw columns are read as well, because a load and a save with the same wrong mapping
    // would still agree with each other.
    EXPECT_EQ(stored(OutputField(99)).toInt(), 1);
    EXPECT_EQ(stored(OutputField(61)).toInt(), 0);
}

// Saving works field by field. A value that cannot be stored leaves its own column at the earlier
// value and does not stop the others, as the 9 for pointsTime shows.
TEST_F(OutputOptionsTest, WhatCannotBeStoredKeepsItsValueAndTheRestIsStored) {
    OutputOptions o = LoadOutputOptions(*core::SystemDb);
    o.firstStartShare = QStringLiteral("abc");       // no number
    o.pointsHonshi = QStringLiteral("2.5");          // no whole number
    o.ruleLength = QStringLiteral("300");            // a byte holds no 300
    o.blankLines = QString();                        // empty
    o.printFormat = QStringLiteral("指数型（簡）");  // no code in the row
    o.buyingKind = QString();                        // no choice
    o.pointsTime = QStringLiteral("9");
    o.heading = QString();
    SaveOutputOptions(*core::SystemDb, o);
    // These are the start-up defaults again: 20 and 6 for the two texts that are not whole
    // numbers, and 0 for the rule length and the blank lines.
    EXPECT_EQ(stored(QStringLiteral("予想データ率")).toInt(), 20);
    EXPECT_EQ(stored(QStringLiteral("本紙_馬連買い目数")).toInt(), 6);
    EXPECT_EQ(stored(OutputField(96)).toInt(), 0);
    EXPECT_EQ(stored(OutputField(94)).toInt(), 0);
    // A print format without a code and an empty choice both leave the stored code at 1, so the
    // next opening shows the earlier choice.
    EXPECT_EQ(stored(QStringLiteral("印刷出力形式")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("買い目出力形式")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("タイム_馬連買い目数")).toInt(), 9);
    // An empty heading is a real value, unlike an empty number: it is stored as the single blank
    // that loading reads as no heading.
    EXPECT_EQ(stored(QStringLiteral("出力140")).toString(), QStringLiteral(" "));
}

// The lists depend only on the system kind, so this test needs no fixture and no database. Kinds 0
// and 2 have four formats, and the list for kind 1 ends with 簡易SYS.
TEST(OutputOptionLists, PrintFormatsBySystemKind) {
    EXPECT_EQ(PrintFormatItems(0).size(), 4);
    EXPECT_EQ(PrintFormatItems(1).last(), QStringLiteral("簡易SYS"));
    EXPECT_EQ(PrintFormatItems(2).size(), 4);
}

}  // namespace
}  // namespace ta::output
