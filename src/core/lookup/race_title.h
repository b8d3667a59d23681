#pragma once
// The title line of a race from its 出馬表 row, and the short class of a past run, with the
// code-table names looked up on the shared cursors.

#include "platform/db/field.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace ta::ui {
class Messages;
}

namespace ta::core {

inline constexpr char16_t kNoRaceCardRow[] = u"出馬表データがありません";

// Mode 0: the full line; another mode: without date, racecourse, race number and field size.
// Leaves RaceCardTable on the race's row for the caller's further reads. A race without a
// row shows kNoRaceCardRow and gives an empty text.
QString RaceTitleText(int mode, int32_t raceDate, int venueCode, int raceNo,
                      ui::Messages& messages);

// The same line from the fields of the race's 出馬表 row as `field` reads them (日付, 場コード,
// レースＮＯ, 特別競走名, グレード, 競走種別, 競走記号, 競走条件, 重量種別, トラック, コース, 距離,
// 出走頭数): for a caller that reads the row by a statement of its own.
using RaceRowField = std::function<QVariant(db::Field)>;
QString RaceTitleFromRow(int mode, int32_t raceDate, const RaceRowField& field);

// "３00", "1000", "新馬", "ＯＰ", a grade's name, … (core/convert/race_texts.h).
QString RaceClassShortText(const QVariant& condition, const QVariant& grade);

}  // namespace ta::core
