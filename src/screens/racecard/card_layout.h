#pragma once
// Where the race card's controls stand for a window size, in twips: the initial layout and
// the resize rules, as data the window applies and a test reads.

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace ta::screens::racecard {

inline constexpr int kCardWidth = 11205;
inline constexpr int kCardHeight = 5925;
inline constexpr int kMinCardWidth = 7000;
inline constexpr int kMinCardHeight = 5000;

enum class WindowState { Normal, Minimised, Maximised };

// The controls' initial rectangles by control name (twips).
const QHash<QString, QRect>& InitialCardLayout();

struct CardResize {
    std::optional<QSize> enforcedSize;  // a normal window below the minimum grows to it
    // The rectangles of the controls to place; empty when the controls stay where they are.
    QHash<QString, QRect> placed;
};

// The resize for the window's outer size W × H (twips) in the state given; `current` holds
// the rectangles the controls have now.
CardResize ResizeCard(int width, int height, WindowState state,
                      const QHash<QString, QRect>& current);

}  // namespace ta::screens::racecard
