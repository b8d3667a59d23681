/*
 * Flags the races listed in a file of fixed-length records. Each record is decoded into a date,
 * venue and race number, the race is looked up by that key, and its 更新フラグ is set to 55. Records
 * that do not decode or match no race are passed over.
 */
#include "import/readers/retiming_file.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/record_file.h"
#include "platform/text/text.h"

#include <QtEndian>
#include <cmath>
#include <limits>

namespace ta::import {

std::optional<TimeFileRace> DecodeTimeFileRecord(const QByteArray& record) {
    if (record.size() < kTimeFileRecordLength) return std::nullopt;
    const double date = qFromLittleEndian<double>(record.constData());
    // Checked before the cast, because converting a NaN or an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(date) || date < 0 || date > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return TimeFileRace{static_cast<int32_t>(text::roundHalfEven(date)),
                        static_cast<uint8_t>(record[8]), static_cast<uint8_t>(record[9])};
}

ReadResult ApplyTimeFileFlags(const ReaderContext& context) {
    RecordFile file(context, kTimeFileRecordLength, Alignment::None);
    db::TableCursor& races = core::OpenCursor(core::RaceCardTable);
    while (const std::optional<QByteArray> record = file.next()) {
        const std::optional<TimeFileRace> race = DecodeTimeFileRecord(*record);
        if (!race || !races.seek({race->date, int(race->venue), int(race->raceNo)})) continue;
        races.edit();
        races.set(QStringLiteral("更新フラグ"), 55);
        races.update();
    }
    return ReadResult::good();
}

}  // namespace ta::import
