#pragma once
// The colours of the eight brackets in the bracket-number cell of the race card.

#include <cstdint>
#include <optional>

namespace ta::core {

// An RGB colour, or the system's colour of button text (black in the standard scheme).
struct CellColor {
    bool buttonText = false;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    friend bool operator==(const CellColor&, const CellColor&) = default;
};

struct BracketColors {
    CellColor back;
    CellColor fore;

    friend bool operator==(const BracketColors&, const BracketColors&) = default;
};

// Brackets 1 to 8; any other number has no colours (the cell keeps its own).
std::optional<BracketColors> BracketColorsFromNumber(int bracket);

}  // namespace ta::core
