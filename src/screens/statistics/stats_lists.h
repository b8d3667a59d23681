#pragma once
// The entries of the statistics search's twelve lists, read from the code tables through the
// shared cursors in code order. The race lists are the race search's; the horse and run
// lists (毛色, 性別, 脚質) take their blank from the table's row named " ".

#include "screens/search/search_combos.h"

namespace ta::screens::statistics {

using search::ComboEntries;
using search::kNoChoice;

struct StatsSearchLists {
    search::SearchCombos race;
    ComboEntries coatColor, sex, runningStyle;
};
// Every list but JYOU and trak, which follow their check boxes (VenueEntries, TrackEntries).
StatsSearchLists ReadStatsSearchLists();

}  // namespace ta::screens::statistics
