// The race card's resize rules.
#include "screens/racecard/card_layout.h"

#include <gtest/gtest.h>

using namespace ta::screens::racecard;

namespace {

TEST(RaceCardLayout, NormalWindowGrowsToTheMinimum) {
    const CardResize r = ResizeCard(6000, 4000, WindowState::Normal, InitialCardLayout());
    ASSERT_TRUE(r.enforcedSize);
    EXPECT_EQ(*r.enforcedSize, QSize(7000, 5000));
    // The controls are placed for the enforced size, not the one passed in: 7000 − 150 by 5000 −
    // 1200. The same margins give 11850 by 6800 for the 12000 by 8000 window below.
    EXPECT_EQ(r.placed.value(QStringLiteral("SSTAB1")).size(), QSize(6850, 3800));
}

// In these states no minimum is enforced, and the empty `placed` tells the caller to move nothing.
TEST(RaceCardLayout, SmallMaximisedOrMinimisedWindowKeepsItsControls) {
    for (WindowState state : {WindowState::Maximised, WindowState::Minimised}) {
        const CardResize r = ResizeCard(6000, 4000, state, InitialCardLayout());
        EXPECT_FALSE(r.enforcedSize);
        EXPECT_TRUE(r.placed.isEmpty());
    }
}

TEST(RaceCardLayout, ControlsFollowTheSize) {
    const CardResize r = ResizeCard(12000, 8000, WindowState::Normal, InitialCardLayout());
    EXPECT_FALSE(r.enforcedSize);
    // Rectangles are x, y, width and height. The close button's top is 8000 − 900 = 7100, and
    // LTIME ends at 11385 + 495 = 11880, which is 120 short of the window.
    const struct {
        const char* name;
        QRect rect;
    } cases[] = {
        {"race_jyouken", {120, 50, 11450, 255}},
        {"LTIME", {11385, 0, 495, 255}},
        {"SSTAB1", {0, 255, 11850, 6800}},
        {"CMD_close", {10125, 7100, 1700, 450}},
        {"KEKKA", {8205, 7100, 1750, 450}},
        {"TRAC", {5040, 7250, 735, 180}},
        {"mae", {0, 7100, 700, 450}},
    };
    // A name that is not in `placed` yields a null rectangle, so a control left out fails here
    // under its own name.
    for (const auto& c : cases)
        EXPECT_EQ(r.placed.value(QString::fromLatin1(c.name)), c.rect) << c.name;
    EXPECT_EQ(r.placed.value(QStringLiteral("MSFlexGrid1")).size(), QSize(11700, 6370));
    EXPECT_EQ(r.placed.value(QStringLiteral("MSFlexGrid3")).size(), QSize(11600, 6370));
    EXPECT_EQ(r.placed.value(QStringLiteral("MSFlexGrid7")).size(), QSize(11550, 6370));
    EXPECT_EQ(r.placed.value(QStringLiteral("MSChart1")).size(), QSize(11600, 5900));
    EXPECT_EQ(r.placed.value(QStringLiteral("CMD_GRAF")).top(), 6370);
}

// The start time stands where the title ends unless its box would reach past the client area
// (the window less its border), at any width and however wide our face makes the label.
TEST(RaceCardLayout, StartTimeStaysInsideTheWindow) {
    // At width 7000 a start at 7000 − 550 = 6450 would end at 6945, past 6880, so the label moves
    // back to 6880 − 495 = 6385. The 300 wide label fits and stays at 20000 − 550 = 19450.
    const struct {
        int windowWidth, timeWidth, left;
    } cases[] = {
        {7000, 495, 6385},   {11205, 495, 10590}, {27750, 495, 27135},
        {11205, 540, 10545}, {27750, 540, 27090}, {20000, 300, 19450},
    };
    for (const auto& c : cases) {
        QHash<QString, QRect> layout = InitialCardLayout();
        layout[QStringLiteral("LTIME")].setWidth(c.timeWidth);
        const CardResize r = ResizeCard(c.windowWidth, 6000, WindowState::Normal, layout);
        const QRect time = r.placed.value(QStringLiteral("LTIME"));
        EXPECT_EQ(time, QRect(c.left, 0, c.timeWidth, 255)) << c.windowWidth << " " << c.timeWidth;
        // Left plus width is used because QRect::right() is one less than the true edge.
        EXPECT_LE(time.left() + time.width(), c.windowWidth - 120);
    }
}

}  // namespace
