#pragma once
// The JRDB tab: one row per runner from its `専門誌` row, columns 3 … 43 (marks, aptitudes,
// forecast odds, code texts, indices, mark counts and the class).

#include "core/schema/fields.h"
#include "platform/grid/cell_grid.h"
#include "screens/racecard/card_build.h"
#include "screens/racecard/tabs/field_row.h"

#include <QColor>
#include <functional>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::screens::racecard {

inline constexpr int kJrdbColumns = 44;
inline const QColor kLowOddsColour{192, 0, 0};
inline const QColor kMiddleOddsColour{0, 0, 255};

using ExpertRow = FieldRow<core::fields::専門誌::kFields>;
// The `専門誌` row of a runner by 馬番; null when the runner has none. A row stays valid while
// the function lives: the tab reads it where it stands.
using ExpertRows = std::function<const ExpertRow*(int horseNo)>;

QString JrdbClassText(const QVariant& code);  // クラスコード: 1 芝Ｇ1 … 62 障未 C
// The colour of 予想単勝: dark red below 10, blue above 10 and below 100, else none.
std::optional<QColor> ForecastOddsColour(double odds);

// A runner without its row says "err" and keeps its cells empty; the others are filled.
void FillJrdb(grid::CellGrid& grid, int runnerCount, const ExpertRows& rows,
              const QColor& windowText, ui::Messages& messages);

// The rows of the race from `専門誌`, read in one query when first asked.
ExpertRows ExpertRowsOf(const RaceKey& race);

}  // namespace ta::screens::racecard
