/*
 * Turns the bytes of a jockey or trainer record into text fields, and those fields into the values
 * to store. Decoding only cuts the fields out; cleaning, number checks and defaults belong to the
 * conversion. The two conversions differ in what they do with gaps: a jockey's blank field is left
 * out of the row, while a trainer's reading and region are filled in.
 */
#include "import/readers/person_master_record.h"

#include "import/readers/service_fields.h"
#include "import/text_cleanup.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

// Covers the offsets on which both layouts agree. The retired flag is left to the callers, as its
// place differs.
PersonMasterRecord DecodeShared(QByteArrayView bytes) {
    PersonMasterRecord r;
    r.code = text::field(bytes, 0, 5);
    r.name = text::field(bytes, 5, 32);
    r.reading = text::field(bytes, 45, 48);
    r.birthDate = text::field(bytes, 93, 8);
    r.licenceYear = text::field(bytes, 101, 4);
    r.region = text::field(bytes, 105, 1);
    return r;
}

QString Cleaned(const QString& field) {
    return TrimAllSpaces(RemoveFullWidthSpaces(field));
}

}  // namespace

std::optional<PersonMasterRecord> DecodeJockeyMaster(QByteArrayView bytes) {
    if (bytes.size() < kJockeyMasterLength) return std::nullopt;
    PersonMasterRecord r = DecodeShared(bytes);
    r.stableTrainer = text::field(bytes, 110, 5);
    // The byte at 109 is the trainer file's flag; a jockey's is further on.
    r.retired = text::field(bytes, 158, 1);
    return r;
}

std::optional<PersonMasterRecord> DecodeTrainerMaster(QByteArrayView bytes) {
    if (bytes.size() < kTrainerMasterLength) return std::nullopt;
    PersonMasterRecord r = DecodeShared(bytes);
    r.retired = text::field(bytes, 109, 1);
    return r;
}

QString ReadingFromName(const QString& name) {
    return text::toNarrow(RemoveFullWidthSpaces(name));
}

// The codes 1 and 2 change places and 3 stays. For any other flag the jockey conversion shows a
// message, and the trainer conversion takes 3.
std::optional<int> EastWestFromRegion(QStringView flag) {
    if (flag == u"1") return 2;
    if (flag == u"2") return 1;
    if (flag == u"3") return 3;
    return std::nullopt;
}

std::optional<PersonRow> JockeyRowFrom(const PersonMasterRecord& r, ui::Messages& messages) {
    // The range starts at 0, so a negative code is refused like one that is no number.
    const std::optional<int> code = FieldInt(r.code, {0, kInt32.max});
    if (!code) return std::nullopt;
    PersonRow row;
    row.code = *code;
    if (!TrimAllSpaces(r.reading).isEmpty()) row.reading = Cleaned(r.reading);
    if (!TrimAllSpaces(r.name).isEmpty()) row.name = Cleaned(r.name);
    row.licenceYear = FieldInt(r.licenceYear, kInt16);
    row.eastWest = EastWestFromRegion(r.region);
    if (!row.eastWest) messages.show(QStringLiteral("err"));
    row.birthDate = FieldInt(r.birthDate, kInt32);
    row.stableTrainer = FieldInt(r.stableTrainer, kInt32);
    // Only an exact "0" leaves the person active; a blank flag counts as retired too.
    row.retired = r.retired != u"0";
    return row;
}

std::optional<PersonRow> TrainerRowFrom(const PersonMasterRecord& r) {
    const std::optional<int> code = FieldInt(r.code, {0, kInt32.max});
    if (!code) return std::nullopt;
    PersonRow row;
    row.code = *code;
    row.name = Cleaned(r.name);
    row.reading = Cleaned(r.reading);
    // Needs the name set above, which is already cleaned here.
    if (row.reading->isEmpty()) row.reading = ReadingFromName(*row.name);
    row.eastWest = EastWestFromRegion(r.region).value_or(3);
    row.licenceYear = FieldInt(r.licenceYear, kInt16);
    row.birthDate = FieldInt(r.birthDate, kInt32);
    row.retired = r.retired != u"0";
    return row;
}

}  // namespace ta::import
