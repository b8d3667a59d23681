/*
 * Splits a race record into text fields at fixed byte offsets and converts those fields into the
 * values of one row. Decoding checks nothing but the length; RaceCardRowFrom then decides whether
 * the race is kept. The key and the condition must be usable or the race is dropped, while other
 * unreadable numbers become empty optionals that leave stored values alone. FieldSizeClass is
 * separate because the caller applies it to the runner count the row ends up with.
 */
#include "import/readers/card_race_record.h"

#include "core/convert/dates.h"
#include "import/readers/race_codes.h"
#include "import/readers/service_fields.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"

namespace ta::import {

std::optional<RaceCardRaceRecord> DecodeRaceCardRace(QByteArrayView bytes) {
    if (bytes.size() < kRaceCardRaceLength) return std::nullopt;
    // Offsets and widths count bytes, not characters, so a field with double-byte text decodes to
    // fewer characters than its width.
    const auto f = [bytes](int offset, int width) { return text::field(bytes, offset, width); };
    RaceCardRaceRecord r;
    r.racecourse = f(0, 2);
    r.year = f(2, 4);
    r.meeting = f(6, 2);
    r.day = f(8, 2);
    r.raceNumber = f(10, 2);
    r.date = f(12, 8);
    r.grade1 = f(23, 1);
    r.jump = f(24, 1);
    r.ordinal = f(25, 3);
    r.specialName = f(28, 30);
    r.shortName = f(58, 14);
    r.grade2 = f(72, 1);
    r.weightRule = f(73, 2);
    r.raceSymbol = f(93, 2);
    r.raceType = f(97, 1);
    r.condition = f(99, 5);
    r.courseDigits = f(104, 3);
    r.courseSetting = f(107, 1);
    r.distance = f(108, 4);
    r.startTime = f(331, 5);
    r.runners = f(336, 2);
    r.estimatedGood = f(340, 4);
    r.estimatedBad = f(344, 4);
    return r;
}

// Each limit belongs to the class it closes: 8 runners give 2, 9 give 3, and 15 or more give 6.
int FieldSizeClass(int runners) {
    if (runners <= 6) return 1;
    if (runners <= 8) return 2;
    if (runners <= 10) return 3;
    if (runners <= 12) return 4;
    if (runners <= 14) return 5;
    return 6;
}

std::optional<int> StartTimeFrom(QStringView field) {
    // The length test protects the fixed slices below, since five bytes can decode to fewer than
    // five characters.
    if (IsBlank(field) || field.size() < 5) return std::nullopt;
    const auto hour = FieldNumber(field.first(2), kInt16);
    const auto minute = FieldNumber(field.sliced(3, 2), kInt16);
    if (!hour || !minute) return std::nullopt;
    // Hour and minute are packed as decimal digits, not as a count of minutes: "15:40" gives 15 *
    // 100 + 40 = 1540. The character between them is skipped without being checked.
    const int64_t time = *hour * 100 + *minute;
    if (time < kInt16.min || time > kInt16.max) return std::nullopt;
    return static_cast<int>(time);
}

std::optional<RaceCardRow> RaceCardRowFrom(const RaceCardRaceRecord& r, ui::Messages& messages) {
    if (!text::isNumeric(r.racecourse)) return std::nullopt;
    const int venue = ConvertVenueCode(r.racecourse, messages);
    // The upper limit also drops 255, the result for an unknown code, and keeps the cast to a byte
    // below from losing anything.
    if (venue < 1 || venue > 99) return std::nullopt;
    const std::optional<int32_t> date = FieldDate(r.date);
    const std::optional<int> raceNo = FieldInt(r.raceNumber, {1, 99});
    if (!date || !raceNo) return std::nullopt;

    RaceCardRow row;
    row.date = *date;
    row.venue = static_cast<uint8_t>(venue);
    row.raceNo = static_cast<uint8_t>(*raceNo);
    // Compared as text, so the two characters must be exactly "01"; the parsed number is not
    // consulted.
    row.firstOfDay = r.raceNumber == u"01";
    row.year = FieldInt(r.year, kInt16);
    row.month = core::MonthFromYmd(*date).toInt();
    row.runners = FieldInt(r.runners, kByte);
    row.meeting = FieldInt(r.meeting, kByte);
    row.day = FieldInt(r.day, kByte);
    const QChar setting = r.courseSetting.isEmpty() ? QChar(u' ') : r.courseSetting[0];
    // A digit is stored one higher, leaving 0 for blank or any other character: '0' gives 1, '3'
    // gives 4 and 'A' gives 0.
    row.course = setting >= u'0' && setting <= u'9' ? setting.unicode() - u'0' + 1 : 0;
    row.track = ConvertTrackCode(FieldInt(r.jump, kInt16).value_or(0), r.courseDigits, messages);
    row.raceType = ConvertRaceTypeCode(r.raceType, messages);
    row.raceSymbol = ConvertRaceSymbolCode(r.raceSymbol, messages);
    row.condition = ConvertConditionCode(r.condition, messages);
    // 0 means that the conversion found no class, so it cannot be stored as a condition.
    if (row.condition == 0) {
        // A class the table does not list is kept as the number its characters form.
        const std::optional<int> own = FieldInt(r.condition, kInt16);
        if (!own) return std::nullopt;
        row.condition = *own;
    }
    row.weightRule = ConvertWeightTypeCode(r.weightRule, messages);
    row.distance = FieldInt(r.distance, kInt16);
    row.specialName = NonEmpty(TrimAllSpaces(r.specialName));
    // Trimming comes before the cut, so leading blanks do not use up the three characters. The cut
    // counts characters, not bytes, and an empty result leaves the stored name in place.
    row.shortName = NonEmpty(TrimAllSpaces(r.shortName).left(3));
    row.ordinal = FieldInt(r.ordinal, kInt16);
    row.grade = ConvertGradeCode(r.grade1, r.grade2, messages);
    row.startTime = StartTimeFrom(r.startTime);
    row.estimatedGood = FieldInt(r.estimatedGood, kInt32);
    row.estimatedBad = FieldInt(r.estimatedBad, kInt32);
    return row;
}

}  // namespace ta::import
