/*
 * Finds the horses related to one runner of a race card and opens them as a horse list. The
 * runner's race key leads to its horse code, and that horse's row supplies the dam, sire, birth
 * date, owner or breeder to match. BuildHorseShortcut puts these behind the shared list SELECT as
 * HAVING conditions, and RunHorseShortcut supplies the connection, shows the message when no query
 * results and opens the rows.
 */
#include "screens/search/horse_shortcuts.h"

#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/messages.h"

namespace ta::screens::search {
namespace {

// A horse entered from a race card only carries 1 for the codes of its master data.
constexpr qlonglong kNoMasterData = 1;

// The fields stand in the column order of the second SELECT in ReadRunnerHorse, which fills them
// by position; change both together.
struct RunnerHorse {
    qlonglong code = 0, sire = 0, dam = 0, birth = 0, owner = 0, breeder = 0;
};

// Takes two reads: the race result gives the horse code, then the horse table gives the rest.
// Either one finding nothing returns nullopt, which the caller turns into "err".
std::optional<RunnerHorse> ReadRunnerHorse(const CardRunner& runner, db::Database& db) {
    const QVariant code = db.scalar(
        QStringLiteral("SELECT 馬コード FROM 競走成績 WHERE 日付 = ? AND 場コード = ? AND "
                       "レースＮＯ = ? AND 馬番 = ?"),
        {runner.date, runner.venue, runner.raceNo, runner.horseNo});
    if (code.isNull()) return std::nullopt;
    db::Snapshot row;
    row.open(db,
             QStringLiteral("SELECT 馬コード, 父馬コード, 母馬コード, 生年月日, 馬主コード, "
                            "生産者コード FROM 競走馬 WHERE 馬コード = ?"),
             {code});
    if (row.recordCount() == 0) return std::nullopt;
    const auto at = [&](int column) { return row.at(0, column).toLongLong(); };
    return RunnerHorse{at(0), at(1), at(2), at(3), at(4), at(5)};
}

}  // namespace

bool ClosesListFirst(HorseShortcut shortcut) {
    return shortcut != HorseShortcut::SameOwner;
}

HorseShortcutQuery BuildHorseShortcut(HorseShortcut shortcut, const CardRunner& runner,
                                      db::Database& db) {
    const std::optional<RunnerHorse> horse = ReadRunnerHorse(runner, db);
    if (!horse) return {std::nullopt, QStringLiteral("err")};
    const QString noMasterData = QStringLiteral("競走馬データが入力されていない為、検索出来ません");
    // The first condition leaves out the runner's own horse, so every case below can start with
    // AND, and the horse's code must stay the first value.
    HorseListQuery query{HorseListSelect() + QStringLiteral(" HAVING 競走馬.馬コード <> ?"),
                         {horse->code}};
    // Appends text and values in one step so that the question marks and the parameters stay in
    // the same order.
    const auto add = [&](const char16_t* condition, const QVariantList& values) {
        query.sql += QString::fromUtf16(condition);
        query.params += values;
    };
    switch (shortcut) {
        case HorseShortcut::Siblings: {
            // Code 1 stands for missing master data, so matching on it would bring together
            // unrelated horses that merely share the placeholder.
            if (horse->dam == kNoMasterData) return {std::nullopt, noMasterData};
            // Only horses old enough to have raced by the race's year.
            const qlonglong raceYear = runner.date / 10000;
            // A race on 20240526 gives raceYear 2024 and the limit 20221231: horses born in 2022
            // or earlier.
            add(u" AND 競走馬.母馬コード = ? AND 競走馬.生年月日 <= ?",
                {horse->dam, (raceYear - 2) * 10000 + 1231});
            break;
        }
        case HorseShortcut::SireSameYear: {
            if (horse->sire == kNoMasterData) return {std::nullopt, noMasterData};
            const qlonglong year = horse->birth / 10000;
            // A horse born on 20210315 gives the range 20210101 to 20211231, the whole calendar
            // year of its birth.
            add(u" AND 競走馬.父馬コード = ? AND 競走馬.生年月日 >= ? AND 競走馬.生年月日 <= ?",
                {horse->sire, year * 10000 + 101, year * 10000 + 1231});
            break;
        }
        case HorseShortcut::SameOwner:
            add(u" AND 競走馬.馬主コード = ?", {horse->owner});
            break;
        case HorseShortcut::SameBreeder:
            add(u" AND 競走馬.生産者コード = ?", {horse->breeder});
            break;
    }
    return {query, {}};
}

std::optional<HorseListFill> RunHorseShortcut(
    HorseShortcut shortcut, const CardRunner& runner,
    const std::function<std::shared_ptr<db::Database>()>& connect, ui::Messages& messages) {
    std::shared_ptr<db::Database> connection;
    HorseShortcutQuery built;
    // Building is inside the try as well, because it reads the runner and its horse from the
    // database and can fail just as connecting can.
    try {
        connection = connect();
        built = BuildHorseShortcut(shortcut, runner, *connection);
    } catch (const db::Error& e) {
        messages.show(e.userText());
        return std::nullopt;
    }
    if (!built.query) {
        messages.show(built.message);
        return std::nullopt;
    }
    // The connection that read the runner is handed on and also runs the list's statement.
    return OpenHorseListOrSay(*built.query, std::move(connection), messages);
}

}  // namespace ta::screens::search
