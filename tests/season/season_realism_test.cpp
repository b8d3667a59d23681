// A generated year as a racing fan reads it: laps that add up to the winner's time, winning
// times no faster than the JRA's records and no slower than a heavy-going maiden, only courses
// the racecourses have with no more runners than each takes, the parameter rows every race
// asks for, names, people and careers as they are in real racing.

#include "maker_files.h"
#include "season_courses.h"
#include "season_model.h"
#include "season_run.h"
#include "stake_table.h"

#include "core/context/context.h"
#include "platform/db/database.h"

#include "output/print/sheet_rules.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace ta::season {
namespace {

const Season& AYear() {
    static const Season season = GenerateSeason({365, 1, 20240106});
    return season;
}

QString Where(const Race& race) {
    return QStringLiteral("%1 %2R%3").arg(race.date).arg(race.venue).arg(race.raceNo);
}

int WinnerTenths(const Race& race) {
    for (const season::Run& run : race.runs)
        if (run.arrival == 1) return run.tenths;
    return 0;
}

// The JRA's record pace (seconds per 1000 m) by surface and distance, roughly: no winner runs
// faster; and the slowest a fan sees, a two-year-old maiden on heavy going, 7.5 s above it.
double RecordPace(Surface surface, int distance) {
    struct Point {
        int distance;
        double pace;
    };
    static const std::vector<Point> turf = {{1000, 53.7}, {1200, 55.4}, {1400, 56.4}, {1600, 56.6},
                                            {1800, 57.7}, {2000, 58.0}, {2400, 58.6}, {3000, 60.2},
                                            {3400, 61.6}, {3600, 62.2}};
    static const std::vector<Point> dirt = {{1000, 56.8}, {1200, 56.9}, {1400, 58.2}, {1600, 58.3},
                                            {1800, 59.8}, {2100, 60.6}, {2500, 62.1}};
    static const std::vector<Point> jump = {{2750, 63.5}, {4250, 65.5}};
    const std::vector<Point>& p = surface == Surface::Turf   ? turf
                                  : surface == Surface::Dirt ? dirt
                                                             : jump;
    if (distance <= p.front().distance) return p.front().pace;
    for (size_t k = 1; k < p.size(); ++k)
        if (distance <= p[k].distance)
            return p[k - 1].pace + (p[k].pace - p[k - 1].pace) * (distance - p[k - 1].distance) /
                                       double(p[k].distance - p[k - 1].distance);
    return p.back().pace;
}

Surface SurfaceOfTrack(int track) {
    return track >= 50 ? Surface::Jump : track >= 23 ? Surface::Dirt : Surface::Turf;
}

// What a fan knows of the courses: those that exist, with the most runners, and those that
// do not.
TEST(SeasonCourses, AreTheCoursesTheRacecoursesHave) {
    const struct {
        const char* what;
        int venue, track, distance;
        int most;  // 0: no such course
    } cases[] = {
        {"東京 ダート1300", 5, 23, 1300, 16},    {"東京 芝1400", 5, 11, 1400, 18},
        {"東京 芝・左外 1400", 5, 12, 1400, 0},  {"福島 芝・右外 1800", 3, 18, 1800, 0},
        {"福島 芝・右外 2000", 3, 18, 2000, 0},  {"福島 ダート1150", 3, 24, 1150, 15},
        {"新潟 芝直線1000", 4, 10, 1000, 18},    {"新潟 芝・左外 1600", 4, 12, 1600, 18},
        {"中山 芝・右外 1200", 6, 18, 1200, 16}, {"中山 障害4250", 6, 54, 4250, 16},
        {"東京 障害4250", 5, 53, 4250, 0},       {"東京 障害3110", 5, 53, 3110, 14},
        {"札幌 ダート1000", 1, 24, 1000, 12},    {"札幌 障害2750", 1, 54, 2750, 0},
        {"阪神 芝・右外 1600", 9, 18, 1600, 18}, {"京都 芝・右 3000", 8, 17, 3000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CourseSpec* course = FindCourse(c.venue, c.track, c.distance);
        ASSERT_EQ(course != nullptr, c.most > 0);
        if (course) {
            EXPECT_EQ(course->maxRunners, c.most);
        }
    }
    for (int venue : {1, 2}) EXPECT_TRUE(CoursesAt(venue, Surface::Jump).empty()) << venue;
    for (const CourseSpec& c : RealCourses()) {
        // A turn and its surface agree: left-handed racecourses have left-handed courses.
        if (c.track == 11 || c.track == 12 || c.track == 23 || c.track == 53) {
            EXPECT_TRUE(LeftHanded(c.venue)) << c.venue << " " << c.track;
        }
        if (c.track == 17 || c.track == 18 || c.track == 24 || c.track == 54) {
            EXPECT_FALSE(LeftHanded(c.venue)) << c.venue << " " << c.track;
        }
    }
}

// Every race of the year, checked against one rule each.
struct RaceRule {
    const char* what;
    std::function<void(const Race&)> check;
};

std::vector<RaceRule> RaceRules() {
    return {
        {"laps count as the distance gives and add up to the winner's time",
         [](const Race& race) {
             if (race.jump) {
                 EXPECT_TRUE(race.laps.empty());
                 return;
             }
             ASSERT_EQ(race.laps.size(), size_t((race.distance + 199) / 200));
             int sum = 0;
             for (int lap : race.laps) sum += lap;
             EXPECT_NEAR(sum, WinnerTenths(race), 1);
             // The first split covers the remainder of 200 m: shorter than a full one.
             if (race.distance % 200) {
                 EXPECT_LT(race.laps[0], race.laps[1]);
             }
             for (int lap : race.laps) {
                 EXPECT_GT(lap, race.distance % 200 ? 50 : 90);
                 EXPECT_LT(lap, 160);
             }
         }},
        {"the winning time lies within the real range of its course",
         [](const Race& race) {
             const Surface surface = SurfaceOfTrack(race.track);
             const double pace = WinnerTenths(race) / 10.0 / (race.distance / 1000.0);
             const double record = RecordPace(surface, race.distance);
             EXPECT_GE(pace, record) << race.distance;
             EXPECT_LE(pace, record + 7.5) << race.distance;
         }},
        {"the course is one the racecourse has, the field within its limit",
         [](const Race& race) {
             const CourseSpec* course = FindCourse(race.venue, race.track, race.distance);
             ASSERT_NE(course, nullptr) << race.track << " " << race.distance;
             EXPECT_EQ(course->course, race.course);
             EXPECT_EQ(course->surface == Surface::Jump, race.jump);
             EXPECT_LE(int(race.runs.size()), course->maxRunners);
             EXPECT_GE(race.runs.size(), 5u);
         }},
        {"an open race's name only on an open race",
         [](const Race& race) {
             if (race.name.endsWith(u"オープン")) {
                 EXPECT_EQ(race.klass, kOpen) << race.name.toStdString();
             }
             if (race.grade != ' ') {
                 EXPECT_EQ(race.klass, kOpen);
             }
         }},
        {"the stake rows of every group and rank the race asks for",
         [](const Race& race) {
             static const std::set<std::tuple<int, int, int>> rows = [] {
                 std::set<std::tuple<int, int, int>> s;
                 for (const StakeRate& r : StakeRates())
                     s.insert({r.raceKindGroup, r.classGroup, r.rankGroup});
                 return s;
             }();
             for (int rank = 1; rank <= 6; ++rank) {
                 const output::StakeKey key =
                     output::StakeKeyFor(race.kind, race.conditionCode, rank);
                 if (!output::HasStakeRow(key)) continue;
                 EXPECT_TRUE(rows.count({key.raceKindGroup, key.classGroup, key.rankGroup}))
                     << key.raceKindGroup << "/" << key.classGroup << "/" << key.rankGroup;
             }
         }},
        {"names: none begins with a long-vowel mark, no ending shared by a field",
         [](const Race& race) {
             std::map<QString, int> endings;
             for (const season::Run& run : race.runs) {
                 const QString& name = AYear().horses[size_t(run.horse)].name;
                 EXPECT_FALSE(name.startsWith(u'ー')) << name.toStdString();
                 EXPECT_LE(name.size(), 9);
                 ++endings[name.right(2)];
             }
             for (const auto& [ending, count] : endings)
                 EXPECT_LE(count, 4) << ending.toStdString();
         }},
        {"runners of the ages the race admits, none past racing age",
         [](const Race& race) {
             const int year = race.date / 10000;
             for (const season::Run& run : race.runs) {
                 const int age = year - AYear().horses[size_t(run.horse)].birthYear;
                 switch (race.raceType) {
                     case '1':
                         EXPECT_EQ(age, 2);
                         break;
                     case '2':
                         EXPECT_EQ(age, 3);
                         break;
                     case '3':
                     case '5':
                         EXPECT_GE(age, 3);
                         break;
                     default:
                         EXPECT_GE(age, 4);
                 }
                 EXPECT_LE(age, race.jump ? 10 : 8);
             }
         }},
    };
}

TEST(SeasonRealism, EveryRaceOfAYearKeepsEachRule) {
    for (const RaceRule& rule : RaceRules()) {
        SCOPED_TRACE(rule.what);
        // A broken rule shows its first few races, then the next rule is checked.
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failingRaces = 0;
        for (const RaceDay& day : AYear().days)
            for (const Race& race : day.races) {
                if (failingRaces >= 3) break;
                SCOPED_TRACE(Where(race).toStdString());
                const int before = result->total_part_count();
                rule.check(race);
                if (result->total_part_count() > before) ++failingRaces;
            }
    }
}

TEST(SeasonRealism, PeopleAreOfWorkingAge) {
    const Season& year = AYear();
    const int lastYear = year.days.back().date / 10000;
    const struct {
        const char* what;
        const std::vector<Person>* people;
        int youngest, oldest;
    } cases[] = {{"jockeys", &year.jockeys, 16, 60}, {"trainers", &year.trainers, 28, 69}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Person& p : *c.people) {
            EXPECT_GE(year.options.firstDate / 10000 - p.birthDate / 10000, c.youngest);
            EXPECT_LE(lastYear - p.birthDate / 10000, c.oldest) << p.name.toStdString();
            EXPECT_LE(p.licenceYear, year.options.firstDate / 10000);
        }
    }
}

// After its first weeks the year's fields are made of horses that have run in it: a race
// other than a newcomers' race has at most a fifth of first starters, older horses seldom
// start for the first time, and horses first run at two or three.
TEST(SeasonRealism, AfterItsFirstWeeksFieldsHaveRunBefore) {
    const Season& year = AYear();
    std::set<int> ran;
    int laterRaces = 0, thinRaces = 0, laterFirstRuns = 0, olderFirstRuns = 0;
    const int32_t settled = AddDays(year.options.firstDate, 120);
    for (const RaceDay& day : year.days)
        for (const Race& race : day.races) {
            int fresh = 0;
            for (const season::Run& run : race.runs) {
                if (ran.count(run.horse)) continue;
                ++fresh;
                if (day.date < settled) continue;
                ++laterFirstRuns;
                const int age = race.date / 10000 - year.horses[size_t(run.horse)].birthYear;
                if (age >= 4 && !race.jump) ++olderFirstRuns;
            }
            for (const season::Run& run : race.runs) ran.insert(run.horse);
            if (day.date < settled || race.klass == kUnraced) continue;
            ++laterRaces;
            if (fresh * 5 > int(race.runs.size())) ++thinRaces;
        }
    EXPECT_LT(thinRaces, laterRaces / 20) << thinRaces << " of " << laterRaces;
    EXPECT_LT(olderFirstRuns, laterFirstRuns / 20) << olderFirstRuns << " of " << laterFirstRuns;
}

// The pace and gate values of every course a race is run on, so that no race falls back.
TEST(SeasonRealism, TheParameterFilesHoldEveryCourseRun) {
    std::set<std::tuple<int, int, int>> pace, gates;
    for (const auto& [name, bytes] : MakerFiles()) {
        if (name != u"TENKAI.DAT" && name != u"UMABAN.DAT") continue;
        for (const QString& line : text::fromCp932(bytes).split(QStringLiteral("\r\n"))) {
            const QStringList items = line.split(u',');
            if (items.size() < 3) continue;
            (name == u"TENKAI.DAT" ? pace : gates)
                .insert({items[0].toInt(), items[1].toInt(), items[2].toInt()});
        }
    }
    for (const RaceDay& day : AYear().days)
        for (const Race& race : day.races) {
            SCOPED_TRACE(Where(race).toStdString());
            const std::tuple<int, int, int> key =
                race.jump ? std::tuple{race.venue, 50, 4000}
                          : std::tuple{race.venue, race.track, race.distance};
            EXPECT_TRUE(pace.count(key));
            EXPECT_TRUE(gates.count(key));
        }
}

// A data folder made for the demo gets every stake row once: a second run adds none.
TEST(SeasonRealism, TheDemosDataFolderComesWithItsStakeRows) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    const int rows = int(StakeRates().size());
    EXPECT_EQ(WriteStakeTable(folder), rows);
    EXPECT_EQ(WriteStakeTable(folder), 0);
    const season_run::OpenedDataFolder opened(folder);
    EXPECT_EQ(core::SystemDb->scalar(QStringLiteral("SELECT count(*) FROM \"掛率\"")).toInt(),
              rows);
}

}  // namespace
}  // namespace ta::season
