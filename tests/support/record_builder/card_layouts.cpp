/*
 * Describes the race, runner and training records of a race card and builds a matching sample of
 * each race and runner. The race and runner layouts start from the same key fields, and SetKey
 * fills these alike, so a race and its runners built from one key carry the same key bytes. The
 * training layout is a block of its own that the runner layout takes in three times. The results
 * records reuse the key fields, the training block and the finished sample records, so a change
 * here reaches them too.
 */
#include "card_layouts.h"

namespace ta::test::records {
namespace {

constexpr Fill T = Fill::Text;
constexpr Fill Z = Fill::Zeros;

Layout MakeRaceLayout() {
    std::vector<FieldLayout> f = RaceKeyFields();
    f.insert(f.end(), {{"grade_1", 23, 1, T},
                       {"jump", 24, 1, T},
                       {"ordinal", 25, 3, Z},
                       {"special_name", 28, 30, T},
                       {"short_name", 58, 14, T},
                       {"grade_2", 72, 1, T},
                       {"weight_rule", 73, 2, T},
                       {"race_symbol", 93, 2, T},
                       {"race_type", 97, 1, T},
                       {"condition", 99, 5, T},
                       {"course_hundreds", 104, 1, T},
                       {"course_tens", 105, 1, T},
                       {"course_units", 106, 1, T},
                       {"course_setting", 107, 1, T},
                       {"distance", 108, 4, Z},
                       {"start_time", 331, 5, T},
                       {"runners", 336, 2, Z},
                       {"estimated_good", 340, 4, Z},
                       {"estimated_bad", 344, 4, Z}});
    return Layout(779, std::move(f), kRecordEnd);
}

// Has no terminator because it is a block inside a longer record, not a record of its own. Its
// length matters as the step between blocks: remark ends at 77 + 40 = 117, exactly the block's
// end.
Layout MakeTrainingLayout() {
    return Layout(117, {{"rider", 1, 8, T},
                        {"date", 9, 8, Z},
                        {"place", 17, 6, T},
                        {"course", 23, 2, T},
                        {"going", 25, 2, T},
                        {"f8", 27, 6, T},
                        {"f7", 33, 6, T},
                        {"f6", 39, 6, T},
                        {"f5", 45, 6, T},
                        {"f4", 51, 6, T},
                        {"f3", 57, 6, T},
                        {"f1", 63, 6, T},
                        {"position", 69, 1, T},
                        {"way_of_going", 70, 6, T},
                        {"trend", 76, 1, T},
                        {"remark", 77, 40, T}});
}

Layout MakeRunnerLayout() {
    std::vector<FieldLayout> f = RaceKeyFields();
    f.insert(f.end(), {{"bracket", 22, 1, T},
                       {"horse_number", 23, 2, Z},
                       {"horse_code", 25, 7, Z},
                       {"horse_name", 32, 30, T},
                       {"sex", 64, 1, T},
                       {"blinker", 147, 1, T},
                       {"weight", 148, 3, Z},
                       {"jockey_code", 151, 5, Z},
                       {"jockey_name", 156, 32, T},
                       {"jockey_east_west", 196, 1, T},
                       {"apprentice", 204, 1, T},
                       {"trainer_code", 206, 5, Z},
                       {"trainer_name", 211, 32, T},
                       {"card_mark", 254, 1, T},
                       {"partner_flag", 606, 1, T},
                       {"partner_text", 607, 86, T}});
    Layout layout(743, std::move(f), kRecordEnd);
    // The blocks start at 255, 372 and 489, and the third ends at 606, where partner_flag begins.
    // The prefix keeps the names apart, as in training2.rider; without it field() would find only
    // the first block's fields.
    for (int n = 1; n <= 3; ++n)
        layout.include(QStringLiteral("training%1.").arg(n), 255 + 117 * (n - 1), TrainingLayout());
    return layout;
}

// The year is cut from the date, so the two cannot disagree: 20240106 / 10000 gives 2024. Meeting
// and day are 1 for every key, so two keys differ only in racecourse, date and race number.
void SetKey(Record& r, const ServiceRaceKey& key) {
    r.set(u"racecourse", key.racecourse)
        .set(u"year", key.date / 10000)
        .set(u"meeting", 1)
        .set(u"day", 1)
        .set(u"race_number", key.raceNumber)
        .set(u"date", key.date);
}

}  // namespace

// These six fields fill bytes 0 to 19 without a gap. Each layout appends its own fields behind
// them at absolute offsets, so widening a key field would mean moving all that follows.
std::vector<FieldLayout> RaceKeyFields() {
    return {{"racecourse", 0, 2, Z}, {"year", 2, 4, Z},         {"meeting", 6, 2, Z},
            {"day", 8, 2, Z},        {"race_number", 10, 2, Z}, {"date", 12, 8, Z}};
}

const Layout& RaceCardRaceLayout() {
    static const Layout layout = MakeRaceLayout();
    return layout;
}

const Layout& TrainingLayout() {
    static const Layout layout = MakeTrainingLayout();
    return layout;
}

const Layout& RaceCardRunnerLayout() {
    static const Layout layout = MakeRunnerLayout();
    return layout;
}

// The distance, the 16 runners and the rest are the same for every key; a test that needs other
// values sets them again on the returned record. Full-width characters take two bytes each, so the
// 6 characters of short_name use 12 of its 14 bytes.
Record CardRace(const ServiceRaceKey& key) {
    Record r(RaceCardRaceLayout());
    SetKey(r, key);
    r.set(u"grade_1", " ")
        .set(u"jump", "0")
        .set(u"ordinal", 12)
        .set(u"special_name", u"ジャニュアリーステークス")
        .set(u"short_name", u"ジャニュアリ")
        .set(u"grade_2", " ")
        .set(u"weight_rule", "01")
        .set(u"race_symbol", "04")
        .set(u"race_type", "1")
        .set(u"condition", "16000")
        .set(u"course_hundreds", "1")
        .set(u"course_tens", "1")
        .set(u"course_units", "0")
        .set(u"course_setting", "0")
        .set(u"distance", 1600)
        .set(u"start_time", u"09:50")
        .set(u"runners", 16)
        .set(u"estimated_good", 1335)
        .set(u"estimated_bad", 1352);
    return r;
}

Record CardRunner(const ServiceRaceKey& key, int horseNumber) {
    Record r(RaceCardRunnerLayout());
    SetKey(r, key);
    // Makes horses distinct between the races of a day as well as within one: race 3, horse 12
    // gives serial 312 and horse code 2000312. Jockey and trainer codes leave out the race number,
    // so they recur from race to race.
    const int serial = key.raceNumber * 100 + horseNumber;
    // Two horses share a bracket, and the cap puts the rest into the last one: horses 1 and 2 give
    // 1, 15 and 16 give 8, and 17 and 18 would give 9 but stay in 8.
    r.set(u"bracket", (horseNumber + 1) / 2 > 8 ? 8 : (horseNumber + 1) / 2)
        .set(u"horse_number", horseNumber)
        .set(u"horse_code", 2000000 + serial)
        .set(u"horse_name", QStringLiteral("テストホース") + QString::number(serial))
        .set(u"sex", "0")
        .set(u"blinker", "0")
        .set(u"weight", 560)
        .set(u"jockey_code", 1000 + horseNumber)
        .set(u"jockey_name", QStringLiteral("騎手　") + QString::number(horseNumber))
        .set(u"jockey_east_west", "1")
        .set(u"apprentice", "0")
        .set(u"trainer_code", 500 + horseNumber)
        .set(u"trainer_name", QStringLiteral("調教師　") + QString::number(horseNumber))
        .set(u"card_mark", "1")
        .set(u"partner_flag", "1")
        .set(u"partner_text", u"僚馬一杯に０．３秒先着");
    // The prefix must match the one given to include() in the runner layout, or set() throws. The
    // times f8 and f7 are not set and stay blank, and the empty remark is written as 40 blanks.
    for (int n = 1; n <= 3; ++n) {
        const QString p = QStringLiteral("training%1.").arg(n);
        r.set(p + "rider", u"助手")
            .set(p + "date", key.date - n * 3)
            .set(p + "place", u"美Ｗ")
            .set(p + "course", "W")
            .set(p + "going", u"良")
            .set(p + "f6", "82.1")
            .set(p + "f5", "66.3")
            .set(p + "f4", "52.0")
            .set(p + "f3", "38.4")
            .set(p + "f1", "12.5")
            .set(p + "position", "5")
            .set(p + "way_of_going", u"馬なり")
            .set(p + "trend", "2")
            .set(p + "remark", u"");
    }
    return r;
}

}  // namespace ta::test::records
