/*
 * Turns the season model into fixed-width records and joins them back to back into the bytes of
 * each data file. The public functions share one pattern: take the field index of a layout, start
 * a new record for each race, runner, person or horse, set its fields by name and append its
 * bytes. SetKey, SetRaceHeader and SetRunner fill what card and result records have in common, so
 * the two agree on the same race. A field that is not set keeps what a new record holds, and that
 * is how missing values are expressed. Workouts and some other details are computed from runner
 * numbers and indexes instead of being stored, so the same season gives the same bytes.
 */
#include "season_files.h"

#include "season_results.h"

#include "card_layouts.h"
#include "master_layouts.h"
#include "results_layouts.h"

#include <QHash>

namespace ta::season {
namespace {

using test::records::FieldLayout;
using test::records::Layout;
using test::records::Record;

// A layout's fields looked up once by name: a season sets millions of fields.
class Fields {
public:
    // The index stores pointers to the layout's own fields and the class keeps a reference to the
    // layout, so the layout must outlive this object.
    explicit Fields(const Layout& layout) : m_layout(layout) {
        for (const FieldLayout& f : layout.fields()) m_index.insert(f.name, &f);
    }
    Record record() const { return Record(m_layout); }
    void set(Record& r, const QString& name, const QString& value) const {
        // value() gives a null pointer for an unknown name, so a misspelt field ends in an
        // exception that names it instead of a record with a silent gap.
        const FieldLayout* f = m_index.value(name);
        if (!f) throw std::out_of_range(("no field " + name).toStdString());
        r.put(f->offset, f->width, value, f->fill);
    }
    // Numbers go in as plain decimal text; padding to the field's width is left to the fill that
    // the layout gives.
    void set(Record& r, const QString& name, int64_t value) const {
        set(r, name, QString::number(value));
    }
    // Text as written whatever the field's fill (the "*" of the odds files).
    void text(Record& r, const QString& name, const QString& value) const {
        const FieldLayout* f = m_index.value(name);
        r.put(f->offset, f->width, value, test::records::Fill::Text);
    }

private:
    const Layout& m_layout;
    QHash<QString, const FieldLayout*> m_index;
};

// The index is built on the first call and shared by all later ones. The accessors below do the
// same for their layouts.
const Fields& CardRaceFields() {
    static const Fields f(test::records::RaceCardRaceLayout());
    return f;
}
const Fields& CardRunnerFields() {
    static const Fields f(test::records::RaceCardRunnerLayout());
    return f;
}
const Fields& ResultRaceFields() {
    static const Fields f(test::records::ResultRaceLayout());
    return f;
}
const Fields& ResultRunnerFields() {
    static const Fields f(test::records::ResultRunnerLayout());
    return f;
}
const Fields& OddsFields() {
    static const Fields f(test::records::OddsLayout());
    return f;
}
const Fields& JockeyFields() {
    static const Fields f(test::records::JockeyMasterLayout());
    return f;
}
const Fields& TrainerFields() {
    static const Fields f(test::records::TrainerMasterLayout());
    return f;
}
const Fields& HorseFields() {
    static const Fields f(test::records::HorseMasterLayout());
    return f;
}

// A bare char passed to set() would choose the integer overload and be written as its character
// code, 'A' as 65; this makes it text first.
QString Ch(char c) {
    return QString(QChar::fromLatin1(c));
}

// Splits a time held as one number: 1535 becomes "15:35" and 905 becomes "09:05".
QString Clock(int hhmm) {
    return QStringLiteral("%1:%2")
        .arg(hhmm / 100, 2, 10, QChar(u'0'))
        .arg(hhmm % 100, 2, 10, QChar(u'0'));
}

// Race, runner and odds records all begin with these fields, which tie them to their race. The
// racecourse is the service's own number, and the year is cut from the date: 20240106 / 10000 =
// 2024.
void SetKey(const Fields& f, Record& r, const Race& race) {
    f.set(r, QStringLiteral("racecourse"), race.serviceVenue);
    f.set(r, QStringLiteral("year"), race.date / 10000);
    f.set(r, QStringLiteral("meeting"), race.meeting);
    f.set(r, QStringLiteral("day"), race.day);
    f.set(r, QStringLiteral("race_number"), race.raceNo);
    f.set(r, QStringLiteral("date"), race.date);
}

// The header fields the race-card and results race records share.
void SetRaceHeader(const Fields& f, Record& r, const Race& race) {
    SetKey(f, r, race);
    // Three digits are needed for the single-digit fields further down: course 10 becomes "010"
    // and gives 0, 1 and 0, where an unpadded "10" would put its 1 in the hundreds.
    const QString course = QStringLiteral("%1").arg(race.course, 3, 10, QChar(u'0'));
    f.set(r, QStringLiteral("grade_1"), Ch(race.grade));
    f.set(r, QStringLiteral("jump"), race.jump ? QStringLiteral("1") : QStringLiteral("0"));
    // Zero means the race has no ordinal, and the field is left as it was.
    if (race.ordinal > 0) f.set(r, QStringLiteral("ordinal"), race.ordinal);
    f.set(r, QStringLiteral("special_name"), race.name);
    f.set(r, QStringLiteral("short_name"), race.shortName);
    f.set(r, QStringLiteral("grade_2"), Ch(race.grade));
    f.set(r, QStringLiteral("weight_rule"), race.weightRule);
    f.set(r, QStringLiteral("race_symbol"), race.symbol);
    f.set(r, QStringLiteral("race_type"), Ch(race.raceType));
    f.set(r, QStringLiteral("condition"), race.condition);
    f.set(r, QStringLiteral("course_hundreds"), course.mid(0, 1));
    f.set(r, QStringLiteral("course_tens"), course.mid(1, 1));
    f.set(r, QStringLiteral("course_units"), course.mid(2, 1));
    // Set to 1 for the outer courses, whose numbers end in 1 (101 and 111), and to 0 for the rest.
    f.set(r, QStringLiteral("course_setting"), QString::number(race.course % 10 == 1 ? 1 : 0));
    f.set(r, QStringLiteral("distance"), race.distance);
    f.set(r, QStringLiteral("start_time"), Clock(race.startTime));
    // Counts all entries of the race, including those that did not start.
    f.set(r, QStringLiteral("runners"), static_cast<int64_t>(race.runs.size()));
    f.set(r, QStringLiteral("estimated_good"), race.estimatedGood);
    f.set(r, QStringLiteral("estimated_bad"), race.estimatedBad);
}

// Makes up workout `n` of a runner, 1 being the latest, from its number and horse index. `prefix`
// must end in its dot, as in "training1.", because the field names are appended directly.
void SetTraining(const Fields& f, Record& r, const QString& prefix, const Race& race,
                 const Run& run, int n) {
    // The workouts lie four days apart, and odd numbers work a day earlier than even ones. Runner
    // 5 with n = 2 gets -3 - 4 - 1, eight days before the race.
    const int32_t date = AddDays(race.date, -3 - 4 * (n - 1) - run.number % 2);
    const bool east = run.number % 2 == 0;
    // Seconds for the last furlong, from 12.1 to 13.1 for n from 1 to 3. Runner 7 with n = 1 gets
    // 12.0 + 0.4 + 0.1 = 12.5.
    const double pace = 12.0 + (run.number % 5) * 0.2 + n * 0.1;
    f.set(r, prefix + QStringLiteral("rider"),
          n == 1 ? QStringLiteral("助手") : QStringLiteral("騎手"));
    f.set(r, prefix + QStringLiteral("date"), date);
    f.set(r, prefix + QStringLiteral("place"),
          east ? QStringLiteral("美Ｗ") : QStringLiteral("栗坂"));
    f.set(r, prefix + QStringLiteral("course"), east ? QStringLiteral("W") : QStringLiteral("坂"));
    f.set(r, prefix + QStringLiteral("going"), QStringLiteral("良"));
    // The added seconds make the early furlongs slower than the last one. A pace of 12.5 gives
    // 68.5, 53.5, 38.9 and 12.5.
    f.set(r, prefix + QStringLiteral("f5"), QString::number(pace * 5 + 6.0, 'f', 1));
    f.set(r, prefix + QStringLiteral("f4"), QString::number(pace * 4 + 3.5, 'f', 1));
    f.set(r, prefix + QStringLiteral("f3"), QString::number(pace * 3 + 1.4, 'f', 1));
    f.set(r, prefix + QStringLiteral("f1"), QString::number(pace, 'f', 1));
    // The remainder keeps this between 1 and 9, a single digit even for two-digit runner numbers.
    f.set(r, prefix + QStringLiteral("position"), QString::number(1 + run.number % 9));
    f.set(r, prefix + QStringLiteral("way_of_going"),
          n == 1 ? QStringLiteral("一杯") : QStringLiteral("馬なり"));
    // Adding `n` moves the value on from one workout to the next; it stays between 1 and 5.
    f.set(r, prefix + QStringLiteral("trend"), QString::number(1 + (run.horse + n) % 5));
}

// The runner fields the race-card and results runner records share.
void SetRunner(const Fields& f, Record& r, const Season& season, const Race& race, const Run& run) {
    // A run refers to its horse and jockey by index, and the trainer is reached through the horse.
    // The indexes are not checked here, so they must fit this season's lists.
    const Horse& h = season.horses[size_t(run.horse)];
    const Person& jockey = season.jockeys[size_t(run.jockey)];
    const Person& trainer = season.trainers[size_t(h.trainer)];
    SetKey(f, r, race);
    f.set(r, QStringLiteral("bracket"), run.bracket);
    f.set(r, QStringLiteral("horse_number"), run.number);
    f.set(r, QStringLiteral("horse_code"), h.code);
    f.set(r, QStringLiteral("horse_name"), h.name);
    f.set(r, QStringLiteral("sex"), h.sex);
    f.set(r, QStringLiteral("blinker"), Ch(run.blinker));
    f.set(r, QStringLiteral("weight"), run.weight);
    f.set(r, QStringLiteral("jockey_code"), jockey.code);
    f.set(r, QStringLiteral("jockey_name"), jockey.name);
    f.set(r, QStringLiteral("jockey_east_west"), Ch(jockey.region));
    f.set(r, QStringLiteral("apprentice"), QStringLiteral("0"));
    f.set(r, QStringLiteral("trainer_code"), trainer.code);
    f.set(r, QStringLiteral("trainer_name"), trainer.name);
    // A negative mark means none was given; 0 is a real value and is written.
    if (run.cardMark >= 0) f.set(r, QStringLiteral("card_mark"), run.cardMark);
}

// Gives a sign and two digits: 4 becomes "+04", -12 becomes "-12", and no change is "000" without
// a sign. The result is three characters long for changes up to 99 either way.
QString Signed(int change) {
    if (change == 0) return QStringLiteral("000");
    return (change > 0 ? QStringLiteral("+") : QStringLiteral("-")) +
           QStringLiteral("%1").arg(std::abs(change), 2, 10, QChar(u'0'));
}

// Builds names such as "quinella1.pair" from the kind, a position counted from 1 and a suffix. A
// kind may have several payouts; one more than the layout has fields for makes set() throw.
// `pairs` chooses between the field for a single number and the one for a combination.
void SetPayouts(const Fields& f, Record& r, const char* kind, const std::vector<Payout>& payouts,
                bool pairs, bool popularity) {
    for (size_t k = 0; k < payouts.size(); ++k) {
        const QString p = QString::fromLatin1(kind) + QString::number(k + 1);
        f.set(r, p + (pairs ? QStringLiteral(".pair") : QStringLiteral(".number")),
              payouts[k].combination);
        f.set(r, p + QStringLiteral(".payout"), payouts[k].yen);
        if (popularity) f.set(r, p + QStringLiteral(".popularity"), payouts[k].popularity);
    }
}

QByteArray Join(const std::vector<Record>& records) {
    QByteArray out;
    for (const Record& r : records) out += r.bytes();
    return out;
}

}  // namespace

QByteArray CardRaceFile(const RaceDay& day) {
    const Fields& f = CardRaceFields();
    QByteArray out;
    for (const Race& race : day.races) {
        Record r = f.record();
        SetRaceHeader(f, r, race);
        out += r.bytes();
    }
    return out;
}

QByteArray CardRunnerFile(const Season& season, const RaceDay& day) {
    const Fields& f = CardRunnerFields();
    QByteArray out;
    for (const Race& race : day.races)
        for (const Run& run : race.runs) {
            // A new record for each runner, so that a field skipped for this one cannot show the
            // value of the one before.
            Record r = f.record();
            SetRunner(f, r, season, race, run);
            for (int n = 1; n <= 3; ++n)
                SetTraining(f, r, QStringLiteral("training%1.").arg(n), race, run, n);
            f.set(r, QStringLiteral("partner_flag"), QStringLiteral("1"));
            // The remainder plus one gives a single digit from 1 to 9, as the sentence has room
            // for one decimal: runner 12 gets 12 % 9 + 1 = 4.
            f.set(r, QStringLiteral("partner_text"),
                  QStringLiteral("僚馬一杯に０．%1秒先着").arg(run.number % 9 + 1));
            out += r.bytes();
        }
    return out;
}

// `final` switches the win odds between the closing and the interim ones; the bracket and quinella
// odds come from the same tables either way. Odds of 0 mean there are none, and their field is
// left unset.
QByteArray OddsFile(const RaceDay& day, bool final) {
    const Fields& f = OddsFields();
    QByteArray out;
    for (const Race& race : day.races) {
        Record r = f.record();
        SetKey(f, r, race);
        const int n = static_cast<int>(race.runs.size());
        f.set(r, QStringLiteral("runners"), n);
        // A runner that did not start has no final odds, alone or in a pair.
        for (const Run& run : race.runs)
            if (const int odds = final ? run.odds : run.interimOdds)
                f.set(r, QStringLiteral("win%1").arg(run.number), odds);
        // Starts at b = a because two runners of one bracket can make a pair, which gives 36
        // combinations. The table is indexed by the bracket number itself, from 1 to 8.
        for (int a = 1; a <= 8; ++a)
            for (int b = a; b <= 8; ++b)
                if (const int odds = race.bracketOdds[size_t(a)][size_t(b)])
                    f.set(r, QStringLiteral("bracket%1%2").arg(a).arg(b), odds);
        // Here a pair needs two different horses, so b starts above a; 18 runners make 153 pairs.
        // The loops count to the number of entries, which relies on the horse numbers running from
        // 1 to n without a gap.
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (const int odds = race.quinellaOdds[size_t(QuinellaPairIndex(a, b))])
                    f.set(r, test::records::QuinellaFieldName(a, b), odds);
        out += r.bytes();
    }
    return out;
}

QByteArray ResultRaceFile(const RaceDay& day) {
    const Fields& f = ResultRaceFields();
    QByteArray out;
    for (const Race& race : day.races) {
        Record r = f.record();
        SetRaceHeader(f, r, race);
        for (int k = 0; k < 5; ++k)
            f.set(r, QStringLiteral("prize%1").arg(k + 1), race.prize[size_t(k)]);
        f.set(r, QStringLiteral("added_money"), race.addedMoney);
        // A race without laps gets 1; the others take a value from 1 to 3 by race number, so race
        // 5 gets 1 + 5 % 3 = 3.
        f.set(r, QStringLiteral("qrv_pace"),
              QString::number(race.laps.empty() ? 1 : 1 + race.raceNo % 3));
        f.set(r, QStringLiteral("weather"), Ch(race.weather));
        f.set(r, QStringLiteral("going"), Ch(race.going));
        SetPayouts(f, r, "win", race.win, false, false);
        SetPayouts(f, r, "place", race.place, false, false);
        SetPayouts(f, r, "bracket", race.bracket, true, true);
        SetPayouts(f, r, "quinella", race.quinella, true, true);
        SetPayouts(f, r, "wide", race.wide, true, true);
        // Without laps the lap fields stay unset.
        for (size_t i = 0; i < race.laps.size(); ++i)
            f.set(r, QStringLiteral("lap%1").arg(i + 1), race.laps[i]);
        // Counts the progress lines written, not the corners, so the lines are filled from the
        // first without gaps. With texts for the last two corners alone, these go to progress1 and
        // progress2, and the point field tells which corner each one is.
        int line = 1;
        for (int c = 0; c < 4; ++c) {
            if (race.cornerTexts[c].isEmpty()) continue;
            const QString p = QStringLiteral("progress%1.").arg(line++);
            // `line` has already moved on in the name above, so line - 1 is the number of the line
            // being filled.
            f.set(r, p + QStringLiteral("marker"), QString::number(line - 1));
            f.set(r, p + QStringLiteral("point"), race.cornerPoints[c]);
            f.set(r, p + QStringLiteral("order"), race.cornerTexts[c]);
        }
        if (!race.startIncident.isEmpty()) f.set(r, QStringLiteral("start1"), race.startIncident);
        out += r.bytes();
    }
    return out;
}

QByteArray ResultRunnerFile(const Season& season, const RaceDay& day) {
    const Fields& f = ResultRunnerFields();
    QByteArray out;
    for (const Race& race : day.races)
        for (const Run& run : race.runs) {
            Record r = f.record();
            SetRunner(f, r, season, race, run);
            // Fields a runner has not got stay blank: a 取消 horse is not weighed, a horse that
            // did not start has no odds, one that did not finish no time and no placing.
            if (run.abnormal != Abnormal::Scratched) {
                f.set(r, QStringLiteral("body_weight"), run.bodyWeight);
                f.set(r, QStringLiteral("weight_change"), Signed(run.weightChange));
            }
            // The conditions differ on purpose of meaning: the index needs a finish, while
            // popularity and odds need just a start, so a horse that was pulled up still shows its
            // odds.
            if (run.finished()) f.set(r, QStringLiteral("service_index"), run.serviceIndex);
            if (run.mainMark >= 0) f.set(r, QStringLiteral("main_mark"), run.mainMark);
            if (run.started()) {
                f.set(r, QStringLiteral("popularity"), run.popularity);
                f.set(r, QStringLiteral("odds"), run.odds);
            }
            // The service splits the model's single state into a class and a sub code; both must
            // come from the same conversion.
            const ServiceAbnormal abnormal = ServiceAbnormalOf(run.abnormal);
            f.set(r, QStringLiteral("official_placing"), run.placing);
            f.set(r, QStringLiteral("arrival"), run.arrival);
            f.set(r, QStringLiteral("abnormal_class"), QString::fromLatin1(abnormal.klass));
            f.set(r, QStringLiteral("abnormal_sub"), QString::fromLatin1(abnormal.sub));
            f.set(r, QStringLiteral("time"), run.timeCode);
            f.set(r, QStringLiteral("margin_code"), run.marginCode);
            f.set(r, QStringLiteral("margin_sub"), run.marginSub);
            // A sectional time of 0 means none was taken, and the field is left unset.
            if (run.first3f > 0) f.set(r, QStringLiteral("first_furlongs"), run.first3f);
            if (run.last3f > 0) f.set(r, QStringLiteral("last_furlongs"), run.last3f);
            // Unlike the sectional times, all four corner positions are written, including a 0.
            for (int c = 0; c < 4; ++c)
                f.set(r, QStringLiteral("corner%1").arg(c + 1), run.corners[size_t(c)]);
            // Depends on a position at the fourth corner and yields 0 to 4: number 3 with horse
            // index 10 gives (21 + 10) % 5 = 1.
            if (run.corners[3] > 0)
                f.set(r, QStringLiteral("fourth_corner_place"),
                      QString::number((run.number * 7 + run.horse) % 5));
            // With n = 1 this repeats the first workout of the runner's card record, value for
            // value.
            SetTraining(f, r, QStringLiteral("training."), race, run, 1);
            out += r.bytes();
        }
    return out;
}

// Writes the jockeys in list order. Runner records carry the same codes, taken from the same list,
// so they can be matched to these records.
QByteArray JockeyFile(const Season& season) {
    const Fields& f = JockeyFields();
    std::vector<Record> records;
    for (const Person& p : season.jockeys) {
        Record r = f.record();
        f.set(r, QStringLiteral("code"), p.code);
        f.set(r, QStringLiteral("name"), p.name);
        f.set(r, QStringLiteral("reading"), p.reading);
        f.set(r, QStringLiteral("birth_date"), p.birthDate);
        f.set(r, QStringLiteral("licence_year"), p.licenceYear);
        f.set(r, QStringLiteral("region"), Ch(p.region));
        f.set(r, QStringLiteral("trainer_flag"), QStringLiteral("0"));
        f.set(r, QStringLiteral("retired"), QStringLiteral("0"));
        records.push_back(std::move(r));
    }
    return Join(records);
}

// Fills the same fields as the jockey master except for the trainer flag.
QByteArray TrainerFile(const Season& season) {
    const Fields& f = TrainerFields();
    std::vector<Record> records;
    for (const Person& p : season.trainers) {
        Record r = f.record();
        f.set(r, QStringLiteral("code"), p.code);
        f.set(r, QStringLiteral("name"), p.name);
        f.set(r, QStringLiteral("reading"), p.reading);
        f.set(r, QStringLiteral("birth_date"), p.birthDate);
        f.set(r, QStringLiteral("licence_year"), p.licenceYear);
        f.set(r, QStringLiteral("region"), Ch(p.region));
        f.set(r, QStringLiteral("retired"), QStringLiteral("0"));
        records.push_back(std::move(r));
    }
    return Join(records);
}

// `horses` holds indexes into season.horses, not horse codes. Records follow the order given, and
// an index listed twice would be written twice.
QByteArray HorseFile(const Season& season, const std::vector<int>& horses) {
    const Fields& f = HorseFields();
    QByteArray out;
    for (int i : horses) {
        const Horse& h = season.horses[size_t(i)];
        Record r = f.record();
        f.set(r, QStringLiteral("code"), h.code);
        f.set(r, QStringLiteral("name"), h.name);
        f.set(r, QStringLiteral("birth_year"), h.birthYear);
        // Derives a birthday from the code as month × 100 + day. The month runs from 2 to 5 and
        // the day from 1 to 28, so the date exists even in February. Code 1001 gives month 2 + 1
        // and day 1 + 21, written as 322.
        f.set(r, QStringLiteral("birth_month_day"), 100 * (2 + h.code % 4) + 1 + h.code % 28);
        f.set(r, QStringLiteral("coat"), h.coat);
        f.set(r, QStringLiteral("breed"), 1);
        f.set(r, QStringLiteral("symbol"), 0);
        f.set(r, QStringLiteral("sex"), h.sex);
        f.set(r, QStringLiteral("sire"), h.sire);
        f.set(r, QStringLiteral("dam"), h.dam);
        f.set(r, QStringLiteral("dam_sire"), h.damSire);
        f.set(r, QStringLiteral("dam_dam"), h.damDam);
        f.set(r, QStringLiteral("owner"), h.owner);
        f.set(r, QStringLiteral("breeder"), h.breeder);
        // The horse stores its trainer as an index; the record needs the code, which is what the
        // trainer master lists.
        f.set(r, QStringLiteral("trainer"), season.trainers[size_t(h.trainer)].code);
        f.set(r, QStringLiteral("retired"), QStringLiteral("0"));
        out += r.bytes();
    }
    return out;
}

}  // namespace ta::season
