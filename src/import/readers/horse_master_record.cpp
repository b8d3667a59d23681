/*
 * Turns one fixed-width horse record into the values of a horse row, in two steps.
 * DecodeHorseMaster cuts byte ranges into text without judging them; HorseRowFrom then trims the
 * names, converts the numbers and leaves a number it cannot use empty, so that the store skips
 * that field.
 */
#include "import/readers/horse_master_record.h"

#include "import/readers/service_fields.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"

namespace ta::import {
std::optional<HorseMasterRecord> DecodeHorseMaster(QByteArrayView bytes) {
    if (bytes.size() < kHorseMasterLength) return std::nullopt;
    const auto f = [bytes](int offset, int width) { return text::field(bytes, offset, width); };
    HorseMasterRecord r;
    r.code = f(0, 7);
    r.name = f(7, 30);
    r.birthYear = f(77, 4);
    r.birthMonthDay = f(81, 4);
    r.coat = f(85, 2);
    r.breed = f(87, 2);
    r.symbol = f(92, 2);
    r.sex = f(94, 1);
    r.sire = f(104, 34);
    r.dam = f(145, 34);
    r.damSire = f(186, 34);
    r.damDam = f(227, 34);
    r.owner = f(343, 40);
    r.breeder = f(463, 20);
    r.trainer = f(488, 5);
    r.retired = f(544, 1);
    return r;
}

std::optional<HorseRow> HorseRowFrom(const HorseMasterRecord& r) {
    // A negative code drops the record just as text that is no number does, before any other field
    // is converted.
    const std::optional<int> code = FieldInt(r.code, {0, kInt32.max});
    if (!code) return std::nullopt;
    HorseRow row;
    row.code = *code;
    row.name = TrimAllSpaces(r.name);
    row.trainer = FieldInt(r.trainer, kInt32);
    row.breeder = TrimAllSpaces(r.breeder);
    row.owner = TrimAllSpaces(r.owner);
    row.breed = FieldInt(r.breed, kInt16);
    if (const std::optional<int> digit = FieldInt(r.sex, {0, 9})) row.sex = *digit + 1;
    row.coat = FieldInt(r.coat, kInt16);
    const std::optional<int> year = FieldInt(r.birthYear, {0, 9999});
    const std::optional<int> monthDay = FieldInt(r.birthMonthDay, {0, 9999});
    // Both parts must convert, or the date stays unset. "1998" and "0405" give 1998 × 10000 + 405
    // = 19980405; the limit of 9999 keeps the month and day from running into the year.
    if (year && monthDay) row.birthDate = *year * 10000 + *monthDay;
    row.symbol = FieldInt(r.symbol, kInt16);
    row.sire = TrimAllSpaces(r.sire);
    row.damSire = TrimAllSpaces(r.damSire);
    row.dam = TrimAllSpaces(r.dam);
    row.damDam = TrimAllSpaces(r.damDam);
    row.retired = r.retired == u"1";
    return row;
}

}  // namespace ta::import
