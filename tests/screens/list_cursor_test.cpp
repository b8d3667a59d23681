// The shared list cursors: moves and ends, what 前/次 enable by, and release reaching every
// holder (the list filled again, the compaction) without failing them.

#include "core/screens/list_cursor.h"
#include "core/screens/command_gate.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTemporaryDir>

namespace ta::core {
namespace {

// Opens a fresh database for each test. It needs no tables, because cursorOf generates its rows by
// a query.
class ListCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("rows.db")), QString(), db::OpenMode::ReadWrite,
                {true});
    }

    // Rows 1..n in one column 番号.
    std::shared_ptr<ListCursor> cursorOf(int n) {
        auto rows = std::make_shared<db::Snapshot>();
        // The condition ?1 > 0 on the first SELECT is what makes n = 0 give no rows; without it
        // row 1 would always appear. For n = 3 the query yields 1, then 2 and 3, and stops because
        // 3 < 3 is false.
        rows->open(db,
                   QStringLiteral("WITH RECURSIVE c(番号) AS (SELECT 1 WHERE ?1 > 0 UNION ALL "
                                  "SELECT 番号 + 1 FROM c WHERE 番号 < ?1) SELECT 番号 FROM c"),
                   {n});
        // Once this returns, the cursor is left as the holder of the rows, which the release test
        // relies on.
        return std::make_shared<ListCursor>(rows);
    }

    // Declared before the database so that it is destroyed after it: the file is closed by the
    // time the folder is removed.
    QTemporaryDir dir;
    db::Database db;
};

// One run of moves and the state expected at its end. Positions count from 0; -1 stands before the
// first row and the row count stands after the last.
struct MoveCase {
    const char* name;
    int rows;
    std::vector<char> moves;  // f first, l last, n next, p previous
    int position;
    bool bof;
    bool eof;
    bool hasPrevious;
    bool hasNext;
};

class CursorMoves : public ListCursorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorMoves, EndsAndSteps) {
    const MoveCase& c = GetParam();
    auto cursor = cursorOf(c.rows);
    std::vector<int> heard;
    QObject::connect(cursor.get(), &ListCursor::moved, [&](int at) { heard.push_back(at); });
    for (char m : c.moves) {
        switch (m) {
            case 'f':
                cursor->moveFirst();
                break;
            case 'l':
                cursor->moveLast();
                break;
            case 'n':
                cursor->moveNext();
                break;
            case 'p':
                cursor->movePrevious();
                break;
        }
    }
    EXPECT_EQ(cursor->position(), c.position);
    EXPECT_EQ(cursor->bof(), c.bof);
    EXPECT_EQ(cursor->eof(), c.eof);
    EXPECT_EQ(cursor->hasPrevious(), c.hasPrevious);
    EXPECT_EQ(cursor->hasNext(), c.hasNext);
    // 番号 starts at 1 and positions at 0, so position 1 must read 2. At either end there is no
    // current row to read.
    if (!c.bof && !c.eof) {
        EXPECT_EQ(cursor->value(QStringLiteral("番号")).toInt(), c.position + 1);
    }
    // Only the last signal is compared, since a move that changes nothing may stay silent. Cases
    // without moves hear nothing and skip this check.
    if (!heard.empty()) {
        EXPECT_EQ(heard.back(), c.position);
    }
}

// With three rows, l goes to 2 and n to 3, which is eof; further n moves stay at 3. Past either
// end both hasPrevious and hasNext are false, although a move back still reaches a row. An empty
// list is at both ends at once and stays at -1.
const MoveCase kMoves[] = {
    {"OpensOnTheFirstRow", 3, {}, 0, false, false, false, true},
    {"OneForward", 3, {'n'}, 1, false, false, true, true},
    {"LastRow", 3, {'l'}, 2, false, false, true, false},
    {"PastTheLastIsEof", 3, {'l', 'n'}, 3, false, true, false, false},
    {"EofStaysEof", 3, {'l', 'n', 'n', 'n'}, 3, false, true, false, false},
    {"BackFromEofIsTheLast", 3, {'l', 'n', 'p'}, 2, false, false, true, false},
    {"BeforeTheFirstIsBof", 3, {'p'}, -1, true, false, false, false},
    {"BackFromBofIsTheFirst", 3, {'p', 'p', 'n'}, 0, false, false, false, true},
    {"OneRowHasNoStep", 1, {}, 0, false, false, false, false},
    {"EmptyIsAtBothEnds", 0, {'n', 'p'}, -1, true, true, false, false},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, CursorMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Five rows allow positions 0 to 4: setting 3 and stepping on gives 3 and 4, 9 is dropped, and
// moveFirst gives 0.
TEST_F(ListCursorTest, EveryMoveIsHeardWithItsPosition) {
    auto cursor = cursorOf(5);
    std::vector<int> heard;
    QObject::connect(cursor.get(), &ListCursor::moved, [&](int at) { heard.push_back(at); });
    cursor->setPosition(3);
    cursor->moveNext();
    cursor->setPosition(9);  // outside: ignored, not heard
    cursor->moveFirst();
    EXPECT_EQ(heard, (std::vector<int>{3, 4, 0}));
}

TEST_F(ListCursorTest, AReleasedCursorReadsEmptyAndIgnoresMoves) {
    auto cursor = cursorOf(4);
    int releases = 0;
    QObject::connect(cursor.get(), &ListCursor::released, [&] { ++releases; });
    // A weak reference watches the rows without keeping them alive, so it can show that release
    // really lets them go.
    std::weak_ptr<db::Snapshot> rows = cursor->rows();
    cursor->release();
    // A second release must be harmless and must not signal again.
    cursor->release();
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(cursor->isReleased());
    EXPECT_TRUE(rows.expired());
    cursor->moveNext();
    cursor->setPosition(1);
    EXPECT_EQ(cursor->recordCount(), 0);
    EXPECT_TRUE(cursor->bof() && cursor->eof());
    EXPECT_FALSE(cursor->hasPrevious() || cursor->hasNext());
    EXPECT_FALSE(cursor->value(QStringLiteral("番号")).isValid());
}

TEST_F(ListCursorTest, FillingTheListAgainReleasesTheOldCursorToItsHolders) {
    RaceListRecordset = cursorOf(3);
    // The results window keeps a guarded reference and disables 前/次 when it goes.
    QPointer<ListCursor> held = RaceListRecordset.get();
    bool stepsEnabled = true;
    QObject::connect(held, &ListCursor::released, [&] { stepsEnabled = false; });
    // The assignment alone has to signal the holders and destroy the old cursor; nobody calls
    // release first. The QPointer then reads null instead of dangling.
    RaceListRecordset = cursorOf(5);  // a re-sort or a new search
    EXPECT_FALSE(stepsEnabled);
    EXPECT_FALSE(held);
    // The shared variable outlives this test, so it is emptied before the fixture's database goes
    // away.
    ReleaseListCursor(RaceListRecordset);
    EXPECT_FALSE(RaceListRecordset);
    ReleaseListCursor(RaceListRecordset);  // nothing held: nothing happens
}

// Release gives up only the cursor's own share of the rows, so another holder can go on reading
// both of them.
TEST_F(ListCursorTest, AGridKeepsTheRowsItWasBoundToAfterARelease) {
    auto cursor = cursorOf(2);
    std::shared_ptr<db::Snapshot> bound = cursor->rows();
    cursor->release();
    EXPECT_EQ(bound->recordCount(), 2);
}

TEST(CommandGate, ASecondCommandWhileOneRunsIsRefused) {
    CommandGate gate;
    int ran = 0;
    // The command calls itself to imitate a nested click. The call at depth 0 gets the pass and
    // the one at depth 1 is refused, so ran stays 1. The depth limit ends the recursion even if
    // the gate let everything through, when ran would reach 4.
    std::function<void(int)> command = [&](int depth) {
        const auto pass = gate.enter();
        if (!pass) return;
        ++ran;
        if (depth < 3) command(depth + 1);  // a click arriving while the build yields
    };
    command(0);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(gate.busy());
    command(0);  // after it ended the next command runs
    EXPECT_EQ(ran, 2);
}

// The pass left behind by the move is destroyed at the end of the inner block and must not open
// the gate. Only the end of the pass in outer does that.
TEST(CommandGate, APassMovedOnStillHoldsTheGate) {
    CommandGate gate;
    std::optional<CommandGate::Pass> outer;
    {
        auto pass = gate.enter();
        ASSERT_TRUE(pass);
        outer.emplace(std::move(*pass));
    }
    EXPECT_TRUE(gate.busy());
    outer.reset();
    EXPECT_FALSE(gate.busy());
}

}  // namespace
}  // namespace ta::core
