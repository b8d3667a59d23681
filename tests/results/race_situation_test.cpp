// The non-finishers strip and the race-situation lines on a data folder made from the schema,
// and the mark classes the pop-ups tick.
#include "results_fixture.h"

#include "core/lookup/marks.h"
#include "platform/ui/scripted_messages.h"
#include "screens/results/mark_classes.h"
#include "screens/results/results_screen.h"

#include <gtest/gtest.h>

namespace ta::screens::results {
namespace {

using namespace test;
using ta::test::AddRow;

// Stores a race and, where a test needs them, its state row and interference rows, then builds the
// whole results screen and looks at the two small grids. Leaving out State leaves the race without
// a state row, which is a case of its own.
class RaceSituation : public testing::Test {
protected:
    // The レース状態 row: progress lines (lap code, point code, text) and start lines.
    struct Progress {
        // Variants, so that a test can store an empty code as well as 0; the two mean different
        // things.
        QVariant lap, point;
        const char* text;
    };
    // Fills one row for the race. Columns for lines that are not given are not set, so short lists
    // also test empty columns.
    void State(const std::vector<Progress>& progress, const std::vector<const char*>& starts) {
        core::RaceStateTable->addNew();
        core::RaceStateTable->set(QStringLiteral("日付"), kDate);
        core::RaceStateTable->set(QStringLiteral("場コード"), kVenue);
        core::RaceStateTable->set(QStringLiteral("レースNO"), kRace);
        for (size_t i = 0; i < progress.size(); ++i) {
            // The column names count from 1, the vector from 0.
            const QString n = QString::number(i + 1);
            core::RaceStateTable->set(QStringLiteral("経過見出し1_") + n, progress[i].lap);
            core::RaceStateTable->set(QStringLiteral("経過見出し2_") + n, progress[i].point);
            core::RaceStateTable->set(QStringLiteral("経過") + n,
                                      QString::fromUtf8(progress[i].text));
        }
        for (size_t i = 0; i < starts.size(); ++i)
            core::RaceStateTable->set(QStringLiteral("発走状況") + QString::number(i + 1),
                                      QString::fromUtf8(starts[i]));
        core::RaceStateTable->update();
    }
    // One flag per corner, first to fourth; a 1 becomes a remark for that corner, and four zeros
    // give no line.
    void Interference(int horseNo, std::array<int, 4> corners) {
        AddRow(core::AnalogTable, {{"日付", kDate},
                                   {"場コード", kVenue},
                                   {"レースNO", kRace},
                                   {"馬番", horseNo},
                                   {"不利1", corners[0]},
                                   {"不利2", corners[1]},
                                   {"不利3", corners[2]},
                                   {"不利4", corners[3]}});
    }
    // The rows are read during this call, so a test must store everything before it.
    ResultsScreen Build() { return BuildResultsScreen({kDate, kVenue, kRace}, 0, messages); }
    QStringList Lines(const grid::CellGrid& g) {
        QStringList lines;
        // The bar separates heading from text, so an empty heading is visible as a line that
        // starts with it.
        for (int r = 0; r < g.rows(); ++r) lines << g.text(r, 0) + u'|' + g.text(r, 1);
        return lines;
    }

    ta::test::OpenedContext context;
    ui::ScriptedMessages messages;
};

TEST_F(RaceSituation, NonFinishersByHorseNumberAndHiddenWhenNone) {
    // Place 0 marks a non-finisher, and the fifth value is the abnormality code: 1 prints as 出走取消
    // and 3 as 競走中止. The numbers are stored as 12, 3, 7 to show the sorting; sorted as text, 12
    // would come first. Number 3 also gets an empty sixth value and is expected to show no weight
    // change.
    AddRace({{1, 1}, {12, 0, {}, {}, 3}, {3, 0, {}, {}, 1, QString()}, {7, 0, {}, {}, 3}, {2, 2}});
    const ResultsScreen s = Build();
    const grid::CellGrid& g = s.nonFinishersGrid.grid;
    EXPECT_TRUE(s.nonFinishersGrid.shown);
    // The heading row and three non-finishers; the two finishers are not in this grid.
    ASSERT_EQ(g.rows(), 4);
    ASSERT_EQ(g.cols(), 11);
    EXPECT_EQ(g.fixedRows(), 1);
    const char* headings[] = {"枠",   "馬",       "馬名", "騎手名", "斤量",    "馬体重",
                              "増減", "調教師名", "OZZ",  "人気",   "異常内容"};
    const int widths[] = {300, 300, 1700, 1000, 500, 600, 600, 900, 525, 500, 1800};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(g.text(0, c), QString::fromUtf8(headings[c])) << c;
        EXPECT_EQ(g.colWidth(c), widths[c]) << c;
    }
    struct Row {
        const char* horseNo;
        const char* name;
        const char* change;
        const char* abnormality;
    };
    const Row rows[] = {{"3", "ウマ3", "", "出走取消"},
                        {"7", "ウマ7", "+ 4", "競走中止"},
                        {"12", "ウマ12", "+ 4", "競走中止"}};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g.text(r, 1), QString::fromUtf8(rows[r - 1].horseNo)) << r;
        EXPECT_EQ(g.text(r, 2), QString::fromUtf8(rows[r - 1].name)) << r;
        EXPECT_EQ(g.text(r, 6), QString::fromUtf8(rows[r - 1].change)) << r;
        EXPECT_EQ(g.text(r, 8), QStringLiteral("4.5")) << r;
        EXPECT_EQ(g.text(r, 10), QString::fromUtf8(rows[r - 1].abnormality)) << r;
        EXPECT_EQ(g.rowHeight(r), 200) << r;
    }
    EXPECT_EQ(s.results.grid.current().row, 1) << "the winner's row is current";
}

TEST_F(RaceSituation, EveryRunnerFinishedHidesTheStrip) {
    AddRace({{1, 1}, {2, 2}});
    const ResultsScreen s = Build();
    EXPECT_FALSE(s.nonFinishersGrid.shown);
    // The grid has no heading row either, so hidden also means empty.
    EXPECT_EQ(s.nonFinishersGrid.grid.rows(), 0);
}

TEST_F(RaceSituation, HeadingsStartLinesAndInterferenceInOrder) {
    // Seven runners, which sets the field size that limits the interference lookup.
    AddRace({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    // In these lines lap code 2 prints １週 and 4 prints ２週, while 0 and 1 add nothing in front of
    // the point. The point code picks the rest of the heading, such as 3 for ３角.
    State({{2, 3, "(*1,2)3"},       // １週３角
           {0, 1, "1-2-3"},         // the point alone
           {4, 0, ""},              // an empty line leaves no row
           {4, 0, "(1,2)"},         // ２週スタンド前: point code 0 is a point
           {QString(), 14, "9=7"},  // unknown codes: an empty heading, the line still shown
           {1, 13, "5"}},
          {"出遅れ", "", "好発"});
    // Stored out of order to show that the lines follow the horse number: 2 comes out before 7,
    // and 5, with no flag set, gets none.
    Interference(5, {0, 0, 0, 0});
    Interference(7, {0, 1, 0, 1});
    Interference(2, {1, 0, 0, 0});
    Interference(8, {1, 1, 1, 1});  // beyond the field size of 7: never looked up
    const ResultsScreen s = Build();
    EXPECT_TRUE(s.situation.stateRowFound);
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("err")));
    // Progress lines come first, then the start lines under one repeated heading, then the
    // interference lines. The empty progress text and the empty start text leave no gap, which
    // makes nine rows in total.
    EXPECT_EQ(Lines(s.situation.grid),
              (QStringList{QStringLiteral("１週３角|(*1,2)3"), QStringLiteral("向正面|1-2-3"),
                           QStringLiteral("２週スタンド前|(1,2)"), QStringLiteral("|9=7"),
                           QStringLiteral("逆大いけ垣|5"), QStringLiteral("発馬状況|出遅れ"),
                           QStringLiteral("発馬状況|好発"),
                           QStringLiteral("(02)不利情報|１角で不利あり "),
                           QStringLiteral("(07)不利情報|２角で不利あり ４角で不利あり ")}));
    EXPECT_EQ(s.situation.grid.cols(), 2);
    EXPECT_EQ(s.situation.grid.colWidth(0), 2000);
    EXPECT_EQ(s.situation.grid.colWidth(1), 7000);
    // Row 8 is the last of the nine, an interference line.
    EXPECT_EQ(s.situation.grid.cell(8, 1).align, Qt::AlignLeft | Qt::AlignTop);
}

TEST_F(RaceSituation, AMissingStateRowShowsErrAndKeepsTheInterferenceLines) {
    AddRace({{1, 1}, {2, 2}});
    Interference(1, {0, 0, 1, 0});
    const ResultsScreen s = Build();
    EXPECT_FALSE(s.situation.stateRowFound);
    // Shown exactly once for the missing row. The build carries on after it, so the interference
    // line below still appears.
    EXPECT_EQ(messages.texts().count(QStringLiteral("err")), 1);
    EXPECT_EQ(Lines(s.situation.grid), QStringList{QStringLiteral("(01)不利情報|３角で不利あり ")});
}

TEST_F(RaceSituation, NoLinesLeaveAnEmptyGrid) {
    AddRace({{1, 1}});
    // The row exists but holds no text, which is different from the missing row above: there is
    // nothing to list, so the grid has no rows.
    State({}, {});
    const ResultsScreen s = Build();
    EXPECT_EQ(s.situation.grid.rows(), 0);
}

TEST_F(RaceSituation, MarkClassesAddChangeRemoveAndAnUnknownClass) {
    constexpr int32_t kHorse = 4242;
    const QDate day(2024, 1, 6);
    // Counts the whole table, so a change of class that added a second row instead of updating the
    // first would be noticed.
    const auto rows = [] {
        return core::SystemDb->scalar(QStringLiteral("SELECT COUNT(*) FROM マーク馬")).toInt();
    };
    struct Step {
        const char* what;
        const char* rank;  // nullptr: a stored value set behind the commands
        std::optional<int> ticked;
        int rows;
    };
    // The steps build on each other, one horse going from unmarked through several classes and
    // back. The ticked position counts from 0, so B is 1, C is 2 and E is 4. The unknown class
    // ticks nothing but keeps its row, and the E step then replaces it. An empty class deletes the
    // row, and doing so twice must do no harm.
    const Step steps[] = {
        {"not marked", "", std::nullopt, 0},
        {"marked C", "C", 2, 1},
        {"changed to B", "B", 1, 1},
        {"an unknown class", nullptr, std::nullopt, 1},
        {"E", "E", 4, 1},
        {"removed", "", std::nullopt, 0},
        {"removed again", "", std::nullopt, 0},
    };
    for (const Step& s : steps) {
        if (s.rank) {
            core::SetHorseMark(kHorse, QString::fromUtf8(s.rank), day);
        } else {
            // Writes the class straight into the row left by the step before; without that row the
            // UPDATE would change nothing.
            core::SystemDb->exec(QStringLiteral("UPDATE マーク馬 SET ランク = 'Z' WHERE "
                                                "マーク馬コード = ?"),
                                 {kHorse});
        }
        EXPECT_EQ(TickedMarkClass(kHorse), s.ticked) << s.what;
        EXPECT_EQ(rows(), s.rows) << s.what;
    }
}

}  // namespace
}  // namespace ta::screens::results
