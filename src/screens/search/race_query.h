#pragma once
// The race search's statement: from the values of the search form's boxes to the race list's
// SELECT with its conditions and their bound parameters, or to the message of the first box
// that does not read and the box to put the focus in. Typed texts and numbers are always
// bound, never written into the statement.

#include "screens/search/race_list_sql.h"
#include "screens/search/search_conditions.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <variant>

namespace ta::screens::search {

// A first box and its second box with the switch that shows it. The second box holds text
// only while the switch is ticked (the window empties it when the switch is unticked).
struct RangeBoxes {
    QString from, to;
    bool ranged = false;
};

// The boxes of the race search window by what they hold. A combo box gives the name shown,
// " " for its blank entry (no condition).
struct RaceCriteria {
    QString venue = QStringLiteral(" ");    // JYOU
    bool centralOnly = true;                // tyuuou
    QString meeting, dayOfMeeting, raceNo;  // kai, niti, race
    QString year, month, day;               // nen, tuki, HI
    bool dateRange = false;                 // hani
    QString year2, month2, day2;            // NEN2, TUKI2, HI2
    QString grade = QStringLiteral(" "), raceType = QStringLiteral(" "),
            condition = QStringLiteral(" "), symbol = QStringLiteral(" "),
            weightRule = QStringLiteral(" "), going = QStringLiteral(" "),
            weather = QStringLiteral(" "), track = QStringLiteral(" ");
    bool trackDetail = false;  // syousai: track holds a トラック name, else 芝/ダート/障害
    QString raceName;          // kyousoumei
    RangeBoxes distance, runners, win, place, bracket, quinella, wide;
    RaceListLayout layout = RaceListLayout::Details;  // SYUTUBA / SEISEKI / DEME
};

// The code tables whose names the combo boxes show.
enum class CodeTable {
    Venue,
    Grade,
    RaceType,
    RaceCondition,
    WeightRule,
    RaceSymbol,
    Going,
    Weather,
    Track
};
// A name to its code (0 for a name the table lacks); the race symbol's code is a text.
using CodeOfName = std::function<QVariant(CodeTable, const QString&)>;
// The name lookups of the shared cursors.
CodeOfName SharedCursorCodes();

// The statement of the race list without its ORDER BY, and what the hand-over to the list
// carries with it.
struct RaceListQuery {
    QString sql;
    QVariantList params;
    RaceListLayout layout = RaceListLayout::Details;
    uint8_t raceListKind() const { return uint8_t(layout); }
    // No box was filled: the user is asked "全件表示してよろしいですか？" first.
    bool noCriteria = false;
};

using RaceQueryResult = std::variant<RaceListQuery, CriteriaError>;

RaceQueryResult BuildRaceQuery(const RaceCriteria& criteria, const CodeOfName& codeOf);

}  // namespace ta::screens::search
