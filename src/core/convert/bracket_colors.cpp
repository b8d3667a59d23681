/*
 * Looks up the background and text colours of a bracket number in a constant table.
 */
#include "core/convert/bracket_colors.h"

#include <array>

namespace ta::core {

std::optional<BracketColors> BracketColorsFromNumber(int bracket) {
    constexpr CellColor kButtonText{true, 0, 0, 0};
    constexpr CellColor kWhite{false, 255, 255, 255};
    static constexpr std::array<BracketColors, 8> kBrackets{{
        {kWhite, kButtonText},
        {kButtonText, kWhite},
        {{false, 255, 0, 0}, kButtonText},
        {{false, 0, 0, 255}, kWhite},
        {{false, 255, 255, 0}, kButtonText},
        {{false, 0, 128, 0}, kWhite},
        {{false, 255, 128, 0}, kButtonText},
        {{false, 255, 0, 255}, kButtonText},
    }};
    if (bracket < 1 || bracket > 8) return std::nullopt;
    // The table starts at bracket 1, so bracket 8 reads index 7; the check above keeps 0 from
    // becoming index -1.
    return kBrackets[bracket - 1];
}

}  // namespace ta::core
