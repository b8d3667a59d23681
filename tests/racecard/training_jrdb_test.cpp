// The training and JRDB tabs from fixture rows, Nulls and missing runners included.
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/tabs/jrdb_tab.h"
#include "screens/racecard/tabs/training_tab.h"

#include <gtest/gtest.h>

#include <map>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

namespace tf = core::fields::調教状態;
namespace ef = core::fields::専門誌;

using Fields = std::initializer_list<std::pair<db::Field, QVariant>>;

// Checks the text, colours, alignment and widths that FillTraining and FillJrdb put into a grid,
// using rows built in memory instead of a database. Training() and Expert() make a full row and
// lay a test's changes over it. FillTrainingOf() and FillJrdbOf() size a grid, hand the filler a
// lookup into a map of such rows and return the finished grid. The lookup answers null for a row
// that isn't in the map, which is how missing records and runners are played.
template <typename Row>
Row RowOf(Fields fields) {
    Row r;
    for (const auto& [field, value] : fields) r.set(field, value);
    return r;
}

// A full training record; `changes` replaces fields (a null QVariant makes one Null).
TrainingRecord Training(Fields changes = {}) {
    // The place and course end in a full-width and an ordinary blank on purpose: CellsOfTwoRecords
    // expects both without them.
    TrainingRecord r = RowOf<TrainingRecord>({{tf::場所, QStringLiteral("美浦　")},
                                              {tf::コース, QStringLiteral("W ")},
                                              {tf::馬場, QStringLiteral("良")},
                                              {tf::F8, QStringLiteral("110.2")},
                                              {tf::F7, QStringLiteral("96.0")},
                                              {tf::F6, QStringLiteral("82.1")},
                                              {tf::F5, QStringLiteral("67.5")},
                                              {tf::F4, QStringLiteral("52.8")},
                                              {tf::F3, QStringLiteral("38.4")},
                                              {tf::F1, QStringLiteral("12.3")},
                                              {tf::回った位置, 4},
                                              {tf::脚色, QStringLiteral("馬也")},
                                              {tf::調教矢印, 4},
                                              {tf::調教例外, QStringLiteral("好気配")},
                                              {tf::調教併せフラグ, 0},
                                              {tf::調教併せ, QVariant()},
                                              {tf::調教騎乗者, QStringLiteral("助手")},
                                              {tf::調教日付, 20240417}});
    // Applied after the defaults, so a change wins over the full record's value.
    for (const auto& [field, value] : changes) r.set(field, value);
    return r;
}

using Records = std::map<std::pair<int, int>, TrainingRecord>;

grid::CellGrid FillTrainingOf(int runners, const Records& records) {
    // Row 0 is the header and runner n stands in row n, hence one row more than there are runners.
    grid::CellGrid g(runners + 1, 13);
    FillTraining(g, runners, [&records](int horseNo, int number) -> const TrainingRecord* {
        // The key is the runner's number followed by the record's number. The pointer returned
        // leads into the caller's map, which outlives the fill.
        const auto it = records.find({horseNo, number});
        return it == records.end() ? nullptr : &it->second;
    });
    return g;
}

// Missing laps at the front vanish with their dashes, so without F8 and F7 the text starts at
// 82.1. A wording in F6 replaces the laps before it and takes no dash after it. A missing last lap
// leaves its dash standing, while a record with no laps at all gives an empty text.
TEST(TrainingTab, LapTexts) {
    const struct {
        Fields changes;
        const char* lap;
    } cases[] = {
        {{}, "110.2-96.0-82.1-67.5-52.8-38.4-12.3"},
        {{{tf::F8, QVariant()}, {tf::F7, QVariant()}}, "82.1-67.5-52.8-38.4-12.3"},
        {{{tf::F6, QStringLiteral("不明 ")}}, "不明 67.5-52.8-38.4-12.3"},
        {{{tf::F1, QVariant()}}, "110.2-96.0-82.1-67.5-52.8-38.4-"},
        {{{tf::F8, QVariant()},
          {tf::F7, QVariant()},
          {tf::F6, QVariant()},
          {tf::F5, QVariant()},
          {tf::F4, QVariant()},
          {tf::F3, QVariant()},
          {tf::F1, QVariant()}},
         ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrainingLapText(Training(c.changes)), QString::fromUtf8(c.lap)) << c.lap;
}

TEST(TrainingTab, CellsOfTwoRecords) {
    // Runner 1 has two equal records, so each cell should hold the same line twice; runner 2 has
    // none.
    const grid::CellGrid g = FillTrainingOf(2, {{{1, 1}, Training()}, {{1, 2}, Training()}});
    EXPECT_EQ(g.text(0, 6), QStringLiteral("ラップタイム"));
    EXPECT_EQ(g.colWidth(10), 2925);  // a whole comment line in the grid's face
    EXPECT_EQ(g.colWidth(12), 1020);
    EXPECT_EQ(g.text(1, 3), QStringLiteral("美浦\r\n美浦"));
    EXPECT_EQ(g.text(1, 4), QStringLiteral("W\r\nW"));
    // Unlike the other two-line cells, the lap cell also ends its second line with a break.
    EXPECT_EQ(g.text(1, 6), QStringLiteral("110.2-96.0-82.1-67.5-52.8-38.4-12.3\r\n"
                                           "110.2-96.0-82.1-67.5-52.8-38.4-12.3\r\n"));
    EXPECT_EQ(g.text(1, 7), QStringLiteral("内ラチから4\r\n内ラチから4"));
    // Arrow code 4 is shown as this word.
    EXPECT_EQ(g.text(1, 9), QStringLiteral("良化\r\n良化"));
    EXPECT_EQ(g.text(1, 12), QStringLiteral("2024/04/17\r\n2024/04/17"));
    EXPECT_EQ(g.cell(1, 12).align, Qt::AlignLeft | Qt::AlignTop);
    // A runner without record 1 keeps empty cells.
    for (int c = 3; c < 13; ++c) EXPECT_TRUE(g.text(2, c).isEmpty()) << c;
}

TEST(TrainingTab, DatesAsTheirPatternGivesThem) {
    // Besides ordinary dates this takes numbers with fewer or more than eight digits and a
    // negative one. None is rejected: the cell has to equal what text::format gives for the same
    // number.
    for (const int date : {20240417, 19991231, 10000000, 99999999, 9999999, 100000000, 123, -5}) {
        const grid::CellGrid g = FillTrainingOf(1, {{{1, 1}, Training({{tf::調教日付, date}})}});
        EXPECT_EQ(g.text(1, 12), text::format(date, u"####/##/##")) << date;
    }
    // Zero is the exception and leaves the cell empty instead of going through the pattern.
    EXPECT_EQ(FillTrainingOf(1, {{{1, 1}, Training({{tf::調教日付, 0}})}}).text(1, 12), QString());
}

// An empty first value, 0 or Null, adds neither text nor a break, so the second record's value
// moves up to the first line. An empty second value after a filled first one still leaves the
// break, as in the second case.
TEST(TrainingTab, LineRuleWithEmptyValues) {
    const struct {
        QVariant first, second;
        const char* column7;
    } cases[] = {{0, 3, "内ラチから3"}, {3, 0, "内ラチから3\r\n"}, {QVariant(), 3, "内ラチから3"}};
    for (const auto& c : cases) {
        const grid::CellGrid g =
            FillTrainingOf(1, {{{1, 1}, Training({{tf::回った位置, c.first}})},
                               {{1, 2}, Training({{tf::回った位置, c.second}})}});
        EXPECT_EQ(g.text(1, 7), QString::fromUtf8(c.column7));
    }
}

TEST(TrainingTab, NullsPartnersAndMissingNumbers) {
    // Runner 1 has a record 1 with most fields emptied and a full record 2, runner 2 has records 1
    // and 3 but no 2, and runner 3 has no record.
    const grid::CellGrid g = FillTrainingOf(3, {{{1, 1},
                                                 Training({{tf::F8, QVariant()},
                                                           {tf::F7, QVariant()},
                                                           {tf::F6, QVariant()},
                                                           {tf::F5, QVariant()},
                                                           {tf::F4, QVariant()},
                                                           {tf::F3, QVariant()},
                                                           {tf::F1, QVariant()},
                                                           {tf::調教例外, QVariant()},
                                                           {tf::調教併せフラグ, 1},
                                                           {tf::調教併せ, QStringLiteral("サクラ")},
                                                           {tf::調教矢印, 9},
                                                           {tf::場所, QVariant()},
                                                           {tf::調教日付, QVariant()}})},
                                                {{1, 2}, Training()},
                                                {{2, 1}, Training()},
                                                {{2, 3}, Training()}});
    // Record 1 had no laps: record 2's laps stand on the first line.
    EXPECT_EQ(g.text(1, 6), QStringLiteral("110.2-96.0-82.1-67.5-52.8-38.4-12.3\r\n"));
    // The partner flag is set and a partner named, so record 1 gives a line with its own number
    // and the partner. Record 2 has no flag and gives its remark instead.
    EXPECT_EQ(g.text(1, 10), QStringLiteral("調教1番目の併せ サクラ\r\n好気配"));
    // Arrow code 9 has no word, so record 1 adds nothing and record 2's word stands alone.
    EXPECT_EQ(g.text(1, 9), QStringLiteral("良化"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("美浦"));
    EXPECT_EQ(g.text(1, 12), QStringLiteral("2024/04/17"));
    // Record 3 after a missing record 2 is not read.
    EXPECT_EQ(g.text(2, 12), QStringLiteral("2024/04/17"));
    EXPECT_TRUE(g.text(3, 3).isEmpty());
}

// A full `専門誌` row; a KYB-only row leaves out the marks and aptitudes.
ExpertRow Expert(bool kybOnly, Fields changes = {}) {
    ExpertRow r = RowOf<ExpertRow>(
        {{ef::基準オッズ, 9.9},   {ef::複勝オッズ, 2.35},     {ef::脚質, 2},
         {ef::距離適正, 4},       {ef::調教矢印コード, 5},    {ef::厩舎評価コード, 1},
         {ef::蹄コード, 12},      {ef::重適正コード, 3},      {ef::上昇度, 1},
         {ef::ローテーション, 3}, {ef::騎手期待連対率, 25.5}, {ef::総合指数, 52.5},
         {ef::ＩＤＭ, 48},        {ef::情報指数, -3},         {ef::騎手指数, 7},
         {ef::厩舎指数, 8},       {ef::調教指数, 9},          {ef::激走指数, 10},
         {ef::人気指数, 11},      {ef::基準人気順位, 2},      {ef::基準複勝人気順位, 3},
         {ef::特定情報1, 4},      {ef::特定情報5, 0},         {ef::総合情報1, 5},
         {ef::総合情報5, 1},      {ef::クラスコード, 59}});
    // These nine fields fill columns 3 to 11, the only ones in which the two kinds of row differ.
    if (!kybOnly)
        for (const auto& [field, value] : Fields{{ef::総合印, 1},
                                                 {ef::IDM印, 2},
                                                 {ef::情報印, 3},
                                                 {ef::騎手印, 4},
                                                 {ef::厩舎印, 5},
                                                 {ef::調教印, 1},
                                                 {ef::激走印, 1},
                                                 {ef::芝適性コード, 1},
                                                 {ef::ダ適性コード, 3}})
            r.set(field, value);
    // Runs after the marks as well, so a test can also replace one of those.
    for (const auto& [field, value] : changes) r.set(field, value);
    return r;
}

grid::CellGrid FillJrdbOf(int runners, const std::map<int, ExpertRow>& rows,
                          QStringList* shown = nullptr) {
    // The grid starts with just 3 columns; FillJrdb widens it to the 44 that the first test
    // checks.
    grid::CellGrid g(runners + 1, 3);
    ui::ScriptedMessages messages;
    FillJrdb(
        g, runners,
        [&rows](int horseNo) -> const ExpertRow* {
            const auto it = rows.find(horseNo);
            return it == rows.end() ? nullptr : &it->second;
        },
        Qt::black, messages);
    // Each call has a message object of its own, so the list holds only what this fill reported.
    if (shown) *shown = messages.texts();
    return g;
}

TEST(JrdbTab, FullAndKybOnlyRows) {
    const grid::CellGrid g = FillJrdbOf(2, {{1, Expert(false)}, {2, Expert(true)}});
    // Stops the test if the grid was not widened, because the checks below address columns up to
    // 43.
    ASSERT_EQ(g.cols(), 44);
    EXPECT_EQ(g.text(0, 4), QStringLiteral(" Ｉ"));
    EXPECT_EQ(g.cell(0, 24).align, Qt::AlignCenter);
    EXPECT_EQ(g.colWidth(43), 950);
    // Entry 0 belongs to column 3, so column c is entry c - 3. Fields the row never set stay
    // empty, as in columns 34 to 36, while a stored 0 is shown as 0 in column 37. The odds 2.35
    // are rounded to 2.4.
    const QStringList full{"◎",      "○",      "▲",    "△",   "×",    "◎",       "☆",
                           "◎",      "△",      "9.9",  "2.4", "先行", "哩",      "デキ落ち",
                           "超強気", "細標準", "苦手", "AA",  "3",    " 25.5%",  "52.5",
                           "48",     "-3",     "7",    "8",   "9",    "10",      "11",
                           "2",      "3",      "4",    "",    "",     "",        "0",
                           "5",      "",       "",     "",    "1",    "障500万C"};
    for (int c = 3; c < 44; ++c) {
        EXPECT_EQ(g.text(1, c), full[c - 3]) << c;
        // The row without marks must be empty up to column 11 and equal to the full row from
        // column 12 on.
        EXPECT_EQ(g.text(2, c), c <= 11 ? QString() : full[c - 3]) << c;
    }
    EXPECT_EQ(g.cell(1, 22).align, Qt::AlignRight | Qt::AlignVCenter);
}

TEST(JrdbTab, CodesOutsideTheirListsLeaveCellsEmpty) {
    // Each case replaces one field of a full row and looks at the one column it feeds. A code just
    // past its list, such as 13 in column 18 where 12 still has a text, gives an empty cell and no
    // error. A rate of 0 is a real value and shows as 0% behind a blank.
    const struct {
        db::Field field;
        QVariant value;
        int col;
        const char* text;
    } cases[] = {{ef::脚質, 0, 14, ""},
                 {ef::脚質, 7, 14, ""},
                 {ef::蹄コード, 13, 18, ""},
                 {ef::クラスコード, 19, 43, ""},
                 {ef::クラスコード, 1, 43, "芝Ｇ1"},
                 {ef::クラスコード, 21, 43, "ダＧ1"},
                 {ef::クラスコード, 51, 43, "障Ｇ１"},
                 {ef::クラスコード, 38, 43, "ダ未 C"},
                 {ef::クラスコード, 62, 43, "障未 C"},
                 {ef::激走印, 0, 9, ""},
                 {ef::激走印, 2, 9, ""},
                 {ef::騎手期待連対率, 0, 22, " 0%"},
                 {ef::騎手期待連対率, 25, 22, " 25%"},
                 {ef::総合印, QVariant(), 3, ""}};
    for (const auto& c : cases) {
        const grid::CellGrid g = FillJrdbOf(1, {{1, Expert(false, {{c.field, c.value}})}});
        EXPECT_EQ(g.text(1, c.col), QString::fromUtf8(c.text))
            << c.field.name().toString().toStdString() << " " << c.value.toString().toStdString();
    }
}

TEST(JrdbTab, NumberCellsShowStrWithoutItsBlank) {
    // Whole values of every stored kind, fractions, and the edge of the exponent form.
    const QVariant values[] = {
        QVariant(48),    QVariant(qlonglong(-3)), QVariant(uint(0)), QVariant(52.0f),
        QVariant(52.3f), QVariant(52.5),          QVariant(-0.0),    QVariant(999999999999999.0),
        QVariant(1e15),  QVariant(-2.5e16),       QVariant(0.25)};
    for (const QVariant& v : values) {
        const grid::CellGrid g = FillJrdbOf(1, {{1, Expert(false, {{ef::総合指数, v}})}});
        EXPECT_EQ(g.text(1, 23), text::str(v.toDouble()).trimmed()) << v.toString().toStdString();
    }
}

// The limits themselves get no colour: 9.9 has the low colour and 10.1 the middle one, but exactly
// 10.0 and 100.0 have none.
TEST(JrdbTab, ForecastOddsColours) {
    const struct {
        double odds;
        std::optional<QColor> colour;
    } cases[] = {{9.9, kLowOddsColour},     {10.0, std::nullopt},  {10.1, kMiddleOddsColour},
                 {99.9, kMiddleOddsColour}, {100.0, std::nullopt}, {1.0, kLowOddsColour}};
    for (const auto& c : cases) {
        EXPECT_EQ(ForecastOddsColour(c.odds), c.colour) << c.odds;
        const grid::CellGrid g = FillJrdbOf(1, {{1, Expert(false, {{ef::基準オッズ, c.odds}})}});
        // Without a colour of its own the cell keeps the black that FillJrdbOf passes in as the
        // ordinary text colour.
        EXPECT_EQ(g.cell(1, 12).fore, c.colour.value_or(Qt::black)) << c.odds;
    }
}

// The odds fields are Singles: their text and colour are those of the single's own value.
TEST(JrdbTab, OddsOfSingleFields) {
    for (const float odds : {9.9f, 10.0f, 10.1f, 2.35f, 99.9f, 100.0f, 0.05f, 123.45f}) {
        const grid::CellGrid g = FillJrdbOf(
            1, {{1, Expert(false,
                           {{ef::基準オッズ, QVariant(odds)}, {ef::複勝オッズ, QVariant(odds)}})}});
        // Widening keeps the single's exact value: 2.35f becomes about 2.3499999, just under the
        // half that decides the rounding to one decimal. The expected text and colour must
        // therefore come from this value, not from the literal.
        const double widened = odds;
        EXPECT_EQ(g.text(1, 12), text::format(widened, u"##0.0")) << odds;
        EXPECT_EQ(g.text(1, 13), text::format(widened, u"##0.0")) << odds;
        EXPECT_EQ(g.cell(1, 12).fore, ForecastOddsColour(widened).value_or(Qt::black)) << odds;
    }
}

TEST(JrdbTab, MissingRunnersSayErrOnceEach) {
    std::map<int, ExpertRow> rows;
    // Only runner 12 is left without a row, so a single message is expected and row 11 must still
    // be filled.
    for (int i = 1; i <= 11; ++i) rows[i] = Expert(false);
    QStringList shown;
    grid::CellGrid g = FillJrdbOf(12, rows, &shown);
    EXPECT_EQ(shown, QStringList{QStringLiteral("err")});
    for (int c = 3; c < 44; ++c) EXPECT_TRUE(g.text(12, c).isEmpty()) << c;
    EXPECT_EQ(g.text(11, 43), QStringLiteral("障500万C"));
    rows.erase(1);
    rows.erase(5);
    g = FillJrdbOf(12, rows, &shown);
    // Runners 1, 5 and 12 are now missing, which makes one message for each. The message from the
    // first fill is not counted again.
    EXPECT_EQ(shown.size(), 3);
}

}  // namespace
