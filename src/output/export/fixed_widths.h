#pragma once
// The byte widths of the fixed-width text records as the settings dialog edits them: the
// eighteen boxes with their highest values, the check that refuses a box, and the store.

#include "output/print/race_selection.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace ta::output {

inline constexpr int kWidthBoxes = 18;

// The highest width each box accepts (boxes 0 to 17).
const std::array<int, kWidthBoxes>& FixedWidthLimits();

// The boxes' texts and the month-and-day switch as the dialog shows them for the table.
struct FixedWidthEntries {
    std::array<QString, kWidthBoxes> boxes;
    bool monthAndDay = false;  // K_HIDUKE
};
FixedWidthEntries EntriesFromWidths(const std::array<uint8_t, 19>& widths);

// 登録: every box must hold a whole number of digits (no sign, no decimal point), then every
// box must be within its limit; the first refusal names its box (K_KOTEI(i)). The table to
// store when every box passes.
std::variant<std::array<uint8_t, 19>, Refusal> CheckFixedWidths(const FixedWidthEntries& entries);

}  // namespace ta::output
