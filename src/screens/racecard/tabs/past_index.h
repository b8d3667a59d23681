#pragma once
// The past-index tab (指数): each runner's earlier indices by past-run column, kept only when
// they pass the surface and distance filters; the best quarter of the kept runs of the whole
// field shaded, its best in a second colour.

#include "platform/grid/cell_grid.h"
#include "screens/racecard/card_build.h"

#include <QColor>
#include <QString>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::screens::racecard {

struct PastIndexFilters {
    bool sameSurface = false;                   // TRAC
    bool withinDistance = false;                // KYORI
    QString tolerance = QStringLiteral("200");  // KYORI_TYOU, metres
};

inline const QColor kQuarterShade{255, 255, 149};
inline const QColor kBestShade{255, 191, 255};

// The tolerance in whole metres (halves to the even number); none when it is not a number.
std::optional<int> DistanceTolerance(const QString& text);
// The check when the tolerance box loses the focus: false (after its message) when refused.
bool CheckTolerance(const QString& text, ui::Messages& messages);

// The index cell's text: v / 100 as "##0.0", five CP932 bytes aligned right, full width.
QString PastIndexText(int value);

// Writes the headings and index cells of columns 3 … 12 into `grid` (laid out by the build).
// A tolerance that is not a number is refused with its message and the distance filter is
// left out of this fill.
void FillPastIndex(grid::CellGrid& grid, const CardBuild& card, const PastIndexFilters& filters,
                   bool detailView, const QColor& windowBack, ui::Messages& messages);

}  // namespace ta::screens::racecard
