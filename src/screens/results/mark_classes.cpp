/*
 * Compares the horse's mark rank with the class letters in menu order, so the matching position is
 * the menu index.
 */
#include "screens/results/mark_classes.h"

#include "core/lookup/marks.h"

namespace ta::screens::results {

std::optional<int> TickedMarkClass(int32_t horseCode) {
    const QString rank = core::MarkRankFromHorseCode(horseCode);
    for (int i = 0; i < kMarkClasses; ++i)
        if (rank == kMarkClassLetters[i]) return i;
    return std::nullopt;
}

}  // namespace ta::screens::results
