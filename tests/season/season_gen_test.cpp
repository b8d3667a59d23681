/*
 * Checks a generated racing season at three levels: the model itself, the files written from it
 * and the archives that wrap them. Seasons come from GenerateSeason and are shared through
 * TwoWeekends and AYear, so the tests only read them. ExpectRaceAgrees holds the rules of a single
 * race and is run over both seasons. The file tests decode the written records with the program's
 * own import and race card readers and compare the results with the model, so a layout that drifts
 * on one side fails here.
 */
#include "jrdb_files.h"
#include "pat_files.h"
#include "season_archives.h"
#include "season_files.h"
#include "season_results.h"
#include "time_files.h"

#include "core/convert/dates.h"
#include "import/file_kinds.h"
#include "import/readers/card_race_record.h"
#include "import/readers/card_runner_record.h"
#include "import/readers/horse_master_record.h"
#include "import/readers/person_master_record.h"
#include "import/readers/pool_odds_record.h"
#include "import/readers/results_codes.h"
#include "import/readers/results_race_record.h"
#include "import/readers/results_runner_record.h"
#include "platform/archive/archive.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/odds_sources.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <set>

namespace ta::season {
namespace {

// Two weekends: enough for every kind of race day, quick to make.
const Season& TwoWeekends() {
    // Built on the first call and kept for the whole run. The options are the number of days, the
    // seed and the first date, here a Saturday.
    static const Season season = GenerateSeason({9, 7, 20240106});
    return season;
}

// The length of a record includes its closing CR LF. An ASSERT inside the decode lambda leaves
// only that lambda, so the walk goes on with the next record. An empty file passes without a call,
// which is why callers also count records or compare file sizes.
template <typename Decode>
void ForEachRecord(const QByteArray& file, int length, Decode decode) {
    ASSERT_EQ(file.size() % length, 0);
    for (qsizetype at = 0; at < file.size(); at += length) {
        const QByteArrayView record(file.constData() + at, length);
        ASSERT_EQ(record.last(2), QByteArrayView("\r\n"));
        decode(record);
    }
}

// A race's runners by official placing, then horse number.
std::vector<const season::Run*> ByPlacing(const Race& race) {
    // The pointers lead into race.runs and are good only while the race lives.
    std::vector<const season::Run*> placed;
    for (const season::Run& run : race.runs)
        if (run.placing > 0) placed.push_back(&run);
    // The sort is stable, so horses that share a placing keep the order of race.runs. That gives
    // number order as long as the runs are stored by number.
    std::stable_sort(placed.begin(), placed.end(), [](const season::Run* a, const season::Run* b) {
        return a->placing < b->placing;
    });
    return placed;
}

// The smaller number comes first and both take two digits: Pair(12, 3) gives "0312", the form of a
// payout's combination.
QString Pair(int x, int y) {
    return QStringLiteral("%1%2")
        .arg(std::min(x, y), 2, 10, QChar(u'0'))
        .arg(std::max(x, y), 2, 10, QChar(u'0'));
}

// What every generated race holds, normal or not: the order of arrival in time, placings that
// follow from it, runners that did not start or finish without the fields they lack, and the
// payouts of the placed horses.
void ExpectRaceAgrees(const Race& race) {
    // Names the race in each failure below. An ASSERT here ends only this function, so the caller
    // goes on to the next race.
    SCOPED_TRACE(
        QStringLiteral("%1 %2R%3").arg(race.date).arg(race.venue).arg(race.raceNo).toStdString());
    std::vector<const season::Run*> byArrival;
    int starters = 0;
    for (const season::Run& run : race.runs) {
        // The bracket depends on the number of entries, including horses that never started, so a
        // scratching does not move the others.
        EXPECT_EQ(run.bracket, BracketOf(run.number, int(race.runs.size())));
        if (run.started()) ++starters;
        // Each comparison works in both directions: a starter must have odds and a horse that did
        // not start must have none. The lines below treat finishers the same way.
        EXPECT_EQ(run.odds > 0, run.started());
        EXPECT_EQ(run.popularity > 0, run.started());
        EXPECT_EQ(run.arrival > 0, run.finished());
        EXPECT_EQ(run.tenths > 0, run.finished());
        EXPECT_EQ(run.last3f > 0, run.finished());
        if (!run.started()) {
            EXPECT_EQ(run.corners, (std::array<int, 4>{}));
            EXPECT_EQ(run.first3f, 0);
        }
        // A disqualified horse crossed the line, so it keeps its arrival and time but has no
        // placing.
        EXPECT_EQ(run.placing > 0, run.finished() && run.abnormal != Abnormal::Disqualified);
        if (run.finished()) byArrival.push_back(&run);
    }
    std::stable_sort(
        byArrival.begin(), byArrival.end(),
        [](const season::Run* a, const season::Run* b) { return a->arrival < b->arrival; });
    // Stops here when too few horses finished, because the checks below read the first finisher
    // without testing for one.
    ASSERT_GE(byArrival.size(), 5u);
    for (size_t k = 0; k < byArrival.size(); ++k) {
        const season::Run& run = *byArrival[k];
        EXPECT_EQ(core::TenthsFromTimeCode(run.timeCode), run.tenths);
        if (k == 0) {
            EXPECT_EQ(run.arrival, 1);
            EXPECT_EQ(run.marginCode, QStringLiteral("  "));
            continue;
        }
        const season::Run& before = *byArrival[k - 1];
        EXPECT_GE(run.tenths, before.tenths);
        if (run.arrival == before.arrival) {
            // A dead heat: the same time, the margin 同着 on the one of them that crossed second.
            EXPECT_EQ(run.tenths, before.tenths);
            // The two comparisons add up as 0 or 1 each, so the sum demands that exactly one horse
            // of the neighbouring pair carries the mark.
            EXPECT_EQ((run.marginCode + run.marginSub == u"  7") +
                          (before.marginCode + before.marginSub == u"  7"),
                      1);
        } else {
            // Ranks are skipped after a dead heat: arrivals 1, 2, 2 are followed by 4, which is
            // index 3 plus 1.
            EXPECT_EQ(run.arrival, int(k) + 1);
        }
    }
    const std::vector<const season::Run*> placed = ByPlacing(race);
    for (size_t k = 0; k < placed.size(); ++k) {
        const season::Run& run = *placed[k];
        // Two horses share a placing only when they crossed the line together. Otherwise the
        // placing is the position in the list, which skips ranks after a tie as arrivals do.
        if (k > 0 && placed[k - 1]->placing == run.placing)
            EXPECT_EQ(placed[k - 1]->arrival, run.arrival);
        else
            EXPECT_EQ(run.placing, int(k) + 1);
        if (run.abnormal == Abnormal::Demoted) {
            // Placed right behind the horse it hindered, which crossed the line after it.
            ASSERT_GT(k, 0u);
            // If the horse arriving 2nd is demoted behind the 4th, the placed order by arrival is
            // 1, 3, 4, 2. The horse just ahead of it then has arrival 4, which is greater than 2.
            EXPECT_GT(placed[k - 1]->arrival, run.arrival);
        }
    }
    // Jump races are left out. For the others the sections add up to the winner's time in tenths.
    if (!race.jump) {
        int laps = 0;
        for (int lap : race.laps) laps += lap;
        EXPECT_EQ(laps, byArrival[0]->tenths);
        // One lap for each 200 metres, with a shorter stretch counted as a full lap: 1600 gives 8
        // and 1700 gives 9.
        EXPECT_EQ(race.laps.size(), size_t((race.distance + 199) / 200));
    }

    // Payouts: every winner, the placed horses of the place pool, the pairs of the first two.
    std::vector<int> winners, paidPlaces;
    for (const season::Run* r : placed) {
        if (r->placing == 1) winners.push_back(r->number);
        // The number of places paid goes by starters, not entries: nine entries with two scratched
        // leave seven starters and pay two places. Comparing the placing rather than counting
        // horses lets a dead heat for the last paid place pay both.
        if (r->placing <= (starters >= 8 ? 3 : 2)) paidPlaces.push_back(r->number);
    }
    std::vector<int> won, placedPaid;
    for (const Payout& p : race.win) won.push_back(p.combination.toInt());
    for (const Payout& p : race.place) placedPaid.push_back(p.combination.toInt());
    // Vectors are compared in order, so payouts must be listed by placing and then in the order of
    // the runs.
    EXPECT_EQ(won, winners);
    EXPECT_EQ(placedPaid, paidPlaces);
    if (winners.size() == 1) {
        // Odds are in tenths and payouts are for 100 yen, so odds of 35 pay 350. This is checked
        // only for a single winner, since a dead heat shares the pool.
        EXPECT_EQ(race.win[0].yen, placed[0]->odds * 10);
    }
    const season::Run& first = *placed[0];
    // Without this an empty list would pass the loop below unseen.
    ASSERT_FALSE(race.quinella.empty());
    for (const Payout& q : race.quinella) {
        // "0312" splits into 3 and 12. A dead heat for second gives two pairs, each of which must
        // still contain the winner.
        const int a = q.combination.left(2).toInt(), b = q.combination.mid(2).toInt();
        const bool hasFirst = a == first.number || b == first.number;
        EXPECT_TRUE(hasFirst) << q.combination.toStdString();
        if (race.quinella.size() == 1) {
            EXPECT_EQ(q.yen, race.quinellaOdds[size_t(QuinellaPairIndex(a, b))] * 10);
        }
    }
    if (winners.size() == 1 && race.quinella.size() == 1) {
        const season::Run& second = *placed[1];
        EXPECT_EQ(race.quinella[0].combination, Pair(first.number, second.number));
        // The odds table is indexed by the brackets themselves, lower one first. Both can be the
        // same when the first two horses share a bracket.
        const int ba = std::min(first.bracket, second.bracket),
                  bb = std::max(first.bracket, second.bracket);
        ASSERT_EQ(race.bracket.size(), 1u);
        EXPECT_EQ(race.bracket[0].yen, race.bracketOdds[size_t(ba)][size_t(bb)] * 10);
    }
    // Three placed horses make three pairs, and dead heats add more, up to the limit of seven.
    EXPECT_GE(race.wide.size(), 3u);
    EXPECT_LE(race.wide.size(), 7u);
    EXPECT_GT(race.prize[0], race.prize[1]);
}

TEST(SeasonModel, SameSeedSameArchivesOtherSeedAnother) {
    // The comparison is on the finished archive bytes, so anything that varies between runs, such
    // as the current time in a header, would break it. The third season differs in its seed alone.
    const Season a = GenerateSeason({2, 11, 20240106});
    const Season b = GenerateSeason({2, 11, 20240106});
    const Season c = GenerateSeason({2, 12, 20240106});
    EXPECT_EQ(ResultArchive(a, 1).bytes, ResultArchive(b, 1).bytes);
    EXPECT_EQ(CardArchive(a, 0).bytes, CardArchive(b, 0).bytes);
    EXPECT_NE(ResultArchive(a, 1).bytes, ResultArchive(c, 1).bytes);
}

// A full year is costly to make, so it is built once and shared by the tests that need rates or
// careers.
const Season& AYear() {
    static const Season season = GenerateSeason({365, 1, 20240106});
    return season;
}

// A month that ends on a given day (run.sh: today): it starts on a Saturday, its days run up
// to that day and its last race day is the weekend on or before it.
TEST(SeasonModel, AMonthEndingOnADay) {
    // The cases end on a Sunday, a Saturday, a midweek day, a day just after New Year, and a
    // single Saturday. For 20261226, thirty days would start on Friday 27 November, so the season
    // starts on Saturday the 21st and has 36 days.
    const struct {
        int32_t last;
        int days;
    } cases[] = {{20261227, 30}, {20261226, 30}, {20261230, 30}, {20240101, 9}, {20250301, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const SeasonOptions o = SeasonEndingOn(c.last, c.days, 3);
        const QDate first = QDate::fromString(QString::number(o.firstDate), u"yyyyMMdd");
        // Qt counts weekdays from Monday as 1, so 6 is Saturday.
        EXPECT_EQ(first.dayOfWeek(), 6);
        // Both ends count, so the last day lies days - 1 after the first.
        EXPECT_EQ(AddDays(o.firstDate, o.days - 1), c.last);
        EXPECT_GE(o.days, c.days);
        // Moving the start back to a Saturday adds six days at most.
        EXPECT_LT(o.days, c.days + 7);
        EXPECT_EQ(o.seed, 3u);
        const Season season = GenerateSeason(o);
        ASSERT_FALSE(season.days.empty());
        const int32_t lastDay = season.days.back().date;
        EXPECT_LE(lastDay, c.last);
        // A race day a week later would already lie past the end, so no later weekend was left
        // out.
        EXPECT_GT(AddDays(lastDay, 7), c.last);
    }
}

TEST(SeasonModel, AYearIsTheSizeOfAJraYearWithCareersAcrossIt) {
    const Season& year = AYear();
    EXPECT_GT(year.races(), 3300);
    EXPECT_LT(year.races(), 3600);
    EXPECT_GT(year.runners(), 44000);
    EXPECT_LT(year.runners(), 52000);

    std::map<int, std::vector<const Race*>> careers;
    std::map<int, int> venuesByDay;
    for (const RaceDay& day : year.days) {
        // Twelve races at each of two or three racecourses.
        EXPECT_TRUE(day.races.size() == 24 || day.races.size() == 36) << day.date;
        for (const Race& race : day.races) {
            EXPECT_GE(race.runs.size(), 8u);
            EXPECT_LE(race.runs.size(), 18u);
            // Days are walked in order, so each horse's list is in date order, which the
            // comparison of neighbours below depends on. The pointers stay good because the year
            // is static.
            for (const season::Run& run : race.runs) careers[run.horse].push_back(&race);
        }
    }
    int longCareers = 0;
    for (const auto& [horse, races] : careers) {
        // With more than ten races, a horse's last one has at least ten before it.
        if (races.size() > 10) ++longCareers;
        for (size_t k = 1; k < races.size(); ++k) {
            // The dates are plain numbers and cannot be subtracted: 20240120 to 20240203 differs
            // by 83 as numbers but by 14 days.
            const QDate a = QDate::fromString(QString::number(races[k - 1]->date), u"yyyyMMdd");
            const QDate b = QDate::fromString(QString::number(races[k]->date), u"yyyyMMdd");
            EXPECT_GE(a.daysTo(b), 14) << "horse " << horse << " rested too little";
            // A horse never drops below a class it has won its way into (jumps aside; the
            // young open races also take horses of lower classes).
            const bool youngOpen = races[k - 1]->klass == kOpen && races[k - 1]->kind <= 12;
            // Only neighbouring races are compared, so a jump race between two flat races means
            // those two are not checked against each other.
            if (!races[k]->jump && !races[k - 1]->jump && races[k - 1]->klass >= kOneWin &&
                !youngOpen) {
                EXPECT_GE(races[k]->klass, races[k - 1]->klass) << "horse " << horse;
            }
        }
    }
    // The history loader finds ten earlier runs for the busiest horses.
    EXPECT_GT(longCareers, 20);
}

TEST(SeasonModel, AYearHasAbnormalResultsAndDeadHeatsAtTheirRatesAndEveryRaceAgrees) {
    const Season& year = AYear();
    std::map<Abnormal, int64_t> count;
    int deadHeats = 0, deadHeatsPaid = 0;
    for (const RaceDay& day : year.days)
        for (const Race& race : day.races) {
            ExpectRaceAgrees(race);
            std::map<int, int> arrivals;
            for (const season::Run& run : race.runs) {
                ++count[run.abnormal];
                // Arrival 0 means the horse did not finish. Counting it would make the
                // non-finishers of a race look like one dead heat.
                if (run.arrival > 0) ++arrivals[run.arrival];
            }
            for (const auto& [arrival, runners] : arrivals)
                if (runners > 1) {
                    // Counts shared arrivals, not horses, so a three-way dead heat adds one.
                    ++deadHeats;
                    if (arrival <= 3) ++deadHeatsPaid;
                }
        }
    const double runners = double(year.runners());
    struct Rate {
        Abnormal kind;
        double percent;
    };
    for (const Rate& r : {Rate{Abnormal::Scratched, 0.5}, Rate{Abnormal::Excluded, 0.3},
                          Rate{Abnormal::PulledUp, 0.3}, Rate{Abnormal::Disqualified, 0.05},
                          Rate{Abnormal::Demoted, 0.2}}) {
        SCOPED_TRACE(AbnormalTableCode(r.kind));
        // The margin is 0.6 to 1.5 times the expected number. With 48,000 runners a rate of 0.5
        // percent expects 240, so between 144 and 360 pass. Changing a rate in the generator means
        // changing it here too.
        EXPECT_GT(count[r.kind], runners * r.percent / 100 * 0.6);
        EXPECT_LT(count[r.kind], runners * r.percent / 100 * 1.5);
    }
    // About one race in 150, most of them among the paid places.
    EXPECT_GT(deadHeats, year.races() / 300);
    EXPECT_LT(deadHeats, year.races() / 75);
    EXPECT_GT(deadHeatsPaid, deadHeats / 2);
}

// What a racegoer reads off a year: clock times that follow one another through a day,
// weights in half kilograms, a course's going and sky that change slowly through its day,
// each race name at one racecourse and in one month, and pools that pay back about what a
// pari-mutuel pool keeps for its winners.
TEST(SeasonModel, AYearLooksLikeRacing) {
    const Season& year = AYear();
    std::map<QString, std::set<int>> venuesOfName, monthsOfName;
    int skyChanges = 0, goingChanges = 0, steps = 0;
    // The payback is measured by staking 100 yen on each combination on offer in a pool over the
    // year and adding up what the winning ones return.
    struct Pool {
        const char* name;
        double staked = 0, paid = 0;
    };
    Pool win{"win"}, place{"place"}, bracket{"bracket"}, quinella{"quinella"}, wide{"wide"};
    for (const RaceDay& day : year.days) {
        std::map<int, const Race*> before;  // the venue's race before
        for (const Race& race : day.races) {
            SCOPED_TRACE(QStringLiteral("%1 %2R%3")
                             .arg(race.date)
                             .arg(race.venue)
                             .arg(race.raceNo)
                             .toStdString());
            // Start times are hours and minutes in one number, so adding minutes without a carry
            // would give values like 1065, which this catches.
            EXPECT_LT(race.startTime % 100, 60);
            EXPECT_GE(race.startTime, 1000);
            EXPECT_LE(race.startTime, 1700);
            // Weights are in tenths of a kilogram: 555 is 55.5 kg and passes, 553 does not.
            for (const season::Run& run : race.runs) EXPECT_EQ(run.weight % 5, 0) << run.weight;
            if (!race.name.isEmpty()) {
                venuesOfName[race.name].insert(race.venue);
                monthsOfName[race.name].insert(race.date / 100 % 100);
            }
            // A venue's first race of the day finds a null pointer and is skipped. Going by venue
            // matters because the day's list holds several racecourses.
            if (const Race* last = before[race.venue]) {
                EXPECT_GT(race.startTime, last->startTime);
                EXPECT_LE(std::abs(race.going - last->going), 1);
                skyChanges += race.weather != last->weather;
                goingChanges += race.going != last->going;
                ++steps;
            }
            before[race.venue] = &race;

            int starters = 0;
            for (const season::Run& run : race.runs) starters += run.started();
            win.staked += 100 * starters;
            place.staked += 100 * starters;
            // Odds of 0 mark a pair that is not on offer, so no stake is counted for it.
            for (int o : race.quinellaOdds) quinella.staked += o ? 100 : 0;
            // The wide pool offers the same pairs as the quinella, so its stakes are counted from
            // the quinella odds.
            wide.staked +=
                100 * double(std::count_if(race.quinellaOdds.begin(), race.quinellaOdds.end(),
                                           [](int o) { return o > 0; }));
            for (const auto& row : race.bracketOdds)
                for (int o : row) bracket.staked += o ? 100 : 0;
            // Payouts are for a stake of 100 yen, the same unit as the stakes above, so the two
            // sums can be divided directly.
            for (const auto& [pool, payouts] :
                 {std::pair{&win, &race.win}, std::pair{&place, &race.place},
                  std::pair{&bracket, &race.bracket}, std::pair{&quinella, &race.quinella},
                  std::pair{&wide, &race.wide}})
                for (const Payout& p : *payouts) pool->paid += p.yen;
        }
    }
    for (const auto& [name, venues] : venuesOfName) {
        EXPECT_EQ(venues.size(), 1u) << name.toStdString();
        EXPECT_EQ(monthsOfName[name].size(), 1u) << name.toStdString();
    }
    // One race in ten or fewer sees the sky or the going change from the race before.
    EXPECT_LT(skyChanges, steps / 10);
    EXPECT_LT(goingChanges, steps / 10);
    EXPECT_GT(skyChanges, 0);
    for (const Pool* pool : {&win, &place, &bracket, &quinella, &wide}) {
        const double back = pool->paid / pool->staked;
        EXPECT_GT(back, 0.70) << pool->name;
        EXPECT_LT(back, 0.85) << pool->name;
        std::printf("%s pool pays back %.1f %%\n", pool->name, 100 * back);
    }
}

TEST(SeasonFiles, EveryRecordDecodesByItsLayoutWithKnownCodes) {
    const Season& season = TwoWeekends();
    ui::ScriptedMessages messages;
    // Compared with the season's totals at the end. A record that fails an ASSERT in the lambda is
    // not counted, and a file with records missing falls short as well.
    int races = 0, runners = 0;
    for (const RaceDay& day : season.days) {
        ForEachRecord(CardRaceFile(day), import::kRaceCardRaceLength, [&](QByteArrayView r) {
            const auto record = import::DecodeRaceCardRace(r);
            ASSERT_TRUE(record);
            const auto row = import::RaceCardRowFrom(*record, messages);
            ASSERT_TRUE(row);
            EXPECT_GE(row->venue, 1);
            EXPECT_LE(row->venue, 10);
            EXPECT_TRUE(row->startTime);
            ++races;
        });
        ForEachRecord(CardRunnerFile(season, day), 743, [&](QByteArrayView r) {
            const auto record = import::DecodeRaceCardRunner(r);
            ASSERT_TRUE(record);
            ASSERT_TRUE(import::CardRunnerRowFrom(*record, messages));
            ++runners;
        });
        ForEachRecord(ResultRaceFile(day), 2756, [&](QByteArrayView r) {
            const auto record = import::DecodeResultRace(r);
            ASSERT_TRUE(record);
            ASSERT_TRUE(import::RaceCardRowFrom(record->card, messages));
            EXPECT_FALSE(import::PayoutColumns(*record).empty());
            EXPECT_EQ(import::PrizeColumns(*record).size(), 8u);
        });
        // Runners in race order and then run order. The result file has to use the same order,
        // because records and runs are paired by position alone.
        std::vector<const season::Run*> runs;
        for (const Race& race : day.races)
            for (const season::Run& run : race.runs) runs.push_back(&run);
        size_t k = 0;
        ForEachRecord(ResultRunnerFile(season, day), 474, [&](QByteArrayView r) {
            const auto record = import::DecodeResultRunner(r);
            ASSERT_TRUE(record);
            ASSERT_TRUE(import::RunnerKeyFrom(*record, messages));
            const import::ResultRunnerRow row = import::ResultRunnerRowFrom(*record, messages);
            // at() throws if the file holds more records than there are runs.
            const season::Run& run = *runs.at(k++);
            // These must be present even for a horse that never started, whereas odds and the last
            // furlongs must be absent when they do not apply.
            EXPECT_TRUE(row.time && row.arrival && row.officialPlacing && row.weight);
            EXPECT_EQ(row.abnormal, AbnormalTableCode(run.abnormal));
            EXPECT_EQ(row.odds.has_value(), run.started());
            EXPECT_EQ(row.lastFurlongs.has_value(), run.finished());
        });
        // The day's odds are written in two forms, and both must decode.
        for (bool final : {false, true})
            ForEachRecord(OddsFile(day, final), import::kOddsRecordLength, [&](QByteArrayView r) {
                const auto record = import::DecodeOddsRecord(r);
                ASSERT_TRUE(record);
                ASSERT_TRUE(import::OddsRowsFrom(*record, messages));
            });
        // Only the horses new on this day are written, while the jockey and trainer files below
        // cover the whole season and are read once.
        ForEachRecord(HorseFile(season, day.newHorses), 5166, [&](QByteArrayView r) {
            const auto record = import::DecodeHorseMaster(r);
            ASSERT_TRUE(record);
            EXPECT_TRUE(import::HorseRowFrom(*record));
        });
    }
    ForEachRecord(JockeyFile(season), 1729, [&](QByteArrayView r) {
        EXPECT_TRUE(import::JockeyRowFrom(*import::DecodeJockeyMaster(r), messages));
    });
    ForEachRecord(TrainerFile(season), 1248, [&](QByteArrayView r) {
        EXPECT_TRUE(import::TrainerRowFrom(*import::DecodeTrainerMaster(r)));
    });
    EXPECT_EQ(races, season.races());
    EXPECT_EQ(runners, season.runners());
    // Every code of the season is one the conversions know: not a single message.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST(SeasonFiles, EachAbnormalKindImportsAsTheCodeTheReadersTreatItBy) {
    // The readers take the codes 1 to 3 for a runner that never started and 4 for one that
    // started and has no placing; the code table names each kind.
    struct Case {
        Abnormal kind;
        const char* name;
        bool withoutStart;
        bool withoutPlacing;
    };
    const Case cases[] = {{Abnormal::None, "", false, false},
                          {Abnormal::Scratched, "取消", true, true},
                          {Abnormal::Excluded, "除外", true, true},
                          {Abnormal::PulledUp, "中止", false, true},
                          {Abnormal::Disqualified, "失格", false, false},
                          {Abnormal::Demoted, "降着", false, false}};
    ui::ScriptedMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServiceAbnormal service = ServiceAbnormalOf(c.kind);
        // Takes the long way round: from the kind to the service's two codes, through the import's
        // conversion, to the number in the code table. The service codes, the conversion and the
        // name table must therefore all agree.
        const int code = import::ConvertAbnormalCode(QString::fromLatin1(service.klass),
                                                     QString::fromLatin1(service.sub), messages);
        EXPECT_EQ(code, AbnormalTableCode(c.kind));
        EXPECT_EQ(AbnormalCodeName(code), QString::fromUtf8(c.name));
        EXPECT_EQ(code >= 1 && code <= 3, c.withoutStart);
        EXPECT_EQ(code >= 1 && code <= 4, c.withoutPlacing);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    // One name a code.
    std::set<QString> names;
    for (const auto& [code, name] : AbnormalCodeTable())
        EXPECT_TRUE(names.insert(QString::fromUtf8(name)).second) << code;
}

TEST(SeasonFiles, ResultsAgreeWithCardsOddsAndThemselves) {
    // Applies the rules of the year test to the small season that the file tests below are built
    // from.
    for (const RaceDay& day : TwoWeekends().days)
        for (const Race& race : day.races) ExpectRaceAgrees(race);
}

TEST(SeasonFiles, BracketsFillLikeTheJraDoes) {
    // 9 runners: brackets 1..7 one horse, bracket 8 two; 16: two each; 18: 7 and 8 three.
    EXPECT_EQ(BracketOf(7, 9), 7);
    EXPECT_EQ(BracketOf(8, 9), 8);
    EXPECT_EQ(BracketOf(9, 9), 8);
    EXPECT_EQ(BracketOf(16, 16), 8);
    // With 18 runners, brackets 1 to 6 take horses 1 to 12 in pairs, 13 to 15 share bracket 7 and
    // 16 to 18 share bracket 8.
    EXPECT_EQ(BracketOf(12, 18), 6);
    EXPECT_EQ(BracketOf(13, 18), 7);
    EXPECT_EQ(BracketOf(16, 18), 8);
    // Pairs are numbered row by row for 18 horses: horse 1 has 17 pairs, at 0 to 16, so 2 and 3
    // come at 17. There are 18 * 17 / 2 = 153 pairs, which makes 152 the last.
    EXPECT_EQ(QuinellaPairIndex(1, 2), 0);
    EXPECT_EQ(QuinellaPairIndex(2, 3), 17);
    EXPECT_EQ(QuinellaPairIndex(17, 18), 152);
}

TEST(SeasonArchives, ExtractIntoTheImportsFileKindsInImportOrder) {
    QTemporaryDir down, work;
    const QStringList names = WriteSeasonArchives(TwoWeekends(), down.path());
    // One archive for the season and two for each race day.
    ASSERT_EQ(names.size(), 1 + 2 * int(TwoWeekends().days.size()));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(sorted, names);  // the dialog's order is the order of making
    QSet<QString> seen;
    QSet<import::FileKind> kinds;
    for (const QString& name : names) {
        // File names such as QRV_SEI1.QD2 carry no date and come back with each race day, so the
        // folder is emptied before each archive is extracted.
        for (const QString& f : QDir(work.path()).entryList(QDir::Files))
            QFile::remove(work.filePath(f));
        const archive::ExtractResult r =
            archive::extract(QDir(down.path()).filePath(name), work.path());
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        for (const QString& file : r.files) {
            EXPECT_NE(import::KindOfName(file), import::FileKind::Unsupported)
                << file.toStdString();
            seen.insert(file);
            kinds.insert(import::KindOfName(file));
        }
    }
    for (const char* file :
         {"COMB.DAT", "KAKURITU.DAT", "RENSYOU.DAT", "GRID.DAT", "TENKAI.DAT", "UMABAN.DAT",
          "QRV_DEN1.QD2", "QRV_DEN2.QD2", "QRV_ODS.QD2", "QRV_KOD.QD2", "QRV_SEI1.QD2",
          "QRV_SEI2.QD2", "QRV_KIS.QD2", "QRV_KYU.QD2", "QRV_UMA.QD2", "FUKA.DAT", "TIME.DAT"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(file))) << file;
    EXPECT_TRUE(kinds.contains(import::FileKind::JrdbKyb));
    EXPECT_TRUE(kinds.contains(import::FileKind::JrdbKyc));
}

TEST(SeasonFiles, JrdbRecordsNameEveryRunnerOfTheDayByItsRaceKey) {
    const Season& season = TwoWeekends();
    for (size_t d = 0; d < season.days.size(); ++d) {
        const RaceDay& day = season.days[d];
        // Picks between the two JRDB layouts for the day, with records of 348 or 328 bytes.
        const bool kyc = JrdbDayIsKyc(d);
        const QByteArray file = JrdbIndexFile(season, day, kyc);
        std::vector<std::pair<const Race*, const season::Run*>> runners;
        for (const Race& r : day.races)
            for (const season::Run& run : r.runs) runners.push_back({&r, &run});
        ASSERT_EQ(file.size(), qsizetype(runners.size()) * (kyc ? 348 : 328));
        size_t k = 0;
        ForEachRecord(file, kyc ? 348 : 328, [&](QByteArrayView record) {
            const auto& [race, run] = runners[k++];
            const QString key = QString::fromLatin1(record.first(10));
            // Venue, year, race and horse number take two digits, meeting and day one each. Venue
            // 5 in 2024, meeting 1, day 1, race 11, horse 3 gives 0524111103. The key is ten
            // characters long only while meeting and day stay below ten.
            EXPECT_EQ(key, QStringLiteral("%1%2%3%4%5%6")
                               .arg(race->venue, 2, 10, QChar(u'0'))
                               .arg(race->date / 10000 % 100, 2, 10, QChar(u'0'))
                               .arg(race->meeting)
                               .arg(race->day)
                               .arg(race->raceNo, 2, 10, QChar(u'0'))
                               .arg(run->number, 2, 10, QChar(u'0')));
            EXPECT_EQ(QString::fromLatin1(record.sliced(10, 8)).toInt(),
                      season.horses[size_t(run->horse)].code);
        });
    }
}

TEST(SeasonFiles, TimeAndAddedTimeFilesHoldFiveItemsALine) {
    const Season& season = TwoWeekends();
    const RaceDay& day = season.days.at(1);
    const std::vector<StandardTime> times = StandardTimesOf(day);
    ASSERT_EQ(times.size(), day.races.size());
    const QList<QByteArray> lines = StandardTimeFile(times).split('\n');
    // Splitting at the newline leaves an empty piece after the last one. Each line keeps its CR,
    // which is why the expected text ends in \r.
    ASSERT_EQ(lines.size(), qsizetype(times.size()) + 1);  // the last CR LF ends the file
    EXPECT_EQ(lines[0], QStringLiteral("%1,%2,%3,%4,%5\r")
                            .arg(times[0].date)
                            .arg(times[0].venue)
                            .arg(times[0].raceNo)
                            .arg(times[0].standard)
                            .arg(times[0].base)
                            .toLatin1());
    for (const StandardTime& t : times) EXPECT_GT(t.standard, t.base);
    int64_t added = 0;
    for (const RaceDay& d : season.days) added += int64_t(AddedTimesOf(season, d).size());
    // About one runner in twenty-five.
    EXPECT_GT(added, season.runners() / 50);
    EXPECT_LT(added, season.runners() / 12);
    // A negative difference keeps its sign and is not padded.
    EXPECT_EQ(AddedTimeFile({{20240106, 5, 11, 3, -2}}), QByteArray("20240106,5,11,3,-2\r\n"));
}

TEST(SeasonPat, OddsFilesOfTheLastDaysReadBackThroughTheRaceCardsReaders) {
    const Season& season = TwoWeekends();
    for (const bool format98 : {false, true}) {
        SCOPED_TRACE(format98 ? "PAT for Win98" : "PAT95");
        QTemporaryDir folder;
        const QStringList names = WritePatFiles(season, folder.path(), format98);
        int races = 0;
        // The sizes are unsigned, so the season needs at least two race days or this index would
        // wrap round.
        for (size_t d = season.days.size() - 2; d < season.days.size(); ++d)
            for (const Race& race : season.days[d].races) {
                SCOPED_TRACE(QStringLiteral("%1 %2R%3")
                                 .arg(race.date)
                                 .arg(race.venue)
                                 .arg(race.raceNo)
                                 .toStdString());
                namespace rc = screens::racecard;
                const int n = int(race.runs.size());
                // Looks the file up by venue, day and race number with the race card's own search,
                // so a wrong name fails as surely as wrong contents. EXPECT is used because ASSERT
                // needs a function that returns void.
                const auto read = [&](rc::PatFile file, int length) {
                    const auto path =
                        rc::FindPatFile(folder.path(), file, race.venue, race.day, race.raceNo);
                    EXPECT_TRUE(path);
                    QFile f(path.value_or(QString()));
                    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                    const QByteArray bytes = f.readAll();
                    EXPECT_EQ(bytes.size(), length);
                    return bytes;
                };
                rc::CardOdds odds;
                // One file holds both win and bracket odds, so the same bytes are read twice.
                const QByteArray zo = read(rc::PatFile::WinBracket, rc::kPatWinBracketRecord);
                ASSERT_TRUE(rc::ReadPatWinOdds(zo, n, odds));
                for (const season::Run& run : race.runs)
                    EXPECT_FLOAT_EQ(odds.winOdds[size_t(run.number - 1)],
                                    float(PatShownOdds10(run.odds, 5) / 10.0))
                        << "horse " << run.number;
                ASSERT_TRUE(rc::ReadPatBracketOdds(zo, n, odds));
                for (int a = 1; a <= 8; ++a)
                    for (int b = a + 1; b <= 8; ++b) {
                        const int o = race.bracketOdds[size_t(a)][size_t(b)];
                        EXPECT_EQ(
                            odds.pairVotes[size_t(a - 1)][size_t(b - 1)],
                            o ? rc::PseudoVotes(rc::kPairVoteBase, PatShownOdds10(o, 5)).value()
                              : 0);
                    }
                // Quinella votes go into the same pairVotes as the bracket votes, so the old ones
                // have to be cleared first.
                odds = {};
                const QByteArray uo =
                    read(rc::PatFile::Quinella,
                         format98 ? rc::kPatQuinella98Record : rc::kPatQuinellaRecord);
                ASSERT_TRUE(rc::ReadPatQuinellaOdds(uo, format98, n, odds));
                // Runs to 18 whatever the field size: pairs outside the field have no odds and
                // must read as zero votes.
                for (int a = 1; a <= 18; ++a)
                    for (int b = a + 1; b <= 18; ++b) {
                        const int o = race.quinellaOdds[size_t(QuinellaPairIndex(a, b))];
                        EXPECT_EQ(
                            odds.pairVotes[size_t(a - 1)][size_t(b - 1)],
                            o ? rc::PseudoVotes(rc::kPairVoteBase, PatShownOdds10(o, 6)).value()
                              : 0);
                    }
                ++races;
            }
        // Two race days of different racecourses or meeting days: no name is taken twice.
        EXPECT_EQ(names.size(), 2 * races);
        // Fewer files than names would mean that one race had overwritten another's.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), names.size());
    }
    // The second argument is the number of characters. 999.9 fits in five and is unchanged, 1234.5
    // does not and becomes 1235, and 999999.9 in six becomes 999999 because rounding up would need
    // a seventh.
    EXPECT_EQ(PatShownOdds10(9999, 5), 9999);
    EXPECT_EQ(PatShownOdds10(12345, 5), 12350);
    EXPECT_EQ(PatShownOdds10(9999999, 6), 9999990);
    // The writer and the reader each build the name on their own, so the two are compared
    // directly.
    EXPECT_EQ(PatFileName(false, season.days.back().races.back()),
              screens::racecard::PatFileName(
                  screens::racecard::PatFile::WinBracket, season.days.back().races.back().venue,
                  season.days.back().races.back().day, season.days.back().races.back().raceNo));
}

}  // namespace
}  // namespace ta::season
