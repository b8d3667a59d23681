// The fixed-width settings' check: every box a number of digits before any limit, the limit
// and message of each box, and the table stored.
#include "output/export/fixed_widths.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

// The baseline for every case passes the check as it stands: each width is within its box's limit,
// and the closing 0 is entry 18, the switch, shown cleared.
FixedWidthEntries Defaults() {
    return EntriesFromWidths(
        {18, 18, 18, 18, 10, 10, 18, 18, 4, 4, 6, 20, 22, 16, 6, 22, 6, 18, 0});
}

// Each case types its texts over the defaults and expects either no refusal or one message with
// the focus on one box. With 50 in box 2 and box 15 empty, box 15 is named although box 2 is also
// over its limit, because every box must hold a number before a limit is looked at.
TEST(FixedWidths, BoxesAreCheckedForNumbersThenForLimits) {
    struct Case {
        std::vector<std::pair<int, const char*>> boxes;
        const char* message;  // "" stored
        // The box that gets the focus, or -1 where the entries are to be accepted.
        int focus;
    };
    const std::vector<Case> cases{
        {{}, "", -1},
        {{{0, ""}}, "数字を入力して下さい", 0},
        {{{3, "-1"}}, "数字を入力して下さい", 3},
        {{{4, "1.5"}}, "数字を入力して下さい", 4},
        {{{5, "a"}}, "数字を入力して下さい", 5},
        {{{2, "50"}, {15, ""}}, "数字を入力して下さい", 15},  // numbers before limits
        {{{17, "36"}}, "", -1},
        {{{17, "37"}}, "最大36バイトまでしか出力出来ません", 17},
        {{{16, "32"}}, "", -1},
        {{{16, "33"}}, "最大32バイトまでしか出力出来ません", 16},
        {{{8, "4"}}, "", -1},
        {{{8, "5"}}, "最大4バイトまでしか出力出来ません", 8},
        {{{6, "41"}}, "最大40バイトまでしか出力出来ません", 6},
        {{{10, "60"}, {11, "21"}}, "最大20バイトまでしか出力出来ません", 11},
        {{{12, "25"}}, "最大24バイトまでしか出力出来ません", 12},
        {{{13, "17"}}, "最大16バイトまでしか出力出来ません", 13},
        {{{14, "7"}}, "最大6バイトまでしか出力出来ません", 14},
        {{{15, "23"}}, "最大22バイトまでしか出力出来ません", 15},
        {{{9, "5"}, {2, "37"}}, "最大36バイトまでしか出力出来ません", 2},  // first box first
        {{{0, "３６"}}, "", -1},                                           // typed full-width
        {{{0, "３７"}}, "最大36バイトまでしか出力出来ません", 0},
        {{{1, "018"}}, "数字を入力して下さい", 1},  // two characters at most
        {{{8, "04"}}, "数字を入力して下さい", 8},   // box 8 one
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, so that a bad box from one case cannot cause the refusal
        // in the next.
        FixedWidthEntries e = Defaults();
        for (auto [box, text] : c.boxes) e.boxes[size_t(box)] = QString::fromUtf8(text);
        const auto checked = CheckFixedWidths(e);
        // The check returns either the widths or a refusal, and get_if gives null when it holds
        // the widths.
        const auto* refusal = std::get_if<Refusal>(&checked);
        SCOPED_TRACE(c.message);
        if (c.focus < 0) {
            EXPECT_EQ(refusal, nullptr);
            continue;
        }
        // Stops here on a null pointer, which the next two lines would otherwise dereference.
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        EXPECT_EQ(refusal->focus, QStringLiteral("K_KOTEI(%1)").arg(c.focus));
    }
}

// Zero counts as a number in each box and comes back as width 0, while the switch travels in entry
// 18 of the same array.
TEST(FixedWidths, ZeroEverywhereAndTheSwitchAreStored) {
    FixedWidthEntries e;
    for (QString& box : e.boxes) box = QStringLiteral("0");
    e.monthAndDay = true;
    const auto checked = CheckFixedWidths(e);
    // The extra parentheses keep the comma in the array type from splitting the macro's argument
    // in two.
    ASSERT_TRUE((std::holds_alternative<std::array<uint8_t, 19>>(checked)));
    std::array<uint8_t, 19> expected{};
    expected[18] = 1;
    EXPECT_EQ(std::get<0>(checked), expected);
    // An entry 18 other than 1 shows the switch cleared.
    std::array<uint8_t, 19> widths{};
    // 2 fits the entry but is not 1, so it must read as cleared, which a plain test for non-zero
    // would get wrong.
    widths[18] = 2;
    EXPECT_FALSE(EntriesFromWidths(widths).monthAndDay);
    widths[18] = 1;
    EXPECT_TRUE(EntriesFromWidths(widths).monthAndDay);
}

}  // namespace
}  // namespace ta::output
