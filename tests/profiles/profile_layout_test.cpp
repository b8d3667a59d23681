// The resize rules of the horse, jockey and trainer windows, in twips.
#include "screens/profiles/profile_layout.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::profiles;
using ui::WindowShow;

namespace {

// A control's name and the place expected for it: x, y, width, height. The name is a bare pointer,
// so the text behind it has to live as long as the box does.
struct Box {
    const char* control;
    QRect rect;
};

// A window size and show state go in; the size the rules force on the window and the resulting
// control boxes are expected back. An empty enforced means the window keeps the size it has.
struct ResizeCase {
    const char* name;
    int width, height;
    WindowShow state;
    std::optional<QSize> enforced;
    std::vector<Box> boxes;  // none: the controls stay where they are
};

// The design hash is used for its number of controls alone. The case name goes into each message
// because all cases fail on these same lines.
void Check(const ResizeCase& c, const ProfileResize& r, const QHash<QString, QRect>& design) {
    EXPECT_EQ(r.enforcedSize, c.enforced) << c.name;
    if (c.boxes.empty()) {
        EXPECT_TRUE(r.placed.isEmpty()) << c.name;
        return;
    }
    // Every designed control has its box; those not named keep their designed one.
    EXPECT_EQ(r.placed.size(), design.size()) << c.name;
    // A case may list just a few controls. QHash::value gives a null rectangle for an absent key,
    // so a misspelt control name fails here instead of passing unnoticed.
    for (const Box& b : c.boxes)
        EXPECT_EQ(r.placed.value(QString::fromLatin1(b.control)), b.rect)
            << c.name << " " << b.control;
}

// The boxes follow from the width and height in force. At 12000 × 8000 the tab control is 12000 −
// 150 = 11850 wide and 8000 − 2300 = 5700 high, and the close button sits at 12000 − 1875 = 10125,
// 8000 − 850 = 7150. When a size is enforced, the boxes are worked out from that one: 6000 × 4000
// becomes 7000 × 5000, hence the tab width of 6850.
TEST(ProfileLayout, HorseWindowFollowsItsSize) {
    // Width and height are raised separately, so 6500 × 8000 keeps its height, and exactly 7000 ×
    // 5000 needs no change. The minimum binds a normal window; a small maximised one gets neither
    // a new size nor boxes.
    const ResizeCase cases[] = {
        {"below the minimum grows to it",
         6000,
         4000,
         WindowShow::Normal,
         QSize(7000, 5000),
         {{"TAB1", {0, 1400, 6850, 2700}},
          {"MSFlexGrid0", {120, 360, 6600, 2250}},
          {"CMD_close", {5125, 4150, 1700, 400}},
          {"B_QRV", {120, 4150, 1500, 400}}}},
        {"too narrow only",
         6500,
         8000,
         WindowShow::Normal,
         QSize(7000, 8000),
         {{"TAB1", {0, 1400, 6850, 5700}}}},
        {"minimised", 12000, 8000, WindowShow::Minimised, std::nullopt, {}},
        {"small and minimised", 3000, 400, WindowShow::Minimised, std::nullopt, {}},
        {"small and maximised", 6000, 4000, WindowShow::Maximised, std::nullopt, {}},
        {"at the minimum",
         7000,
         5000,
         WindowShow::Normal,
         std::nullopt,
         {{"TAB1", {0, 1400, 6850, 2700}}}},
        {"normal",
         12000,
         8000,
         WindowShow::Normal,
         std::nullopt,
         {{"header", {0, 0, 11350, 1400}},
          {"TAB1", {0, 1400, 11850, 5700}},
          {"MSFlexGrid0", {120, 360, 11600, 5250}},
          {"MSChart1", {120, 360, 11600, 5100}},
          {"memo", {120, 360, 11600, 5200}},
          {"MSFlexGrid9", {120, 360, 11600, 5250}},
          {"B_QRV", {120, 7150, 1500, 400}},
          {"CMD_close", {10125, 7150, 1700, 400}}}},
        {"maximised",
         15000,
         10000,
         WindowShow::Maximised,
         std::nullopt,
         {{"TAB1", {0, 1400, 14850, 7700}}, {"CMD_close", {13125, 9150, 1700, 400}}}},
    };
    for (const ResizeCase& c : cases)
        Check(c, ResizeHorseWindow(c.width, c.height, c.state), HorseWindowLayout());
}

// Both kinds share one table, since their rules differ in the tab control's name alone. At the
// opening size the tab control is 6885 − 2000 = 4885 high, and the grid on its page is 400 less,
// 4485.
TEST(ProfileLayout, PersonWindowsFollowTheirSize) {
    for (PersonKind kind : {PersonKind::Jockey, PersonKind::Trainer}) {
        // The boxes below keep tab.c_str(), so the string needs a variable that outlives the case
        // table; a pointer into a temporary would dangle before Check reads it.
        const std::string tab = PersonTabName(kind).toStdString();
        const ResizeCase cases[] = {
            {"below the minimum grows to it",
             5000,
             3000,
             WindowShow::Normal,
             QSize(7000, 5000),
             {{tab.c_str(), {0, 1080, 6850, 3000}},
              {"MSFlexGrid0", {120, 360, 6600, 2600}},
              {"CMD_close", {5125, 4150, 1700, 400}}}},
            {"too low only",
             9000,
             4999,
             WindowShow::Normal,
             QSize(9000, 5000),
             {{tab.c_str(), {0, 1080, 8850, 3000}}}},
            {"minimised", 12000, 8000, WindowShow::Minimised, std::nullopt, {}},
            {"small and maximised", 6999, 9000, WindowShow::Maximised, std::nullopt, {}},
            {"opening size",
             11850,
             6885,
             WindowShow::Normal,
             std::nullopt,
             {{"header", {0, 0, 11775, 1080}},
              {tab.c_str(), {0, 1080, 11700, 4885}},
              {"MSFlexGrid0", {120, 360, 11450, 4485}},
              {"CMD_close", {9975, 6035, 1700, 400}}}},
            {"maximised",
             15000,
             10000,
             WindowShow::Maximised,
             std::nullopt,
             {{tab.c_str(), {0, 1080, 14850, 8000}},
              {"MSFlexGrid0", {120, 360, 14600, 7600}},
              {"CMD_close", {13125, 9150, 1700, 400}}}},
        };
        for (const ResizeCase& c : cases)
            Check(c, ResizePersonWindow(kind, c.width, c.height, c.state),
                  PersonWindowLayout(kind));
    }
    // The two names differ in letter case alone, and QString compares case-sensitively, so making
    // them uniform would stop one of them from matching its key in the layout.
    EXPECT_EQ(PersonTabName(PersonKind::Jockey), QStringLiteral("SSTab1"));
    EXPECT_EQ(PersonTabName(PersonKind::Trainer), QStringLiteral("SSTAB1"));
}

// A control on a tab page is placed from the tab control's corner, which is why the grid has y 360
// in the tables above while the tab control itself starts at 1400. A control put in the wrong
// group would end up shifted by that offset.
TEST(ProfileLayout, OnlyTheTabControlsPagesCountFromTheTabControl) {
    for (const char* inside : {"MSFlexGrid0", "MSChart1", "memo", "MSFlexGrid9"})
        EXPECT_TRUE(InsideHorseTabs(QString::fromLatin1(inside))) << inside;
    for (const char* outside : {"header", "TAB1", "B_QRV", "CMD_close"})
        EXPECT_FALSE(InsideHorseTabs(QString::fromLatin1(outside))) << outside;
    EXPECT_TRUE(InsidePersonTabs(QStringLiteral("MSFlexGrid0")));
    EXPECT_FALSE(InsidePersonTabs(QStringLiteral("SSTAB1")));
    EXPECT_FALSE(InsidePersonTabs(QStringLiteral("CMD_close")));
}

}  // namespace
