#pragma once
// The race card's horse-list shortcuts, without widgets: from a runner of a race to the
// horses related to it (its siblings out of the same dam, its sire's horses of its year,
// its owner's and its breeder's horses), the runner's own horse always left out. The race
// card calls them from its menus; the list that shows the rows is opened by the caller.

#include "screens/search/horse_list.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

enum class HorseShortcut {
    Siblings,      // KY_KYOUDAI 兄弟馬検索
    SireSameYear,  // KY_DOUSEDAI 同世代同一父馬検索
    SameOwner,     // U_KYOUSOU 同一馬主 競走馬一覧
    SameBreeder,   // S_KYOUSOU 同一生産者 競走馬一覧
};

// A runner of the race card: the race key and its horse number.
struct CardRunner {
    int32_t date = 0;
    int venue = 0;
    int raceNo = 0;
    int horseNo = 0;
};

// Whether the open horse list closes before the statement runs. The owner's list closes it
// only when it has rows to show, so an empty result leaves the earlier list open.
bool ClosesListFirst(HorseShortcut shortcut);

struct HorseShortcutQuery {
    std::optional<HorseListQuery> query;
    QString message;  // why nothing is searched, when there is no query
};

// The statement of a shortcut, reading the runner's horse on `db`: "err" when the runner or
// its horse is missing, and for the pedigree shortcuts "競走馬データが入力されていない為、
// 検索出来ません" when the horse came from a race card only (its dam or sire code is 1).
HorseShortcutQuery BuildHorseShortcut(HorseShortcut shortcut, const CardRunner& runner,
                                      db::Database& db);

// Builds and opens the shortcut on a new connection; the fill only when it found rows.
// Otherwise says why ("対象データはありません" for no rows) and hands nothing over, so the
// list on show and the statement it re-sorts by stay together.
std::optional<HorseListFill> RunHorseShortcut(
    HorseShortcut shortcut, const CardRunner& runner,
    const std::function<std::shared_ptr<db::Database>()>& connect, ui::Messages& messages);

}  // namespace ta::screens::search
