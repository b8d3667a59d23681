// The race card's shortcuts on the fixture database: each one lists exactly the runs it
// names, in order, with the column set and source it hands over; refusals hand over nothing.
#include "stats_fixture.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/statistics/stats_shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using namespace ta;
using namespace ta::screens::statistics;
using ta::test::StatsRunner;
using S = StatsShortcut;
using Key = std::tuple<int, int, int, int>;

// The race values that the picks compare with the card. They stay 0, 0 and empty when no race row
// matches the runner.
struct RaceOf {
    int track = 0;
    int distance = 0;
    QString shortName;
};

// Checks the shortcuts against a second calculation: Expected() filters the fixture's runners in
// memory, Listed() reads what the query put into the global recordset, and the two key lists must
// be equal.
class StatsShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_runners = test::WriteStatsFixture();
        core::BuildAdoConnectionString();
    }
    // The recordset is global and would outlive the test. TearDown runs before the members are
    // destroyed, so it is dropped while the context is still open.
    void TearDown() override { core::StatsRecordset.reset(); }

    RaceOf Race(const StatsRunner& r) const {
        RaceOf race;
        // The seek moves the shared table's current record, and the three reads below depend on
        // that position.
        if (core::RaceCardTable->seek({r.date, r.venue, r.raceNo})) {
            race.track = core::RaceCardTable->value(QStringLiteral("トラック")).toInt();
            race.distance = core::RaceCardTable->value(QStringLiteral("距離")).toInt();
            race.shortName = core::RaceCardTable->value(QStringLiteral("競走名略称")).toString();
        }
        return race;
    }
    // The four values must name a runner of the fixture, because the iterator is dereferenced
    // directly. The reference points into m_runners and holds only while that vector is unchanged.
    const StatsRunner& Runner(int32_t date, int venue, int raceNo, int horseNo) const {
        return *std::find_if(m_runners.begin(), m_runners.end(), [&](const StatsRunner& r) {
            return r.date == date && r.venue == venue && r.raceNo == raceNo && r.horseNo == horseNo;
        });
    }
    // Builds the keys a shortcut should list. Orphans are left out of every list, pedigree orphans
    // only where the shortcut uses the pedigree columns.
    std::vector<Key> Expected(const std::function<bool(const StatsRunner&, const RaceOf&)>& pick,
                              bool pedigree) const {
        std::vector<Key> keys;
        for (const auto& r : m_runners)
            if (!r.orphan && !(pedigree && r.pedigreeOrphan) && pick(r, Race(r)))
                keys.emplace_back(r.date, r.venue, r.raceNo, r.horseNo);
        // Sorting by date, venue, race and horse number fixes the order the query must deliver
        // too, since the vectors are compared element by element.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Reads the keys in the order of the rows and does not sort them, so a wrong order in the
    // query shows up as a difference. Without a recordset the list is empty.
    std::vector<Key> Listed() const {
        std::vector<Key> keys;
        if (!core::StatsRecordset) return keys;
        db::Snapshot& rows = *core::StatsRecordset->rows();
        for (int i = 0; i < rows.recordCount(); ++i) {
            // The list holds the venue's name, so it is turned back into the code used in the
            // keys. A name other than the two tested counts as 44.
            const QString venue = rows.at(i, 0).toString();
            keys.emplace_back(rows.at(i, 1).toInt(),
                              venue == QStringLiteral("東京")   ? 5
                              : venue == QStringLiteral("中山") ? 6
                                                                : 44,
                              rows.at(i, 2).toInt(), rows.at(i, 18).toInt());
        }
        return keys;
    }

    std::vector<StatsRunner> m_runners;
    test::OpenedContext m_context;
};

TEST_F(StatsShortcutsTest, EachShortcutListsExactlyItsRuns) {
    // The card: a race of 東京 two days after the fixture's second day, so its runs and
    // earlier ones count and the last day's do not.
    const StatsRunner& sel = Runner(20240106, 5, 2, 1);
    // A runner with sire 1 is refused by the sire shortcuts, and a pedigree orphan is missing from
    // their lists. Either would keep the sire cases below from testing the query.
    ASSERT_NE(sel.sire, 1);
    ASSERT_FALSE(sel.pedigreeOrphan);
    const RaceOf own = Race(sel);
    // The card has its own later date but takes track, distance and short name from the selected
    // runner's race, so that race itself meets the course and race-name conditions.
    CardRace card{20240108, 5, own.track, own.distance, own.shortName};
    CardRunner runner{sel.horseCode, sel.jockeyCode, sel.trainerCode};
    const int32_t ref = 20240106;
    // The last day that counts is included: a run on 20240106 is listed, a run on the card's own
    // day is not.
    const auto upTo = [&](const StatsRunner& r) { return r.date <= ref; };
    // Distance, track and venue must all match. JockeyAll and TrainerAll build on this too, so
    // they list runs on this course only, not all runs of the person.
    const auto course = [&](const StatsRunner& r, const RaceOf& race) {
        return upTo(r) && race.distance == card.distance && race.track == card.track &&
               r.venue == card.venue;
    };
    // The selected horse's own runs are left out, so only other offspring of the same sire remain.
    const auto sire = [&](const StatsRunner& r) {
        return upTo(r) && r.horseCode != sel.horseCode && r.sire == sel.sire;
    };
    struct Case {
        S shortcut;
        // Decides three things in the loop: whether pedigree orphans are expected, whether 40 or
        // 35 columns are handed over, and whether the source is 2 or 1.
        bool pedigree;
        std::function<bool(const StatsRunner&, const RaceOf&)> pick;
    };
    // SireSameYear compares birth / 10000, which leaves the year: 20210315 gives 2021. OwnerToday
    // is the one pick that takes runs of the card's own date instead of earlier ones.
    const std::vector<Case> cases = {
        {S::CourseWinners, false,
         [&](auto& r, auto& race) { return course(r, race) && r.finish == 1; }},
        {S::CourseTop2, false,
         [&](auto& r, auto& race) { return course(r, race) && r.finish >= 1 && r.finish <= 2; }},
        {S::CourseTop3, false,
         [&](auto& r, auto& race) { return course(r, race) && r.finish >= 1 && r.finish <= 3; }},
        {S::RaceWinners, false,
         [&](auto& r, auto& race) {
             return upTo(r) && race.shortName == card.shortName && r.finish == 1;
         }},
        {S::RaceTop3, false,
         [&](auto& r, auto& race) {
             // The lower bound matters: a finish of 0 would otherwise pass as being within the
             // first three.
             return upTo(r) && race.shortName == card.shortName && r.finish >= 1 && r.finish <= 3;
         }},
        {S::JockeyTrack, false,
         [&](auto& r, auto& race) {
             return upTo(r) && r.jockeyCode == sel.jockeyCode && race.track == card.track;
         }},
        {S::JockeyDistance, false,
         [&](auto& r, auto& race) {
             return upTo(r) && r.jockeyCode == sel.jockeyCode && race.distance == card.distance;
         }},
        {S::JockeyVenue, false,
         [&](auto& r, auto&) {
             return upTo(r) && r.jockeyCode == sel.jockeyCode && r.venue == card.venue;
         }},
        {S::JockeyAll, false,
         [&](auto& r, auto& race) { return course(r, race) && r.jockeyCode == sel.jockeyCode; }},
        {S::JockeyWithTrainer, false,
         [&](auto& r, auto&) {
             return upTo(r) && r.jockeyCode == sel.jockeyCode && r.trainerCode == sel.trainerCode;
         }},
        {S::TrainerWithJockey, false,
         [&](auto& r, auto&) {
             // This is the same pick as for JockeyWithTrainer, so both menu entries must give the
             // same list.
             return upTo(r) && r.jockeyCode == sel.jockeyCode && r.trainerCode == sel.trainerCode;
         }},
        {S::TrainerTrack, false,
         [&](auto& r, auto& race) {
             return upTo(r) && r.trainerCode == sel.trainerCode && race.track == card.track;
         }},
        {S::TrainerVenue, false,
         [&](auto& r, auto&) {
             return upTo(r) && r.trainerCode == sel.trainerCode && r.venue == card.venue;
         }},
        {S::TrainerAll, false,
         [&](auto& r, auto& race) { return course(r, race) && r.trainerCode == sel.trainerCode; }},
        {S::SireTrack, true,
         [&](auto& r, auto& race) { return sire(r) && race.track == card.track; }},
        {S::SireDistance, true,
         [&](auto& r, auto& race) { return sire(r) && race.distance == card.distance; }},
        {S::SireDamSire, true, [&](auto& r, auto&) { return sire(r) && r.damSire == sel.damSire; }},
        {S::SireSameYear, true,
         [&](auto& r, auto&) { return sire(r) && r.birth / 10000 == sel.birth / 10000; }},
        {S::SireSameDam, true, [&](auto& r, auto&) { return sire(r) && r.dam == sel.dam; }},
        {S::OwnerToday, true,
         [&](auto& r, auto&) { return r.date == card.date && r.owner == sel.owner; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shortcut));
        ui::ScriptedMessages messages;
        bool opened = false;
        StatsShortcutHooks hooks;
        hooks.openScreen = [&] { opened = true; };
        const bool found = RunStatsShortcut(c.shortcut, card, runner, hooks, messages);
        const std::vector<Key> expected = Expected(c.pick, c.pedigree);
        EXPECT_EQ(found, !expected.empty());
        EXPECT_EQ(opened, found);
        // An empty result is allowed, but it must show the message and open nothing. The loop then
        // moves on, because the recordset need not belong to this case.
        if (!found) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("対象データはありません")});
            continue;
        }
        // Comparing the whole vectors catches missing runs, extra runs and a wrong order at once.
        EXPECT_EQ(Listed(), expected);
        EXPECT_EQ(core::StatsHasPedigree, c.pedigree ? 1 : 0);
        EXPECT_EQ(core::StatsSource, c.pedigree ? 2 : 1);
        EXPECT_EQ(core::StatsRecordset->rows()->columnCount(), c.pedigree ? 40 : 35);
        EXPECT_EQ(core::StatsRecordset->rows()->columnName(5), QStringLiteral("ｸﾞﾚｰﾄ"));
        EXPECT_TRUE(core::StatsSql.endsWith(kStatsOrder));
        // The condition handed over must be the very text used in the statement, since the two are
        // passed on separately.
        EXPECT_TRUE(core::StatsSql.contains(core::StatsCondition));
    }
}

TEST_F(StatsShortcutsTest, TheRaceNameIsBoundNotPasted) {
    // The name holds a single and a double quote, so pasted into the statement it would end a
    // literal of either kind early. The true result below means that rows were found, so the
    // fixture must contain a race of this name.
    CardRace card{20240108, 5, 11, 1200, QStringLiteral("O'B\"記念")};
    ui::ScriptedMessages messages;
    ASSERT_TRUE(RunStatsShortcut(S::RaceTop3, card, {}, {}, messages));
    EXPECT_FALSE(core::StatsCondition.contains(card.shortName));
    EXPECT_EQ(core::StatsConditionParams, QVariantList{card.shortName});
}

TEST_F(StatsShortcutsTest, RefusalsHandNothingOver) {
    const StatsRunner* noMaster = nullptr;
    // The loop does not stop at the first match, so the last suitable runner is used. The pointer
    // refers into m_runners.
    for (const auto& r : m_runners)
        if (r.sire == 1 && !r.orphan) noMaster = &r;
    ASSERT_TRUE(noMaster);
    struct Case {
        S shortcut;
        int32_t horse;
        QString message;
    };
    // Two kinds of refusal: a known horse whose sire is 1 gets the message about missing horse
    // data, while a horse code that is not found gives the text "err".
    const Case cases[] = {
        {S::SireTrack, noMaster->horseCode,
         QStringLiteral("競走馬データが入力されていない為、検索出来ません")},
        {S::SireSameDam, noMaster->horseCode,
         QStringLiteral("競走馬データが入力されていない為、検索出来ません")},
        {S::SireDistance, 999999, QStringLiteral("err")},
        {S::OwnerToday, 999999, QStringLiteral("err")},
    };
    for (const Case& c : cases) {
        // A pedigree shortcut would hand over 1 and 2 here. Starting from 0, 1 and a marker text
        // makes a write before the refusal visible.
        core::StatsHasPedigree = 0;
        core::StatsSource = 1;
        core::StatsSql = QStringLiteral("before");
        ui::ScriptedMessages messages;
        bool closed = false;
        StatsShortcutHooks hooks;
        hooks.run.closeScreen = [&] { closed = true; };
        EXPECT_FALSE(RunStatsShortcut(c.shortcut, {20240108, 5, 11, 1200, {}}, {c.horse, 1, 10},
                                      hooks, messages));
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        // The open screen keeps its rows and the column set they match.
        EXPECT_FALSE(closed);
        EXPECT_EQ(core::StatsHasPedigree, 0);
        EXPECT_EQ(core::StatsSource, 1);
        EXPECT_EQ(core::StatsSql, QStringLiteral("before"));
    }
    // The owner's runners of the day need no master data of the sire.
    ui::ScriptedMessages messages;
    // This shortcut lists runs of the card's date only, so the card takes the runner's own date
    // and at least that run is found.
    EXPECT_TRUE(RunStatsShortcut(S::OwnerToday, {noMaster->date, 5, 11, 1200, {}},
                                 {noMaster->horseCode, 1, 10}, {}, messages));
}

TEST(StatsShortcutItems, NameEveryMenuEntryOnce) {
    QStringList controls;
    for (const StatsShortcutItem& item : StatsShortcutItems())
        controls << QString::fromLatin1(item.control);
    // The size has to be read first, because removeDuplicates() shortens the list. It returns the
    // number of removed entries, so 0 means that all names differ.
    EXPECT_EQ(controls.size(), 28);
    EXPECT_EQ(controls.removeDuplicates(), 0);
    // A name made only of spaces counts as no name, so the same-race entries are not offered.
    EXPECT_FALSE(OffersSameRace({20240108, 5, 11, 1200, QStringLiteral("  ")}));
    EXPECT_TRUE(OffersSameRace({20240108, 5, 11, 1200, QStringLiteral("ダービー")}));
}

}  // namespace
