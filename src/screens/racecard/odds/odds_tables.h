#pragma once
// The triangles of pool odds that the two odds windows show: quinella odds of every pair of
// horse numbers (票数3) and bracket-quinella odds of every pair of brackets (票数1), built
// as plain cells with the caption that goes with them. The windows only render them.

#include "platform/grid/bgr_color.h"
#include "platform/grid/cell_grid.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>

namespace ta::screens::racecard {

struct OddsRaceKey {
    int32_t date = 0;  // yyyymmdd
    uint8_t venue = 0;
    uint8_t raceNo = 0;
};

// 1 for a scratched runner by horse number 1..18 (index 0 unused), as a race card holds them.
using ScratchedFlags = std::array<uint8_t, 19>;

// A field of the race's pool row by name; null when the race has no row.
using PoolRow = std::function<QVariant(const QString& field)>;

struct OddsView {
    QString caption;
    grid::CellGrid grid;
};

// The colours of the odds cells: below 10 red, below 100 blue, otherwise the text colour of
// buttons (quinella) or black (bracket quinella).
inline const QColor kOddsRed = grid::ColorFromBgr(0x0000FF);
inline const QColor kOddsBlue = grid::ColorFromBgr(0xFF0000);
inline const QColor kButtonText = QColor(0x00, 0x00, 0x00);  // the desktop's button text
inline const QColor kBlack = QColor(0x00, 0x00, 0x00);

// "2001/06/16東京 11R": the date, the racecourse's name and the race number with its blank.
QString OddsCaptionRace(const OddsRaceKey& key, const QString& venueName);

inline constexpr int kQuinellaRows = 18, kQuinellaCols = 34;
inline constexpr int kBracketRows = 9, kBracketCols = 16;

// UMAREN: a pair with a scratched horse, or without odds, shows an empty cell.
OddsView QuinellaOdds(const QString& captionRace, const PoolRow& row,
                      const ScratchedFlags& scratched);
// WAKUREN: scratched runners do not matter; the stored 99999 reads "999.9".
OddsView BracketOdds(const QString& captionRace, const PoolRow& row);

// The same from the race's rows of 票数3 and 票数1 (the shared cursors) and the name of its
// racecourse.
OddsView LoadQuinellaOdds(const OddsRaceKey& key, const ScratchedFlags& scratched);
OddsView LoadBracketOdds(const OddsRaceKey& key);

// How UMAREN keeps its shape when the user sizes it (twips): in the normal state its height
// stays 5200 and its width at least 7000; the grid and the close button follow the size.
enum class FrameState { Normal, Minimised, Maximised };
struct UmarenLayout {
    int width = 0, height = 0;  // the frame's size after the rule
    bool placeControls = false;
    int gridWidth = 0, gridHeight = 0;
    int closeTop = 0, closeLeft = 0;
};
UmarenLayout UmarenResize(FrameState state, int width, int height);

}  // namespace ta::screens::racecard
