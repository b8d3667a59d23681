// The horse window's reads and writes on a data folder made from the schema: the past
// races around the reference date, the profile texts, the memo and the retired flag, the
// training rows and the gates of the row commands.

#include "core_data.h"
#include "horse_fixture.h"
#include "reads_outside.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "screens/profiles/horse_profile.h"
#include "screens/profiles/horse_records.h"
#include "screens/profiles/horse_statistics.h"
#include "screens/profiles/past_races.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/training_view.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::profiles;

namespace {

// googletest builds a new fixture object for each test, and m_context is constructed with it,
// before SetUp runs. The shared cursors that WriteHorseFixture writes through are therefore open
// by then, and every test starts from the same rows.
class HorseDb : public ::testing::Test {
protected:
    void SetUp() override {
        // The position in this list becomes the race number, counted through the whole list and
        // not per day. The run of 20240106 is race 1, the key that the training test repeats, so
        // moving the rows breaks that test.
        test::WriteHorseFixture({{20240106, 5, 1, 11, 1400},
                                 {20240105, 5, 2, 23, 1800},
                                 {20240107, 5, 1, 11, 1600},  // after the reference date
                                 {20231201, 44, 3, 23, 1200},
                                 {20231101, 5, 1, 29, 1200, true}});  // jockey missing
        // Open reads through this connection string, so it has to be built before a test asks for
        // past races.
        core::BuildAdoConnectionString();
    }
    PastRaces Open(int32_t reference) {
        return OpenPastRaces(core::AdoConnectionString.open(), test::kFixtureHorse, reference);
    }
    test::OpenedContext m_context;
};

}  // namespace

// The reference date is inclusive: 20240106 lists the run of that same day and leaves out
// 20240107. The run of 20231101 is in none of the lists because its jockey code has no master row.
// The last case proves it: on 20231130 that run is the sole one old enough, and the list is still
// empty.
TEST_F(HorseDb, ListsTheRunsUpToTheReferenceDateNewestFirst) {
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {
        {20240106, {20240106, 20240105, 20231201}},
        {20240105, {20240105, 20231201}},
        {20240107, {20240107, 20240106, 20240105, 20231201}},
        {20231130, {}}};
    for (const auto& [reference, dates] : cases) {
        const PastRaces past = Open(reference);
        std::vector<int32_t> got;
        for (const PastRun& r : past.runs) got.push_back(r.date);
        EXPECT_EQ(got, dates) << reference;
    }
}

// Row 0 of the grid holds the headings, so grid row 1 is past.runs[0] and three runs make four
// rows. Stored numbers are shown scaled: odds of 125 read 12.5 and a タイム指数 of 8550 reads 85.5,
// while the レコード指数 of 90 is shown as it is.
TEST_F(HorseDb, TheGridShowsTheQueryColumnsAndHidesTheCodes) {
    const PastRaces past = Open(20240106);
    const grid::CellGrid g = PastRacesGrid(*past.rows);
    ASSERT_EQ(g.cols(), 31);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(0, 1), u"場名");
    EXPECT_EQ(g.text(0, 3), u"ﾚｰｽNO");
    EXPECT_EQ(g.text(0, kJockeyNameColumn), u"騎手名");
    EXPECT_EQ(g.text(1, 1), u"東京");
    EXPECT_EQ(g.text(1, 2), u"20240106");
    EXPECT_EQ(g.text(1, 11), u"武豊");
    EXPECT_EQ(g.text(1, 18), u"12.5");
    EXPECT_EQ(g.text(1, 25), u"85.5");
    EXPECT_EQ(g.text(1, 26), u"90");
    // Zero width is what hides a column. Its text stays in the grid, so the codes in columns 27 to
    // 30 can still be read from a row.
    EXPECT_EQ(g.colWidth(0), 0);
    for (int c = 27; c <= 30; ++c) EXPECT_EQ(g.colWidth(c), 0) << c;
    // The runs are newest first, so index 2 is the 20231201 race at venue 44.
    EXPECT_EQ(past.runs[2].venueName, u"大井");
    EXPECT_EQ(past.runs[0].tfmIndex, 85.5);
    EXPECT_EQ(past.runs[0].horseNo, 3);
}

TEST_F(HorseDb, TheStatisticsReadThePrizesOfTheRaceRows) {
    const PastRaces past = Open(20240106);
    const HorseStatisticsView v = BuildHorseStatistics(past.runs, 0, RaceCardPrizes(),
                                                       CursorNameCodes(), CentralVenueNames());
    EXPECT_TRUE(v.message.isEmpty());
    EXPECT_EQ(v.honsyoukin, u"7000");  // a win and a second; the third pays no 本賞金3 here
    // The fixture fills 付加金1 and no other 付加金 column, so the win brings 100 and the second and
    // third places add nothing.
    EXPECT_EQ(v.fukakin, u"100");
    EXPECT_EQ(v.zen[0], u"1");
    EXPECT_EQ(v.zen[2], u"1");
    // Row 5 carries the name of venue code 5. The fixture writes no venue with code 1, so row 1
    // shows dashes in place of a name.
    EXPECT_EQ(v.countGrids[5].text(5, 0), u"東京");
    EXPECT_EQ(v.countGrids[5].text(1, 0), u"－－");
}

// The profile and the statistics of the listed runs each take every file's lock and snapshot
// once.
TEST_F(HorseDb, TheProfileAndTheStatisticsReadInOneSnapshot) {
    const PastRaces past = Open(20240106);
    // Made after the past races are opened, so that the statements of that query cannot appear in
    // the list checked below.
    const test::ReadsOutsideSnapshot outside;
    ASSERT_TRUE(LoadHorseProfile(test::kFixtureHorse, 20240106));
    BuildHorseStatistics(past.runs, 0, RaceCardPrizes(), CursorNameCodes(), CentralVenueNames());
    EXPECT_TRUE(outside.statements().isEmpty()) << outside.statements().join(u'\n').toStdString();
}

TEST_F(HorseDb, TheProfileCountsTheAgeFromTheReferenceYear) {
    // Born 2019-04-05; counted by the plain difference of the years, 0 in its year of birth.
    const std::pair<int32_t, const char*> cases[] = {{20240106, "サラ 牡 5 鹿毛"},
                                                     {20190601, "サラ 牡 0 鹿毛"}};
    // The second date lies before the horse's first run, and the profile still loads: it depends
    // on the horse row and not on having past races.
    for (const auto& [reference, kind] : cases) {
        const auto p = LoadHorseProfile(test::kFixtureHorse, reference);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->syurui, QString::fromUtf8(kind));
        EXPECT_EQ(p->seinen, u"2019/04/05");
        EXPECT_EQ(p->titi, u"キタサン");
        // The horse row names dam code 99, for which the fixture writes no row, so the name falls
        // back to dashes.
        EXPECT_EQ(p->haha, u"－－");
        EXPECT_EQ(p->trainerName, u"調教一郎");
        EXPECT_EQ(p->trainerCode, 10);
        EXPECT_FALSE(p->retired);
    }
    EXPECT_EQ(LoadHorseProfile(test::kFixtureHorse, 20240106)->genzai, u"2024/01/06");
    // A horse code without a row gives an empty result, which callers have to test before they
    // read the profile.
    EXPECT_FALSE(LoadHorseProfile(1, 20240106));
    EXPECT_EQ(
        HorseKindLine(QStringLiteral("アラブ"), QStringLiteral("牝"), 12, QStringLiteral("栗毛")),
        u"アラブ 牝 12 栗毛");
}

// Both save functions take the new value and then the value the window loaded, and write when the
// two differ. What the table holds at that moment does not decide it, so a window left untouched
// cannot undo what another one wrote.
TEST_F(HorseDb, TheMemoAndTheRetiredFlagAreWrittenOnlyWhenChanged) {
    EXPECT_EQ(LoadHorseMemo(test::kFixtureHorse), QString());
    SaveHorseMemo(test::kFixtureHorse, QStringLiteral("逃げ馬\r\n  次走注意 "), QString());
    // The line break, the indent and the trailing space come back unchanged: a memo with visible
    // text is not trimmed when it is stored.
    EXPECT_EQ(LoadHorseMemo(test::kFixtureHorse), u"逃げ馬\r\n  次走注意 ");
    // A second window that loaded the old text and left it alone does not put it back.
    SaveHorseMemo(test::kFixtureHorse, QString(), QString());
    EXPECT_EQ(LoadHorseMemo(test::kFixtureHorse), u"逃げ馬\r\n  次走注意 ");
    // A memo of nothing but spaces counts as no memo. Its row is removed, not kept with blank
    // text, as the failed seek shows.
    SaveHorseMemo(test::kFixtureHorse, QStringLiteral("   "), LoadHorseMemo(test::kFixtureHorse));
    EXPECT_FALSE(core::HorseCommentTable->seek({test::kFixtureHorse}));

    SaveHorseRetired(test::kFixtureHorse, true, false);
    EXPECT_TRUE(LoadHorseProfile(test::kFixtureHorse, 20240106)->retired);
    SaveHorseRetired(test::kFixtureHorse, false, false);  // unchanged in that window
    EXPECT_TRUE(LoadHorseProfile(test::kFixtureHorse, 20240106)->retired);
    // Here the loaded value is true and the new one false, so the flag really is cleared.
    SaveHorseRetired(test::kFixtureHorse, false, true);
    EXPECT_FALSE(LoadHorseProfile(test::kFixtureHorse, 20240106)->retired);
    SaveHorseRetired(1, true, false);  // no such horse: nothing to write
}

TEST_F(HorseDb, TheTrainingRowsOfEachRunStackInItsCells) {
    // Adds one workout to the run of 20240106. Date, venue 5, race 1 and horse number 3 must match
    // what the fixture wrote for that run, and the workout number tells the three rows apart.
    // Fields not passed in stay unset.
    const auto add = [](int number, test::Fields fields) {
        core::TrainingStateTable->addNew();
        const std::pair<const char*, QVariant> key[] = {{"年月日", 20240106},
                                                        {"場コード", 5},
                                                        {"レースNO", 1},
                                                        {"馬番", 3},
                                                        {"調教番号", number}};
        for (const auto& [n, v] : key) core::TrainingStateTable->set(QString::fromUtf8(n), v);
        for (const auto& [n, v] : fields) core::TrainingStateTable->set(QString::fromUtf8(n), v);
        core::TrainingStateTable->update();
    };
    add(1, {{"コース", QStringLiteral("坂")},
            {"５Ｆ", QStringLiteral("68.0")},
            {"１Ｆ", QStringLiteral("12.5")},
            {"調教併せフラグ", 2},
            {"調教併せ", QStringLiteral("僚馬に先着")},
            {"回った位置", 0}});
    add(2, {{"場所", QStringLiteral("　美浦 ")},
            {"回った位置", 3},
            {"調教矢印", 4},
            {"調教日付", 20240103},
            {"調教騎乗者", QStringLiteral(" 助手　")}});
    add(3, {{"６Ｆ", QStringLiteral("計不")}, {"８Ｆ", QStringLiteral("110.0")}});
    const PastRaces past = Open(20240106);
    const grid::CellGrid g =
        TrainingGrid(past.runs, CursorNameCodes().venue, TrainingStateWorkouts());
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(0, 7), u"ラップタイム");
    EXPECT_EQ(g.text(1, 0), u"20240106");
    // The place is not stacked like the other cells: one value stands without line breaks,
    // although workouts 1 and 3 have none. The half-width and full-width spaces around it are
    // trimmed.
    EXPECT_EQ(g.text(1, 4), u"美浦");
    EXPECT_EQ(g.text(1, 5), u"坂\r\n\r\n");
    // Workout 2 has no times and leaves an empty line. In workout 3 the text in ６Ｆ drops the 110.0
    // of ８Ｆ, and the space after the text stays although no split follows it.
    EXPECT_EQ(g.text(1, 7), u"68.0-12.5\r\n\r\n計不 ");
    // An empty value adds no line while the cell is still empty, so the text of workout 2 stands
    // on the first line here. Once a cell has text, each later workout adds a break, which is why
    // one break follows for workout 3.
    EXPECT_EQ(g.text(1, 8), u"内ラチから3\r\n");
    EXPECT_EQ(g.text(1, 10), u"良化\r\n");
    // The flag value 2 becomes the number in the phrase, and the text of 調教併せ follows after a
    // space.
    EXPECT_EQ(g.text(1, 11), u"調教2番目の併せ 僚馬に先着\r\n\r\n");
    EXPECT_EQ(g.text(1, 12), u"助手\r\n");
    EXPECT_EQ(g.text(1, 13), u"2024/01/03\r\n");
    EXPECT_EQ(g.text(2, 4), QString());  // no workouts
    EXPECT_EQ(g.rowHeight(1), 570);
}

TEST_F(HorseDb, RowCommandsPassTheGatesBeforeTheyOpen) {
    int opened = 0;
    // Counters stand in for the windows, so the test can tell a refused command from one that got
    // through.
    ProfileWindowOpeners.results = [&] { ++opened; };
    ProfileWindowOpeners.raceCard = [&] { ++opened; };
    ProfileWindowOpeners.jockey = [&] { ++opened; };
    const PastRaces past = Open(20240106);
    EXPECT_EQ(OpenRunResults(past.runs[0]).message, kNoResultsMessage);  // no summary row
    // The command was refused, yet the current venue and horse have already been set: the shared
    // state changes before the gate answers.
    EXPECT_EQ(core::CurrentVenueCode, 5);
    EXPECT_EQ(core::CurrentHorseCode, test::kFixtureHorse);
    EXPECT_EQ(OpenRunRaceCard(past.runs[2], nullptr).message, kLocalRaceMessage);
    // Venue 5 passes the gate that stopped the 大井 run above, so this run gets as far as the next
    // one.
    EXPECT_EQ(OpenRunRaceCard(past.runs[0], nullptr).message, kNotAnalysedMessage);
    EXPECT_EQ(opened, 0);
    PastRun unknown = past.runs[0];
    // Code 0 means no known jockey. The change is made on a copy, so past.runs[0] still has its
    // real code for the call that must succeed.
    unknown.jockeyCode = 0;
    EXPECT_EQ(OpenRunJockey(unknown).message, kUnknownPersonMessage);
    EXPECT_TRUE(OpenRunJockey(past.runs[0]).message.isEmpty());
    EXPECT_EQ(core::PersonStatsPeriod, 3);
    EXPECT_EQ(opened, 1);
    // With false as its first argument the command answers with a beep, even though trainer 10
    // exists.
    EXPECT_TRUE(OpenHorseTrainer(false, 10, 20240106).beep);
    // The openers are global and the lambdas hold a reference to the local counter, so they must
    // be cleared before the test returns.
    ProfileWindowOpeners = {};
}

// The splits run from 8F down to 1F, joined by dashes, and a missing one leaves no dash behind. A
// text in 6F discards what came before it: 99.9 and 80.0 vanish, then 計不, a space, and the joining
// starts again at 53.0.
TEST(LapText, JoinsTheSplitsAndRestartsAtATextForSixFurlongs) {
    struct Case {
        const char* what;
        Workout w;
        const char* lap;
    };
    const auto t = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    Case cases[] = {
        {"all", {}, "83.0-67.5-53.0-39.0-25.5-12.6-12.0"},
        {"from 5F", {}, "68.0-53.0-39.0-12.5"},
        {"text 6F", {}, "計不 53.0-39.0-12.5"},
        {"none", {}, ""},
    };
    // The workouts are filled in by index, so the order of the table above must stay in step with
    // these lines.
    cases[0].w.f8 = t("83.0");
    cases[0].w.f7 = t("67.5");
    cases[0].w.f6 = t("53.0");
    cases[0].w.f5 = t("39.0");
    cases[0].w.f4 = t("25.5");
    cases[0].w.f3 = t("12.6");
    // A half-width space before and a full-width one after: both must be trimmed for the line to
    // end in 12.0.
    cases[0].w.f1 = t(" 12.0　");
    cases[1].w.f5 = t("68.0");
    cases[1].w.f4 = t("53.0");
    cases[1].w.f3 = t("39.0");
    cases[1].w.f1 = t("12.5");
    cases[2].w.f8 = t("99.9");
    cases[2].w.f7 = t("80.0");
    cases[2].w.f6 = t("計不");
    cases[2].w.f5 = t("53.0");
    cases[2].w.f4 = t("39.0");
    cases[2].w.f1 = t("12.5");
    for (const Case& c : cases) EXPECT_EQ(LapText(c.w), QString::fromUtf8(c.lap)) << c.what;
}
