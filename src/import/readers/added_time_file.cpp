/*
 * Upserts one correction per five-item record: the cursor is left on an edited or new row, the
 * correction is set, and StoreRecordRow receives the pending row together with the record it came
 * from.
 */
#include "import/readers/added_time_file.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/readers/maker_records.h"

namespace ta::import {

ReadResult ImportAddedTimes(const ReaderContext& context) {
    namespace A = core::fields::付加タイム;
    return ReadMakerFile(context, [](ItemStream& stream) {
        db::TableCursor& rows = core::OpenCursor(core::AddedTimeTable);
        while (const std::optional<MakerRecord> record = NextMakerRecord(stream, 5)) {
            // The second argument is the range an item must fit: 32 bits for the date and the
            // correction, a byte for the three numbers between them.
            const int date = int(record->whole(0, kInt32));
            const int venue = int(record->whole(1, kByte));
            const int raceNo = int(record->whole(2, kByte));
            const int horse = int(record->whole(3, kByte));
            const int correction = int(record->whole(4, kInt32));
            // Skipping before the seek means no edit or new row is left pending.
            if (correction == 0) continue;
            if (rows.seek({date, venue, raceNo, horse})) {
                rows.edit();
            } else {
                rows.addNew();
                rows.set(A::日付, date);
                rows.set(A::場コード, venue);
                rows.set(A::レースNO, raceNo);
                rows.set(A::馬番, horse);
            }
            rows.set(A::付加タイム, correction);
            StoreRecordRow(rows, *record);
        }
    });
}

}  // namespace ta::import
