#pragma once
// The user's mark horses (classes "A" to "E" in マーク馬) and added times (付加タイム), on the
// shared cursors MarkedHorseTable and AddedTimeTable. Both move their cursor's current row.

#include <QDate>
#include <QString>
#include <cstdint>

namespace ta::core {

// The class of a marked horse; an empty text for a horse that is not marked (or a row that
// has no class yet).
QString MarkRankFromHorseCode(int32_t horseCode);

// Marks (a new row dated `today`), re-marks (only the class changes, the first day stays) or,
// with an empty class, unmarks the horse; unmarking a horse that is not marked does nothing.
void SetHorseMark(int32_t horseCode, const QString& rank,
                  const QDate& today = QDate::currentDate());

// The runner's added time in whole index points, 0 when it has none.
int AddedTimeFromRunnerKey(int32_t raceDate, int venueCode, int raceNo, int horseNo);

}  // namespace ta::core
