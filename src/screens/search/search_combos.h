#pragma once
// The entries of the race search's combo boxes, read from the code tables through the shared
// cursors in code order. Every list holds a blank entry " " (no condition); blankIndex is the
// one to select.

#include <QString>
#include <QStringList>

namespace ta::screens::search {

struct ComboEntries {
    QStringList names;
    int blankIndex = 0;
};

// The blank entry of the combo boxes.
inline const QString kNoChoice = QStringLiteral(" ");

// JYOU: the blank, then the racecourses (with `centralOnly` those with a code below 11).
ComboEntries VenueEntries(bool centralOnly);
// trak: the blank, then 芝 / ダート / 障害, or with `detail` every トラック name.
ComboEntries TrackEntries(bool detail);

// Every other combo box, filled once when the window loads.
struct SearchCombos {
    ComboEntries grade, weightRule, raceType, condition, symbol, going, weather;
};
SearchCombos ReadSearchCombos();

// The horse search's keiro, UMAKIGOU and SEIBETU, filled when it loads.
struct HorseSearchCombos {
    ComboEntries coat, symbol, sex;
};
HorseSearchCombos ReadHorseSearchCombos();

}  // namespace ta::screens::search
