/*
 * Reads and changes the user's marks and added times by seeking the full key on a shared cursor,
 * then working on the row that seek made current.
 */
#include "core/lookup/marks.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"

namespace ta::core {

QString MarkRankFromHorseCode(int32_t horseCode) {
    db::TableCursor& marks = OpenCursor(MarkedHorseTable);
    if (!marks.seek({horseCode})) return QString();
    const QVariant rank = marks.value(fields::マーク馬::ランク);
    return rank.isNull() ? QString() : rank.toString();
}

void SetHorseMark(int32_t horseCode, const QString& rank, const QDate& today) {
    db::TableCursor& marks = OpenCursor(MarkedHorseTable);
    const bool found = marks.seek({horseCode});
    if (rank.isEmpty()) {
        // The seek above made this horse's row current, and remove acts on that row.
        if (found) marks.remove();
        return;
    }
    if (found) {
        marks.edit();
    } else {
        // The horse code and the date are set in this branch alone, so a re-mark keeps both.
        marks.addNew();
        marks.set(fields::マーク馬::マーク馬コード, horseCode);
        marks.set(fields::マーク馬::マーク日付, DayCountFromDate(today));
    }
    marks.set(fields::マーク馬::ランク, rank);
    try {
        marks.update();
    } catch (...) {
        marks.cancelUpdate();  // leave no half-made row pending on the shared cursor
        throw;
    }
}

int AddedTimeFromRunnerKey(int32_t raceDate, int venueCode, int raceNo, int horseNo) {
    db::TableCursor& added = OpenCursor(AddedTimeTable);
    if (!added.seek({raceDate, venueCode, raceNo, horseNo})) return 0;
    // A row whose added time is Null also gives 0, as toInt does for a Null.
    return added.value(fields::付加タイム::付加タイム).toInt();
}

}  // namespace ta::core
