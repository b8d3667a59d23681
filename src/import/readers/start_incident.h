#pragma once
// The start-situation texts of a results race ("(03)(11)出遅れ1馬身半"): which horses lost
// ground at the start and how much, on a scale of 10 per length and 50 per second.

#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace ta::import {

struct StartIncident {
    float value = 0;
    std::vector<int> horses;  // the horse numbers named, 1..18, in the order of the text
};

// nullopt for a text that tells no late start, slow dash or rearing, and for one whose amount
// cannot be read (馬身 or 秒 as its first character, a character before 秒 that is neither a
// digit nor "●"). Horse numbers stand at characters 2-3, 6-7, … 26-27; the list ends at the
// first pair that is not a number, and a number outside 1..18 is left out.
std::optional<StartIncident> ReadStartIncident(QStringView text);

// The import's step: only when SystemKind is 1, sets アナログ.スタート of each horse named,
// adding its row when the runner has none.
void ParseStartIncident(int32_t date, uint8_t venueCode, uint8_t raceNo, QStringView text);

}  // namespace ta::import
