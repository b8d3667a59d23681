#pragma once
// The horse list's statement and rows without widgets: the SELECT every filler shares (twelve
// columns over 競走馬 and its code tables, one row per horse), its first order and the ORDER
// BY of each shown column, the hand-over of a fill into the shared list state, re-opening it
// in another order, the horse of the current row and where the list's controls stand.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>

namespace ta::core {
class ListCursor;
}
namespace ta::db {
class Database;
class Snapshot;
}  // namespace ta::db
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

// "SELECT <12 columns> FROM 競走馬 INNER JOIN <code tables> GROUP BY <…>": no condition, no
// ORDER BY. Conditions follow behind " HAVING ".
QString HorseListSelect();
// The column names of that SELECT, in order; the last two (調教師コード, 馬コード) are hidden.
QStringList HorseListColumns();
inline constexpr int kHorseListShownColumns = 10;
// The order a fill opens the list in: by name.
QString HorseListFirstOrder();
// The ORDER BY text (without the keywords) of a shown column (0-based): its name, then the horse's
// name as the tie-break (none for the name column itself). Empty for any other column, so a sort
// key never comes from anywhere but this list.
QString HorseListSortOrder(int column, bool descending);

// The statement of the horse list without its ORDER BY, with the values it binds.
struct HorseListQuery {
    QString sql;
    QVariantList params;
};

// What the horse list takes over: HorseListSql (and its values), SearchConnection and
// HorseListRecordset.
struct HorseListFill {
    HorseListQuery query;
    std::shared_ptr<db::Database> connection;
    std::shared_ptr<db::Snapshot> rows;
};

// Opens the query in the list's first order on the connection given.
HorseListFill OpenHorseList(const HorseListQuery& query, std::shared_ptr<db::Database> connection);

// Opens the query on the connection and keeps the fill when it found rows; otherwise says
// "対象データはありません" (or why the statement could not run) and gives nothing.
std::optional<HorseListFill> OpenHorseListOrSay(const HorseListQuery& query,
                                                std::shared_ptr<db::Database> connection,
                                                ui::Messages& messages);

// The values bound into HorseListSql; written with it by the hand-over and by nothing else.
extern QVariantList HorseListParams;

// A fill becomes the list's: HorseListSql and its values, SearchConnection and
// HorseListRecordset (the cursor held before is released). Only fills that found rows are
// handed over, so a re-sort always runs the statement of the rows on show.
void HandOverHorseList(HorseListFill fill);

// Runs HorseListSql again on SearchConnection ordered by `orderBy`; the new cursor replaces
// and releases HorseListRecordset. False, with nothing changed, when no list is handed over.
bool ReopenHorseList(const QString& orderBy);

// The hidden codes of the current row; none at BOF/EOF.
struct ListedHorse {
    int32_t horseCode = 0;
    int32_t trainerCode = 0;
};
std::optional<ListedHorse> CurrentListedHorse(const core::ListCursor& list);

// Where the list's controls stand for a window W x H twips, in twips from the top left of
// its client area. Below 7000 x 5000 nothing moves.
struct HorseListPlacement {
    bool moves = false;
    int gridWidth = 0, gridHeight = 0;
    int buttonsTop = 0, closeLeft = 0, horseLeft = 0;
};
inline constexpr int kHorseListMinWidth = 7000, kHorseListMinHeight = 5000;
HorseListPlacement PlaceHorseList(int width, int height);

}  // namespace ta::screens::search
