#include "season_model.h"

#include "season_courses.h"
#include "season_names.h"
#include "season_random.h"
#include "season_results.h"

#include <QDate>
#include <algorithm>
#include <map>

namespace ta::season {
namespace {

// The service's two digits of each racecourse 1..10.
constexpr const char* kServiceVenue[11] = {"",   "08", "09", "06", "07", "04",
                                           "05", "02", "00", "01", "03"};
// The three racecourses of each month, the first two the main ones.
constexpr int kMonthVenues[13][3] = {{0, 0, 0}, {6, 8, 7}, {5, 9, 10}, {6, 9, 7},  {6, 9, 3},
                                     {5, 8, 4}, {5, 9, 2}, {3, 7, 2},  {4, 10, 1}, {6, 9, 1},
                                     {5, 8, 4}, {5, 8, 3}, {6, 9, 7}};

struct Plan {
    char raceType;  // the service's race type
    uint8_t klass;
    bool jump = false;
    bool special = false;
    char grade = ' ';
};

// Condition text and converted code of a class.
void SetCondition(Race& race, uint8_t klass) {
    static const char* texts[] = {"00001", "00003", "05000", "10000", "16000", "00004"};
    static const int codes[] = {701, 703, 5, 10, 16, 999};
    race.condition = QString::fromLatin1(texts[klass]);
    race.conditionCode = codes[klass];
}

int KindOf(char raceType) {
    switch (raceType) {
        case '1':
            return 11;
        case '2':
            return 12;
        case '3':
            return 13;
        case '4':
            return 14;
        case '5':
            return 21;
        default:
            return 22;
    }
}

// Ages a race type admits.
bool AgeFits(char raceType, int age) {
    switch (raceType) {
        case '1':
            return age == 2;
        case '2':
            return age == 3;
        case '3':
        case '5':
            return age >= 3;
        default:
            return age >= 4;
    }
}

// What race `raceNo` of a day is: young races early, the main race eleventh. 2-year-olds
// race from June, 3-year-old maidens until September; jump races where there is a jump course.
Plan PlanRace(int month, int raceNo, bool saturday, int venueSlot, int weekend, bool jumps,
              Random& rng) {
    const char older = month >= 6 ? '3' : '4';
    const char jumpType = month >= 6 ? '5' : '6';
    const char maidenType = month >= 10 || (month >= 7 && raceNo == 3) ? '1' : '2';
    switch (raceNo) {
        case 1:
        case 2:
        case 3:
            return {maidenType, kMaiden};
        case 4:
            if (saturday && venueSlot != 2 && jumps) return {jumpType, kMaiden, true};
            [[fallthrough]];
        case 5:
            if (month >= 6) return {'1', kUnraced};
            return {'2', month <= 3 ? kUnraced : kMaiden};
        case 6:
            if (month <= 5) return {'2', kOneWin};
            if (month >= 9) return {'1', kOneWin};
            return {older, kOneWin};
        case 7:
            return {older, kOneWin};
        case 8:
            if (saturday && venueSlot == 0 && weekend % 2 == 0 && jumps)
                return {jumpType, kOpen, true};
            return {older, kTwoWins};
        case 9: {
            const int r = rng.uniform(0, 99);
            return {older, r < 40 ? kOneWin : r < 75 ? kTwoWins : kThreeWins, false, true};
        }
        case 10:
            return {older, kTwoWins, false, true};
        case 11:
            if (!saturday && venueSlot < 2) {
                const int cycle = weekend % 6;
                const char grade = cycle == 0 && venueSlot == 0 ? '0' : cycle % 2 == 0 ? '1' : '2';
                const char type = month <= 5 && rng.chance(0.3) ? '2' : older;
                return {type, kOpen, false, true, grade};
            }
            return {older, rng.chance(0.5) ? kOpen : kThreeWins, false, true};
        default:
            return {older, rng.chance(0.6) ? kOneWin : kTwoWins};
    }
}

// Post times: every half hour from 10:05, the main race at 15:25 and the last at 16:05, ten
// minutes apart between a day's racecourses.
int StartTime(int raceNo, int slot) {
    const int minutes = (raceNo <= 10   ? 10 * 60 + 5 + (raceNo - 1) * 30
                         : raceNo == 11 ? 15 * 60 + 25
                                        : 16 * 60 + 5) +
                        slot * 10;
    return minutes / 60 * 100 + minutes % 60;
}

// Weeks raced before a season's first date so that it opens on filled classes.
constexpr int kRunInDays = 26 * 7;

class SeasonBuilder {
public:
    explicit SeasonBuilder(const SeasonOptions& options)
        : m_rng(options.seed * 0x9E3779B97F4A7C15ull + 1) {
        m_season.options = options;
        // Jockeys of 18 to 52 and trainers of 30 to 68 when the season starts: trainers retire
        // at 70, so none of them reaches it within a year.
        const int year = options.firstDate / 10000;
        for (int i = 0; i < 160; ++i)
            m_season.jockeys.push_back(MakePerson(5001 + i, i, year - 18 - i % 35, 18));
        for (int i = 0; i < 200; ++i)
            m_season.trainers.push_back(
                MakePerson(1001 + i, 400 + i, year - 30 - i % 39, 35 + i % 5));
    }

    Season build() {
        const SeasonOptions& o = m_season.options;
        // The racing before the first date is run but not kept: the season opens on classes
        // already filled with horses that have raced, as the data of a user's first day would.
        const int32_t start = AddDays(o.firstDate, -kRunInDays);
        int weekend = 0;
        for (int d = 0; d < kRunInDays + o.days; ++d) {
            const int32_t date = AddDays(start, d);
            const QDate q = YmdDate(date);
            const int dow = q.dayOfWeek();
            if (dow != 6 && dow != 7) continue;
            if (dow == 6 || d == 0) ++weekend;
            m_keeping = date >= o.firstDate;
            makeDay(date, dow == 6, weekend);
        }
        std::erase_if(m_season.days, [&](const RaceDay& day) { return day.date < o.firstDate; });
        return std::move(m_season);
    }

private:
    static QDate YmdDate(int32_t ymd) { return QDate(ymd / 10000, ymd / 100 % 100, ymd % 100); }

    Person MakePerson(int32_t code, int n, int birthYear, int licensedAt) {
        Person p;
        p.code = code;
        p.name = PersonName(n);
        p.reading = PersonReading(n);
        p.region = n % 2 == 0 ? '1' : '2';
        p.birthDate = birthYear * 10000 + (1 + n % 12) * 100 + 1 + n % 28;
        p.licenceYear = std::min(birthYear + licensedAt, m_season.options.firstDate / 10000);
        return p;
    }

    int newHorse(int birthYear, uint8_t klass, bool jumper, int32_t date) {
        Horse h;
        const int n = static_cast<int>(m_season.horses.size());
        h.code = 1000001 + n;
        h.name = HorseName(n % HorseNameCount());
        h.birthYear = birthYear;
        h.sex = jumper                      ? (m_rng.chance(0.8) ? 2 : 0)
                : m_rng.uniform(0, 99) < 55 ? 0
                : m_rng.chance(0.9)         ? 1
                                            : 2;
        h.coat = m_rng.uniform(1, 7);
        h.trainer = m_rng.uniform(0, static_cast<int>(m_season.trainers.size()) - 1);
        h.sire = SireName(m_rng.uniform(0, 35));
        h.dam = DamName(n);
        h.damSire = SireName(m_rng.uniform(0, 35));
        h.damDam = DamName(n + 7919);
        h.owner = OwnerName(m_rng.uniform(0, 79));
        h.breeder = BreederName(m_rng.uniform(0, 59));
        h.jumper = jumper;
        h.klass = klass;
        h.ability = static_cast<float>(std::clamp(m_rng.normal(0, 1), -2.2, 2.2));
        h.earlySpeed = static_cast<float>(m_rng.normal(0, 1));
        h.debut = date;
        m_season.horses.push_back(h);
        m_pools[poolKey(jumper, klass)].push_back(n);
        return n;
    }

    static int poolKey(bool jumper, uint8_t klass) { return (jumper ? 10 : 0) + klass; }

    void moveHorse(int horse, uint8_t klass) {
        Horse& h = m_season.horses[size_t(horse)];
        std::vector<int>& from = m_pools[poolKey(h.jumper, h.klass)];
        from.erase(std::find(from.begin(), from.end(), horse));
        h.klass = klass;
        m_pools[poolKey(h.jumper, klass)].push_back(horse);
    }

    // The classes a race takes, the first one preferred.
    static std::vector<uint8_t> Entrants(const Plan& plan) {
        if (plan.klass == kMaiden) return {kMaiden, kUnraced};
        if (plan.klass == kOpen && (plan.raceType == '1' || plan.raceType == '2'))
            return {kOpen, kThreeWins, kTwoWins};
        return {plan.klass};
    }

    int birthYearFor(char raceType, int year) {
        switch (raceType) {
            case '1':
                return year - 2;
            case '2':
                return year - 3;
            case '3':
                return year - m_rng.uniform(3, 6);
            case '5':
                return year - m_rng.uniform(4, 7);
            default:
                return year - m_rng.uniform(4, 7);
        }
    }

    // A race's field: horses of its classes that are due back (those waiting longest come
    // first, as trainers aim at the next suitable race), then horses brought back early after
    // three weeks' rest, and only then new horses.
    std::vector<int> pickRunners(const Plan& plan, int32_t date, int count) {
        const int year = date / 10000;
        const int32_t rested = AddDays(date, -21);
        const int oldest = plan.jump ? 10 : 8;
        std::vector<int> chosen;
        for (const bool early : {false, true})
            for (uint8_t klass : Entrants(plan)) {
                std::vector<int> ready;
                for (int h : m_pools[poolKey(plan.jump, klass)]) {
                    const Horse& horse = m_season.horses[size_t(h)];
                    const int age = year - horse.birthYear;
                    const bool due = horse.nextAvailable <= date;
                    if ((early ? !due && horse.lastRun <= rested : due) && age <= oldest &&
                        AgeFits(plan.raceType, age))
                        ready.push_back(h);
                }
                std::stable_sort(ready.begin(), ready.end(), [&](int a, int b) {
                    return m_season.horses[size_t(a)].nextAvailable <
                           m_season.horses[size_t(b)].nextAvailable;
                });
                while (int(chosen.size()) < count && !ready.empty()) {
                    const int need = count - int(chosen.size());
                    const int k = m_rng.uniform(0, std::min(int(ready.size()), 2 * need) - 1);
                    chosen.push_back(ready[size_t(k)]);
                    ready.erase(ready.begin() + k);
                }
            }
        // Too few ready horses of the class: new ones join it (debutants, or horses moving in).
        const uint8_t joining =
            plan.klass == kMaiden && !plan.jump ? uint8_t(kUnraced) : plan.klass;
        while (int(chosen.size()) < count)
            chosen.push_back(newHorse(birthYearFor(plan.raceType, year), joining, plan.jump, date));
        return chosen;
    }

    int fieldSize(const Plan& plan, int most) {
        const double mean = plan.jump ? 11.5 : plan.klass == kUnraced ? 12.5 : 14.3;
        return std::clamp(static_cast<int>(std::lround(m_rng.normal(mean, 2.6))), 8, most);
    }

    void makeDay(int32_t date, bool saturday, int weekend) {
        m_season.days.push_back({date, {}, {}});
        m_today = &m_season.days.back();
        const int month = date / 100 % 100;
        const int venues = weekend % 4 == 3 ? 2 : 3;
        for (int slot = 0; slot < venues; ++slot) {
            const int venue = kMonthVenues[month][slot];
            Meeting& m = m_meetings[venue];
            if (m.year != date / 10000) m = {date / 10000, 0, 0, 0};
            if (m.lastDate == 0 || YmdDate(m.lastDate).daysTo(YmdDate(date)) > 14) {
                ++m.meeting;
                m.day = 0;
            }
            ++m.day;
            m.lastDate = date;
            const bool jumps = !CoursesAt(venue, Surface::Jump).empty();
            for (int raceNo = 1; raceNo <= 12; ++raceNo)
                makeRace(date, venue, m, raceNo,
                         PlanRace(month, raceNo, saturday, slot, weekend, jumps, m_rng), slot);
        }
    }

    struct Meeting {
        int year = 0, meeting = 0, day = 0;
        int32_t lastDate = 0;
        int going = 0, weather = 0;  // the course's going and sky, race by race through a day
    };

    // The first race of a day draws the day's going and sky; after it, rain may come or stop
    // and the going follows it a step at a time.
    void nextSky(Meeting& m, int raceNo) {
        if (raceNo == 1) {
            const int r = m_rng.uniform(0, 99);
            m.going = r < 70 ? 0 : r < 85 ? 1 : r < 95 ? 2 : 3;
            m.weather = m.going == 0 ? (m_rng.chance(0.7) ? 0 : 1) : m.going == 1 ? 1 : 2;
            return;
        }
        // 晴 and 雨 turn 曇; 曇 clears or turns to rain.
        if (m_rng.chance(0.08)) m.weather = m.weather != 1 ? 1 : m_rng.chance(0.5) ? 0 : 2;
        if (m.weather == 2 && m.going < 3 && m_rng.chance(0.25)) ++m.going;
        if (m.weather == 0 && m.going > 0 && m_rng.chance(0.1)) --m.going;
    }

    void makeRace(int32_t date, int venue, Meeting& m, int raceNo, const Plan& plan, int slot) {
        Race race;
        race.date = date;
        race.venue = venue;
        race.serviceVenue = QString::fromLatin1(kServiceVenue[venue]);
        race.meeting = m.meeting;
        race.day = m.day;
        race.raceNo = raceNo;
        race.jump = plan.jump;
        race.raceType = plan.raceType;
        race.kind = KindOf(plan.raceType);
        race.klass = plan.klass;
        SetCondition(race, plan.klass);
        race.grade = plan.grade;
        const CourseSpec* course = nullptr;
        if (plan.jump) {
            const std::vector<const CourseSpec*> jumps = CoursesAt(venue, Surface::Jump);
            course = jumps[size_t(m_rng.uniform(0, int(jumps.size()) - 1))];
        } else {
            const bool turf = plan.grade != ' ' || m_rng.chance(0.5);
            const std::vector<const CourseSpec*> list =
                CoursesAt(venue, turf ? Surface::Turf : Surface::Dirt);
            int pick = m_rng.uniform(0, int(list.size()) - 1);
            // Debutants and maidens stay at the shorter half of the list.
            if (plan.klass <= kMaiden) pick = pick % std::max<int>(1, int(list.size() + 1) / 2);
            course = list[size_t(pick)];
        }
        race.distance = course->distance;
        race.course = course->course;
        race.track = course->track;
        race.symbol = plan.klass >= kTwoWins ? QStringLiteral("04") : QStringLiteral("00");
        race.weightRule = plan.grade != ' '                               ? QStringLiteral("03")
                          : plan.klass <= kMaiden || plan.raceType == '1' ? QStringLiteral("01")
                          : plan.special && m_rng.chance(0.3)             ? QStringLiteral("02")
                                                                          : QStringLiteral("00");
        const int month = date / 100 % 100;
        if (plan.grade != ' ') {
            race.name = GradedRaceName(month, slot, (date % 100 - 1) / 7);
            race.ordinal = 10 + (venue * 7 + date / 10000) % 60;
        } else if (plan.special) {
            race.name = SpecialRaceName(month, slot, raceNo, YmdDate(date).dayOfWeek() == 7,
                                        plan.klass == kOpen);
        }
        race.shortName = race.name.left(7);
        race.startTime = StartTime(raceNo, slot);
        nextSky(m, raceNo);
        race.going = char('0' + m.going);
        race.weather = char('0' + m.weather);

        const std::vector<int> runners =
            pickRunners(plan, date, fieldSize(plan, course->maxRunners));
        SimulateRace(race, runners, m_season.horses, m_season.jockeys.size(), slot, m_rng);
        // Winners move up, debutants become maidens, everyone rests.
        for (const Run& run : race.runs) {
            Horse& h = m_season.horses[size_t(run.horse)];
            uint8_t next = h.klass;
            if (run.placing == 1)
                next = std::max<uint8_t>(h.klass, kMaiden) + 1;
            else if (h.klass == kUnraced)
                next = kMaiden;
            if (h.jumper && next > kMaiden) next = kOpen;
            if (next > kOpen) next = kOpen;
            // Ability counts against the class: a winner meets better horses in the next one.
            if (next > h.klass && h.klass >= kMaiden) h.ability -= 0.8f;
            if (next != h.klass) moveHorse(run.horse, next);
            h.nextAvailable = AddDays(date, std::clamp(int(m_rng.normal(35, 12)), 14, 90));
            h.lastRun = date;
            // The horse master record comes with the first card that names the horse.
            if (m_keeping && !h.named) {
                h.named = true;
                m_today->newHorses.push_back(run.horse);
            }
        }
        m_today->races.push_back(std::move(race));
    }

    Season m_season;
    Random m_rng;
    std::map<int, std::vector<int>> m_pools;
    std::map<int, Meeting> m_meetings;
    RaceDay* m_today = nullptr;
    bool m_keeping = false;  // the day is kept (not run-in)
};

}  // namespace

int Season::races() const {
    int n = 0;
    for (const RaceDay& d : days) n += static_cast<int>(d.races.size());
    return n;
}

int64_t Season::runners() const {
    int64_t n = 0;
    for (const RaceDay& d : days)
        for (const Race& r : d.races) n += static_cast<int64_t>(r.runs.size());
    return n;
}

Season GenerateSeason(const SeasonOptions& options) {
    return SeasonBuilder(options).build();
}

SeasonOptions SeasonEndingOn(int32_t lastDate, int days, uint32_t seed) {
    const QDate last(lastDate / 10000, lastDate / 100 % 100, lastDate % 100);
    QDate first = last.addDays(1 - std::max(days, 1));
    first = first.addDays(-(first.dayOfWeek() % 7 + 1) % 7);  // back to a Saturday
    SeasonOptions o;
    o.seed = seed;
    o.firstDate = first.year() * 10000 + first.month() * 100 + first.day();
    o.days = static_cast<int>(first.daysTo(last)) + 1;
    return o;
}

int TimeCodeOfTenths(int tenths) {
    return tenths / 600 * 1000 + tenths % 600;
}

int32_t AddDays(int32_t date, int days) {
    const QDate d = QDate(date / 10000, date / 100 % 100, date % 100).addDays(days);
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace ta::season
