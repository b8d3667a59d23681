#pragma once
// Where the controls of the horse, jockey and trainer windows stand, in twips: the designed
// boxes and the resize rules, as data the windows apply and a test reads.
//
// Sizes are the window's outer size: the client area plus a sizable child's border and
// caption (kFrameWidth × kFrameHeight); the menu bar is not counted. Boxes of controls inside
// the tab control are relative to the tab control's top left, its tab strip included.

#include "platform/ui/child_measure.h"
#include "screens/profiles/person_profile.h"

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace ta::screens::profiles {

inline constexpr int kFrameWidth = ui::kChildFrameWidth;
inline constexpr int kFrameHeight = ui::kChildFrameHeight;
inline constexpr int kMinProfileWidth = 7000;
inline constexpr int kMinProfileHeight = 5000;

// The opening sizes.
inline constexpr QSize kHorseWindowSize{11500, 8000};
inline constexpr QSize kPersonWindowSize{11850, 6885};

struct ProfileResize {
    std::optional<QSize> enforcedSize;  // a normal window below the minimum grows to it
    // Every control's box by control name; empty when the controls stay where they are.
    QHash<QString, QRect> placed;
};

// The designed boxes by control name ("header" is the block of labels above the tabs).
const QHash<QString, QRect>& HorseWindowLayout();
const QHash<QString, QRect>& PersonWindowLayout(PersonKind kind);
// The horse window's course-and-distance grids and their captions keep their design places
// at every size: top left corners in twips from the page's top left, below the tab strip.
const QHash<QString, QPoint>& HorseStatisticsPlaces();  // MSFlexGrid1 to MSFlexGrid8
struct PlacedCaption {
    QString text;
    QPoint at;
};
const std::vector<PlacedCaption>& HorseStatisticsCaptions();
// The tab control's name: TAB1, SSTab1 or SSTAB1.
QString PersonTabName(PersonKind kind);
// Whether a control of the layout lies inside the tab control.
bool InsideHorseTabs(const QString& control);
bool InsidePersonTabs(const QString& control);

// The boxes for the outer size W × H (twips) in the state given.
ProfileResize ResizeHorseWindow(int width, int height, ui::WindowShow state);
ProfileResize ResizePersonWindow(PersonKind kind, int width, int height, ui::WindowShow state);

}  // namespace ta::screens::profiles
