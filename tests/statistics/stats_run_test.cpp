// The statements on a fixture database: exactly the expected runners, in date, venue, race
// and horse-number order; and the run's outcomes and hand-over.
#include "stats_fixture.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/statistics/stats_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using namespace ta;
using namespace ta::screens::statistics;
using ta::test::StatsRunner;

using Key = std::tuple<int, int, int, int>;

// Runs real searches on the generated database and compares the rows with what the same criterion,
// written as a C++ predicate, picks from m_runners. The members are built before SetUp runs, so
// the database is open when the fixture is written.
class StatsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_runners = test::WriteStatsFixture();
        core::BuildAdoConnectionString();
    }

    // The keys of the rows a search lists, in their order.
    std::vector<Key> Listed(const StatsSearchValues& v, ui::ScriptedMessages& messages) {
        // The fixed day keeps the age criterion stable: in 2024, age 3 means born in 2021,
        // whenever the tests run.
        const StatsPrepared p =
            PrepareStatsSearch(v, SharedCursorLookups(), QDate(2024, 6, 1), messages);
        EXPECT_TRUE(p.query) << p.focus.toStdString();
        // A refused search returns no keys. The callers expect a filled list, so their comparison
        // fails as well.
        if (!p.query) return {};
        auto run = RunStatsQuery(*p.query, {}, messages);
        std::vector<Key> keys;
        if (!run) return keys;
        auto& rows = *run->rows;
        // The pedigree form adds five columns at most to the plain one's 35; the columns read
        // below by number must keep their places in both forms.
        EXPECT_EQ(rows.columnCount(), p.query->hasPedigree ? 40 : 35);
        // First pass: date, race number and horse number, with 0 holding the venue's place in the
        // key.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            keys.emplace_back(rows.value(1).toInt(), 0, rows.value(2).toInt(),
                              rows.value(18).toInt());
        // The venue by its name column: map back through the fixture's names.
        int i = 0;
        // Second pass over the same snapshot, so row i belongs to keys[i]. Both passes must visit
        // the rows in the same order and skip none.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++i) {
            const QString venue = rows.value(0).toString();
            std::get<1>(keys[i]) = venue == QStringLiteral("東京")   ? 5
                                   : venue == QStringLiteral("中山") ? 6
                                                                     : 44;
        }
        return keys;
    }

    // Leaves out the runners that the inner joins drop before it asks pick. A missing jockey row
    // matters in both forms, a missing sire row only in the pedigree form, so the caller must say
    // which form the search will use.
    std::vector<Key> Expected(const std::function<bool(const StatsRunner&)>& pick, bool pedigree) {
        std::vector<Key> keys;
        for (const auto& r : m_runners)
            if (!r.orphan && !(pedigree && r.pedigreeOrphan) && pick(r))
                keys.emplace_back(r.date, r.venue, r.raceNo, r.horseNo);
        // The tuple compares date, venue, race and horse number in turn, the order the statement
        // has to deliver. Listed is not sorted, so a wrong order there fails the test.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    test::OpenedContext m_context;
    std::vector<StatsRunner> m_runners;
};

QString T(const char* s) {
    return QString::fromUtf8(s);
}

// Reads a stored weight change such as " +4" as 4. Blank and null texts return 0 with *numeric
// false, so callers must check the flag to tell them from a real "  0".
int Change(const QString& stored, bool* numeric) {
    bool ok = false;
    const int n = stored.trimmed().toInt(&ok);
    *numeric = ok;
    return ok ? n : 0;
}

// Each case sets a few fields on a fresh search and gives the matching predicate. Predicates
// repeat venue < 11 because the search is limited to those venues unless tyuuou is switched off.
TEST_F(StatsRunTest, EachStatementListsExactlyItsRunnersInOrder) {
    using Set = std::function<void(StatsSearchValues&)>;
    using Pick = std::function<bool(const StatsRunner&)>;
    struct Case {
        const char* name;
        Set set;
        Pick pick;
    };
    // Stored numbers are scaled, so 1.8 in the odds field must match 18 and 40.5 in the index
    // field 4050. Exact weight change 4 must match the stored text " +4".
    const std::vector<Case> cases = {
        {"central frame 1", [](auto& v) { v.waku1 = T("1"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.frame == 1; }},
        {"all venues, dirt",
         [](auto& v) {
             // The fixture has track 23 at venue 44 only, so with the venue limit left on this
             // case would find nothing.
             v.tyuuou = false;
             v.trak = T("ダート");
         },
         [](const StatsRunner& r) { return r.track > 22 && r.track < 51; }},
        {"date span",
         [](auto& v) {
             v.hani = true;
             // The start has a year but no month or day and must count from January 1. Of the
             // three dates only 20240106 is inside; 20231230 and 20240107 lie just outside.
             v.nen = T("2024");
             v.NEN2 = T("2024");
             v.TUKI2 = T("1");
             v.HI2 = T("6");
         },
         [](const StatsRunner& r) {
             return r.venue < 11 && r.date >= 20240101 && r.date <= 20240106;
         }},
        {"race name with an apostrophe", [](auto& v) { v.kyousoumei = T("O'Brien"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.raceName.contains(T("O'Brien")); }},
        {"odds 1.8", [](auto& v) { v.OZZ1 = T("1.8"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.odds == 18; }},
        {"odds up to 3.2",
         [](auto& v) {
             v.hani10 = true;
             // Only an upper limit is given. Odds of 0 would pass a plain comparison, so the
             // search must exclude them itself.
             v.OZZ2 = T("3.2");
         },
         [](const StatsRunner& r) { return r.venue < 11 && r.odds <= 32 && r.odds != 0; }},
        {"body weight from 480",
         [](auto& v) {
             v.hani5 = true;
             // With no upper limit, the stored 999 must still not count as a weight; in the next
             // case the same holds for 0 at the lower end.
             v.taijyuu1 = T("480");
         },
         [](const StatsRunner& r) {
             return r.venue < 11 && r.bodyWeight >= 480 && r.bodyWeight < 999;
         }},
        {"body weight up to 450",
         [](auto& v) {
             v.hani5 = true;
             v.taijyuu2 = T("450");
         },
         [](const StatsRunner& r) {
             return r.venue < 11 && r.bodyWeight <= 450 && r.bodyWeight != 0;
         }},
        {"weight change +4", [](auto& v) { v.ZOU1 = T("4"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.change == T(" +4"); }},
        {"weight change -5 to 4",
         [](auto& v) {
             v.HANI13 = true;
             // Lets through -5, 0 and +4. Blank and Null must stay out, though reading them as 0
             // would put them inside the span.
             v.ZOU1 = T("-5");
             v.ZOU2 = T("4");
         },
         [](const StatsRunner& r) {
             bool numeric = false;
             const int c = Change(r.change, &numeric);
             return r.venue < 11 && numeric && c >= -5 && c <= 4;
         }},
        {"weight change up to 0",
         [](auto& v) {
             v.HANI13 = true;
             v.ZOU2 = T("0");
         },
         [](const StatsRunner& r) {
             bool numeric = false;
             const int c = Change(r.change, &numeric);
             return r.venue < 11 && numeric && c <= 0;
         }},
        {"index from 40.5",
         [](auto& v) {
             v.hani12 = true;
             v.SISUU1 = T("40.5");
         },
         [](const StatsRunner& r) { return r.venue < 11 && r.index >= 4050; }},
        {"favourite up to 2",
         [](auto& v) {
             v.hani6 = true;
             v.NINKI2 = T("2");
         },
         [](const StatsRunner& r) { return r.venue < 11 && r.favourite <= 2 && r.favourite != 0; }},
        {"age 3 in 2024 (pedigree)", [](auto& v) { v.BAREI1 = T("3"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.birth / 10000 == 2021; }},
        {"sire", [](auto& v) { v.TITI = T("Sire2"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.sire == 2; }},
        {"coat and sex",
         [](auto& v) {
             // Coat 1 means a serial divisible by 3 and sex 2 an odd one, so this finds every
             // sixth runner, from serial 3 on.
             v.KEIRO = T("C1");
             v.seibetu = T("牝");
         },
         [](const StatsRunner& r) { return r.venue < 11 && r.coat == 1 && r.sex == 2; }},
        {"jockey by name", [](auto& v) { v.kisyu = T("武豊"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.jockeyName == T("武豊"); }},
        {"style", [](auto& v) { v.kyakusitu = T("先"); },
         [](const StatsRunner& r) { return r.venue < 11 && r.style == 2; }},
    };
    for (const auto& c : cases) {
        StatsSearchValues v;
        c.set(v);
        ui::ScriptedMessages messages;
        // Mirrors when the search turns to the pedigree form. An unset KEIRO or seibetu is one
        // space, not an empty text. A new case that sets another pedigree field needs it added
        // here, or runners with sire 4 are wrongly expected.
        const bool pedigree =
            v.KEIRO != T(" ") || v.seibetu != T(" ") || !v.BAREI1.isEmpty() || !v.TITI.isEmpty();
        const auto expected = Expected(c.pick, pedigree);
        EXPECT_FALSE(expected.empty()) << c.name;  // a case that finds nothing proves little
        EXPECT_EQ(Listed(v, messages), expected) << c.name;
    }
}

// A partial jockey name after OK works in the pedigree form too.
TEST_F(StatsRunTest, PartialJockeyNameWithPedigreeCriterion) {
    StatsSearchValues v;
    // Matches 武豊 and 武士沢. The fixture gives 武豊 only horses of coat 1, so with C3 just the runners
    // of 武士沢 remain.
    v.kisyu = T("武");
    v.KEIRO = T("C3");
    ui::ScriptedMessages messages;
    // Queued beforehand, because the question comes up inside the call to Listed.
    messages.queueAnswer(ui::Answer::Ok);
    const auto expected = Expected(
        [](const StatsRunner& r) {
            return r.venue < 11 && r.jockeyName.contains(T("武")) && r.coat == 3;
        },
        true);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Listed(v, messages), expected);
    // One text only: the question is asked once and no other message follows.
    EXPECT_EQ(messages.texts(),
              QStringList{T("該当する騎手名は登録されていません。騎手名の部分検索を行いますか？")});
}

TEST_F(StatsRunTest, NothingFoundClosesTheWaitWindowAndSaysSo) {
    StatsSearchValues v;
    // A valid frame, so the search is prepared, but the fixture has none above 3 and the query
    // returns no row.
    v.waku1 = T("8");
    ui::ScriptedMessages messages;
    bool screenClosed = false;
    const StatsPrepared p =
        PrepareStatsSearch(v, SharedCursorLookups(), QDate(2024, 6, 1), messages);
    ASSERT_TRUE(p.query);
    // The callback stands in for closing the search screen; an empty result must call it and
    // return no run.
    const auto run = RunStatsQuery(*p.query, {nullptr, [&] { screenClosed = true; }}, messages);
    EXPECT_FALSE(run);
    EXPECT_TRUE(screenClosed);
    EXPECT_EQ(messages.texts(), QStringList{T("対象データはありません")});
    ASSERT_EQ(messages.progresses().size(), 1u);
    EXPECT_TRUE(messages.progresses()[0]->closed);
    // The message is the last entry in the log, so no other logged step comes after it.
    EXPECT_EQ(messages.log().last(), T("show:対象データはありません"));
}

TEST_F(StatsRunTest, FoundRowsAreHandedOverWithTheWaitWindowStillShown) {
    StatsSearchValues v;
    v.umaban1 = T("1");
    ui::ScriptedMessages messages;
    const StatsPrepared p =
        PrepareStatsSearch(v, SharedCursorLookups(), QDate(2024, 6, 1), messages);
    ASSERT_TRUE(p.query);
    auto run = RunStatsQuery(*p.query, {}, messages);
    ASSERT_TRUE(run);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(messages.progresses()[0]->closed);
    // Set to something other than 0, so that the 0 checked below can only come from the hand-over.
    core::StatsSource = 2;
    HandOverStatsRun(*run);
    EXPECT_EQ(core::StatsSql, p.query->sql);
    EXPECT_EQ(core::StatsCondition, T("出馬表.場コード < 11  AND 競走成績.馬番 = 1"));
    EXPECT_EQ(core::StatsHasPedigree, 0);
    EXPECT_EQ(core::StatsSource, 0);
    ASSERT_TRUE(core::StatsRecordset);
    // The recordset must hold the very snapshot the run returned, not a second reading of it.
    EXPECT_EQ(core::StatsRecordset->rows(), run->rows);
    EXPECT_TRUE(core::SearchConnection->isReadOnly());
    EXPECT_EQ(core::StatsRecordset->rows()->columnName(30), T("単勝ｵｯｽﾞ"));
    core::StatsRecordset->moveFirst();
    const auto& first =
        Expected([](const StatsRunner& r) { return r.venue < 11 && r.horseNo == 1; }, false);
    // Twelve rows: three dates, two venues and two races each have one horse 1. The orphan is a
    // horse 4 and does not change the count.
    EXPECT_EQ(core::StatsRecordset->recordCount(), int(first.size()));
    // Both live in core and would outlast the test, so they are released while m_context is still
    // there, the recordset before its connection.
    core::StatsRecordset.reset();
    core::SearchConnection.reset();
}

// The condition runs again after WHERE in the count tables, over fewer joins.
TEST_F(StatsRunTest, ConditionRunsAloneOverTheCountTablesJoins) {
    StatsSearchValues v;
    v.HANI13 = true;
    // The lowest stored change, so each numeric one passes and only blanks and Nulls drop out.
    // Both trainer names contain 調, so that part of the condition removes nobody.
    v.ZOU1 = T("-12");
    v.tyoukyousi = T("調");
    ui::ScriptedMessages messages;
    messages.queueAnswer(ui::Answer::Ok);
    const StatsPrepared p =
        PrepareStatsSearch(v, SharedCursorLookups(), QDate(2024, 6, 1), messages);
    ASSERT_TRUE(p.query);
    auto db = core::AdoConnectionString.open();
    // The condition is appended as plain text with no bound values, and may name only columns of
    // these five tables. A reference to a code table would make the statement fail.
    const QVariant n = db->scalar(
        QStringLiteral(
            "SELECT count(*) FROM 出馬表 INNER JOIN 競走成績 ON 出馬表.日付 = 競走成績.日付 AND "
            "出馬表.場コード = 競走成績.場コード AND 出馬表.レースＮＯ = 競走成績.レースＮＯ "
            "INNER JOIN 競走馬 ON 競走成績.馬コード = 競走馬.馬コード INNER JOIN 調教師 ON "
            "競走成績.調教師コード = 調教師.調教師コード INNER JOIN 騎手 ON 競走成績.騎手コード = "
            "騎手.騎手コード WHERE ") +
        p.query->condition);
    int expected = 0;
    for (const auto& r : m_runners) {
        bool numeric = false;
        Change(r.change, &numeric);
        // The orphan has the numeric change -5 at venue 6 and would count, but the join with 騎手
        // drops it.
        if (r.venue < 11 && numeric && !r.orphan) ++expected;
    }
    EXPECT_EQ(n.toInt(), expected);
}

// An unknown sire stops the search before a query exists: one message, no field to focus, no wait
// window, and what an earlier search handed over stays as it was.
TEST_F(StatsRunTest, RefusedSearchShowsItsMessageAndLeavesTheHandOver) {
    // A marker, so the check below can tell an untouched condition from one that was cleared or
    // replaced.
    core::StatsCondition = T("earlier");
    StatsSearchValues v;
    v.TITI = T("誰でもない");
    ui::ScriptedMessages messages;
    const StatsPrepared p =
        PrepareStatsSearch(v, SharedCursorLookups(), QDate(2024, 6, 1), messages);
    EXPECT_FALSE(p.query);
    EXPECT_TRUE(p.focus.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{T("該当する父馬名は登録されていません。")});
    EXPECT_EQ(core::StatsCondition, T("earlier"));
    EXPECT_TRUE(messages.progresses().empty());
}

}  // namespace
