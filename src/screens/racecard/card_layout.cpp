/*
 * Holds the start rectangles of the race card's controls and works out new ones for a window size,
 * without touching a window. ResizeCard first settles the size, growing a normal window to the
 * minimum, then works from the outside in: title, start time, tab control, bottom row, and last
 * the controls inside the tab control. Each step reads the rectangle an earlier step placed, or
 * the caller's current one, so the order of the steps matters.
 */
#include "screens/racecard/card_layout.h"

#include "platform/ui/child_measure.h"

#include <algorithm>

namespace ta::screens::racecard {

const QHash<QString, QRect>& InitialCardLayout() {
    // Built once on the first call, so the reference handed out stays valid. Each entry is left,
    // top, width, height. The grids and the chart are not in it, so ResizeCard has to find their
    // rectangles in the caller's map.
    static const QHash<QString, QRect> layout{
        {QStringLiteral("race_jyouken"), {120, 50, 10605, 255}},
        {QStringLiteral("LTIME"), {10800, 0, 495, 255}},
        {QStringLiteral("SSTAB1"), {0, 255, 10695, 4935}},
        {QStringLiteral("mae"), {0, 5400, 700, 450}},
        {QStringLiteral("tugi"), {840, 5400, 700, 450}},
        {QStringLiteral("BOTAN"), {1680, 5400, 700, 450}},
        {QStringLiteral("B_FUKA"), {2520, 5400, 700, 450}},
        {QStringLiteral("B_QRV"), {3360, 5400, 700, 450}},
        {QStringLiteral("SAIHYOUJI"), {4200, 5400, 780, 450}},
        {QStringLiteral("PE_SU"), {5040, 5520, 285, 255}},
        {QStringLiteral("TRAC"), {5040, 5520, 735, 180}},
        {QStringLiteral("KYORI"), {5880, 5520, 735, 180}},
        {QStringLiteral("KYORI_TYOU"), {6600, 5520, 375, 270}},
        {QStringLiteral("KEKKA"), {7080, 5400, 1750, 450}},
        {QStringLiteral("CMD_close"), {9000, 5400, 1700, 450}},
    };
    return layout;
}

CardResize ResizeCard(int w, int h, WindowState state, const QHash<QString, QRect>& current) {
    CardResize out;
    // Only a normal window grows, and each side on its own: 6000 × 5500 becomes 7000 × 5500. The
    // placing below then uses the grown size, so one call returns both the size and the rectangles
    // that fit it.
    if (state == WindowState::Normal && (h < kMinCardHeight || w < kMinCardWidth)) {
        out.enforcedSize = QSize(std::max(w, kMinCardWidth), std::max(h, kMinCardHeight));
        w = out.enforcedSize->width();
        h = out.enforcedSize->height();
    }
    // After the growth above, this stops a minimised window and a maximised one below the minimum;
    // `placed` stays empty and the controls keep their places.
    if (state == WindowState::Minimised || w < kMinCardWidth || h < kMinCardHeight) return out;
    // Prefers a rectangle already placed in this call, so a second change to a control builds on
    // the first. A name in neither map gives a default rectangle at the origin.
    auto at = [&](const char* name) {
        const QString key = QString::fromLatin1(name);
        return out.placed.contains(key) ? out.placed.value(key) : current.value(key);
    };
    auto put = [&](const char* name, QRect r) { out.placed.insert(QString::fromLatin1(name), r); };
    QRect title = at("race_jyouken");
    title.setWidth(w - 550);
    put("race_jyouken", title);
    // The start time stands where the title ends, but its whole box inside the client area
    // (the window less its border): placed as the rule says it reached past the right edge.
    QRect time = at("LTIME");
    time.moveLeft(std::min(title.width(), w - ui::kChildFrameWidth - time.width()));
    put("LTIME", time);
    QRect tab = at("SSTAB1");
    tab.setSize({w - 150, h - 1200});
    put("SSTAB1", tab);
    // Only the top changes here. Width, height and left come from the current rectangle, so most
    // of this row keeps its horizontal place at any window width.
    for (const char* name : {"B_QRV", "BOTAN", "B_FUKA", "mae", "tugi", "SAIHYOUJI", "KEKKA",
                             "CMD_close", "KYORI_TYOU", "PE_SU"}) {
        QRect r = at(name);
        r.moveTop(h - 900);
        put(name, r);
    }
    for (const char* name : {"TRAC", "KYORI"}) {
        QRect r = at(name);
        r.moveTop(h - 750);
        put(name, r);
    }
    // Runs after the loop so that the new top is kept. The results button hangs on the close
    // button's new left: a width of 11205 puts them at 9330 and 7410.
    QRect close = at("CMD_close");
    close.moveLeft(w - 1875);
    put("CMD_close", close);
    QRect results = at("KEKKA");
    results.moveLeft(close.left() - 1920);
    put("KEKKA", results);
    // Inside the tab control: sizes only, from the tab control's new size.
    const int t = tab.height();
    const int u = tab.width();
    const struct {
        const char* name;
        int dh;
        int dw;
    } inner[] = {{"MSFlexGrid1", 430, 150}, {"MSFlexGrid2", 430, 150}, {"MSFlexGrid3", 430, 250},
                 {"MSFlexGrid4", 430, 300}, {"MSFlexGrid5", 430, 300}, {"MSFlexGrid6", 430, 300},
                 {"MSFlexGrid7", 430, 300}, {"MSChart1", 900, 250}};
    // For a window of 11205 × 5925 the tab control is 11055 × 4725, so MSFlexGrid1 becomes 10905 ×
    // 4295.
    for (const auto& c : inner) {
        QRect r = at(c.name);
        r.setSize({u - c.dw, t - c.dh});
        put(c.name, r);
    }
    for (const char* name : {"CMD_GRAF", "CMD_HANREI"}) {
        QRect r = at(name);
        r.moveTop(t - 430);
        put(name, r);
    }
    return out;
}

}  // namespace ta::screens::racecard
