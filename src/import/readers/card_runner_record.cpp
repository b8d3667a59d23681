/*
 * Decodes a runner record and its three training blocks into text, then converts the text into
 * typed rows. CardRunnerRowFrom rejects a record without a usable key or horse code before it
 * fills anything else. Optional fields that are blank or unreadable stay empty so that stored
 * values survive, but some fields have a default or are shifted by one to make room for a "none"
 * value.
 */
#include "import/readers/card_runner_record.h"

#include "core/convert/code_texts.h"
#include "import/readers/race_codes.h"
#include "import/readers/service_fields.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

// Without the half-width blanks at both ends; nothing when that leaves nothing.
std::optional<QString> Trimmed(const QString& field) {
    return NonEmpty(core::TrimOrEmpty(field));
}

}  // namespace

TrainingRecord DecodeTrainingRecord(QByteArrayView bytes, int offset) {
    // Positions are relative to the block, so one layout serves each block. Nothing here checks
    // the length: the caller must have made sure that the record reaches offset + 117.
    const auto f = [bytes, offset](int at, int width) {
        return text::field(bytes, offset + at, width);
    };
    TrainingRecord t;
    t.rider = f(1, 8);
    t.date = f(9, 8);
    t.place = f(17, 6);
    t.course = f(23, 2);
    t.going = f(25, 2);
    // The seven times lie side by side from 27 to 68: i = 0 reads at 27 and i = 6 at 63, just
    // before the position at 69.
    for (int i = 0; i < 7; ++i) t.furlongs[size_t(i)] = f(27 + 6 * i, 6);
    t.position = f(69, 1);
    t.wayOfGoing = f(70, 6);
    t.trend = f(76, 1);
    t.remark = f(77, 40);
    return t;
}

std::optional<RaceCardRunnerRecord> DecodeRaceCardRunner(QByteArrayView bytes) {
    if (bytes.size() < kRaceCardRunnerLength) return std::nullopt;
    const auto f = [bytes](int offset, int width) { return text::field(bytes, offset, width); };
    RaceCardRunnerRecord r;
    r.racecourse = f(0, 2);
    r.raceNumber = f(10, 2);
    r.date = f(12, 8);
    r.bracket = f(22, 1);
    r.horseNumber = f(23, 2);
    r.horseCode = f(25, 7);
    r.horseName = f(32, 30);
    r.sex = f(64, 1);
    r.blinker = f(147, 1);
    r.weight = f(148, 3);
    r.jockeyCode = f(151, 5);
    r.jockeyName = f(156, 32);
    r.eastWest = f(196, 1);
    r.apprentice = f(204, 1);
    r.trainerCode = f(206, 5);
    r.trainerName = f(211, 32);
    r.cardMark = f(254, 1);
    // The blocks follow each other without a gap at 255, 372 and 489. The last ends at 606, where
    // the partner flag begins.
    for (int n = 0; n < 3; ++n)
        r.training[size_t(n)] = DecodeTrainingRecord(bytes, 255 + kTrainingRecordLength * n);
    r.partnerFlag = f(606, 1);
    r.partnerText = f(607, 86);
    return r;
}

TrainingRow TrainingRowFrom(const TrainingRecord& t) {
    TrainingRow row;
    row.rider = Trimmed(t.rider);
    // Kept as a plain number; unlike the race date it does not go through FieldDate, and a failure
    // leaves this one field empty instead of dropping the runner.
    if (auto date = FieldNumber(t.date, kInt32)) row.date = static_cast<int>(*date);
    row.place = Trimmed(t.place);
    row.course = Trimmed(t.course);
    row.going = Trimmed(t.going);
    for (size_t i = 0; i < row.furlongs.size(); ++i) row.furlongs[i] = Trimmed(t.furlongs[i]);
    row.position = FieldInt(t.position, kByte);
    row.wayOfGoing = Trimmed(t.wayOfGoing);
    row.trend = FieldInt(t.trend, kByte);
    row.remark = Trimmed(t.remark);
    return row;
}

QString HorseCodeText(const QString& field) {
    // "VS12345" becomes "0012345", which then reads as the number 12345. Without this the letters
    // would make the code unreadable and the runner would be skipped.
    if (field.startsWith(u"VS")) return QStringLiteral("00") + field.mid(2, 5);
    return field;
}

std::optional<CardRunnerRow> CardRunnerRowFrom(const RaceCardRunnerRecord& r,
                                               ui::Messages& messages) {
    if (!text::isNumeric(r.racecourse)) return std::nullopt;
    // The result is not range-checked as it is for a race: an unknown code stays 255, which fits
    // the byte, and the race lookup in CardRunnerStore decides whether the runner is stored.
    const int venue = ConvertVenueCode(r.racecourse, messages);
    const std::optional<int32_t> date = FieldDate(r.date);
    const std::optional<int> raceNo = FieldInt(r.raceNumber, {1, 99});
    const std::optional<int> horseNo = FieldInt(r.horseNumber, {1, 18});
    if (!date || !raceNo || !horseNo) return std::nullopt;
    const QString horseCode = HorseCodeText(r.horseCode);
    const std::optional<int> code = FieldInt(horseCode, kInt32);
    if (!code) {
        // Reached only when the key fields are good, since their failures return above without a
        // message.
        messages.show(horseCode);
        return std::nullopt;
    }

    CardRunnerRow row;
    row.date = *date;
    row.venue = static_cast<uint8_t>(venue);
    row.raceNo = static_cast<uint8_t>(*raceNo);
    row.horseNo = static_cast<uint8_t>(*horseNo);
    row.horseCode = *code;
    row.bracket = FieldInt(r.bracket, kByte);
    // The field counts tenths: "565" is stored as 56.5.
    if (auto weight = FieldNumber(r.weight, kInt16)) row.weight = double(*weight) / 10.0;
    row.jockeyCode = FieldInt(r.jockeyCode, kInt32);
    row.trainerCode = FieldInt(r.trainerCode, kInt32);
    // An unreadable or blank item counts as 2, so this field is never left empty and always
    // replaces the stored value.
    row.blinker = FieldInt(r.blinker, kInt16).value_or(2);
    row.apprentice = FieldInt(r.apprentice, kByte);
    // Blank is a value of its own here and clears the stored mark to 0, while digits move up by
    // one: "0" gives 1 and "3" gives 4. The limit of 254 keeps the sum within a byte. Anything
    // else leaves the mark empty and the stored one untouched.
    if (IsBlank(r.cardMark))
        row.cardMark = 0;
    else if (auto mark = FieldInt(r.cardMark, {0, 254}))
        row.cardMark = *mark + 1;
    row.horseName = TrimAllSpaces(r.horseName);
    row.jockeyName = TrimAllSpaces(r.jockeyName);
    row.trainerName = TrimAllSpaces(r.trainerName);
    // The upper limit is one below the 16-bit maximum because 1 is added. Without a readable digit
    // sexCode stays a null QVariant.
    if (auto sex = FieldInt(r.sex, {-1, 32766})) row.sexCode = *sex + 1;
    row.apprenticeChar = r.apprentice;
    row.eastWestChar = r.eastWest;
    for (size_t n = 0; n < row.training.size(); ++n)
        row.training[n] = TrainingRowFrom(r.training[n]);
    row.partnerFlag = FieldInt(core::TrimOrEmpty(r.partnerFlag), kByte);
    row.partnerText = NonEmpty(TrimAllSpaces(r.partnerText));
    return row;
}

}  // namespace ta::import
