// The jockey and trainer windows' reads and writes on a data folder made from the schema:
// the lists of every period, two runners of one trainer in one race, the header, the retired
// flag, the trainer's horse list and the row commands' refusals.

#include "core_data.h"
#include "person_fixture.h"
#include "reads_outside.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "screens/profiles/horse_statistics.h"
#include "screens/profiles/person_profile.h"
#include "screens/profiles/person_runs.h"
#include "screens/profiles/person_statistics.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/trainer_horses.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::profiles;
using test::kFixtureHorseA;
using test::kFixtureHorseB;
using test::kFixtureHorseC;

namespace {

// A month end: one month back gives 20010228 as the lower bound, and that day itself is excluded.
// The run of 20010301 is therefore in the one-month lists and the run of 20010228 is not.
constexpr int32_t kReference = 20010331;
using Listed = std::vector<std::pair<int32_t, int32_t>>;  // date, horse

// GoogleTest makes a new object of this class for each test, so the context is opened anew and
// SetUp writes the same eight runs before each body.
class PersonDb : public ::testing::Test {
protected:
    void SetUp() override {
        const int32_t j = test::kFixtureJockey, t = test::kFixtureTrainer,
                      other = test::kOtherTrainer;
        // The fields run date, race, horse number, horse, jockey, trainer, finish, then venue,
        // track, distance and graded. Jockey 0 keeps a runner out of the jockey's lists. Horse
        // number 7 is written ahead of number 3, so the order of writing alone would not give the
        // trainer's list its lowest number.
        test::WritePersonFixture({
            {20010331, 1, 1, kFixtureHorseC, j, other, 2, 44},
            // Two runners of the trainer in one graded race; the higher number won.
            {20010310, 11, 7, kFixtureHorseB, j, t, 1, 5, 11, 1600, 1},
            {20010310, 11, 3, kFixtureHorseA, 0, t, 5, 5, 11, 1600, 1},
            {20010301, 2, 4, kFixtureHorseA, j, t, 0},
            {20010228, 3, 5, kFixtureHorseA, j, t, 3},
            {19800102, 4, 2, kFixtureHorseB, j, t, 4},
            {19800101, 5, 2, kFixtureHorseB, j, t, 1, 5, 11, 1600, 1},
            {20010331, 12, 2, kFixtureHorseA, 0, t, 1, 5, 11, 1600, 1},
        });
        // Open reads through this connection string, so it has to be built before a test asks for
        // its first list.
        core::BuildAdoConnectionString();
    }
    // The licence year reaches only the bounds, where it matters for the jockey's 999 and the
    // trainer's 997; 0 stands for an unknown year and starts those periods after 19010101.
    PersonRuns Open(PersonKind kind, int period, int licenceYear) {
        const int32_t code =
            kind == PersonKind::Jockey ? test::kFixtureJockey : test::kFixtureTrainer;
        return OpenPersonRuns(core::AdoConnectionString.open(), kind, code, period,
                              BoundsOf(kind, period, kReference, licenceYear));
    }
    // Keeps the order of the runs, so comparing the result checks the sorting as well as the
    // selection.
    static Listed ListedOf(const PersonRuns& list) {
        Listed out;
        for (const PersonRun& r : list.runs) out.emplace_back(r.date, r.horseCode);
        return out;
    }
    test::OpenedContext m_context;
};

}  // namespace

TEST_F(PersonDb, ListsTheRunsOfEachPeriodNewestFirst) {
    const auto J = PersonKind::Jockey;
    const auto T = PersonKind::Trainer;
    struct Case {
        PersonKind kind;
        int period;
        int licenceYear;
        Listed listed;
    };
    // The bounds explain the gaps. With licence year 1987 the jockey's graded races start after
    // 19870101, which drops the win of 19800101; year 0 brings it back, and period 998 does not
    // look at the year. The trainer's 997 starts after 19800101, so that day's run is out and the
    // next day's is in. The trainer's graded lists end on 20010330, which leaves out the graded
    // win of the reference day.
    const Case cases[] = {
        {J, 0, 1987, {{20010331, kFixtureHorseC}}},
        {J,
         1,
         1987,
         {{20010331, kFixtureHorseC}, {20010310, kFixtureHorseB}, {20010301, kFixtureHorseA}}},
        {J, 999, 1987, {{20010310, kFixtureHorseB}}},
        {J, 999, 0, {{20010310, kFixtureHorseB}, {19800101, kFixtureHorseB}}},
        {J, 998, 1987, {{20010310, kFixtureHorseB}, {19800101, kFixtureHorseB}}},
        {J,
         997,
         1987,
         {{20010331, kFixtureHorseC},
          {20010310, kFixtureHorseB},
          {20010301, kFixtureHorseA},
          {20010228, kFixtureHorseA},
          {19800102, kFixtureHorseB},
          {19800101, kFixtureHorseB}}},
        {T, 0, 1980, {{20010331, kFixtureHorseA}}},
        // One row for the race of two runners: the lowest horse number's.
        {T,
         1,
         1980,
         {{20010331, kFixtureHorseA}, {20010310, kFixtureHorseA}, {20010301, kFixtureHorseA}}},
        {T,
         997,
         1980,
         {{20010331, kFixtureHorseA},
          {20010310, kFixtureHorseA},
          {20010301, kFixtureHorseA},
          {20010228, kFixtureHorseA},
          {19800102, kFixtureHorseB}}},
        // Graded races before the reference day; a win shows the runner that won.
        {T, 999, 1980, {{20010310, kFixtureHorseA}, {19800101, kFixtureHorseB}}},
        {T, 998, 1980, {{20010310, kFixtureHorseB}, {19800101, kFixtureHorseB}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListedOf(Open(c.kind, c.period, c.licenceYear)), c.listed)
            << (c.kind == J ? "jockey " : "trainer ") << c.period << " " << c.licenceYear;
}

// The header and the statistics of the listed runs each take every file's lock and snapshot
// once.
TEST_F(PersonDb, TheHeaderAndTheStatisticsReadInOneSnapshot) {
    // The list is opened before the watch on reads starts, so its own statements are not counted
    // against the header and the statistics.
    const PersonRuns list = Open(PersonKind::Trainer, 1, 1980);
    const test::ReadsOutsideSnapshot outside;
    ASSERT_TRUE(LoadPersonHeader(PersonKind::Trainer, test::kFixtureTrainer, kReference));
    // The view is dropped here: building it makes the reads that the watch looks at.
    BuildPersonStatistics(PersonKind::Trainer, 1, list.runs, RaceCardPrizes(),
                          CursorNameCodes().venue, CentralVenueNames());
    EXPECT_TRUE(outside.statements().isEmpty()) << outside.statements().join(u'\n').toStdString();
}

TEST_F(PersonDb, TwoRunnersOfOneTrainerInOneRaceAreOneRun) {
    const PersonRuns list = Open(PersonKind::Trainer, 1, 1980);
    const PersonStatisticsView v =
        BuildPersonStatistics(PersonKind::Trainer, 1, list.runs, RaceCardPrizes(),
                              CursorNameCodes().venue, CentralVenueNames());
    EXPECT_TRUE(v.message.isEmpty());
    // The runs are 20010331 (first), 20010310 (fifth, the lower horse number) and 20010301 (finish
    // 0). The unplaced run still counts, and the stablemate's win on 20010310 does not, so there
    // is one win in three runs.
    EXPECT_EQ(v.kijyou, u"3");
    EXPECT_EQ(v.katisuu, u"1");
    EXPECT_EQ(v.syouritu, u"33.3%");
    // The first of the day and the fifth of the graded race: 1000 + 10 + 100.
    EXPECT_EQ(v.kakutokusyoukin, u"1110");
}

TEST_F(PersonDb, TheGridShowsTheQueryColumnsAndHidesTheCodes) {
    for (PersonKind kind : {PersonKind::Jockey, PersonKind::Trainer}) {
        const PersonRuns list = Open(kind, 1, 0);
        const grid::CellGrid g = PersonRunsGrid(*list.rows);
        // One heading row and three runs, for the jockey and the trainer alike; the cells below
        // are read only if this holds.
        ASSERT_EQ(g.rows(), 4);
        EXPECT_EQ(g.text(0, 1), u"場名");
        EXPECT_EQ(g.text(0, kHorseNameColumn), u"馬名");
        EXPECT_EQ(g.text(0, kOtherPersonColumn),
                  kind == PersonKind::Jockey ? u"調教師名" : u"騎手名");
        EXPECT_EQ(g.text(0, 16), kind == PersonKind::Jockey ? u"調教師コード" : u"騎手コード");
        EXPECT_EQ(g.text(1, 2), u"20010331");
        // The code columns from 16 on are hidden by a width of 0, yet their cells stay filled: the
        // heading of column 16 was read above.
        for (int c = 16; c < g.cols(); ++c) EXPECT_EQ(g.colWidth(c), 0) << c;
        EXPECT_EQ(g.colWidth(0), 0);
    }
}

TEST_F(PersonDb, HeaderOfAJockeyAndOfTrainers) {
    const auto jockey = LoadPersonHeader(PersonKind::Jockey, test::kFixtureJockey, kReference);
    ASSERT_TRUE(jockey);
    EXPECT_EQ(jockey->name, u"武豊");
    EXPECT_EQ(jockey->reading, u"タケユタカ");
    EXPECT_EQ(jockey->birth, u"1969/03/15");
    // The birthday, 15 March, is already past on the reference day, so 2001 − 1969 counts in full.
    EXPECT_EQ(jockey->age, u"32");
    EXPECT_EQ(jockey->licence, u"1987");
    EXPECT_EQ(jockey->affiliation, u"栗東");
    const auto trainer = LoadPersonHeader(PersonKind::Trainer, test::kFixtureTrainer, 20010615);
    ASSERT_TRUE(trainer);
    // The day before the birthday of 16 June: 2001 − 1967 is 34, less the year not yet completed.
    EXPECT_EQ(trainer->age, u"33");
    EXPECT_EQ(trainer->affiliation, u"美浦");
    EXPECT_EQ(trainer->licenceYear, 1980);
    // This trainer's row has no birth date and no licence year, and its 東西 code 3 is neither of
    // the two stables. Each gap becomes an empty text or 0, and the header itself is still
    // returned; only a code without a row gives no header.
    const auto other = LoadPersonHeader(PersonKind::Trainer, test::kOtherTrainer, kReference);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->birth, QString());
    EXPECT_EQ(other->age, QString());
    EXPECT_EQ(other->licence, QString());
    EXPECT_EQ(other->licenceYear, 0);
    EXPECT_EQ(other->affiliation, QString());
    EXPECT_TRUE(other->retired);
    EXPECT_FALSE(LoadPersonHeader(PersonKind::Jockey, 4242, kReference));
}

TEST_F(PersonDb, TheRetiredFlagIsWrittenOnlyWhenTheBoxChanged) {
    // The column 現役 holds 1 for a retired person and 0 for an active one, the reverse of what its
    // name suggests. The seek is checked with EXPECT because ASSERT cannot be used in a lambda
    // that returns a value.
    const auto retiredOf = [](int32_t code) {
        EXPECT_TRUE(core::TrainerTable->seek({code}));
        return core::TrainerTable->value(QStringLiteral("現役")).toInt();
    };
    // Closing unchanged keeps what another window or the processing wrote meanwhile.
    core::TrainerTable->seek({test::kFixtureTrainer});
    core::TrainerTable->edit();
    core::TrainerTable->set(QStringLiteral("現役"), 1);
    core::TrainerTable->update();
    // The arguments are the box as it is now and as it was when loaded. They are equal here, so
    // the 1 written just before survives; in the next call they differ and the 0 goes in.
    SavePersonRetired(PersonKind::Trainer, test::kFixtureTrainer, false, false);
    EXPECT_EQ(retiredOf(test::kFixtureTrainer), 1);
    SavePersonRetired(PersonKind::Trainer, test::kFixtureTrainer, false, true);
    EXPECT_EQ(retiredOf(test::kFixtureTrainer), 0);
    SavePersonRetired(PersonKind::Trainer, 4242, true, false);  // missing: nothing added
    EXPECT_FALSE(core::TrainerTable->seek({4242}));
    // The kind picks the table: this call has to reach the jockey's row.
    SavePersonRetired(PersonKind::Jockey, test::kFixtureJockey, true, false);
    ASSERT_TRUE(core::JockeyTable->seek({test::kFixtureJockey}));
    EXPECT_EQ(core::JockeyTable->value(QStringLiteral("現役")).toInt(), 1);
}

TEST_F(PersonDb, TheTrainersHorsesFillTheSharedHorseList) {
    int shown = 0, closed = 0;
    // The openers are global and these hold references to locals of this test, so they are emptied
    // again at its end. They also stand in for real windows, which lets the test count the calls.
    ProfileWindowOpeners.horseList = [&shown] { ++shown; };
    ProfileWindowOpeners.closeHorseList = [&closed] { ++closed; };
    EXPECT_TRUE(OpenTrainerHorses(test::kFixtureTrainer).message.isEmpty());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(core::HorseListRecordset);
    // Horses A and B belong to this trainer and C to the other one. The recordset is left on its
    // first row, which is horse A.
    EXPECT_EQ(core::HorseListRecordset->recordCount(), 2);
    EXPECT_EQ(core::HorseListRecordset->value(QStringLiteral("馬コード")).toInt(), kFixtureHorseA);
    EXPECT_EQ(core::HorseListRecordset->value(QStringLiteral("所属")).toString(), u"美浦");
    EXPECT_EQ(core::HorseListParams, QVariantList{test::kFixtureTrainer});
    EXPECT_FALSE(core::HorseListSql.contains(u"ORDER BY"));
    // A trainer whose 東西 has no row lists nothing.
    EXPECT_EQ(OpenTrainerHorses(test::kOtherTrainer).message, kNoHorsesMessage);
    // Horse C does belong to that trainer, so it is the join to 東西 that empties the list. An empty
    // list opens no window, and the count stays at 1.
    EXPECT_EQ(shown, 1);
    ProfileWindowOpeners = {};
}

TEST_F(PersonDb, RowCommandsRefuseWhatTheyCannotOpen) {
    int trainers = 0, jockeys = 0, cards = 0;
    ProfileWindowOpeners.trainer = [&trainers] { ++trainers; };
    ProfileWindowOpeners.jockey = [&jockeys] { ++jockeys; };
    ProfileWindowOpeners.raceCard = [&cards] { ++cards; };
    const PersonRuns rides = Open(PersonKind::Jockey, 1, 1987);
    // The rides are newest first: 0 is the local race at venue 44, 1 the graded race of 20010310.
    // The indexing below relies on that order and on this check.
    ASSERT_EQ(rides.runs.size(), 3u);
    // A copy with only its trainer code changed, so the refusal can come from nothing but the code
    // 0.
    PersonRun unknown = rides.runs[1];
    unknown.trainerCode = 0;
    EXPECT_EQ(OpenRunTrainer(unknown).message, kUnknownPersonMessage);
    EXPECT_EQ(trainers, 0);
    EXPECT_TRUE(OpenRunTrainer(rides.runs[1]).message.isEmpty());
    EXPECT_EQ(trainers, 1);
    EXPECT_EQ(core::CurrentTrainerCode, test::kFixtureTrainer);
    // The trainer's window is to open on three months although this list covers one; the reference
    // day becomes the day of the run.
    EXPECT_EQ(core::PersonStatsPeriod, 3);
    EXPECT_EQ(core::CurrentRaceDate, 20010310);
    // The trainer window opens the jockey "？？" too.
    PersonRun noJockey = rides.runs[1];
    // Code 0 is refused for a trainer but accepted for a jockey, for whom the fixture writes a row
    // under that code.
    noJockey.jockeyCode = 0;
    EXPECT_TRUE(OpenRunJockey(noJockey, false).message.isEmpty());
    EXPECT_EQ(jockeys, 1);
    // A local race never opens a race card.
    EXPECT_EQ(OpenRunRaceCard(rides.runs[0], nullptr).message, kLocalRaceMessage);
    EXPECT_EQ(cards, 0);
    ProfileWindowOpeners = {};
}
