// The pool odds: QRV_KOD.QD2 (final) and QRV_ODS.QD2 (interim) into 票数1 and 票数3.

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/pool_odds_reader.h"
#include "master_layouts.h"
#include "platform/ui/scripted_messages.h"
#include "reader_run.h"

#include <gtest/gtest.h>

namespace ta::import {
namespace {

using test::records::OddsLayout;
using test::records::OddsRace;
using test::records::PutText;
using test::records::QuinellaFieldName;
using test::records::Record;

// The day is a plain yyyymmdd integer. It goes into the records through OddsRace and into every
// seek below, so a record and the lookup that checks it meet on the same key.
constexpr int kDay = 20240106;

// Each test builds records in memory, runs them through the pool reader and then looks up single
// cells in the two tables. GoogleTest makes a new fixture per test, so m_context is opened afresh
// and m_messages starts without messages from an earlier test.
class PoolOdds : public ::testing::Test {
protected:
    // The first argument of ImportPoolVotes is 1 here and 0 in readInterim. The tests below find
    // that same number in the two 合計 fields, where a 1 is what protects a race from later reads.
    ReadResult readFinal(const std::vector<Record>& records) {
        return test::records::RunReader(
            [](const ReaderContext& c) { return ImportPoolVotes(1, c); }, FileKind::FinalOdds,
            QStringLiteral("QRV_KOD.QD2"), records, m_messages);
    }
    ReadResult readInterim(const std::vector<Record>& records) {
        return test::records::RunReader(
            [](const ReaderContext& c) { return ImportPoolVotes(0, c); }, FileKind::InterimOdds,
            QStringLiteral("QRV_ODS.QD2"), records, m_messages);
    }
    // A field of the race's row; "<no row>" when the race has none.
    static QVariant votes1(int venue, int raceNo, const QString& field) {
        // The key order is date, venue, race number. The seek places the table on the row that
        // value then reads. To test for a missing row compare with toString, because toInt turns
        // the marker text into 0, which is also a real stored value.
        if (!core::Votes1Table->seek({kDay, venue, raceNo})) return QStringLiteral("<no row>");
        return core::Votes1Table->value(field);
    }
    static QVariant votes3(int venue, int raceNo, const QString& field) {
        if (!core::Votes3Table->seek({kDay, venue, raceNo})) return QStringLiteral("<no row>");
        return core::Votes3Table->value(field);
    }
    // The win field takes its number unpadded, so runner 1 is 単勝票数1. The quinella field pads both
    // numbers to two digits, so pair 1-2 is 馬番連勝票数0102.
    static QString win(int n) { return QStringLiteral("単勝票数%1").arg(n); }
    static QString quinella(int a, int b) {
        return QStringLiteral("馬番連勝票数%1%2")
            .arg(a, 2, 10, QChar(u'0'))
            .arg(b, 2, 10, QChar(u'0'));
    }
    // The racecourse is the code as written in the record, not the venue number of the tables. The
    // default "05" is looked up as kTokyo, 6.
    static Record race(int raceNo, int runners = 16, const char* racecourse = "05") {
        return OddsRace(QString::fromUtf8(racecourse), kDay, raceNo, runners);
    }
    // Every win field of `r` set to `odds` (its horse-number pattern gone).
    static Record& setWin(Record& r, int odds) {
        // An untouched record has 10 * n + 5 for runner n. One flat value per record lets a test
        // tell from win(1) alone which of several records was stored.
        for (int n = 1; n <= 18; ++n) r.set(QStringLiteral("win%1").arg(n), odds);
        return r;
    }

    test::OpenedContext m_context;
    ui::ScriptedMessages m_messages;
};

// The service's racecourse "05" is the system's 6.
constexpr int kTokyo = 6;

// Race 3 already has a row and race 4 has none, so one read covers both the update and the insert.
// A reader that cleared the whole row first would lose the three 77s.
TEST_F(PoolOdds, TwelveRunnersWriteOnlyTheirWinOdds) {
    // Fields 13 to 24 of a stored row stay as they were.
    test::Fields existing = {{"日付", kDay},     {"場コード", kTokyo}, {"レースNO", 3},
                             {"単勝票数13", 77}, {"単勝票数18", 77},   {"単勝票数24", 77}};
    test::AddRow(core::Votes1Table, existing);
    ASSERT_TRUE(readInterim({race(3, 12), race(4, 12)}).ok);
    for (int n = 1; n <= 12; ++n) {
        // The pattern gives 15 for runner 1 and 125 for runner 12, so a shifted column shows up at
        // once.
        EXPECT_EQ(votes1(kTokyo, 3, win(n)).toInt(), 10 * n + 5) << n;
        EXPECT_EQ(votes1(kTokyo, 4, win(n)).toInt(), 10 * n + 5) << n;
    }
    for (int n : {13, 18, 24}) EXPECT_EQ(votes1(kTokyo, 3, win(n)).toInt(), 77) << n;
    // In a new row the fields past the last runner are null, not 0. The null check is needed
    // because toInt would give 0 for both.
    for (int n = 13; n <= 24; ++n) EXPECT_TRUE(votes1(kTokyo, 4, win(n)).isNull()) << n;
    // Every bracket and quinella pair, whatever the field size.
    EXPECT_EQ(votes1(kTokyo, 4, QStringLiteral("枠連票数11")).toInt(), 100);
    // The 36 bracket pairs count up from 100 at 1-1, so the last one, 8-8, holds 100 + 35 = 135.
    // The 153 quinella pairs count up from 1000 at 1-2, so 17-18 holds 1000 + 152 = 1152. The last
    // pair being right means no pair was dropped or doubled on the way.
    EXPECT_EQ(votes1(kTokyo, 4, QStringLiteral("枠連票数88")).toInt(), 135);
    EXPECT_EQ(votes3(kTokyo, 4, quinella(1, 2)).toInt(), 1000);
    EXPECT_EQ(votes3(kTokyo, 4, quinella(17, 18)).toInt(), 1152);
    EXPECT_EQ(votes1(kTokyo, 4, QStringLiteral("単勝票数合計")).toInt(), 0);
    EXPECT_EQ(votes3(kTokyo, 4, QStringLiteral("馬番連勝票数合計")).toInt(), 0);
}

// Runner 18 gets 10 * 18 + 5 = 185 and field 19 stays null, although the record claims 20 runners.
TEST_F(PoolOdds, MoreThanEighteenRunnersWriteEighteen) {
    ASSERT_TRUE(readFinal({race(1, 20)}).ok);
    EXPECT_EQ(votes1(kTokyo, 1, win(18)).toInt(), 185);
    EXPECT_TRUE(votes1(kTokyo, 1, win(19)).isNull());
}

// One text goes into a win, a bracket and a quinella field, with one expected number for each.
// They differ only for a single "*", which becomes 9999 in the win field and 99999 in the two pair
// fields.
struct StoredValueCase {
    const char* text;
    int win;
    int bracket;
    int quinella;
};

TEST_F(PoolOdds, StoredValuesOfAnOddsField) {
    // Leading zeros and leading blanks are accepted, but a blank between digits makes the whole
    // field 0. Two stars are not read as one star and also give 0.
    const StoredValueCase cases[] = {
        {"00123", 123, 123, 123},  {"  123", 123, 123, 123},
        {"*", 9999, 99999, 99999}, {"", 0, 0, 0},
        {"ab", 0, 0, 0},           {"**", 0, 0, 0},
        {"1 2", 0, 0, 0},
    };
    int raceNo = 0;
    for (const StoredValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new race number for each case keeps the row of an earlier case from answering for a
        // later one.
        Record r = race(++raceNo);
        const QString text = QString::fromUtf8(c.text);
        PutText(r, OddsLayout(), u"win1", text);
        PutText(r, OddsLayout(), u"bracket12", text);
        // Only pair 1-3 is replaced. The other pairs keep their numbers, which is why the row in
        // 票数3 is written even when this text holds none.
        PutText(r, OddsLayout(), QuinellaFieldName(1, 3), text);
        ASSERT_TRUE(readInterim({r}).ok);
        EXPECT_EQ(votes1(kTokyo, raceNo, win(1)).toInt(), c.win);
        EXPECT_EQ(votes1(kTokyo, raceNo, QStringLiteral("枠連票数12")).toInt(), c.bracket);
        EXPECT_EQ(votes3(kTokyo, raceNo, quinella(1, 3)).toInt(), c.quinella);
    }
}

TEST_F(PoolOdds, QuinellaOddsWithoutANumberLeaveTable3Alone) {
    // All blank, all "*", or a mix: the win and bracket odds are written, the quinella not.
    test::AddRow(core::Votes3Table, {{"日付", kDay},
                                     {"場コード", kTokyo},
                                     {"レースNO", 2},
                                     {"馬番連勝票数0102", 555},
                                     {"馬番連勝票数合計", 0}});
    std::vector<Record> records;
    for (int raceNo = 1; raceNo <= 3; ++raceNo) {
        Record r = race(raceNo);
        // All 153 pairs have to be replaced, since numbers left in other pairs would get the row
        // written. Race 1 becomes all blank and race 2 all "*". Race 3 is blank where a is odd and
        // "*" where it is even.
        for (int a = 1; a <= 17; ++a)
            for (int b = a + 1; b <= 18; ++b)
                PutText(r, OddsLayout(), QuinellaFieldName(a, b),
                        raceNo == 1 || (raceNo == 3 && a % 2) ? u"" : u"*");
        records.push_back(r);
    }
    ASSERT_TRUE(readFinal(records).ok);
    for (int raceNo = 1; raceNo <= 3; ++raceNo) {
        SCOPED_TRACE(raceNo);
        EXPECT_EQ(votes1(kTokyo, raceNo, win(1)).toInt(), 15);
        // The final mark is set in 票数1 even though 票数3 gets nothing for the same race.
        EXPECT_EQ(votes1(kTokyo, raceNo, QStringLiteral("単勝票数合計")).toInt(), 1);
    }
    EXPECT_EQ(votes3(kTokyo, 1, quinella(1, 2)).toString(), QStringLiteral("<no row>"));
    // Race 2 had a row beforehand, and both its 555 and its total of 0 survive. Races 1 and 3 had
    // none, and no empty row is made for them.
    EXPECT_EQ(votes3(kTokyo, 2, quinella(1, 2)).toInt(), 555);
    EXPECT_EQ(votes3(kTokyo, 2, QStringLiteral("馬番連勝票数合計")).toInt(), 0);
    EXPECT_EQ(votes3(kTokyo, 3, quinella(1, 2)).toString(), QStringLiteral("<no row>"));
}

TEST_F(PoolOdds, FinalOddsAreNeverOverwritten) {
    Record finalRace = race(1);
    setWin(finalRace, 50);
    ASSERT_TRUE(readFinal({finalRace}).ok);

    Record interim = race(1);
    setWin(interim, 99);
    ASSERT_TRUE(readInterim({interim}).ok);
    EXPECT_EQ(votes1(kTokyo, 1, win(1)).toInt(), 50);
    // Still 1: the interim read would have written 0 here, so this shows that the whole row was
    // left alone and not just the win odds.
    EXPECT_EQ(votes1(kTokyo, 1, QStringLiteral("単勝票数合計")).toInt(), 1);
    EXPECT_EQ(votes3(kTokyo, 1, QStringLiteral("馬番連勝票数合計")).toInt(), 1);

    // A final file read twice changes nothing the second time.
    Record again = race(1);
    setWin(again, 70);
    // A stored final race is closed to final records as well, so the first final value, 50, stays
    // and 70 is dropped.
    ASSERT_TRUE(readFinal({again}).ok);
    EXPECT_EQ(votes1(kTokyo, 1, win(1)).toInt(), 50);
}

// The value goes from 20 to 30 within one file and then to 40 with the final file. As long as the
// total is 0 a later record replaces the row.
TEST_F(PoolOdds, InterimOddsGiveWayToLaterOdds) {
    Record first = race(1);
    setWin(first, 20);
    Record second = race(1);
    setWin(second, 30);
    ASSERT_TRUE(readInterim({first, second}).ok);  // the same race twice: the later wins
    EXPECT_EQ(votes1(kTokyo, 1, win(1)).toInt(), 30);

    Record finalRace = race(1);
    setWin(finalRace, 40);
    ASSERT_TRUE(readFinal({finalRace}).ok);
    EXPECT_EQ(votes1(kTokyo, 1, win(1)).toInt(), 40);
    EXPECT_EQ(votes1(kTokyo, 1, QStringLiteral("単勝票数合計")).toInt(), 1);
}

TEST_F(PoolOdds, TheRacesAfterAFinalOddsRaceAreStillRead) {
    Record finalRace = race(2);
    setWin(finalRace, 50);
    ASSERT_TRUE(readFinal({finalRace}).ok);

    // An interim file of the day: race 1 before, race 2 final already, race 3 after it.
    std::vector<Record> day;
    for (int raceNo = 1; raceNo <= 3; ++raceNo) {
        Record r = race(raceNo);
        day.push_back(setWin(r, 60));
    }
    ASSERT_TRUE(readInterim(day).ok);
    EXPECT_EQ(votes1(kTokyo, 1, win(1)).toInt(), 60);
    // Race 2 keeps its 50 while races 1 and 3 take 60, so a protected race skips one record and
    // does not end the reading.
    EXPECT_EQ(votes1(kTokyo, 2, win(1)).toInt(), 50);
    EXPECT_EQ(votes1(kTokyo, 3, win(1)).toInt(), 60);
    EXPECT_EQ(votes3(kTokyo, 3, quinella(1, 2)).toInt(), 1000);

    // A final record followed by an interim one of the same race, then another race.
    Record fin = race(4);
    Record late = race(4);
    setWin(late, 11);
    // All three records go through readFinal. The first one closes race 4, so the 11 of the second
    // is passed over, and race 5 behind it is still stored.
    ASSERT_TRUE(readFinal({fin, late, race(5)}).ok);
    EXPECT_EQ(votes1(kTokyo, 4, win(1)).toInt(), 15);
    EXPECT_EQ(votes1(kTokyo, 5, win(1)).toInt(), 15);
}

TEST_F(PoolOdds, RacecourseCodes) {
    // venue -1: the record is skipped without a message.
    const std::pair<const char*, int> cases[] = {
        {"00", 8}, {"05", 6}, {"09", 2}, {"10", 44}, {"11", -1}, {"42", -1}, {"0 ", -1}, {"  ", -1},
    };
    int raceNo = 0;
    int stored = 0;
    for (const auto& [code, venue] : cases) {
        SCOPED_TRACE(code);
        // The number goes up for skipped codes too, so each code has a race of its own.
        ++raceNo;
        ASSERT_TRUE(readInterim({race(raceNo, 16, code)}).ok);
        if (venue >= 0) {
            ++stored;
            EXPECT_EQ(votes1(venue, raceNo, win(1)).toInt(), 15);
        }
        // The count runs across the whole loop: it reaches 4 after "10" and must stay there for
        // the four skipped codes. This catches a row stored under some other venue, which a lookup
        // by key would miss.
        EXPECT_EQ(core::Votes1Table->recordCount(), stored);
    }
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// As text "0A" falls between "09" and "10". Unlike "11" or "42" it is not dropped quietly: it
// gives one message and its odds are still stored.
TEST_F(PoolOdds, AnUnlistedCodeInsideTheRangeIsReportedAndStoredUnder255) {
    ASSERT_TRUE(readInterim({race(1, 16, "0A")}).ok);
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("競馬場コードエラー：0A")});
    EXPECT_EQ(votes1(255, 1, win(1)).toInt(), 15);
}

TEST_F(PoolOdds, BadRecordsAreSkippedAndTheFileReadOn) {
    // Races 1 to 3 each have a single unreadable field, in turn the date, the race number and the
    // runner count. Only race 4 is whole.
    Record badDate = race(1);
    PutText(badDate, OddsLayout(), u"date", u"2024-1-6");
    Record badRace = race(2);
    PutText(badRace, OddsLayout(), u"race_number", u"R2");
    Record badRunners = race(3);
    PutText(badRunners, OddsLayout(), u"runners", u"");
    const QByteArray tail = race(5).bytes().left(800);
    // The reader is run directly here because readInterim takes whole Record objects, and a record
    // cut to 800 bytes can only be passed as raw bytes.
    const ReadResult result =
        test::records::RunReader([](const ReaderContext& c) { return ImportPoolVotes(0, c); },
                                 FileKind::InterimOdds, QStringLiteral("QRV_ODS.QD2"),
                                 std::vector<QByteArray>{badDate.bytes(), badRace.bytes(),
                                                         badRunners.bytes(), race(4).bytes(), tail},
                                 m_messages);
    // The record cut short at the end refuses the file (the import undoes it); the
    // records before it are read as ever.
    EXPECT_FALSE(result.ok);
    // The one row is race 4. It is still there after the failed result, so the reader itself does
    // not take back what it has written.
    EXPECT_EQ(core::Votes1Table->recordCount(), 1);
    EXPECT_EQ(votes1(kTokyo, 4, win(1)).toInt(), 15);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

}  // namespace
}  // namespace ta::import
