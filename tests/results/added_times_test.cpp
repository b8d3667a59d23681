// The added times on a data folder made from the schema: the grid's columns as built and
// after a write, the horse-number list, the editor's slider and box, 登録 for one runner, for
// ALL and on a dead heat, the refused entries, and the index that the race card then reads.
#include "results_fixture.h"

#include "analysis/history/history_loader.h"
#include "core/state/state.h"
#include "history_builder.h"
#include "platform/ui/scripted_messages.h"
#include "screens/results/added_times.h"
#include "screens/results/results_screen.h"

#include <gtest/gtest.h>

namespace ta::screens::results {
namespace {

using namespace test;

// Flattens the grid row by row so that two grids compare in one expectation. Just the texts are
// covered, not widths or alignment.
QStringList Texts(const grid::CellGrid& g) {
    QStringList texts;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) texts << g.text(r, c);
    return texts;
}

// Drives the results screen and the added-time editor against stored rows. A test normally stores
// corrections, builds the screen, chooses a horse number, edits the slider or box, and registers;
// it then compares the table with the grid, which registering updates in place.
class AddedTimes : public testing::Test {
protected:
    // Counts the whole table, so a 0 stored as a row would show up as a row that should have been
    // deleted.
    int Rows() {
        return core::SystemDb->scalar(QStringLiteral("SELECT COUNT(*) FROM 付加タイム")).toInt();
    }
    // Writes the table directly, without the editor. The grid takes its corrections while it is
    // built, so call this before Build when the columns should show them.
    void Store(int horseNo, int x) {
        ta::test::AddRow(core::AddedTimeTable, {{"日付", kDate},
                                                {"場コード", kVenue},
                                                {"レースNO", kRace},
                                                {"馬番", horseNo},
                                                {"付加タイム", x}});
    }
    // The race on show, built as the window builds it.
    void Build(const std::vector<Runner>& runners) {
        AddRace(runners);
        screen = BuildResultsScreen(race, 0, messages);
    }
    // The grid row that shows horse number m.
    int RowOf(int m) const {
        // Row 0 holds the headings, so the search starts at 1. The result is -1 when the number is
        // not in the grid, which the callers' check for a row above 0 catches.
        for (int r = 1; r < screen.addedTimes.rows(); ++r)
            if (screen.addedTimes.text(r, 2) == QString::number(m)) return r;
        return -1;
    }
    // Returns the message for a refused entry. nullopt means that nothing was refused, not that
    // something was written: the blank item gives it too.
    std::optional<QString> Register() {
        return editor.registerEntry(race, screen.results.rows, screen.results.finisherRows,
                                    screen.addedTimes);
    }
    void Choose(const QString& item) { editor.choose(item, race, screen.results.rows); }

    // Members are constructed in this order and destroyed in reverse, so the context outlives the
    // screen and the editor.
    ta::test::OpenedContext context;
    ui::ScriptedMessages messages;
    const ShownRace race{kDate, kVenue, kRace};
    ResultsScreen screen;
    AddedTimeEditor editor;
};

TEST_F(AddedTimes, GridColumnsAsBuiltFromTheStoredCorrections) {
    Store(2, -4);
    Store(3, 5);
    // A runner is given by horse number and finishing place, then the speed index in hundredths
    // and the service index; an empty QVariant leaves an index out.
    Build({{1, 1}, {2, 2, 5467, 50}, {3, 3, 6000, QVariant()}, {4, 4, QVariant(), 48}});
    const grid::CellGrid& g = screen.addedTimes;
    ASSERT_EQ(g.rows(), 5);
    ASSERT_EQ(g.cols(), 19);
    EXPECT_EQ(g.text(0, 16), QStringLiteral("付加タイム"));
    EXPECT_EQ(g.text(0, 18), QStringLiteral("QRV付加後"));
    EXPECT_EQ(g.colWidth(3), 1580);
    EXPECT_EQ(g.cell(0, 6).align, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(g.rowHeight(2), 200);
    struct Case {
        int horseNo;
        const char* added;
        const char* speedAdded;
        const char* recordAdded;
    };
    // One step of added time is worth 100 in the stored speed index and 1 in the service index:
    // 6000 + 5 × 100 is 6500, shown as 65.0.
    const Case cases[] = {
        {1, "", "", ""},          // no row: the three stay empty
        {2, "-4", "50.6", "46"},  // 5467 − 400 cut to one decimal; 50 − 4 unformatted
        {3, "+5", "65.0", ""},    // an empty service index stays empty
        {4, "", "", ""},
    };
    for (const Case& c : cases) {
        const int r = RowOf(c.horseNo);
        ASSERT_GT(r, 0) << c.horseNo;
        EXPECT_EQ(g.text(r, 16), QString::fromUtf8(c.added)) << c.horseNo;
        EXPECT_EQ(g.text(r, 17), QString::fromUtf8(c.speedAdded)) << c.horseNo;
        EXPECT_EQ(g.text(r, 18), QString::fromUtf8(c.recordAdded)) << c.horseNo;
    }
    // Column 14 keeps the index without the correction, and 5467 is cut to 54.6 rather than
    // rounded to 54.7.
    EXPECT_EQ(g.text(RowOf(2), 14), QStringLiteral("54.6"));
    EXPECT_EQ(g.text(RowOf(2), 3), QStringLiteral("ウマ2"));
}

TEST_F(AddedTimes, ListHoldsTheBlankTheNumbersInOrderAndAll) {
    // Places and numbers are in different orders here, so the sorted list must come from the horse
    // numbers. Number 9 has place 0, did not finish, and is left out.
    Build({{12, 1}, {3, 2}, {7, 3}, {9, 0}});
    EXPECT_EQ(screen.horseNumbers,
              (QStringList{QStringLiteral(" "), QStringLiteral("03"), QStringLiteral("07"),
                           QStringLiteral("12"), QStringLiteral("ALL")}));
}

TEST_F(AddedTimes, ChoosingARunnerLoadsItsCorrection) {
    Store(2, 3);
    Store(3, 25);
    Build({{1, 1}, {2, 2}, {3, 3}});
    struct Case {
        const char* item;
        const char* name;
        bool enabled;
        int slider;
        bool sliderShown;
        const char* box;
    };
    // The order of the cases matters because one editor runs through them. 03 expects slider 3
    // because 02 left it there: its own 25 is out of range and does not move it. 01 then has to
    // bring the slider back to 0 and show it again.
    const Case cases[] = {
        {"02", "ウマ2", true, 3, true, "+3"},
        {"03", "ウマ3", true, 3, false, "+25"},  // beyond the slider: it stays, and hides
        {"01", "ウマ1", true, 0, true, ""},      // no row: slider 0, empty box, shown again
        {"ALL", "すべての馬", true, 0, true, ""},
        {" ", "", false, 0, true, ""},
    };
    for (const Case& c : cases) {
        Choose(QString::fromUtf8(c.item));
        const AddedTimeEditorView& v = editor.view();
        EXPECT_EQ(v.horseName, QString::fromUtf8(c.name)) << c.item;
        EXPECT_EQ(v.enabled, c.enabled) << c.item;
        EXPECT_EQ(v.slider, c.slider) << c.item;
        EXPECT_EQ(v.sliderShown, c.sliderShown) << c.item;
        EXPECT_EQ(v.box, QString::fromUtf8(c.box)) << c.item;
    }
}

TEST_F(AddedTimes, SliderAndBoxUpdateEachOther) {
    struct Step {
        const char* what;
        int slider;       // moved to, or kBoxStep
        const char* box;  // typed when slider is kBoxStep
        int wantSlider;
        bool wantShown;
        const char* wantBox;
        bool message;
    };
    // Lies outside the slider's range of ±20, so it cannot be mistaken for a slider position.
    constexpr int kBoxStep = 99;
    // Each step starts from the state the one before it left. Typing 5 with the slider at 0 moves
    // the slider, and the move rewrites the box as +5. Typing 05 then finds the slider already at
    // 5, so nothing rewrites the text. Text that is no number stays in the box and leaves the
    // slider where it was.
    const Step steps[] = {
        {"slider to +3", 3, "", 3, true, "+3", false},
        {"slider to -5", -5, "", -5, true, "-5", false},
        {"slider to 0", 0, "", 0, true, "0", false},
        {"typing 5 moves the slider, which rewrites the box", kBoxStep, "5", 5, true, "+5", false},
        {"the slider already there keeps the typed text", kBoxStep, "05", 5, true, "05", false},
        {"a sign alone waits", kBoxStep, "-", 5, true, "-", false},
        {"typing 25 hides the slider", kBoxStep, "25", 5, false, "25", false},
        {"-21 keeps it hidden", kBoxStep, "-21", 5, false, "-21", false},
        {"-20 shows it again", kBoxStep, "-20", -20, true, "-20", false},
        {"letters are no number", kBoxStep, "a1", -20, true, "a1", true},
        {"a fraction is no whole number", kBoxStep, "1.5", -20, true, "1.5", true},
        {"what the box keeps of +2.5 is none either", kBoxStep, "+2.", -20, true, "+2.", true},
        {"full-width digits are digits", kBoxStep, "３", 3, true, "+3", false},
        {"and so is a full-width sign", kBoxStep, "－４", -4, true, "-4", false},
    };
    for (const Step& s : steps) {
        // Stays empty for slider steps, which report nothing; a slider position is a whole number
        // by nature.
        std::optional<QString> message;
        if (s.slider == kBoxStep)
            message = editor.boxEdited(QString::fromUtf8(s.box));
        else
            editor.sliderMoved(s.slider);
        EXPECT_EQ(editor.view().slider, s.wantSlider) << s.what;
        EXPECT_EQ(editor.view().sliderShown, s.wantShown) << s.what;
        EXPECT_EQ(editor.view().box, QString::fromUtf8(s.wantBox)) << s.what;
        EXPECT_EQ(message.has_value(), s.message) << s.what;
        if (message) {
            EXPECT_EQ(*message, kNotANumberMessage);
        }
    }
    editor.reset();
    EXPECT_EQ(editor.view().slider, 0);
    EXPECT_EQ(editor.view().box, QString());
}

TEST_F(AddedTimes, RegisterAddsEditsAndDeletesTheRunnersRow) {
    // Both runners get indexes, so the untouched row can be told from the corrected one.
    Build({{1, 1, 5467, 50}, {2, 2, 6012, 53}});
    const int r = RowOf(2);
    Choose(QStringLiteral("02"));
    editor.sliderMoved(3);
    EXPECT_EQ(Register(), std::nullopt);
    EXPECT_EQ(StoredAddedTime(race, 2), 3);
    EXPECT_EQ(screen.addedTimes.text(r, 16), QStringLiteral("+3"));
    EXPECT_EQ(screen.addedTimes.text(r, 17), QStringLiteral("63.1"));  // the shown 60.1 + 3
    EXPECT_EQ(screen.addedTimes.text(r, 18), QStringLiteral("56.0"));  // one decimal after a write

    editor.boxEdited(QStringLiteral("-2"));
    EXPECT_EQ(Register(), std::nullopt);
    EXPECT_EQ(StoredAddedTime(race, 2), -2);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(screen.addedTimes.text(r, 16), QStringLiteral("-2"));
    // The correction is applied to the uncorrected 60.1, not to the 63.1 that the first write left
    // in this column; building on that would give 61.1.
    EXPECT_EQ(screen.addedTimes.text(r, 17), QStringLiteral("58.1"));
    EXPECT_EQ(screen.addedTimes.text(r, 18), QStringLiteral("51.0"));
    EXPECT_EQ(screen.addedTimes.text(RowOf(1), 16), QString()) << "the other runner untouched";

    // 0 is the command to delete: the row goes and the three columns become empty, instead of
    // showing a correction of 0.
    editor.boxEdited(QStringLiteral("0"));
    EXPECT_EQ(Register(), std::nullopt);
    EXPECT_EQ(StoredAddedTime(race, 2), std::nullopt);
    for (int c = 16; c <= 18; ++c) EXPECT_EQ(screen.addedTimes.text(r, c), QString()) << c;

    Choose(QStringLiteral("01"));
    editor.boxEdited(QStringLiteral("0"));
    EXPECT_EQ(Register(), std::nullopt);
    EXPECT_EQ(Rows(), 0) << "0 for a runner without a row adds none";
}

TEST_F(AddedTimes, RefusedEntriesChangeNothing) {
    Store(1, 4);
    Build({{1, 1}, {2, 2}});
    // A copy, because registering works on the screen's own grid.
    const grid::CellGrid before = screen.addedTimes;
    // ALL is tried as well as a single runner, since a refusal has to come before the first runner
    // is written. Runner 1 has a stored 4 that must survive, and runner 2 has no row and must not
    // gain one. 1000 is refused although it is a whole number, while 999 is accepted.
    for (const char* item : {"01", "ALL"}) {
        for (const char* box : {"", "+", "abc", "1.5", "2.", "+2.", "1000"}) {
            // Choosing again reloads the editor, so the text refused in the previous round does
            // not carry over.
            Choose(QString::fromUtf8(item));
            editor.boxEdited(QString::fromUtf8(box));
            EXPECT_EQ(Register(), kNotANumberMessage) << item << " " << box;
            EXPECT_EQ(StoredAddedTime(race, 1), 4) << item << " " << box;
            EXPECT_EQ(StoredAddedTime(race, 2), std::nullopt) << item << " " << box;
            EXPECT_EQ(Texts(screen.addedTimes), Texts(before)) << item << " " << box;
        }
    }
    Choose(QStringLiteral(" "));
    EXPECT_EQ(Register(), std::nullopt) << "the blank item has nothing to register";
}

// The slider ends at ±20, but 登録 stores any whole number the box can hold.
TEST_F(AddedTimes, NumbersBeyondTheSliderAreStoredAsTyped) {
    Build({{1, 1, 5467, 50}, {2, 2}});
    const int r = RowOf(1);
    const struct {
        const char* item;
        const char* box;
        int want;
        const char* column16;
    } cases[] = {
        {"01", "25", 25, "+25"},   {"01", "-21", -21, "-21"}, {"01", "999", 999, "+999"},
        {"01", "-99", -99, "-99"}, {"ALL", "+21", 21, "+21"},
    };
    // The cases overwrite the same row one after another. The ALL case comes last, so runner 1
    // ends with +21, which the lines after the loop rely on.
    for (const auto& c : cases) {
        Choose(QString::fromUtf8(c.item));
        editor.boxEdited(QString::fromUtf8(c.box));
        EXPECT_FALSE(editor.view().sliderShown) << c.box;
        EXPECT_EQ(Register(), std::nullopt) << c.box;
        EXPECT_EQ(StoredAddedTime(race, 1), c.want) << c.box;
        EXPECT_EQ(screen.addedTimes.text(r, 16), QString::fromUtf8(c.column16)) << c.box;
    }
    // Choosing loads the box from the table, so this reads back what ALL stored for the runner.
    Choose(QStringLiteral("01"));
    EXPECT_EQ(editor.view().box, QStringLiteral("+21"));
    EXPECT_FALSE(editor.view().sliderShown) << "the stored value still hides the slider";
}

TEST_F(AddedTimes, AllAddsForEveryFinisherAndZeroDeletesThem) {
    Store(2, -7);
    // Runner 2 already has a row, so ALL must change that one and add rows for 1 and 3. Runner 4
    // has place 0.
    Build({{1, 1}, {2, 2}, {3, 3}, {4, 0, QVariant(), QVariant(), 3}});
    Choose(QStringLiteral("ALL"));
    editor.boxEdited(QStringLiteral("+2"));
    EXPECT_EQ(Register(), std::nullopt);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(StoredAddedTime(race, m), 2) << m;
        EXPECT_EQ(screen.addedTimes.text(RowOf(m), 16), QStringLiteral("+2")) << m;
    }
    EXPECT_EQ(StoredAddedTime(race, 4), std::nullopt) << "a non-finisher gets none";
    // No new choice is made here: the editor still has ALL selected after registering.
    editor.boxEdited(QStringLiteral("0"));
    EXPECT_EQ(Register(), std::nullopt);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(AddedTimes, ADeadHeatWritesTheRowOfItsOwnRunner) {
    // Numbers 2 and 8 share second place and stand in grid rows 2 and 3. Finding the row by place
    // would hit number 2 first, so the write to 8 shows that the horse number decides.
    Build({{5, 1}, {2, 2, 5000}, {8, 2, 6000}, {1, 4}});
    // Fixes the row order that the literal row numbers below depend on.
    ASSERT_EQ(screen.addedTimes.text(2, 2), QStringLiteral("2"));
    ASSERT_EQ(screen.addedTimes.text(3, 2), QStringLiteral("8"));
    Choose(QStringLiteral("08"));
    editor.sliderMoved(4);
    Register();
    EXPECT_EQ(screen.addedTimes.text(3, 16), QStringLiteral("+4"));
    EXPECT_EQ(screen.addedTimes.text(3, 17), QStringLiteral("64.0"));
    EXPECT_EQ(screen.addedTimes.text(2, 16), QString());
    EXPECT_EQ(StoredAddedTime(race, 8), 4);
    EXPECT_EQ(StoredAddedTime(race, 2), std::nullopt);
}

// An added time entered in the editor raises the earlier run's index that the race card reads
// when 出力119 is on.
TEST(AddedTimesEndToEnd, TheRaceCardReadsTheCorrectionEntered) {
    ta::test::HistoryDb db;
    constexpr int32_t kHorse = 7, kToday = 20240407, kEarlier = 20240310;
    db.jockeyRate(100, kToday, 0);
    db.run(kHorse, {.date = kToday, .raceNo = 11, .horseNo = 3, .weight = 57, .jockey = 100});
    db.run(kHorse,
           {.date = kEarlier, .raceNo = 4, .horseNo = 6, .time = 1350, .index = 7000, .finish = 1});
    const ShownRace earlier{kEarlier, 5, 4};
    // Filled by hand in place of a built screen. `horseNumber` is indexed by grid row from 0,
    // while the two ByNumber arrays are indexed by horse number less 1, so horse 6 is at 5.
    RowTables rows;
    rows.horseNumber[0] = 6;
    rows.horseCodeByNumber[5] = kHorse;
    rows.finishByNumber[5] = 1;
    // Left without rows: this test follows the stored correction, not its display.
    grid::CellGrid grid;
    AddedTimeEditor editor;
    editor.choose(QStringLiteral("06"), earlier, rows);
    editor.sliderMoved(5);
    ASSERT_EQ(editor.registerEntry(earlier, rows, 1, grid), std::nullopt);

    ui::ScriptedMessages messages;
    core::AnalysisRunning = 0;
    struct Case {
        uint8_t apply;
        int32_t index;
    };
    // The run's 7000 is read as 6800 with the setting off, so the correction shows as the
    // difference between the two reads: 5 × 100 = 500, giving 7300.
    for (const Case c : {Case{0, 6800}, Case{1, 7300}}) {
        core::ApplyAddedTime = c.apply;
        const auto h =
            analysis::LoadRunnerHistory(analysis::kLoadForScreens, kToday, 5, 11, 3, messages);
        EXPECT_EQ(h.RunTimeIndex[1], c.index) << int(c.apply);
    }
    // The setting is global to the process, so it is put back for the tests that run after this
    // one.
    core::ApplyAddedTime = 0;
}

}  // namespace
}  // namespace ta::screens::results
