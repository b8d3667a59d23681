/*
 * Links the mark menu and the memo stars to the core's stored marks and comments. The position in
 * kMarkItems is the shared key: CheckedMarkItem turns a stored rank into an index, and
 * ApplyMarkItem turns an index back into a rank to store.
 */
#include "screens/racecard/card_marks.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/marks.h"

namespace ta::screens::racecard {

std::optional<int> CheckedMarkItem(int32_t horseCode) {
    const QString rank = core::MarkRankFromHorseCode(horseCode);
    // Stops before the last entry, 解除, which is a command and is never reported as checked.
    for (int i = 0; i < 5; ++i)
        if (rank == QLatin1String(kMarkItems[i].rank)) return i;
    return std::nullopt;
}

void ApplyMarkItem(int32_t horseCode, int item, const QDate& today) {
    // An index outside the table is dropped before it can read past the end.
    if (item < 0 || item >= static_cast<int>(std::size(kMarkItems))) return;
    core::SetHorseMark(horseCode, QString::fromLatin1(kMarkItems[item].rank), today);
}

QString HorseMemoMarker(int32_t horseCode) {
    return core::OpenCursor(core::HorseCommentTable).seek({horseCode}) ? QStringLiteral("*")
                                                                       : QString();
}

QString RaceMemoMarker(int32_t raceDate, int venue, int raceNo) {
    return core::OpenCursor(core::RaceCommentTable).seek({raceDate, venue, raceNo})
               ? QStringLiteral("*")
               : QString();
}

}  // namespace ta::screens::racecard
