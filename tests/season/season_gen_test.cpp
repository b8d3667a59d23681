#include "jrdb_files.h"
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
#include "import/readers/results_race_record.h"
#include "import/readers/results_runner_record.h"
#include "platform/archive/archive.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <map>

namespace ta::season {
namespace {

// Two weekends: enough for every kind of race day, quick to make.
const Season& TwoWeekends() {
    static const Season season = GenerateSeason({9, 7, 20240106});
    return season;
}

template <typename Decode>
void ForEachRecord(const QByteArray& file, int length, Decode decode) {
    ASSERT_EQ(file.size() % length, 0);
    for (qsizetype at = 0; at < file.size(); at += length) {
        const QByteArrayView record(file.constData() + at, length);
        ASSERT_EQ(record.last(2), QByteArrayView("\r\n"));
        decode(record);
    }
}

TEST(SeasonModel, SameSeedSameArchivesOtherSeedAnother) {
    const Season a = GenerateSeason({2, 11, 20240106});
    const Season b = GenerateSeason({2, 11, 20240106});
    const Season c = GenerateSeason({2, 12, 20240106});
    EXPECT_EQ(ResultArchive(a, 1).bytes, ResultArchive(b, 1).bytes);
    EXPECT_EQ(CardArchive(a, 0).bytes, CardArchive(b, 0).bytes);
    EXPECT_NE(ResultArchive(a, 1).bytes, ResultArchive(c, 1).bytes);
}

TEST(SeasonModel, AYearIsTheSizeOfAJraYearWithCareersAcrossIt) {
    const Season year = GenerateSeason({365, 1, 20240106});
    EXPECT_GT(year.races(), 3300);
    EXPECT_LT(year.races(), 3600);
    EXPECT_GT(year.runners(), 44000);
    EXPECT_LT(year.runners(), 52000);

    std::map<int, std::vector<const Race*>> careers;
    std::map<int, int> venuesByDay;
    for (const RaceDay& day : year.days) {
        EXPECT_TRUE(day.races.size() == 24 || day.races.size() == 36) << day.date;
        for (const Race& race : day.races) {
            EXPECT_GE(race.runs.size(), 8u);
            EXPECT_LE(race.runs.size(), 18u);
            for (const season::Run& run : race.runs) careers[run.horse].push_back(&race);
        }
    }
    int longCareers = 0;
    for (const auto& [horse, races] : careers) {
        if (races.size() > 10) ++longCareers;
        for (size_t k = 1; k < races.size(); ++k) {
            const QDate a = QDate::fromString(QString::number(races[k - 1]->date), u"yyyyMMdd");
            const QDate b = QDate::fromString(QString::number(races[k]->date), u"yyyyMMdd");
            EXPECT_GE(a.daysTo(b), 14) << "horse " << horse << " rested too little";
            // A horse never drops below a class it has won its way into (jumps aside; the
            // young open races also take horses of lower classes).
            const bool youngOpen = races[k - 1]->klass == kOpen && races[k - 1]->kind <= 12;
            if (!races[k]->jump && !races[k - 1]->jump && races[k - 1]->klass >= kOneWin &&
                !youngOpen) {
                EXPECT_GE(races[k]->klass, races[k - 1]->klass) << "horse " << horse;
            }
        }
    }
    // The history loader finds ten earlier runs for the busiest horses.
    EXPECT_GT(longCareers, 20);
}

TEST(SeasonFiles, EveryRecordDecodesByItsLayoutWithKnownCodes) {
    const Season& season = TwoWeekends();
    ui::ScriptedMessages messages;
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
        ForEachRecord(ResultRunnerFile(season, day), 474, [&](QByteArrayView r) {
            const auto record = import::DecodeResultRunner(r);
            ASSERT_TRUE(record);
            ASSERT_TRUE(import::RunnerKeyFrom(*record, messages));
            const import::ResultRunnerRow row = import::ResultRunnerRowFrom(*record, messages);
            EXPECT_TRUE(row.time && row.arrival && row.odds && row.weight);
        });
        for (bool final : {false, true})
            ForEachRecord(OddsFile(day, final), import::kOddsRecordLength, [&](QByteArrayView r) {
                const auto record = import::DecodeOddsRecord(r);
                ASSERT_TRUE(record);
                ASSERT_TRUE(import::OddsRowsFrom(*record, messages));
            });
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

TEST(SeasonFiles, ResultsAgreeWithCardsOddsAndThemselves) {
    for (const RaceDay& day : TwoWeekends().days)
        for (const Race& race : day.races) {
            SCOPED_TRACE(QStringLiteral("%1 %2R%3")
                             .arg(race.date)
                             .arg(race.venue)
                             .arg(race.raceNo)
                             .toStdString());
            std::vector<const season::Run*> byArrival(race.runs.size());
            for (const season::Run& run : race.runs) byArrival.at(size_t(run.arrival - 1)) = &run;
            for (size_t k = 1; k < byArrival.size(); ++k) {
                EXPECT_GE(byArrival[k]->tenths, byArrival[k - 1]->tenths);
                EXPECT_EQ(core::TenthsFromTimeCode(byArrival[k]->timeCode), byArrival[k]->tenths);
            }
            const season::Run& first = *byArrival[0];
            const season::Run& second = *byArrival[1];
            if (!race.jump) {
                int laps = 0;
                for (int lap : race.laps) laps += lap;
                EXPECT_EQ(laps, first.tenths);
                EXPECT_EQ(race.laps.size(), size_t((race.distance + 199) / 200));
            }
            EXPECT_EQ(race.win.at(0).combination.toInt(), first.number);
            EXPECT_EQ(race.win.at(0).yen, first.odds * 10);
            ASSERT_EQ(race.place.size(), 3u);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(race.place[size_t(k)].combination.toInt(), byArrival[size_t(k)]->number);
            const int a = std::min(first.number, second.number),
                      b = std::max(first.number, second.number);
            EXPECT_EQ(race.quinella.at(0).combination,
                      QStringLiteral("%1%2").arg(a, 2, 10, QChar(u'0')).arg(b, 2, 10, QChar(u'0')));
            EXPECT_EQ(race.quinella.at(0).yen,
                      race.quinellaOdds[size_t(QuinellaPairIndex(a, b))] * 10);
            const int ba = std::min(first.bracket, second.bracket),
                      bb = std::max(first.bracket, second.bracket);
            EXPECT_EQ(race.bracket.at(0).yen, race.bracketOdds[size_t(ba)][size_t(bb)] * 10);
            EXPECT_EQ(race.wide.size(), 3u);
            EXPECT_GT(race.prize[0], race.prize[1]);
            EXPECT_EQ(first.marginCode, QStringLiteral("  "));
            for (const season::Run& run : race.runs) {
                EXPECT_EQ(run.bracket, BracketOf(run.number, int(race.runs.size())));
                EXPECT_GE(run.popularity, 1);
            }
        }
}

TEST(SeasonFiles, BracketsFillLikeTheJraDoes) {
    // 9 runners: brackets 1..7 one horse, bracket 8 two; 16: two each; 18: 7 and 8 three.
    EXPECT_EQ(BracketOf(7, 9), 7);
    EXPECT_EQ(BracketOf(8, 9), 8);
    EXPECT_EQ(BracketOf(9, 9), 8);
    EXPECT_EQ(BracketOf(16, 16), 8);
    EXPECT_EQ(BracketOf(12, 18), 6);
    EXPECT_EQ(BracketOf(13, 18), 7);
    EXPECT_EQ(BracketOf(16, 18), 8);
    EXPECT_EQ(QuinellaPairIndex(1, 2), 0);
    EXPECT_EQ(QuinellaPairIndex(2, 3), 17);
    EXPECT_EQ(QuinellaPairIndex(17, 18), 152);
}

TEST(SeasonArchives, ExtractIntoTheImportsFileKindsInImportOrder) {
    QTemporaryDir down, work;
    const QStringList names = WriteSeasonArchives(TwoWeekends(), down.path());
    ASSERT_EQ(names.size(), 1 + 2 * int(TwoWeekends().days.size()));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& x, const QString& y) {
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(sorted, names);  // the dialog's order is the order of making
    QSet<QString> seen;
    QSet<import::FileKind> kinds;
    for (const QString& name : names) {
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
    EXPECT_EQ(AddedTimeFile({{20240106, 5, 11, 3, -2}}), QByteArray("20240106,5,11,3,-2\r\n"));
}

}  // namespace
}  // namespace ta::season
