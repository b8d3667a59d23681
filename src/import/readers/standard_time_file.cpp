/*
 * Takes records of five numbers from the maker's file and stores each inside a savepoint on both
 * databases. StoreRecord writes the base time row first, then resets the race and recomputes its
 * runners' indices. If it reports a missing runner, the callback returns without committing, which
 * undoes that record and ends the reading. The returned result is still ReadMakerFile's own; the
 * missing runner is told only by the message.
 */
#include "import/readers/standard_time_file.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/rating/time_index.h"
#include "core/schema/fields.h"
#include "import/readers/maker_records.h"
#include "platform/ui/messages.h"

namespace ta::import {
namespace {

struct StandardTimeRecord {
    int32_t date;
    int venue;
    int raceNo;
    int32_t standardTime;
    int32_t baseTime;
};

// Items are taken by position, and each is given the range of its target, so the narrowing casts
// lose nothing.
StandardTimeRecord Decode(const MakerRecord& record) {
    return {int32_t(record.whole(0, kInt32)), int(record.whole(1, kByte)),
            int(record.whole(2, kByte)), int32_t(record.whole(3, kInt32)),
            int32_t(record.whole(4, kInt32))};
}

namespace B = core::fields::基本タイム;
namespace C = core::fields::出馬表;
namespace R = core::fields::競走成績;

// Writes one record; false when a runner row is missing (the caller drops the record).
bool StoreRecord(const StandardTimeRecord& r) {
    db::TableCursor& baseTimes = core::OpenCursor(core::BaseTimeTable);
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    db::TableCursor& runners = core::OpenCursor(core::ResultTable);

    // Either branch leaves the row open; it is saved only at the end, after all runners were
    // found.
    if (baseTimes.seek({r.date, r.venue, r.raceNo})) {
        baseTimes.edit();
    } else {
        baseTimes.addNew();
        baseTimes.set(B::日付, r.date);
        baseTimes.set(B::場コード, r.venue);
        baseTimes.set(B::レースNO, r.raceNo);
    }
    baseTimes.set(B::標準タイム, r.standardTime);
    baseTimes.set(B::基本タイム, r.baseTime);

    // A race without a 出馬表 row still gets its two times and counts as stored; there are then no
    // runners to rate.
    if (races.seek({r.date, r.venue, r.raceNo})) {
        races.edit();
        races.set(C::更新フラグ, 0);
        const int field = races.value(C::出走頭数).toInt();
        const int track = races.value(C::トラック).toInt();
        // Horse numbers are expected to run from 1 to 出走頭数 without a gap.
        for (int horse = 1; horse <= field; ++horse) {
            if (!runners.seek({r.date, r.venue, r.raceNo, horse})) {
                // Both open edits are dropped here, but runners already updated are not: if horse
                // 7 is missing, horses 1 to 6 have new indices, and only the caller's rollback
                // removes them.
                races.cancelUpdate();
                baseTimes.cancelUpdate();
                return false;
            }
            runners.edit();
            const double weight = runners.value(R::斤量).toDouble();
            // 斤量 is passed in hundredths, so 55.5 goes in as 5550.
            runners.set(R::タイム指数,
                        core::ComputeTimeIndex(track, runners.value(R::タイム).toInt(), r.baseTime,
                                               5500, 100 * weight));
            runners.update();
        }
        races.update();
    }
    baseTimes.update();
    return true;
}

}  // namespace

ReadResult ImportStandardTimes(const ReaderContext& context) {
    bool runnerMissing = false;
    const ReadResult result = ReadMakerFile(context, [&](ItemStream& stream) {
        while (const std::optional<MakerRecord> record = NextMakerRecord(stream, 5)) {
            const StandardTimeRecord decoded = Decode(*record);
            // Savepoints within the driver's transactions of the file: one record is one unit.
            db::Transaction race(*core::RaceDb);
            db::Transaction system(*core::SystemDb);
            if (!StoreRecord(decoded)) {
                runnerMissing = true;
                return;  // both savepoints roll back
            }
            system.commit();
            race.commit();
        }
    });
    // Shown after the reading has ended, so no savepoint is held open while the user reads the
    // message.
    if (runnerMissing) context.messages.show(QStringLiteral("競走成績データがありません"));
    return result;
}

}  // namespace ta::import
