// The jockey and trainer windows' rules without a database: the period bounds and captions,
// the ages across a birthday, the stable texts, and the summary figures of the finish
// statistics on runs made by a small generator and a race-prize lookup in memory.

#include "screens/profiles/person_periods.h"
#include "screens/profiles/person_statistics.h"

#include <gtest/gtest.h>

#include <set>

using namespace ta::screens::profiles;

namespace {

constexpr auto J = PersonKind::Jockey;
constexpr auto T = PersonKind::Trainer;

TEST(PersonPeriods, BoundsOfEveryPeriod) {
    struct Case {
        PersonKind kind;
        int period;
        int32_t reference;
        int licenceYear;
        int32_t after, upTo;
        bool graded, wins;
    };
    constexpr int32_t kOpen = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        // The day itself: after the day before, across a month end and a leap day.
        {J, 0, 20010301, 0, 20010228, 20010301, false, false},
        {T, 0, 20010301, 0, 20010228, 20010301, false, false},
        {J, 0, 20040301, 0, 20040229, 20040301, false, false},
        {T, 0, 20010101, 0, 20001231, 20010101, false, false},
        // Months back keep the day, or take the shorter month's last day.
        {J, 1, 20010331, 0, 20010228, 20010331, false, false},
        {T, 1, 20010331, 0, 20010228, 20010331, false, false},
        {J, 2, 20010430, 0, 20010228, 20010430, false, false},
        {J, 3, 20010531, 0, 20010228, 20010531, false, false},
        {T, 6, 20010831, 0, 20010228, 20010831, false, false},
        {J, 12, 20040229, 0, 20030228, 20040229, false, false},
        {T, 12, 20010115, 0, 20000115, 20010115, false, false},
        // All runs: the jockey's 997 months back, the trainer's from the licence year.
        {J, 997, 20010331, 1987, 19180228, 20010331, false, false},
        {T, 997, 20010331, 1980, 19800101, 20010331, false, false},
        {T, 997, 20010331, 0, 19010101, 20010331, false, false},
        // Graded races: the jockey's from the licence year up to and with the day, the
        // trainer's every one before the day.
        {J, 999, 20010331, 1987, 19870101, 20010331, true, false},
        {J, 999, 20010331, 0, 19010101, 20010331, true, false},
        {T, 999, 20010331, 1980, kOpen, 20010330, true, false},
        {J, 998, 20010331, 1987, 0, 20010331, true, true},
        {T, 998, 20010331, 1980, kOpen, 20010330, true, true},
    };
    for (const Case& c : cases) {
        const PeriodBounds b = BoundsOf(c.kind, c.period, c.reference, c.licenceYear);
        const std::string what = (c.kind == J ? "jockey " : "trainer ") + std::to_string(c.period) +
                                 " " + std::to_string(c.reference);
        EXPECT_EQ(b.after, c.after) << what;
        EXPECT_EQ(b.upTo, c.upTo) << what;
        EXPECT_EQ(b.gradedOnly, c.graded) << what;
        EXPECT_EQ(b.winsOnly, c.wins) << what;
    }
}

TEST(PersonPeriods, Captions) {
    const std::tuple<PersonKind, int, const char*> cases[] = {
        {J, 0, "本日の騎乗馬"},     {T, 0, "本日の出走馬"},     {J, 1, "過去（1ｹ月）ﾃﾞｰﾀ"},
        {T, 2, "過去（2ｹ月）ﾃﾞｰﾀ"}, {J, 3, "過去（3ｹ月）ﾃﾞｰﾀ"}, {T, 6, "過去（6ｹ月）ﾃﾞｰﾀ"},
        {J, 12, "過去（1年）ﾃﾞｰﾀ"}, {T, 12, "過去（1年）ﾃﾞｰﾀ"}, {J, 997, "全ﾃﾞｰﾀ"},
        {T, 997, "全ﾃﾞｰﾀ"},         {J, 998, "重賞勝鞍"},       {T, 998, "重賞勝鞍"},
        {J, 999, "重賞ﾚｰｽ"},        {T, 999, "重賞ﾚｰｽ"},
    };
    for (const auto& [kind, period, caption] : cases)
        EXPECT_EQ(PeriodCaption(kind, period), QString::fromUtf8(caption)) << period;
}

TEST(PersonProfile, AgeCountsTheBirthdayAsReached) {
    const std::tuple<int32_t, int32_t, int> cases[] = {
        {19670616, 20010616, 34}, {19670616, 20010615, 33}, {19670616, 20010617, 34},
        {19670616, 20010531, 33}, {19670616, 20010701, 34}, {19700401, 20010331, 30},
        {19700401, 20010401, 31}, {19701231, 20011231, 31}, {19710101, 20011231, 30},
    };
    for (const auto& [birth, reference, age] : cases)
        EXPECT_EQ(PersonAge(birth, reference), age) << birth << " " << reference;
}

TEST(PersonProfile, StableTexts) {
    EXPECT_EQ(AffiliationText(1), u"美浦");
    EXPECT_EQ(AffiliationText(2), u"栗東");
    for (int code : {0, 3, -1}) EXPECT_EQ(AffiliationText(code), QString()) << code;
    EXPECT_EQ(YmdText(19650405), u"1965/04/05");
}

TEST(PersonStatistics, RateTexts) {
    const std::tuple<uint32_t, uint32_t, const char*> cases[] = {
        {1, 3, "33.3%"},  {1, 2, "50%"},   {1, 200, ".5%"}, {0, 5, "0"},
        {2, 0, "0"},      {2, 3, "66.6%"}, {3, 3, "100%"},  {1, 7, "14.2%"},
        {1, 1000, ".1%"}, {1, 1001, "0%"}, {7, 10, "70%"},
    };
    for (const auto& [count, runs, text] : cases)
        EXPECT_EQ(RateText(count, runs), QString::fromUtf8(text)) << count << "/" << runs;
}

// ---- The summary figures on generated runs ----

PersonRun MakeRide(int32_t date, int finish, int fieldSize = 10, int track = 11) {
    PersonRun r;
    r.venueName = QStringLiteral("東京");
    r.date = date;
    r.raceNo = 11;
    r.finish = finish;
    r.trackCode = track;
    r.distance = 1600;
    r.goingCode = 1;
    r.fieldSize = fieldSize;
    return r;
}

// 本賞金n = 100 × n, 付加金n = n; odd dates paid no win, `missing` dates have no race row.
struct Prizes {
    std::set<int32_t> missing;
    RacePrizeLookup lookup() const {
        return [this](int32_t date, int, int) -> std::optional<RacePrizes> {
            if (missing.count(date)) return std::nullopt;
            RacePrizes p;
            for (int n = 1; n <= 6; ++n) p.prize[size_t(n - 1)] = 100 * n;
            for (int n = 1; n <= 4; ++n) p.added[size_t(n - 1)] = n;
            p.winPayout = date % 2 ? 0 : 150;
            return p;
        };
    }
};

const QStringList kVenues = {QStringLiteral("札幌"), QStringLiteral("函館"), QStringLiteral("福島"),
                             QStringLiteral("新潟"), QStringLiteral("東京"), QStringLiteral("中山"),
                             QStringLiteral("中京"), QStringLiteral("京都"), QStringLiteral("阪神"),
                             QStringLiteral("小倉")};

PersonStatisticsView Build(PersonKind kind, int period, const std::vector<PersonRun>& runs,
                           const Prizes& prizes = {}) {
    return BuildPersonStatistics(
        kind, period, runs, prizes.lookup(), [](const QString& v) { return v == u"東京" ? 5 : 0; },
        kVenues);
}

std::vector<QString> Figures(const PersonStatisticsView& v) {
    return {v.kijyou, v.katisuu, v.syouritu, v.rentairitu, v.fukusyouritu, v.kakutokusyoukin};
}

TEST(PersonStatistics, SummaryFiguresOfEachMember) {
    // Newest first. 20240102 and 20240104 paid a win, 20240101 and 20240103 did not.
    const std::vector<PersonRun> runs = {MakeRide(20240104, 1), MakeRide(20240103, 3, 7),
                                         MakeRide(20240102, 0), MakeRide(20240101, 2)};
    struct Case {
        PersonKind kind;
        int period;
        std::vector<QString> figures;  // count, wins, three rates, prize
    };
    // Prize: 1st 100 + 1, 3rd 300 + 3, 2nd 200 + 2 = 606. The third in a field of 7 is not
    // in the top three. The jockey counts rides of races with a win payout only (2); the
    // trainer every row, its finish 0 included (4).
    const Case cases[] = {
        {J, 3, {"2", "1", "50%", "100%", "100%", "606"}},
        {T, 3, {"4", "1", "25%", "50%", "50%", "606"}},
        {J, 998, {"", "1", "", "", "", "606"}},
        {T, 998, {"", "1", "", "", "", "606"}},
    };
    for (const Case& c : cases) {
        const PersonStatisticsView v = Build(c.kind, c.period, runs);
        EXPECT_EQ(Figures(v), c.figures) << (c.kind == J ? "jockey " : "trainer ") << c.period;
        EXPECT_TRUE(v.message.isEmpty());
    }
}

TEST(PersonStatistics, ARideWithoutAWinPayoutCountsEverywhereButInTheRideCount) {
    const PersonStatisticsView v = Build(J, 3, {MakeRide(20240101, 1)});
    EXPECT_EQ(Figures(v), (std::vector<QString>{"0", "1", "0", "0", "0", "101"}));
    EXPECT_EQ(v.countGrids[0].text(1, 1), u"1");  // 芝左, 1着
    EXPECT_EQ(v.countGrids[5].text(5, 1), u"1");  // 東京, 1着
}

TEST(PersonStatistics, AnEmptyListShowsZeros) {
    for (PersonKind kind : {J, T}) {
        const PersonStatisticsView v = Build(kind, 0, {});
        EXPECT_EQ(Figures(v), (std::vector<QString>{"0", "0", "0", "0", "0", "0"}));
        for (const auto& g : v.countGrids)
            for (int r = 1; r < g.rows(); ++r)
                for (int c = 1; c < 5; ++c) EXPECT_EQ(g.text(r, c), u"0");
    }
}

TEST(PersonStatistics, AMissingRaceRowStopsWithTheMessage) {
    // The jockey seeks the race of every ride, the trainer only of finishes 1 to 6.
    Prizes prizes;
    prizes.missing = {20240102};
    const std::vector<PersonRun> unplaced = {MakeRide(20240104, 1), MakeRide(20240102, 0)};
    const PersonStatisticsView jockey = Build(J, 3, unplaced, prizes);
    EXPECT_EQ(jockey.message, kRaceCardMissingMessage);
    EXPECT_TRUE(jockey.stopped);
    EXPECT_EQ(Figures(jockey), (std::vector<QString>{"", "", "", "", "", ""}));
    EXPECT_EQ(jockey.countGrids[0].text(1, 1), QString());
    const PersonStatisticsView trainer = Build(T, 3, unplaced, prizes);
    EXPECT_TRUE(trainer.message.isEmpty());
    EXPECT_FALSE(trainer.stopped);
    EXPECT_EQ(trainer.kijyou, u"2");
    const PersonStatisticsView placed =
        Build(T, 3, {MakeRide(20240104, 1), MakeRide(20240102, 6)}, prizes);
    EXPECT_EQ(placed.message, kRaceCardMissingMessage);
    EXPECT_TRUE(placed.stopped);
}

}  // namespace
