// The race card's horse-list shortcuts on the horse fixture: what each finds for a runner,
// the runner's own horse never among them, the refusals for a horse without master data
// and for a runner that is not there, and an empty result that hands nothing over.

#include "horse_db.h"

#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/ui/scripted_messages.h"
#include "screens/search/horse_shortcuts.h"

namespace ta::screens::search {
namespace {

constexpr int32_t kRaceDate = 20010520;

class Shortcuts : public HorseDb {
protected:
    void SetUp() override {
        HorseDb::SetUp();
        const auto horses = test::search::Horses();
        int no = 1;
        for (const char* letter : {"a", "b", "c", "f"})
            test::search::AddRunner(kRaceDate, 5, 11, no++,
                                    horses.at(QString::fromLatin1(letter)).code);
        test::search::AddRunner(kRaceDate, 5, 11, no, 9999);  // a horse not in 競走馬
    }
    static CardRunner Runner(int horseNo) { return {kRaceDate, 5, 11, horseNo}; }
};

struct ShortcutCase {
    const char* name;
    HorseShortcut shortcut;
    int horseNo;        // 1 a, 2 b, 3 c, 4 f, 5 not registered
    const char* found;  // letters in name order; "-" when nothing is opened
    const char* message = "";
};
void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

class Shortcut : public Shortcuts, public testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, FindsTheRelatedHorses) {
    const ShortcutCase& c = GetParam();
    ui::ScriptedMessages messages;
    const std::optional<HorseListFill> fill = RunHorseShortcut(
        c.shortcut, Runner(c.horseNo), [this] { return Connect(); }, messages);
    EXPECT_EQ(fill ? Letters(*fill->rows) : QStringLiteral("-"), QString::fromUtf8(c.found));
    EXPECT_EQ(messages.texts().join(QLatin1Char('|')), QString::fromUtf8(c.message));
}

const char* kNoMaster = "競走馬データが入力されていない為、検索出来ません";

INSTANTIATE_TEST_SUITE_P(
    Cases, Shortcut,
    testing::Values(
        // Same dam, born by the end of two years before the race: e (2000) is too young.
        ShortcutCase{"siblings", HorseShortcut::Siblings, 1, "ch"},
        ShortcutCase{"siblings of a horse without master data", HorseShortcut::Siblings, 4, "-",
                     kNoMaster},
        ShortcutCase{"same sire and year", HorseShortcut::SireSameYear, 3, "h"},
        ShortcutCase{"same sire and year without master data", HorseShortcut::SireSameYear, 4, "-",
                     kNoMaster},
        ShortcutCase{"same owner", HorseShortcut::SameOwner, 1, "che"},
        // The placeholder code 1 lists every other horse that carries it.
        ShortcutCase{"same breeder of a card-only horse", HorseShortcut::SameBreeder, 4, "d"},
        ShortcutCase{"same owner, nobody else", HorseShortcut::SameOwner, 2, "-",
                     "対象データはありません"},
        ShortcutCase{"a runner whose horse is missing", HorseShortcut::SameOwner, 5, "-", "err"},
        ShortcutCase{"no such runner", HorseShortcut::Siblings, 9, "-", "err"}));

TEST_F(Shortcuts, ClosesTheListFirstExceptForTheOwner) {
    EXPECT_TRUE(ClosesListFirst(HorseShortcut::Siblings));
    EXPECT_TRUE(ClosesListFirst(HorseShortcut::SireSameYear));
    EXPECT_TRUE(ClosesListFirst(HorseShortcut::SameBreeder));
    EXPECT_FALSE(ClosesListFirst(HorseShortcut::SameOwner));
}

// An owner's list that finds nothing must leave the open list and the statement it
// re-sorts by together: the globals still hold the rows on show.
TEST_F(Shortcuts, AnEmptyResultKeepsTheOpenListConsistent) {
    ui::ScriptedMessages messages;
    HandOverHorseList(*RunHorseShortcut(
        HorseShortcut::SameOwner, Runner(1), [this] { return Connect(); }, messages));
    const QString sql = core::HorseListSql;
    const QVariantList params = HorseListParams;
    core::ListCursor* shown = core::HorseListRecordset.get();

    EXPECT_FALSE(RunHorseShortcut(
        HorseShortcut::SameOwner, Runner(2), [this] { return Connect(); }, messages));
    EXPECT_EQ(core::HorseListSql, sql);
    EXPECT_EQ(HorseListParams, params);
    EXPECT_EQ(core::HorseListRecordset.get(), shown);
    ASSERT_TRUE(ReopenHorseList(HorseListSortOrder(0, true)));
    EXPECT_EQ(Letters(*core::HorseListRecordset->rows()), QStringLiteral("ehc"));
    core::ReleaseListCursor(core::HorseListRecordset);
    core::SearchConnection.reset();
}

}  // namespace
}  // namespace ta::screens::search
