/*
 * Reads a file of people record by record and writes each person into the jockey or trainer table.
 * ReadPeople drives both imports: it decodes the bytes, converts the fields to a PersonRow and
 * hands that to the store function. Storing finds the row by code or starts a new one, sets the
 * fields the record gives and ends with the update that writes the row.
 */
#include "import/readers/person_master_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/readers/cursor_fields.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

// The fields both tables of people have, each table's own handles.
struct PersonFields {
    // The two constants below fill these by position, so a change of order here must be made there
    // too.
    db::Field code, name, reading, birthDate, licenceYear, eastWest, retired;
};

namespace J = core::fields::騎手;
namespace T = core::fields::調教師;
constexpr PersonFields kJockeyFields{J::騎手コード, J::騎手名,     J::カタカナ, J::生年月日,
                                     J::初免許年,   J::東西コード, J::現役};
constexpr PersonFields kTrainerFields{T::調教師コード, T::調教師名,   T::カタカナ, T::生年月日,
                                      T::初免許年,     T::東西コード, T::現役};

// Returns the shared cursor with a row pending; the caller has to finish it with update.
db::TableCursor& EditOrAdd(const std::unique_ptr<db::TableCursor>& shared, int32_t code) {
    db::TableCursor& cursor = core::OpenCursor(shared);
    if (cursor.seek({code}))
        cursor.edit();
    else
        cursor.addNew();
    return cursor;
}

// Sets fields only and leaves the update to the caller, because a jockey's row needs more work
// before it is written.
void StorePerson(db::TableCursor& cursor, const PersonFields& f, const PersonRow& row) {
    cursor.set(f.code, row.code);
    SetWhenGiven(cursor, f.reading, row.reading);
    SetWhenGiven(cursor, f.name, row.name);
    SetWhenGiven(cursor, f.licenceYear, row.licenceYear);
    SetWhenGiven(cursor, f.eastWest, row.eastWest);
    SetWhenGiven(cursor, f.birthDate, row.birthDate);
    if (row.retired) cursor.set(f.retired, 1);
}

template <typename Decode, typename Convert, typename Store>
ReadResult ReadPeople(const ReaderContext& context, int length, Decode decode, Convert convert,
                      Store store) {
    RecordFile file(context, length);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const auto record = decode(*bytes);
        if (!record) continue;  // the file ends inside this record
        // A record without a usable code gives no row and is passed over; the loop goes on with
        // the next one.
        if (const std::optional<PersonRow> row = convert(*record)) store(*row);
    }
    return file.result();
}

}  // namespace

void StoreJockeyRow(const PersonRow& row) {
    const PersonFields& f = kJockeyFields;
    db::TableCursor& jockeys = EditOrAdd(core::JockeyTable, row.code);
    StorePerson(jockeys, f, row);
    // A jockey new to the table with no reading in the record: the name's narrow form.
    if (jockeys.value(f.reading).isNull()) {
        // Runs after StorePerson, so the name may be this record's or the one already stored. With
        // neither, the reading stays empty.
        const QVariant name = jockeys.value(f.name);
        if (!name.isNull()) jockeys.set(f.reading, ReadingFromName(name.toString()));
    }
    SetWhenGiven(jockeys, J::所属調教師, row.stableTrainer);
    jockeys.update();
}

void StoreTrainerRow(const PersonRow& row) {
    db::TableCursor& trainers = EditOrAdd(core::TrainerTable, row.code);
    StorePerson(trainers, kTrainerFields, row);
    trainers.update();
}

ReadResult ImportJockeyMaster(const ReaderContext& context) {
    // The jockey conversion reports an unknown region and so needs the messages; the lambda brings
    // it to the one-argument form ReadPeople calls.
    return ReadPeople(
        context, kJockeyMasterLength, DecodeJockeyMaster,
        [&](const PersonMasterRecord& r) { return JockeyRowFrom(r, context.messages); },
        StoreJockeyRow);
}

ReadResult ImportTrainerMaster(const ReaderContext& context) {
    return ReadPeople(context, kTrainerMasterLength, DecodeTrainerMaster, TrainerRowFrom,
                      StoreTrainerRow);
}

}  // namespace ta::import
