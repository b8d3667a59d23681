#pragma once
// What the user keeps on a horse from its window: the memo in 馬コメント and the retired
// flag 現役 of 競走馬. Both are read when the window loads and written when it closes, and
// only when they changed meanwhile, so a second window of the same horse closing later
// does not put back what it read.

#include <QString>
#include <cstdint>
#include <optional>

namespace ta::screens::profiles {

QString LoadHorseMemo(int32_t horseCode);  // empty when the horse has no memo row

// A memo of blanks only deletes the row; any other text is stored as typed.
// Does nothing when `memo` equals `loaded`.
void SaveHorseMemo(int32_t horseCode, const QString& memo, const QString& loaded);

// 現役 = 1 for retired, 0 for active; does nothing when unchanged or the horse is missing.
void SaveHorseRetired(int32_t horseCode, bool retired, bool loaded);

}  // namespace ta::screens::profiles
