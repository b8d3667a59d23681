#include "core/layout/layout_persistence.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <QHeaderView>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace ta::core {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kDefaultDpi = 96.0;
constexpr int kLastLayoutColumn = 36;  // カラム0 … カラム36
// A stored ＴＯＰ of these values is a window state, never a top edge.
constexpr double kMinimised = 1;
constexpr double kMaximised = 2;

struct Dpi {
    double x = kDefaultDpi;
    double y = kDefaultDpi;
};

Dpi dpiOf(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (!screen) return {};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

QString columnField(int column) {
    return QStringLiteral("カラム") + QString::number(column);
}

// The placement fields in the order the window's edges are set.
const std::array<QString, 4>& placementFields() {
    static const std::array<QString, 4> fields{QStringLiteral("ＴＯＰ"), QStringLiteral("ＬＥＦＴ"),
                                               QStringLiteral("縦"), QStringLiteral("横")};
    return fields;
}

bool seekOrErr(db::TableCursor& cursor, int key, ui::Messages& messages) {
    if (cursor.seek({key})) return true;
    messages.show(QStringLiteral("err"));
    return false;
}

// The highest column both the row and the grid have.
int lastColumn(const db::TableCursor& grids, const QHeaderView& header) {
    const int stored = grids.value(QStringLiteral("グリッド数")).toInt();
    return std::min({stored, header.count() - 1, kLastLayoutColumn});
}

// The old grids took any width; the header would otherwise widen a narrow column to its
// style's minimum.
void setSectionWidth(QHeaderView& header, int column, int pixels) {
    if (pixels < header.minimumSectionSize()) header.setMinimumSectionSize(pixels);
    header.resizeSection(column, pixels);
}

}  // namespace

int PixelsFromTwips(double twips, double dotsPerInch) {
    return static_cast<int>(text::roundHalfEven(twips * dotsPerInch / kTwipsPerInch));
}

double TwipsFromPixels(int pixels, double dotsPerInch) {
    return pixels * kTwipsPerInch / dotsPerInch;
}

double TwipsToStore(double storedTwips, int pixels, double dotsPerInch) {
    if (PixelsFromTwips(storedTwips, dotsPerInch) == pixels) return storedTwips;
    return TwipsFromPixels(pixels, dotsPerInch);
}

void LoadWindowPlacement(uint8_t screenNumber, QWidget& window, ui::Messages& messages) {
    db::TableCursor& sizes = OpenCursor(ScreenSizeTable);
    if (!seekOrErr(sizes, screenNumber, messages)) return;
    const Qt::WindowStates others =
        window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    const QVariant top = sizes.value(placementFields()[0]);
    if (!top.isNull() && top.toDouble() == kMinimised) {
        window.setWindowState(others | Qt::WindowMinimized);
        return;
    }
    if (!top.isNull() && top.toDouble() == kMaximised) {
        window.setWindowState(others | Qt::WindowMaximized);
        return;
    }
    window.setWindowState(others);
    std::array<double, 4> twips{};
    for (size_t i = 0; i < twips.size(); ++i) {
        const QVariant v = sizes.value(placementFields()[i]);
        // A row without a placement leaves the window where its design put it.
        if (v.isNull()) return;
        twips[i] = v.toDouble();
    }
    const Dpi dpi = dpiOf(window);
    window.move(PixelsFromTwips(twips[1], dpi.x), PixelsFromTwips(twips[0], dpi.y));
    const int height = PixelsFromTwips(twips[2], dpi.y);
    const int width = PixelsFromTwips(twips[3], dpi.x);
    if (width > 0 && height > 0) window.resize(width, height);
}

void SaveWindowPlacement(uint8_t screenNumber, QWidget& window, ui::Messages& messages) {
    db::TableCursor& sizes = OpenCursor(ScreenSizeTable);
    if (!seekOrErr(sizes, screenNumber, messages)) return;
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) return;
    const auto& fields = placementFields();
    sizes.edit();
    if (state & Qt::WindowMaximized) {
        for (const QString& field : fields) sizes.set(field, 2);
    } else {
        const Dpi dpi = dpiOf(window);
        // The corner that move() places (the frame's, for the main window) and the size that
        // resize() sets, so a window comes back exactly where it was.
        const QRect g(window.pos(), window.size());
        const std::array<std::pair<int, double>, 4> lengths{
            {{g.y(), dpi.y}, {g.x(), dpi.x}, {g.height(), dpi.y}, {g.width(), dpi.x}}};
        for (size_t i = 0; i < fields.size(); ++i) {
            const double stored = sizes.value(fields[i]).toDouble();
            const double twips = TwipsToStore(stored, lengths[i].first, lengths[i].second);
            sizes.set(fields[i], static_cast<float>(twips));
        }
    }
    sizes.update();
}

void LoadGridLayout(uint8_t gridNumber, QHeaderView& header, ui::Messages& messages) {
    db::TableCursor& grids = OpenCursor(GridLayoutTable);
    if (!seekOrErr(grids, gridNumber, messages)) return;
    const double dpi = dpiOf(header).x;
    const int last = lastColumn(grids, header);
    for (int i = 0; i <= last; ++i) {
        const QVariant width = grids.value(columnField(i));
        // An empty width (a non-numeric one in the parameter file) leaves the column as it is.
        if (width.isNull()) continue;
        setSectionWidth(header, i, PixelsFromTwips(width.toDouble(), dpi));
    }
}

void SaveGridLayout(uint8_t gridNumber, QHeaderView& header, ui::Messages& messages) {
    constexpr double kNarrowest = 10;  // twips a column dragged shut is opened to
    db::TableCursor& grids = OpenCursor(GridLayoutTable);
    if (!seekOrErr(grids, gridNumber, messages)) return;
    const double dpi = dpiOf(header).x;
    const int last = lastColumn(grids, header);
    grids.edit();
    for (int i = 0; i <= last; ++i) {
        const QString field = columnField(i);
        double twips = 0;
        if (header.sectionSize(i) == 0) {
            setSectionWidth(header, i, std::max(1, PixelsFromTwips(kNarrowest, dpi)));
            twips = kNarrowest;
        } else {
            twips = TwipsToStore(grids.value(field).toDouble(), header.sectionSize(i), dpi);
        }
        grids.set(field, static_cast<int>(text::roundHalfEven(twips)));
    }
    grids.update();
}

}  // namespace ta::core
