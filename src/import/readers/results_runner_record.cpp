/*
 * Slices a runner record into text and converts that text into the key and the typed values of a
 * result row. RunnerKeyFrom decides whether the record can be used at all; ResultRunnerRowFrom
 * then converts the remaining fields through the small rule functions. An unreadable field mostly
 * becomes an empty optional, which tells the store to keep the column. RunningStyleOf and
 * ClassFactor are called separately, since they need values of the race that the record does not
 * carry. No state is kept between calls.
 */
#include "import/readers/results_runner_record.h"

#include "import/readers/race_codes.h"
#include "import/readers/results_codes.h"
#include "import/readers/results_fields.h"
#include "import/readers/service_fields.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"

namespace ta::import {

using text::field;

std::optional<ResultRunnerRecord> DecodeResultRunner(QByteArrayView b) {
    if (b.size() < kResultRunnerRecordLength) return std::nullopt;
    ResultRunnerRecord r;
    r.courseCode = field(b, 0, 2);
    r.raceNo = field(b, 10, 2);
    r.date = field(b, 12, 8);
    r.bracket = field(b, 22, 1);
    r.horseNo = field(b, 23, 2);
    r.horseCode = field(b, 27, 7);
    r.horseName = field(b, 34, 30);
    r.sex = field(b, 66, 1);
    r.blinker = field(b, 149, 1);
    r.weight = field(b, 150, 3);
    r.bodyWeight = field(b, 153, 3);
    r.weightChange = field(b, 156, 3);
    r.serviceIndex = field(b, 159, 3);
    r.jockeyCode = field(b, 162, 5);
    r.jockeyName = field(b, 167, 32);
    r.jockeyRegion = field(b, 207, 1);
    r.apprentice = field(b, 215, 1);
    r.trainerCode = field(b, 217, 5);
    r.trainerName = field(b, 222, 32);
    r.cardMark = field(b, 265, 1);
    r.mainMark = field(b, 266, 1);
    r.popularity = field(b, 267, 2);
    r.odds = field(b, 269, 5);
    r.officialPlacing = field(b, 274, 2);
    r.abnormalSub = field(b, 276, 2);
    r.arrival = field(b, 278, 2);
    r.abnormalClass = field(b, 280, 1);
    r.time = field(b, 282, 4);
    r.marginCode = field(b, 286, 2);
    r.marginSub = field(b, 288, 1);
    r.firstFurlongs = field(b, 292, 3);
    r.lastFurlongs = field(b, 295, 3);
    // Four two-byte fields from 298 end at 306, where the next field begins.
    for (int n = 0; n < 4; ++n) r.corners[n] = field(b, 298 + 2 * n, 2);
    r.fourthCornerPlace = field(b, 306, 1);
    r.training = DecodeTrainingRecord(b, kResultRunnerTrainingOffset);
    return r;
}

std::optional<int> PlacingValue(QStringView f) {
    // The text comparison matches numeric order only because the fields are two characters wide
    // with leading zeros: "05" passes, while a lone "3" would sort above "28".
    if (!text::isNumeric(f) || f.compare(u"28") > 0) return std::nullopt;
    const auto n = FieldNumber(f, kByte);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

QString WeightChangeText(const QString& f) {
    // Has to come before the numeric test, which "000" would also pass and so be returned
    // unchanged.
    if (f == u"000") return QStringLiteral("  0");
    if (text::isNumeric(f)) return f;
    return QStringLiteral("   ");
}

std::optional<int> MarkValue(QStringView f) {
    if (f == u" ") return 0;
    // The shift by one keeps the digit 0, stored as 1, apart from a blank, stored as 0.
    if (f.size() == 1 && f[0] >= u'0' && f[0] <= u'9') return f[0].unicode() - u'0' + 1;
    return std::nullopt;
}

std::optional<float> WeightCarried(QStringView f) {
    const auto tenths = FieldNumber(f, {0, 999});
    if (!tenths) return std::nullopt;
    return static_cast<float>(static_cast<double>(*tenths) / 10.0);
}

CornerValue CornerRule(int stored) {
    // The higher limit is tested first. 43 becomes position 3 with interference, 35 and 40 become
    // 0 without it, and 30 stays 30.
    if (stored > 40) return {stored - 40, true};
    if (stored > 30) return {0, false};
    return {stored, false};
}

std::optional<CornerValue> CornerRule(QStringView f) {
    const auto n = FieldNumber(f, {0, 99});
    if (!n) return std::nullopt;
    return CornerRule(static_cast<int>(*n));
}

// Position 3 of 12 over 2000 metres gives 0.5 * (4.6 + 75) = 39.8 before the class factor. With a
// factor of 1 and a pace of 100, r is 0.5 and the value becomes 39.8 * 1.5 / 2 = 29.85.
RunningStyle RunningStyleOf(int a, int n, int d, float pace, float classFactor) {
    if (a <= 0 || n <= 0 || d <= 0) return {};
    // Distances above 2500 count as 2500, so this multiplier does not fall below 0.4.
    const double perDistance = d <= 2500 ? 1000.0 / d : 1000.0 / 2500;
    float value = static_cast<float>(perDistance * (4.6 + (100.0 - (double(a) / n) * 100.0)));
    value = value * classFactor;
    // A pace of 50 is neutral: r is 1 and the value is multiplied by 2 / 2. Lower paces raise it
    // and higher ones reduce it.
    if (pace != 255.0f) {
        const float r = (150.0f - pace) / 100.0f;
        value = value * (1.0f + r) / 2.0f;
    }
    int quarter = 4;
    const double quarterSize = double(n) / 4;
    // The limits are strict, so a position exactly on one falls into the next quarter. With 12
    // runners, 1 and 2 give 1, 3 to 5 give 2, 6 to 8 give 3 and the rest 4.
    if (a < quarterSize) {
        quarter = 1;
    } else if (a < double(n) / 2) {
        quarter = 2;
    } else if (a < quarterSize * 3) {
        quarter = 3;
    }
    return {value, quarter};
}

float ClassFactor(int classBaseValue) {
    // Multiplying by 0.75 first makes the division a floating-point one. A base value of 7462
    // gives 0.75, and 0 gives 0, which also makes the running style's value 0.
    return static_cast<float>(classBaseValue * 0.75 / 7462);
}

std::optional<RunnerKey> RunnerKeyFrom(const ResultRunnerRecord& r, ui::Messages& messages) {
    // Tested first, so a course code that is not a number never reaches the conversion and its
    // messages.
    if (!text::isNumeric(r.courseCode)) return std::nullopt;
    const int venue = ConvertVenueCode(r.courseCode, messages);
    const std::optional<int32_t> date = FieldDate(r.date);
    const std::optional<int> raceNo = FieldInt(r.raceNo, {1, 99});
    // These ranges also make the casts to uint8_t below lossless.
    const std::optional<int> horseNo = FieldInt(r.horseNo, {1, 18});
    if (!date || !raceNo || !horseNo) return std::nullopt;
    return RunnerKey{*date, static_cast<uint8_t>(venue), static_cast<uint8_t>(*raceNo),
                     static_cast<uint8_t>(*horseNo), r.horseNo == u"01"};
}

ResultRunnerRow ResultRunnerRowFrom(const ResultRunnerRecord& r, ui::Messages& messages) {
    ResultRunnerRow row;
    row.bracket = FieldInt(r.bracket, kByte);
    row.arrival = PlacingValue(r.arrival);
    row.officialPlacing = PlacingValue(r.officialPlacing);
    row.abnormal = ConvertAbnormalCode(r.abnormalClass, r.abnormalSub, messages);
    row.time = FieldInt(r.time, {0, kInt32.max});
    // Takes the full signed range, unlike the time above, because the store has to see a negative
    // index to report it.
    row.serviceIndex = FieldInt(r.serviceIndex, kInt32);
    row.marginCode = ConvertMarginCode(r.marginCode, r.marginSub, messages);
    row.weight = WeightCarried(r.weight);
    row.bodyWeight = FieldInt(r.bodyWeight, kInt16);
    row.popularity = FieldInt(r.popularity, kByte);
    row.jockeyCode = FieldInt(r.jockeyCode, kInt32);
    row.trainerCode = FieldInt(r.trainerCode, kInt32);
    row.weightChange = WeightChangeText(r.weightChange);
    // Written for every runner, so an unreadable field stores 2 and does not keep the old value.
    row.blinker = FieldInt(r.blinker, kInt16).value_or(2);
    row.odds = FieldInt(r.odds, kInt32);
    row.apprentice = FieldInt(r.apprentice, kByte);
    for (int n = 0; n < 4; ++n) row.corners[n] = CornerRule(r.corners[n]);
    row.lastFurlongs = FieldInt(r.lastFurlongs, kInt16);
    row.firstFurlongs = FieldInt(r.firstFurlongs, kInt16);
    row.cardMark = MarkValue(r.cardMark);
    row.mainMark = MarkValue(r.mainMark);
    if (const int place = DigitPlusOne(r.fourthCornerPlace); place > 0)
        row.fourthCornerPlace = place;
    row.horseName = TrimAllSpaces(r.horseName);
    row.jockeyName = TrimAllSpaces(r.jockeyName);
    row.trainerName = TrimAllSpaces(r.trainerName);
    if (auto sex = FieldInt(r.sex, {0, 9})) row.sexCode = *sex + 1;
    row.training = TrainingRowFrom(r.training);
    return row;
}

}  // namespace ta::import
