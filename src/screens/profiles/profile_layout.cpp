/*
 * Holds the designed boxes of the horse and person windows and works out where the controls go for
 * a given outer size. ResizeHorseWindow and ResizePersonWindow each hand a placing lambda to the
 * Resize template, which first decides whether the window must grow or keep its controls, and
 * calls the lambda only when boxes are due. Each lambda starts from the designed boxes again, not
 * from the last result, so repeated resizing cannot drift. The tables are function-local statics
 * returned by reference; a resize alters its own copy.
 */
#include "screens/profiles/profile_layout.h"

#include <algorithm>

namespace ta::screens::profiles {
namespace {

const QString kHeader = QStringLiteral("header");
const QString kClose = QStringLiteral("CMD_close");
const QString kList = QStringLiteral("MSFlexGrid0");

// Applies the rule shared by the three windows: a normal window grows to the minimum; a
// minimised one, or one still below the minimum, keeps its controls.
template <class Place>
ProfileResize Resize(int w, int h, ui::WindowShow state, const Place& place) {
    // A normal window of 6000 × 5500 gets enforcedSize 7000 × 5500 and boxes for that size. In
    // another state, a size below the minimum returns with both members empty.
    ProfileResize out;
    if (state == ui::WindowShow::Normal && (w < kMinProfileWidth || h < kMinProfileHeight)) {
        out.enforcedSize = QSize(std::max(w, kMinProfileWidth), std::max(h, kMinProfileHeight));
        // The enforced size replaces the given one, so the test below passes and the boxes fit the
        // window as it will be, not as it was.
        w = out.enforcedSize->width();
        h = out.enforcedSize->height();
    }
    if (state == ui::WindowShow::Minimised || w < kMinProfileWidth || h < kMinProfileHeight)
        return out;
    place(out.placed, w, h);
    return out;
}

// Changes the size of a copy and keeps its top left, so a stretched control stays anchored where
// it was designed.
QRect Sized(QRect r, int width, int height) {
    r.setSize({width, height});
    return r;
}

}  // namespace

const QHash<QString, QRect>& HorseWindowLayout() {
    // These boxes agree with the resize rules at the opening size of 11500 × 8000: the tab control
    // is 11500 - 150 by 8000 - 2300, which is 11350 × 5700, and the close button stands at 9625,
    // 7150. Changing a box here without its rule makes the control jump on the first resize.
    static const QHash<QString, QRect> layout{
        {kHeader, {0, 0, 11350, 1400}},
        {QStringLiteral("TAB1"), {0, 1400, 11350, 5700}},
        {kList, {120, 360, 11100, 5250}},
        {QStringLiteral("MSChart1"), {120, 360, 11100, 5100}},
        {QStringLiteral("memo"), {120, 360, 11100, 5200}},
        {QStringLiteral("MSFlexGrid9"), {120, 360, 11100, 5250}},
        {QStringLiteral("B_QRV"), {120, 7150, 1500, 400}},
        {kClose, {9625, 7150, 1700, 400}},
    };
    return layout;
}

// Track categories, racecourses and the turf and dirt best marks in the upper row; the turf
// and dirt distances and going below, so that all eight fit the opening size.
const QHash<QString, QPoint>& HorseStatisticsPlaces() {
    static const QHash<QString, QPoint> places{
        {QStringLiteral("MSFlexGrid1"), {60, 285}},
        {QStringLiteral("MSFlexGrid6"), {2520, 285}},
        {QStringLiteral("MSFlexGrid7"), {4980, 285}},
        {QStringLiteral("MSFlexGrid8"), {8070, 285}},
        {QStringLiteral("MSFlexGrid2"), {60, 3465}},
        {QStringLiteral("MSFlexGrid4"), {2775, 3465}},
        {QStringLiteral("MSFlexGrid3"), {5700, 3465}},
        {QStringLiteral("MSFlexGrid5"), {8415, 3465}},
    };
    return places;
}

const std::vector<PlacedCaption>& HorseStatisticsCaptions() {
    static const std::vector<PlacedCaption> captions{
        {QStringLiteral("芝"), {4980, 30}},
        {QStringLiteral("ﾀﾞｰﾄ"), {8070, 30}},
        {QStringLiteral("芝"), {60, 3210}},
        {QStringLiteral("ﾀﾞｰﾄ"), {5700, 3210}},
    };
    return captions;
}

// The two names differ only in case, and QHash compares keys by case, so anything that names or
// looks up this control has to take the name from here.
QString PersonTabName(PersonKind kind) {
    return kind == PersonKind::Jockey ? QStringLiteral("SSTab1") : QStringLiteral("SSTAB1");
}

const QHash<QString, QRect>& PersonWindowLayout(PersonKind kind) {
    // Both layouts come from one builder and differ only in the key of the tab control.
    static const auto make = [](PersonKind k) {
        return QHash<QString, QRect>{
            {kHeader, {0, 0, 11775, 1080}},
            {PersonTabName(k), {0, 1080, 11775, 5175}},
            {kList, {120, 360, 11535, 4695}},
            {kClose, {10080, 6450, 1700, 400}},
        };
    };
    static const QHash<QString, QRect> jockey = make(PersonKind::Jockey);
    static const QHash<QString, QRect> trainer = make(PersonKind::Trainer);
    return kind == PersonKind::Jockey ? jockey : trainer;
}

// Decided by exclusion: a name the layout does not know also counts as inside, so a new control
// outside the tabs must be added to this test.
bool InsideHorseTabs(const QString& control) {
    return control != kHeader && control != QLatin1String("TAB1") &&
           control != QLatin1String("B_QRV") && control != kClose;
}

bool InsidePersonTabs(const QString& control) {
    return control == kList;
}

ProfileResize ResizeHorseWindow(int width, int height, ui::WindowShow state) {
    return Resize(width, height, state, [](QHash<QString, QRect>& placed, int w, int h) {
        placed = HorseWindowLayout();
        // The tab control is sized first because the boxes inside it derive from its new width and
        // height. At the minimum of 7000 × 5000 it is 6850 × 2700 and the list 6600 × 2250.
        const QRect tab = Sized(placed.value(QStringLiteral("TAB1")), w - 150, h - 2300);
        placed.insert(QStringLiteral("TAB1"), tab);
        const int t = tab.height(), u = tab.width();
        placed.insert(kList, Sized(placed.value(kList), u - 250, t - 450));
        placed.insert(QStringLiteral("MSChart1"),
                      Sized(placed.value(QStringLiteral("MSChart1")), u - 250, t - 600));
        placed.insert(QStringLiteral("memo"),
                      Sized(placed.value(QStringLiteral("memo")), u - 250, t - 500));
        placed.insert(QStringLiteral("MSFlexGrid9"),
                      Sized(placed.value(QStringLiteral("MSFlexGrid9")), u - 250, t - 450));
        QRect qrv = placed.value(QStringLiteral("B_QRV"));
        // Only the top follows the window's lower edge; the left stays as designed, while the
        // close button below follows both edges.
        qrv.moveTop(h - 850);
        placed.insert(QStringLiteral("B_QRV"), qrv);
        QRect close = placed.value(kClose);
        close.moveTo(w - 1875, h - 850);
        placed.insert(kClose, close);
    });
}

ProfileResize ResizePersonWindow(PersonKind kind, int width, int height, ui::WindowShow state) {
    return Resize(width, height, state, [kind](QHash<QString, QRect>& placed, int w, int h) {
        placed = PersonWindowLayout(kind);
        const QString tabName = PersonTabName(kind);
        // At the opening size of 11850 × 6885 this gives 11700 × 4885, and the list then becomes
        // 11450 × 4485.
        const QRect tab = Sized(placed.value(tabName), w - 150, h - 2000);
        placed.insert(tabName, tab);
        placed.insert(kList, Sized(placed.value(kList), tab.width() - 250, tab.height() - 400));
        QRect close = placed.value(kClose);
        close.moveTo(w - 1875, h - 850);
        placed.insert(kClose, close);
    });
}

}  // namespace ta::screens::profiles
