#pragma once
// The user's memo on a race, in レース_コメント (one row while the memo holds more than blanks),
// through the shared cursor RaceCommentTable.

#include <QString>
#include <cstdint>

namespace ta::screens::results {

struct ShownRace {
    int32_t date = 0;  // yyyymmdd
    uint8_t venueCode = 0;
    uint8_t raceNo = 0;
    friend bool operator==(const ShownRace&, const ShownRace&) = default;
};

// The stored memo; empty when the race has none.
QString LoadRaceMemo(const ShownRace& race);

enum class MemoWrite { Unchanged, Stored, Deleted };

// Stores `text` untrimmed, or deletes the row when it is only blanks. Nothing is written
// when the text is still what the window loaded (`loaded`), so an older window closed after
// a newer one does not put back the memo it showed.
MemoWrite SaveRaceMemo(const ShownRace& race, const QString& text, const QString& loaded);

}  // namespace ta::screens::results
