#pragma once
// The race list's rows and what its commands do with them, without widgets: the hand-over of
// a search's rows into the shared list state, re-opening the list's own statement in another
// order, the race of the current row, the gates before the race card and the results, and
// the marked-horse check.

#include "screens/search/race_search.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <optional>

namespace ta::core {
class ListCursor;
}

namespace ta::screens::search {

// The values bound into SqlText; written with it by the hand-over and by nothing else.
extern QVariantList RaceListParams;

// A search's rows become the race list's: SqlText and its values, RaceListKind,
// SearchConnection and RaceListRecordset (the cursor held before is released).
void HandOverRaceList(RaceListFill fill);

// Runs SqlText again on SearchConnection ordered by `orderBy`; the new cursor replaces and
// releases RaceListRecordset. False, with nothing changed, when no list is handed over.
bool ReopenRaceList(const QString& orderBy);

// The race of the list's current row, read by column name; none at BOF/EOF.
struct ListedRace {
    int32_t date = 0;
    int venue = 0;  // the code of 場名
    int raceNo = 0;
    QString venueName;
    int runners = 0;
};
std::optional<ListedRace> CurrentListedRace(const core::ListCursor& list);

// The message that refuses opening the race, empty when it may open. The analysis comes
// before the venue, so an unanalysed local race gets the analysis message.
QString RaceCardRefusal(const ListedRace& race);
// Results first, then the analysis.
QString ResultsRefusal(const ListedRace& race);

// Every marked runner of the listed races, in list order and horse-number order:
// "<場名><レースＮＯ>R<馬名> <class>". The list's first row is current afterwards.
QStringList MarkedRunnerLines(core::ListCursor& list);
// What the check shows for those lines.
QString MarkedRunnersMessage(const QStringList& lines);

}  // namespace ta::screens::search

namespace ta::screens::search {

// Where the list's controls stand for a window W x H twips (its whole frame), in twips from
// the top left of its client area. Below 7000 x 5000 nothing moves (`moves` is false).
struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};
struct RaceListPlacement {
    bool moves = false;
    TwipRect grid;
    int buttonsTop = 0, labelsTop = 0;
    int heikinLeft = 0, seisekiLeft = 0, syutubaLeft = 0, closeLeft = 0;
};
inline constexpr int kRaceListMinWidth = 10200, kRaceListMinHeight = 5000;
RaceListPlacement PlaceRaceList(int width, int height);

}  // namespace ta::screens::search
