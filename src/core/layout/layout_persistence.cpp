/*
 * Restores and saves window placements and grid column widths, one table row per screen or grid
 * number. Each load or save seeks its row on a shared cursor and gives up with a message when it
 * is missing, so no row is ever added here. Lengths are stored in twips but compared in pixels, so
 * that saving an untouched window or column does not shift its stored value.
 */
#include "core/layout/layout_persistence.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_layout.h"

#include <algorithm>
#include <array>

namespace ta::core {
namespace {

constexpr int kLastLayoutColumn = 36;  // カラム0 … カラム36
// A stored ＴＯＰ of these values is a window state, never a top edge.
constexpr double kMinimised = 1;
constexpr double kMaximised = 2;

QString columnField(int column) {
    return QStringLiteral("カラム") + QString::number(column);
}

// The placement fields in the order the window's edges are set.
const std::array<QString, 4>& placementFields() {
    static const std::array<QString, 4> fields{QStringLiteral("ＴＯＰ"), QStringLiteral("ＬＥＦＴ"),
                                               QStringLiteral("縦"), QStringLiteral("横")};
    return fields;
}

// On success the cursor stands on the row, and the caller's reads and edits depend on that
// position.
bool seekOrErr(db::TableCursor& cursor, int key, ui::Messages& messages) {
    if (cursor.seek({key})) return true;
    messages.show(QStringLiteral("err"));
    return false;
}

// The highest column both the row and the grid have.
int lastColumn(const db::TableCursor& grids, const QHeaderView& header) {
    // Despite its name the field is used as the index of the last column, not as a count. With 27
    // stored and a grid of 20 columns the result is 19. An empty field counts as 0, leaving column
    // 0 alone; a grid without columns gives -1, so the loops do not run.
    const int stored = grids.value(QStringLiteral("グリッド数")).toInt();
    return std::min({stored, ui::ColumnCount(header) - 1, kLastLayoutColumn});
}

}  // namespace

// Keeps the stored value while it still stands for the same number of pixels, so rounding does not
// build up over repeated saves. At 96 dpi a pixel is 15 twips: for 20 pixels a stored 303 that
// converts to 20 stays 303, and any other value becomes 300.
double TwipsToStore(double storedTwips, int pixels, double dotsPerInch) {
    if (PixelsFromTwips(storedTwips, dotsPerInch) == pixels) return storedTwips;
    return TwipsFromPixels(pixels, dotsPerInch);
}

// True when the row decided how the window shows, as a state or as four edges; false when the row
// is missing or an edge is empty.
bool LoadWindowPlacement(uint8_t screenNumber, QWidget& window, ui::Messages& messages) {
    db::TableCursor& sizes = OpenCursor(ScreenSizeTable);
    if (!seekOrErr(sizes, screenNumber, messages)) return false;
    const QVariant top = sizes.value(placementFields()[0]);
    if (!top.isNull() && top.toDouble() == kMinimised) {
        ui::ShowAs(window, ui::WindowShow::Minimised);
        return true;
    }
    if (!top.isNull() && top.toDouble() == kMaximised) {
        ui::ShowAs(window, ui::WindowShow::Maximised);
        return true;
    }
    ui::ShowAs(window, ui::WindowShow::Normal);
    // All four values are collected before the window is moved, so a partly filled row never
    // places it halfway.
    std::array<double, 4> twips{};
    for (size_t i = 0; i < twips.size(); ++i) {
        const QVariant v = sizes.value(placementFields()[i]);
        // A row without a placement leaves the window where its design put it.
        if (v.isNull()) return false;
        twips[i] = v.toDouble();
    }
    ui::PlaceInTwips(window, {twips[0], twips[1], twips[2], twips[3]});
    return true;
}

void SaveWindowPlacement(uint8_t screenNumber, QWidget& window, ui::Messages& messages) {
    db::TableCursor& sizes = OpenCursor(ScreenSizeTable);
    if (!seekOrErr(sizes, screenNumber, messages)) return;
    const ui::WindowShow shown = ui::ShownAs(window);
    // A minimised window leaves the row alone, and the placement saved earlier survives.
    if (shown == ui::WindowShow::Minimised) return;
    const auto& fields = placementFields();
    sizes.edit();
    if (shown == ui::WindowShow::Maximised) {
        // Loading looks only at the first field for the state, but all four are overwritten, so
        // the former edges are gone from the row.
        for (const QString& field : fields) sizes.set(field, 2);
    } else {
        const auto lengths = ui::PlacementLengths(window);
        // The index pairs each field with a length, so PlacementLengths has to keep the order of
        // placementFields.
        for (size_t i = 0; i < fields.size(); ++i) {
            const double stored = sizes.value(fields[i]).toDouble();
            const double twips = TwipsToStore(stored, lengths[i].pixels, lengths[i].dpi);
            sizes.set(fields[i], static_cast<float>(twips));
        }
    }
    sizes.update();
}

void LoadGridLayout(uint8_t gridNumber, QHeaderView& header, ui::Messages& messages) {
    db::TableCursor& grids = OpenCursor(GridLayoutTable);
    if (!seekOrErr(grids, gridNumber, messages)) return;
    const int last = lastColumn(grids, header);
    for (int i = 0; i <= last; ++i) {
        const QVariant width = grids.value(columnField(i));
        // An empty width (a non-numeric one in the parameter file) leaves the column as it is.
        if (width.isNull()) continue;
        ui::SetColumnTwips(header, i, width.toDouble());
    }
}

void SaveGridLayout(uint8_t gridNumber, QHeaderView& header, ui::Messages& messages) {
    constexpr double kNarrowest = 10;  // twips a column dragged shut is opened to
    db::TableCursor& grids = OpenCursor(GridLayoutTable);
    if (!seekOrErr(grids, gridNumber, messages)) return;
    // Widths the row holds beyond this column are not touched by the save.
    const int last = lastColumn(grids, header);
    grids.edit();
    for (int i = 0; i <= last; ++i) {
        const QString field = columnField(i);
        const ui::ScreenLength width = ui::ColumnWidth(header, i);
        double twips = 0;
        // A shut column is widened on screen as well as in the row, so the two agree. Ten twips
        // are less than one pixel at 96 dpi.
        if (width.pixels == 0) {
            ui::SetColumnTwips(header, i, kNarrowest, 1);
            twips = kNarrowest;
        } else {
            twips = TwipsToStore(grids.value(field).toDouble(), width.pixels, width.dpi);
        }
        // Widths are stored as whole twips, with a half going to the even number: 1012.5 becomes
        // 1012.
        grids.set(field, static_cast<int>(text::roundHalfEven(twips)));
    }
    grids.update();
}

}  // namespace ta::core
