// The race card's odds sources: the pseudo-vote formula, the pool tables (final, interim,
// Null), the PAT file names and records written from their offsets, bad PAT records, and the
// routing between them by field size and PatMode.
#include "pat_records.h"

#include "core/context/context.h"
#include "core_data.h"
#include "screens/racecard/odds_sources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <optional>

using namespace ta;
using namespace ta::screens::racecard;
using test::PatPair;

namespace {

// Racecourse 5 and race 11 also appear in the PAT file names of the routing tests, as 5 and B, so
// the key and those names change together.
constexpr RaceKey kRace{20240420, 5, 11};

// One row of a pool table with the fields given by name; absent fields stay Null.
void PoolRow(const std::unique_ptr<db::TableCursor>& table,
             std::initializer_list<std::pair<QString, QVariant>> fields) {
    db::TableCursor& c = *table;
    // The core tables must be open, so a case creates its OpenedContext before it calls this. The
    // values belong to the new row until update() stores it.
    c.addNew();
    c.set(QStringLiteral("日付"), kRace.date);
    c.set(QStringLiteral("場コード"), kRace.venue);
    // This field name ends in half-width letters, unlike the full-width レースＮＯ of the result
    // summary table.
    c.set(QStringLiteral("レースNO"), kRace.raceNo);
    for (const auto& [name, value] : fields) c.set(name, value);
    c.update();
}

int32_t Votes(double base, double odds10) {
    // Only for odds that have a vote count: an empty optional must not be dereferenced, so odds
    // such as 0 belong in the Formula test instead.
    return *PseudoVotes(base, odds10);
}

TEST(PseudoVotes, Formula) {
    // The odds come in tenths and the divisor is 100 × odds10 − 10. For 56 that is 77700000 / 5590
    // = 13899.8, rounded to 13900. At 0.1 the divisor is 0 and below that negative, so there is no
    // result.
    const struct {
        double base;
        double odds10;
        std::optional<int32_t> votes;
    } cases[] = {
        {kWinVoteBase, 56, 13900},          // 5.6: a win share of 13.9 %
        {kPairVoteBase, 123, 6005},         // 12.3
        {kWinVoteBase, 1, 863333},          // 0.1, the lowest stored odds
        {kWinVoteBase, 10, 78485},          // 77700000 / 990 = 78484.8…
        {kWinVoteBase, 0.1, std::nullopt},  // 0.01: the divisor would be 0
        {kWinVoteBase, 0, std::nullopt},   {kPairVoteBase, -5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PseudoVotes(c.base, c.odds10), c.votes) << c.odds10;
}

TEST(PatFiles, NamesOfBothFormats) {
    // Racecourse and race are one hexadecimal digit each, while the day stays decimal. Racecourse
    // 10, day 12, race 12 gives A, 12, C, so a day from 10 on makes the name one character longer.
    const struct {
        PatFile file;
        int venue, day, raceNo;
        const char* name;
    } cases[] = {
        {PatFile::WinBracket, 5, 3, 11, "Zo-53B.JRA"},
        {PatFile::WinBracket, 10, 12, 12, "Zo-A12C.JRA"},
        {PatFile::Quinella, 5, 3, 11, "Uo-53B.JRA"},
        {PatFile::Quinella, 1, 1, 9, "Uo-119.JRA"},
        {PatFile::Quinella, 8, 10, 10, "Uo-810A.JRA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatFileName(c.file, c.venue, c.day, c.raceNo), QString::fromLatin1(c.name));
}

TEST(PatFiles, FoundWithoutRegardToCase) {
    QTemporaryDir dir;
    // Stored in lower case although PatFileName builds capitals. The path found must keep the
    // spelling on disk, or it could not be opened where case matters.
    test::WritePatFile(dir.path(), QStringLiteral("zo-a12c.jra"), "x");
    const auto found = FindPatFile(dir.path(), PatFile::WinBracket, 10, 12, 12);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->endsWith(QStringLiteral("zo-a12c.jra")));
    // The folder holds a win file only, so a search for the quinella file of the same race must
    // not settle for it.
    EXPECT_FALSE(FindPatFile(dir.path(), PatFile::Quinella, 10, 12, 12));
    EXPECT_FALSE(
        FindPatFile(dir.path() + QStringLiteral("/none"), PatFile::WinBracket, 10, 12, 12));
    EXPECT_FALSE(FindPatFile(QString(), PatFile::WinBracket, 10, 12, 12));
}

// Only regular files are PAT files: a FIFO, a link to one or a folder of the name is passed
// over (reading a FIFO would hold the card's build for good).
TEST(PatFiles, OnlyRegularFilesAreFound) {
    const QString name = QStringLiteral("Zo-A12C.JRA");
    const struct {
        const char* what;
        // Returns whether the entry could be created. The comma expression in the first case
        // supplies that `true` after writing the file.
        std::function<bool(const QString& dir)> make;
        bool found;
    } cases[] = {
        {"regular file", [&](const QString& d) { return test::WritePatFile(d, name, "x"), true; },
         true},
        {"link to a regular file",
         [&](const QString& d) {
             // The target has a name that the search does not look for, so a hit can only come
             // through the link.
             test::WritePatFile(d, QStringLiteral("real"), "x");
             return QFile::link(d + QStringLiteral("/real"), d + u'/' + name);
         },
         true},
        {"FIFO",
         [&](const QString& d) {
             // mkfifo() takes a byte path, hence encodeName(). It returns 0 on success, and
             // creating the FIFO does not block; opening it for reading would.
             return ::mkfifo(QFile::encodeName(d + u'/' + name).constData(), 0600) == 0;
         },
         false},
        {"link to a FIFO",
         [&](const QString& d) {
             return ::mkfifo(QFile::encodeName(d + QStringLiteral("/pipe")).constData(), 0600) ==
                        0 &&
                    QFile::link(d + QStringLiteral("/pipe"), d + u'/' + name);
         },
         false},
        {"link to a device",
         [&](const QString& d) {
             // A read of this device never reaches an end, so the type of the link's target has to
             // be checked before any reading.
             return QFile::link(QStringLiteral("/dev/zero"), d + u'/' + name);
         },
         false},
        {"folder", [&](const QString& d) { return QDir(d).mkdir(name); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since an entry left by the case before would be found under
        // the same name.
        QTemporaryDir dir;
        // If the set-up failed, the cases that expect no file would pass for the wrong reason.
        ASSERT_TRUE(c.make(dir.path()));
        EXPECT_EQ(FindPatFile(dir.path(), PatFile::WinBracket, 10, 12, 12).has_value(), c.found);
    }
}

class CardPoolOdds : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test here starts with its own
    // context and sees no pool rows of another.
    test::OpenedContext context;
};

TEST(CardPoolWinOdds, FinalInterimAndNull) {
    const struct {
        QVariant total;
        bool final;
    } cases[] = {{1, true}, {0, false}, {2, false}, {QVariant(), false}};
    // The total works as a flag: only 1 marks the odds as final. The values are read in each case,
    // and the return value alone tells final from interim.
    for (const auto& c : cases) {
        // Opened inside the loop, so that each case has just one row for the race.
        test::OpenedContext own;
        PoolRow(core::Votes1Table, {{QStringLiteral("単勝票数1"), 56},
                                    {QStringLiteral("単勝票数3"), 0},
                                    {QStringLiteral("単勝票数4"), 1234},
                                    {QStringLiteral("単勝票数合計"), c.total}});
        // Horse 2 gets a value but no field in the row, and horse 3 gets a field of 0. Both keep
        // what they had, so Null and 0 alike mean no pool odds.
        CardOdds odds;
        odds.winOdds[1] = 7.7f;  // the runner's own odds, no pool value: they stay
        odds.winOdds[2] = 3.1f;  // a pool value of 0: they stay too
        odds.winVotes[2] = 42;
        EXPECT_EQ(ReadPoolWinOdds(kRace, odds), c.final) << c.total.toString().toStdString();
        EXPECT_EQ(odds.winSource, OddsSource::Pool);
        EXPECT_EQ(odds.winPool, kOddsPool);
        // The pool stores tenths: 56 is shown as 5.6 and gives 13900 pseudo-votes.
        EXPECT_FLOAT_EQ(odds.winOdds[0], 5.6f);
        EXPECT_EQ(odds.winVotes[0], 13900);
        EXPECT_FLOAT_EQ(odds.winOdds[1], 7.7f);
        EXPECT_EQ(odds.winVotes[1], 0);
        EXPECT_FLOAT_EQ(odds.winOdds[2], 3.1f);
        EXPECT_EQ(odds.winVotes[2], 42);
        EXPECT_FLOAT_EQ(odds.winOdds[3], 123.4f);
        EXPECT_EQ(odds.winVotes[3], Votes(kWinVoteBase, 1234));
    }
}

TEST_F(CardPoolOdds, NoRowChangesNothingButTheSource) {
    CardOdds odds;
    odds.winOdds[0] = 5.6f;
    // The source starts as Pat to show that the read resets it to None, even though the odds
    // themselves stay. A caller has to look at the source before it relies on the values.
    odds.winSource = OddsSource::Pat;
    odds.pairSource = OddsSource::Pool;
    odds.pairVotes[0][1] = 9;
    EXPECT_FALSE(ReadPoolWinOdds(kRace, odds));
    EXPECT_EQ(odds.winSource, OddsSource::None);
    EXPECT_EQ(odds.winPool, 0);
    EXPECT_FLOAT_EQ(odds.winOdds[0], 5.6f);
    EXPECT_FALSE(ReadPoolQuinellaOdds(kRace, odds));
    EXPECT_EQ(odds.pairSource, OddsSource::None);
    // The bracket read clears the source that a quinella read set, so where both are called the
    // later one decides.
    odds.pairSource = OddsSource::Pool;  // as a quinella row would leave it
    EXPECT_FALSE(ReadPoolBracketOdds(kRace, odds));
    EXPECT_EQ(odds.pairSource, OddsSource::None);
    EXPECT_EQ(odds.pairVotes[0][1], 9);
}

TEST_F(CardPoolOdds, QuinellaAndBracketOdds) {
    // Horse numbers take two digits each in the field name and bracket numbers one. Both are
    // stored from 0, so 1718 lands in [16][17] and 78 in [6][7].
    PoolRow(core::Votes3Table, {{QStringLiteral("馬番連勝票数0102"), 123},
                                {QStringLiteral("馬番連勝票数1718"), 50000},
                                {QStringLiteral("馬番連勝票数0305"), 0},
                                {QStringLiteral("馬番連勝票数合計"), 1}});
    PoolRow(core::Votes1Table, {{QStringLiteral("枠連票数12"), 85},
                                {QStringLiteral("枠連票数11"), 40},
                                {QStringLiteral("枠連票数78"), 99999},
                                {QStringLiteral("単勝票数合計"), 0}});
    CardOdds odds;
    // A marker value: if the stored 0 were taken as odds, the 7 would be lost.
    odds.pairVotes[2][4] = 7;
    EXPECT_TRUE(ReadPoolQuinellaOdds(kRace, odds));
    EXPECT_EQ(odds.pairSource, OddsSource::Pool);
    EXPECT_EQ(odds.pairPool, kOddsPool);
    EXPECT_EQ(odds.pairVotes[0][1], 6005);
    EXPECT_EQ(odds.pairVotes[16][17], Votes(kPairVoteBase, 50000));
    EXPECT_EQ(odds.pairVotes[2][4], 7);              // 0: no odds
    // The bracket odds share their row with the win odds, and 単勝票数合計 is the flag for both. It is 0
    // here, so the result is false although the odds are read.
    EXPECT_FALSE(ReadPoolBracketOdds(kRace, odds));  // interim
    // Both reads fill the same table, so the bracket value replaces the 6005 that the quinella row
    // left for pair 1-2.
    EXPECT_EQ(odds.pairVotes[0][1], Votes(kPairVoteBase, 85));
    EXPECT_EQ(odds.pairVotes[6][7], Votes(kPairVoteBase, 99999));
    EXPECT_EQ(odds.pairVotes[0][0], 0);  // same-bracket fields are not read
}

// ---- PAT records ----

CardOdds PoolOddsAlready() {
    // Every slot gets a value that the records do not contain, so a test can tell a slot that was
    // written from one that was left alone.
    CardOdds odds;
    odds.winSource = OddsSource::Pool;
    odds.pairSource = OddsSource::Pool;
    odds.winOdds.fill(4.4f);
    odds.winVotes.fill(17000);
    for (auto& row : odds.pairVotes) row.fill(900);
    return odds;
}

TEST(PatRecords, WinOddsFromTheirOffsets) {
    CardOdds odds = PoolOddsAlready();
    // The count of 4 limits the read, so the fifth odds in the record are ignored. The 16 passed
    // below is the highest count accepted.
    const QByteArray record =
        test::PatWinBracketRecord(" 4", {"  5.6", "", " 12.3", "999.9", "  1.0"});
    ASSERT_TRUE(ReadPatWinOdds(record, 16, odds));
    EXPECT_EQ(odds.winSource, OddsSource::Pat);
    EXPECT_FLOAT_EQ(odds.winOdds[0], 5.6f);
    EXPECT_EQ(odds.winVotes[0], 13900);
    EXPECT_FLOAT_EQ(odds.winOdds[1], 0.0f);  // blank: no odds shown, the votes stay
    EXPECT_EQ(odds.winVotes[1], 17000);
    EXPECT_EQ(odds.winVotes[2], Votes(kWinVoteBase, 123));
    EXPECT_FLOAT_EQ(odds.winOdds[3], 999.9f);
    EXPECT_FLOAT_EQ(odds.winOdds[4], 4.4f);  // beyond the count
}

TEST(PatRecords, BracketOddsFromTheirOffsets) {
    CardOdds odds;
    // Each entry names its own two brackets, so the order of entries does not matter. Blank odds
    // leave the votes of 7-8 at their initial 0.
    const QByteArray record = test::PatWinBracketRecord(
        " 8", {},
        {{"1", "2", "  8.5"}, {"3", "3", " 20.0"}, {"7", "8", "     "}, {"2", "5", "150.3"}});
    ASSERT_TRUE(ReadPatBracketOdds(record, 8, odds));
    EXPECT_EQ(odds.pairSource, OddsSource::Pat);
    EXPECT_EQ(odds.pairVotes[0][1], Votes(kPairVoteBase, 85));
    EXPECT_EQ(odds.pairVotes[2][2], Votes(kPairVoteBase, 200));  // the diagonal, read by none
    EXPECT_EQ(odds.pairVotes[6][7], 0);
    EXPECT_EQ(odds.pairVotes[1][4], Votes(kPairVoteBase, 1503));
    EXPECT_EQ(odds.pairPool, 0);  // the caller sets the pool
}

TEST(PatRecords, QuinellaOddsInBothFormats) {
    for (bool format98 : {false, true}) {
        CardOdds odds;
        // As the check below shows, AllPairs gives pair a-b the odds 10a + b: pair 1-2 has 12.0,
        // which is 120 in tenths.
        std::vector<PatPair> pairs = test::AllPairs(18);
        pairs.back() = {"18", "17", "3.0"};  // larger number first: below the diagonal
        const QByteArray record = test::PatQuinellaRecord(format98, pairs);
        // The two formats differ in length, so a record cut for one cannot serve as the other.
        EXPECT_EQ(record.size(), format98 ? 3969 : 1978);
        ASSERT_TRUE(ReadPatQuinellaOdds(record, format98, 18, odds)) << format98;
        EXPECT_EQ(odds.pairSource, OddsSource::Pat);
        for (int a = 1; a < 18; ++a)
            for (int b = a + 1; b <= 18; ++b)
                if (a != 17) {
                    EXPECT_EQ(odds.pairVotes[a - 1][b - 1], Votes(kPairVoteBase, (a * 10 + b) * 10))
                        << format98 << ' ' << a << '-' << b;
                }
        // The reader does not sort the two numbers: 18-17 goes to [17][16], and the usual place
        // stays 0.
        EXPECT_EQ(odds.pairVotes[16][17], 0);
        EXPECT_EQ(odds.pairVotes[17][16], Votes(kPairVoteBase, 30));
    }
}

TEST(PatRecords, BadRecordsLeaveThePoolOdds) {
    const QByteArray goodWin = test::PatWinBracketRecord(" 2", {"  5.6", "  7.0"});
    // The count and the horse numbers are checked against the field of 16 as well as the limit of
    // 18, so 17 is refused too. Odds that give no votes, such as 0.0 or the exponent form 1e1, do
    // not spoil a record: it is accepted and the value skipped.
    const struct {
        const char* what;
        int kind;  // 0 win, 1 bracket, 2 quinella, 3 quinella 98
        QByteArray record;
        bool accepted;
    } cases[] = {
        {"short win record", 0, goodWin.left(828), false},
        {"blank count", 0, test::PatWinBracketRecord("  ", {"  5.6"}), false},
        {"count not a number", 0, test::PatWinBracketRecord("x1", {"  5.6"}), false},
        {"count above 18", 0, test::PatWinBracketRecord("19", {"  5.6"}), false},
        {"count above the field", 0, test::PatWinBracketRecord("17", {"  5.6"}), false},
        {"zero odds", 0, test::PatWinBracketRecord(" 2", {"  0.0", " 0.01"}), true},
        {"odds not strict", 2, test::PatQuinellaRecord(false, {{" 1", " 2", "   1e1"}}), true},
        {"bracket 0", 1, test::PatWinBracketRecord(" 8", {}, {{"0", "2", "  8.5"}}), false},
        {"bracket 9", 1, test::PatWinBracketRecord(" 8", {}, {{"1", "9", "  8.5"}}), false},
        {"bracket not a digit", 1, test::PatWinBracketRecord(" 8", {}, {{"a", "2", "  8.5"}}),
         false},
        {"zero bracket odds", 1, test::PatWinBracketRecord(" 8", {}, {{"1", "2", "  0.0"}}), true},
        {"short quinella", 2, test::PatQuinellaRecord(false, {}).left(1977), false},
        {"horse 0", 2, test::PatQuinellaRecord(false, {{" 0", " 2", "  12.0"}}), false},
        {"horse 19", 3, test::PatQuinellaRecord(true, {{" 1", "19", "  12.0"}}), false},
        {"horse above the field", 3, test::PatQuinellaRecord(true, {{" 1", "17", "  12.0"}}),
         false},
        {"blank horse", 2, test::PatQuinellaRecord(false, {{"  ", " 2", "  12.0"}}), false},
        {"short 98 record", 3, test::PatQuinellaRecord(false, {}), false},
    };
    for (const auto& c : cases) {
        CardOdds odds = PoolOddsAlready();
        bool accepted = false;
        switch (c.kind) {
            case 0:
                accepted = ReadPatWinOdds(c.record, 16, odds);
                break;
            case 1:
                accepted = ReadPatBracketOdds(c.record, 8, odds);
                break;
            default:
                // Kinds 2 and 3 share this call; kind 3 selects the 98 format.
                accepted = ReadPatQuinellaOdds(c.record, c.kind == 3, 16, odds);
                break;
        }
        EXPECT_EQ(accepted, c.accepted) << c.what;
        // A refused record must leave the source at Pool, as the caller would otherwise credit the
        // old odds to the PAT file.
        const OddsSource expected = c.accepted ? OddsSource::Pat : OddsSource::Pool;
        EXPECT_EQ(c.kind == 0 ? odds.winSource : odds.pairSource, expected) << c.what;
        // The earlier values must stay in the accepted cases too, since their records hold no
        // usable odds for these slots. Zero win odds thus differ from blank ones, which set the
        // shown odds to 0.
        EXPECT_FLOAT_EQ(odds.winOdds[0], 4.4f) << c.what;
        EXPECT_EQ(odds.winVotes[0], 17000) << c.what;
        EXPECT_EQ(odds.pairVotes[0][1], 900) << c.what;
    }
}

// ---- Routing ----

enum Row { NoRow, Final, Interim };

struct Route {
    const char* what;
    int fieldSize;
    bool nineScratched;
    int patMode;
    Row votes1;  // win and bracket odds
    Row votes3;  // quinella odds
    OddsSource win;
    OddsSource pair;
    // Each possible source holds different odds for pair 1-2, so this number shows which one was
    // used, which the source alone cannot: a pool value may be quinella or bracket.
    int32_t pairVotes12;  // pair 1-2 afterwards
};

TEST(OddsRouting, BySourceFieldSizeAndPatMode) {
    const int32_t poolQuinella = Votes(kPairVoteBase, 300);
    const int32_t poolBracket = Votes(kPairVoteBase, 200);
    const int32_t patBracket = Votes(kPairVoteBase, 85);
    const int32_t patQuinella = Votes(kPairVoteBase, 120);
    // Pair odds come from the brackets with 8 runners, or 9 when horse 9 is scratched, and from
    // the quinella table otherwise. Final pool odds win over a file. Interim or absent ones give
    // way to the bracket file in any PatMode, but to the win and quinella files only when PatMode
    // is not 0.
    const Route cases[] = {
        {"final pool odds, no PAT file read", 12, false, 1, Final, Final, OddsSource::Pool,
         OddsSource::Pool, poolQuinella},
        {"interim win odds, PAT win file", 12, false, 1, Interim, Interim, OddsSource::Pat,
         OddsSource::Pat, patQuinella},
        {"interim odds, PatMode 0", 12, false, 0, Interim, Interim, OddsSource::Pool,
         OddsSource::Pool, poolQuinella},
        {"12 runners, PAT 98 quinella file", 12, false, 2, Final, Interim, OddsSource::Pool,
         OddsSource::Pat, patQuinella},
        {"8 runners: final bracket odds", 8, false, 0, Final, Interim, OddsSource::Pool,
         OddsSource::Pool, poolBracket},
        {"8 runners: interim bracket odds, Zo- file with PatMode 0", 8, false, 0, Interim, Interim,
         OddsSource::Pool, OddsSource::Pat, patBracket},
        {"9 runners, horse 9 scratched: bracket file", 9, true, 0, NoRow, Interim, OddsSource::None,
         OddsSource::Pat, patBracket},
        {"9 runners: no bracket odds", 9, false, 0, Interim, Interim, OddsSource::Pool,
         OddsSource::Pool, poolQuinella},
        {"no pool rows, no PAT mode", 8, false, 0, NoRow, NoRow, OddsSource::None, OddsSource::Pat,
         patBracket},
    };
    for (const Route& c : cases) {
        // New tables and a new folder for each case, since rows of an earlier case would turn
        // NoRow into a row.
        test::OpenedContext context;
        QTemporaryDir pat;
        if (c.votes1 != NoRow)
            PoolRow(core::Votes1Table,
                    {{QStringLiteral("単勝票数1"), 56},
                     {QStringLiteral("枠連票数12"), 200},
                     {QStringLiteral("単勝票数合計"), c.votes1 == Final ? 1 : 0}});
        if (c.votes3 != NoRow)
            PoolRow(core::Votes3Table,
                    {{QStringLiteral("馬番連勝票数0102"), 300},
                     {QStringLiteral("馬番連勝票数合計"), c.votes3 == Final ? 1 : 0}});
        // A race of racecourse 5, day 3, race 11 in every format.
        test::WritePatFile(
            pat.path(), QStringLiteral("Zo-53B.JRA"),
            test::PatWinBracketRecord(" 2", {" 12.3", "  2.0"}, {{"1", "2", "  8.5"}}));
        const std::vector<PatPair> pairs{{" 1", " 2", "  12.0"}};
        // Both quinella formats use the same file name, so PatMode has to say how the bytes are
        // read: 2 means the 98 format. The lower-case name also sends the search through its
        // case-blind match.
        test::WritePatFile(pat.path(), QStringLiteral("uo-53b.jra"),
                           c.patMode == 2 ? test::PatQuinellaRecord(true, pairs)
                                          : test::PatQuinellaRecord(false, pairs));
        CardBuild card;
        card.key = kRace;
        // The day goes into the file name: racecourse 5, day 3 and race 11 make 53B.
        card.meetingDay = 3;
        card.runnerCount = static_cast<uint8_t>(c.fieldSize);
        // The runner's own odds, which must remain when neither pool nor file gives any.
        card.runners[0].winOdds = 9.9f;
        // Index 8 is horse 9.
        card.runners[8].scratched = c.nineScratched;
        CardSettings s;
        s.patMode = c.patMode;
        s.patFolder = pat.path();
        const CardOdds odds = ReadCardOdds(card, s);
        EXPECT_EQ(odds.winSource, c.win) << c.what;
        EXPECT_EQ(odds.pairSource, c.pair) << c.what;
        EXPECT_EQ(odds.pairVotes[0][1], c.pairVotes12) << c.what;
        // These flags tell whether a row exists, not whether its odds were used: they stay true
        // when a PAT file replaces interim odds.
        EXPECT_EQ(odds.winBracketRow, c.votes1 != NoRow) << c.what;
        EXPECT_EQ(odds.quinellaRow, c.votes3 != NoRow) << c.what;
        // Pair odds and win odds are routed apart, so horse 1 has its own value per source: 12.3
        // in the file, 5.6 in the pool and 9.9 on the runner.
        const float win1 = c.win == OddsSource::Pat    ? 12.3f
                           : c.win == OddsSource::Pool ? 5.6f
                                                       : 9.9f;
        EXPECT_FLOAT_EQ(odds.winOdds[0], win1) << c.what;
        // With no source and PatMode 0 the pool is left unchecked; in a PAT mode it is set even
        // when no odds were found.
        if (c.win != OddsSource::None || c.patMode != 0) {
            EXPECT_EQ(odds.winPool, kOddsPool) << c.what;
        }
        if (c.pair != OddsSource::None) {
            EXPECT_EQ(odds.pairPool, kOddsPool) << c.what;
        }
    }
}

TEST(OddsRouting, MissingPatFilesStillSetThePools) {
    test::OpenedContext context;
    QTemporaryDir pat;
    CardBuild card;
    card.key = kRace;
    card.meetingDay = 3;
    // Twelve runners, so the pair odds are sought in the quinella file, which PatMode 1 allows.
    card.runnerCount = 12;
    CardSettings s;
    s.patMode = 1;
    s.patFolder = pat.path();
    const CardOdds odds = ReadCardOdds(card, s);
    EXPECT_EQ(odds.winSource, OddsSource::None);
    EXPECT_EQ(odds.pairSource, OddsSource::None);
    // A pool that is set is no proof of odds: both sources are None here, so code that needs odds
    // has to test the source.
    EXPECT_EQ(odds.winPool, kOddsPool);
    EXPECT_EQ(odds.pairPool, kOddsPool);
}

}  // namespace
