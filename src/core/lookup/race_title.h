#pragma once
// The title line of a race from its 出馬表 row, and the short class of a past run, with the
// code-table names looked up on the shared cursors.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace ta::ui {
class Messages;
}

namespace ta::core {

// Mode 0: the full line; another mode: without date, racecourse, race number and field size.
// Leaves RaceCardTable on the race's row for the caller's further reads. A race without a
// row shows "出馬表データがありません" and gives an empty text.
QString RaceTitleText(int mode, int32_t raceDate, int venueCode, int raceNo,
                      ui::Messages& messages);

// "３00", "1000", "新馬", "ＯＰ", a grade's name, … (core/convert/race_texts.h).
QString RaceClassShortText(const QVariant& condition, const QVariant& grade);

}  // namespace ta::core
