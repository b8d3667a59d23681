// 現役引退処理: the boxes, the day boundaries, the people and horses retired whatever their
// runs, and the cursor state afterwards.

#include "core/housekeeping/active_retired.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <map>

namespace ta::core {
namespace {

// Checks how the retirement periods typed into three boxes, for jockeys, trainers and horses,
// become flags in the database. A box is first turned into whole years; then a pass compares each
// person's or horse's last run with that period, counted back from a given day. The fixture stores
// people and horses whose last runs lie just inside or outside the limits, with the flag at 0, and
// a 1 afterwards means retired. Tests either call the pass directly or go through the command,
// which also checks the boxes, reports to the user and undoes a failed pass.
TEST(RetireYearsFromBox, RoundsToEvenAndKeepsThePeriodInSixteenBits) {
    // A year counts as 365 days and the period must fit a signed 16-bit number: 89 × 365 = 32485
    // fits, 90 × 365 = 32850 does not. Rounding comes first, so 89.5 becomes 90 and is refused.
    // Halves go to the even number, 1.5 and 2.5 both to 2. Outer blanks are accepted; exponents
    // and decimal commas are not.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"1.5", 2},
        {"2.5", 2},
        {"0", 0},
        {" 3 ", 3},
        {"89", 89},
        {"89.4", 89},
        {"89.5", std::nullopt},
        {"90", std::nullopt},
        {"-89", -89},
        {"-90", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1e1", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto& [box, years] : cases)
        EXPECT_EQ(RetireYearsFromBox(QString::fromUtf8(box)), years) << box;
}

// A fixed day in place of the real date keeps the distances to the stored runs the same whenever
// the tests are run.
const QDate kToday(2024, 6, 1);

// A negative count gives a day ahead: −7 becomes 20240608.
int32_t DaysAgo(int days) {
    return YmdFromDate(kToday.addDays(-days));
}

class ActiveRetiredTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Jockeys: code -> (east/west, days ago of each run; negative: a race card ahead).
        person(JockeyTable, "騎手コード", 1, 0, {365, 800});
        // One day short of the 365 of jockey 1, so the two lie on either side of a one-year limit.
        person(JockeyTable, "騎手コード", 2, 0, {364});
        person(JockeyTable, "騎手コード", 3, 0, {0, 10});
        person(JockeyTable, "騎手コード", 4, 3, {0});
        person(JockeyTable, "騎手コード", 5, 0, {-7});
        person(JockeyTable, "騎手コード", 9, 0, {});
        person(TrainerTable, "調教師コード", 1, 0, {365});
        person(TrainerTable, "調教師コード", 2, 0, {364});
        person(TrainerTable, "調教師コード", 3, 3, {1});
        person(TrainerTable, "調教師コード", 4, 0, {});
        horse(1, 1, {0});
        horse(2, 0, {3 * 365 - 1});
        horse(3, 0, {3 * 365, 5000});
        horse(4, 0, {-14});  // the seek passes to horse 5
        horse(5, 0, {0});
        horse(9, 0, {});  // no entry at all, nor any higher code
    }

    // Adds the master row with its flag at 0, then one result row per entry in runs. An empty list
    // leaves a person without any result.
    void person(const std::unique_ptr<db::TableCursor>& table, const char* codeField, int code,
                int eastWest, std::initializer_list<int> runs) {
        test::AddRow(table, {{codeField, code}, {"東西コード", eastWest}, {"現役", 0}});
        for (int daysAgo : runs) run(codeField, code, daysAgo);
    }

    void horse(int code, int invited, std::initializer_list<int> runs) {
        test::AddRow(HorseTable, {{"馬コード", code}, {"招待区分", invited}, {"現役", 0}});
        for (int daysAgo : runs) run("馬コード", code, daysAgo);
    }

    void run(const char* codeField, int code, int daysAgo) {
        // The counter gives each run its own place, 18 to a race, so runs on the same day do not
        // collide: 17 is race 1, number 18, and 18 is race 2, number 1.
        ++m_runner;
        test::AddRow(ResultTable, {{"日付", DaysAgo(daysAgo)},
                                   {"場コード", 5},
                                   {"レースＮＯ", 1 + m_runner / 18},
                                   {"馬番", 1 + m_runner % 18},
                                   {codeField, code}});
    }

    // Reads code and flag with a query of its own and not through the table cursors, whose index
    // the tests check after a pass.
    static std::map<int, int> flags(db::Database& database, const char* table,
                                    const char* codeField) {
        std::map<int, int> out;
        auto q = database.query(QStringLiteral("SELECT %1, \"現役\" FROM %2")
                                    .arg(db::Database::quoted(QString::fromUtf8(codeField)),
                                         db::Database::quoted(QString::fromUtf8(table))));
        while (q.next()) out[q.value(0).toInt()] = q.value(1).toInt();
        return out;
    }
    std::map<int, int> jockeys() { return flags(*RaceDb, "騎手", "騎手コード"); }
    std::map<int, int> trainers() { return flags(*RaceDb, "調教師", "調教師コード"); }
    std::map<int, int> horses() { return flags(*RaceDb, "競走馬", "馬コード"); }

    // Being a member, it is constructed before SetUp adds rows to the tables, and each test gets a
    // new one.
    test::OpenedContext context;
    int m_runner = 0;
};

TEST_F(ActiveRetiredTest, LastRunDecidesAtThePeriodsEdge) {
    UpdateActiveFlags({1, 1, 3}, kToday);
    // Jockey 1 last ran exactly 365 days ago and retires; jockey 2, at 364, stays. Jockey 4
    // retires for east/west code 3 despite a run today. Jockey 5 has only a card ahead and jockey
    // 9 nothing, and both retire.
    EXPECT_EQ(jockeys(), (std::map<int, int>{{1, 1}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {9, 1}}));
    EXPECT_EQ(trainers(), (std::map<int, int>{{1, 1}, {2, 0}, {3, 1}, {4, 1}}));
    // Three years are 1095 days: horse 2 at 1094 stays, horse 3 at 1095 retires. Horse 1 retires
    // as invited although it ran today. Horse 4 has only a run ahead, and the run of horse 5 must
    // not be taken for its own.
    EXPECT_EQ(horses(), (std::map<int, int>{{1, 1}, {2, 0}, {3, 1}, {4, 1}, {5, 0}, {9, 1}}));
    EXPECT_EQ(ResultTable->index(), QStringLiteral("主キー"));
}

// The second pass starts from flags that are already set, so it shows that the result depends on
// the runs and not on the earlier flags.
TEST_F(ActiveRetiredTest, RunningTwiceGivesTheSameFlags) {
    UpdateActiveFlags({1, 1, 3}, kToday);
    const auto first = std::make_tuple(jockeys(), trainers(), horses());
    UpdateActiveFlags({1, 1, 3}, kToday);
    EXPECT_EQ(std::make_tuple(jockeys(), trainers(), horses()), first);
}

TEST_F(ActiveRetiredTest, ZeroYearsRetiresEveryoneWithARun) {
    ui::ScriptedMessages messages;
    EXPECT_TRUE(RunActiveRetired(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
                                 kToday, messages));
    // The limit is today itself, so even jockey 3, who ran today, reaches it.
    EXPECT_EQ(jockeys(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {9, 1}}));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("更新完了")});
    EXPECT_FALSE(messages.busy());
}

TEST_F(ActiveRetiredTest, HalfYearsRoundToEven) {
    // 2.5 years is 2 (730 days): a trainer 800 days back retires, one 364 days back stays.
    ui::ScriptedMessages messages;
    person(TrainerTable, "調教師コード", 7, 0, {800});
    EXPECT_TRUE(RunActiveRetired(QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("3"),
                                 kToday, messages));
    // Rounded up to 3 years the limit would be 1095 days, and this trainer would stay active.
    EXPECT_EQ(trainers()[7], 1);
    EXPECT_EQ(trainers()[2], 0);
}

// Boxes are numbered from 0. The third case has two good boxes before the bad one and still leaves
// the jockeys alone, so all three are checked before the first flag is written.
TEST_F(ActiveRetiredTest, ABadBoxIsNamedAndNothingChanges) {
    const std::pair<std::array<const char*, 3>, int> cases[] = {
        {{"x", "1", "3"}, 0}, {{"1", "", "3"}, 1}, {{"1", "1", "90"}, 2}, {{"1", "-100", "3"}, 1}};
    for (const auto& [boxes, failed] : cases) {
        ui::ScriptedMessages messages;
        int failedBox = -1;
        EXPECT_FALSE(RunActiveRetired(QString::fromUtf8(boxes[0]), QString::fromUtf8(boxes[1]),
                                      QString::fromUtf8(boxes[2]), kToday, messages, &failedBox));
        EXPECT_EQ(failedBox, failed);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("検査する数字を入力してください")});
        EXPECT_EQ(jockeys(), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {9, 0}}));
    }
}

TEST_F(ActiveRetiredTest, AFailedPassChangesNothingAndRestoresTheIndex) {
    // Makes SQLite abort an update of the horse table, which comes after the jockeys, so there is
    // earlier work to be undone.
    RaceDb->exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"競走馬\" "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui::ScriptedMessages messages;
    EXPECT_FALSE(RunActiveRetired(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"),
                                  kToday, messages));
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(messages.busy());
    // The pass has to put the result table back on its primary key when it fails too, as later
    // users of the shared cursor rely on that order.
    EXPECT_EQ(ResultTable->index(), QStringLiteral("主キー"));
    EXPECT_EQ(jockeys()[1], 0);  // the jockey pass ran before and went back with the rest
}

}  // namespace
}  // namespace ta::core
