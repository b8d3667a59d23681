#pragma once
// Codes that a race record brings and a code table lacks: the user is told, and a row is
// added whose name is the code itself until a code table file names it. Both race readers
// (race cards and results) apply this to the racecourse, track, race type and race symbol
// of every race they write.

#include <QString>
#include <QVariant>

namespace ta::ui {
class Messages;
}

namespace ta::import {

enum class RaceCodeTable { Venue, Track, RaceType, RaceSymbol };

// `code` is a number for 競馬場, トラック and 競走種別, the three characters for 競走記号.
void AddMissingRaceCode(RaceCodeTable table, const QVariant& code, ui::Messages& messages);

}  // namespace ta::import
