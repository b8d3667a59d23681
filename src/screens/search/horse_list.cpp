/*
 * Builds the horse list's statement, opens it and keeps it in shared globals so that it can be
 * sorted again. OpenHorseListOrSay yields a fill only when there are rows, and HandOverHorseList
 * moves that fill into the globals. ReopenHorseList later runs the same statement with another
 * order, so it needs a hand-over first.
 */
#include "screens/search/horse_list.h"

#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/messages.h"

#include <array>

namespace ta::screens::search {
namespace {

// The shown columns' sort fields, by position; the only texts a sort puts into ORDER BY.
const std::array<QString, kHorseListShownColumns>& SortFields() {
    // These are table fields, not the SELECT's aliases, and each also stands in its GROUP BY, as
    // sorting a grouped query requires.
    static const std::array<QString, kHorseListShownColumns> fields = {
        QStringLiteral("競走馬.馬名"),   QStringLiteral("競走馬.生年月日"),
        QStringLiteral("馬記号.馬記号"), QStringLiteral("品種.品種"),
        QStringLiteral("性別.性別"),     QStringLiteral("毛色.毛色"),
        QStringLiteral("東西.東西"),     QStringLiteral("調教師.調教師名"),
        QStringLiteral("産地.産地"),     QStringLiteral("馬主.馬主")};
    return fields;
}

}  // namespace

// Belongs to core::HorseListSql: the values fit only that statement's placeholders, so the two
// change together.
QVariantList HorseListParams;

// The joins are inner, so a horse whose code has no match in one of the joined tables is left out.
// CurrentListedHorse reads two of the columns by their aliases here.
QString HorseListSelect() {
    return QStringLiteral(
        "SELECT 競走馬.馬名 AS 競走馬, 競走馬.生年月日 AS 生年月日, 馬記号.馬記号 AS 馬記号, "
        "品種.品種 AS 品種, 性別.性別 AS 性別, 毛色.毛色 AS 毛色, 東西.東西 AS 所属, "
        "調教師.調教師名 AS 調教師, 産地.産地 AS 産地, 馬主.馬主 AS 馬主, "
        "調教師.調教師コード AS 調教師コード, 競走馬.馬コード AS 馬コード "
        "FROM (((((((競走馬 INNER JOIN 性別 ON 競走馬.性別コード = 性別.性別コード) "
        "INNER JOIN 品種 ON 競走馬.品種コード = 品種.品種コード) "
        "INNER JOIN 毛色 ON 競走馬.毛色コード = 毛色.毛色コード) "
        "INNER JOIN 馬記号 ON 競走馬.馬記号コード = 馬記号.馬記号コード) "
        "INNER JOIN 調教師 ON 競走馬.調教師コード = 調教師.調教師コード) "
        "INNER JOIN 東西 ON 調教師.東西コード = 東西.東西コード) "
        "INNER JOIN 馬主 ON 競走馬.馬主コード = 馬主.馬主コード) "
        "INNER JOIN 産地 ON 競走馬.産地コード = 産地.産地コード "
        "GROUP BY 競走馬.馬名, 競走馬.生年月日, 馬記号.馬記号, 品種.品種, 性別.性別, 毛色.毛色, "
        "東西.東西, 調教師.調教師名, 産地.産地, 馬主.馬主, 調教師.調教師コード, 競走馬.馬コード, "
        "競走馬.父馬コード, 競走馬.母馬コード, 競走馬.調教師コード, 競走馬.現役, "
        "競走馬.性別コード, 競走馬.生産者コード, 競走馬.産地コード, 競走馬.馬主コード, "
        "競走馬.馬記号コード, 競走馬.毛色コード");
}

// Same names and order as the aliases in HorseListSelect; the two codes come last, after the
// columns that can be sorted.
QStringList HorseListColumns() {
    return {QStringLiteral("競走馬"), QStringLiteral("生年月日"),     QStringLiteral("馬記号"),
            QStringLiteral("品種"),   QStringLiteral("性別"),         QStringLiteral("毛色"),
            QStringLiteral("所属"),   QStringLiteral("調教師"),       QStringLiteral("産地"),
            QStringLiteral("馬主"),   QStringLiteral("調教師コード"), QStringLiteral("馬コード")};
}

QString HorseListFirstOrder() {
    return QStringLiteral("競走馬.馬名");
}

QString HorseListSortOrder(int column, bool descending) {
    // A column outside the shown ones gives an empty order.
    if (column < 0 || column >= kHorseListShownColumns) return {};
    QString order = SortFields()[size_t(column)];
    if (descending) order += QStringLiteral(" DESC");
    // Equal values fall back to the horse's name, ascending: column 1 descending gives "競走馬.生年月日
    // DESC, 競走馬.馬名". Column 0 is that name already.
    if (column != 0) order += QStringLiteral(", 競走馬.馬名");
    return order;
}

HorseListFill OpenHorseList(const HorseListQuery& query, std::shared_ptr<db::Database> connection) {
    HorseListFill fill{query, std::move(connection), std::make_shared<db::Snapshot>()};
    // The connection was moved into the fill above, so it has to be used from there; the parameter
    // is empty by now.
    fill.rows->open(*fill.connection, query.sql, query.params, HorseListFirstOrder());
    return fill;
}

std::optional<HorseListFill> OpenHorseListOrSay(const HorseListQuery& query,
                                                std::shared_ptr<db::Database> connection,
                                                ui::Messages& messages) {
    try {
        HorseListFill fill = OpenHorseList(query, std::move(connection));
        // An empty result leaves the try block and gets the message for no data below.
        if (fill.rows->recordCount() > 0) return fill;
    } catch (const db::Error& e) {
        // A database that cannot be read finds nothing; say why rather than nothing at all.
        messages.show(e.userText());
        return std::nullopt;
    }
    messages.show(QStringLiteral("対象データはありません"));
    return std::nullopt;
}

// Stores all that ReopenHorseList needs, the statement, its values and the connection, and then
// replaces the old cursor.
void HandOverHorseList(HorseListFill fill) {
    core::HorseListSql = fill.query.sql;
    HorseListParams = fill.query.params;
    core::SearchConnection = std::move(fill.connection);
    core::ReleaseListCursor(core::HorseListRecordset);
    core::HorseListRecordset = std::make_shared<core::ListCursor>(std::move(fill.rows));
}

bool ReopenHorseList(const QString& orderBy) {
    // Without an open connection or a statement nothing is touched, and false tells the caller so.
    if (!core::SearchConnection || !core::SearchConnection->isOpen() ||
        core::HorseListSql.isEmpty())
        return false;
    auto rows = std::make_shared<db::Snapshot>();
    // Opened before the old cursor is released: if this throws, the list shown so far stays in
    // place. The error goes to the caller.
    rows->open(*core::SearchConnection, core::HorseListSql, HorseListParams, orderBy);
    core::ReleaseListCursor(core::HorseListRecordset);
    core::HorseListRecordset = std::make_shared<core::ListCursor>(std::move(rows));
    return true;
}

std::optional<ListedHorse> CurrentListedHorse(const core::ListCursor& list) {
    // Before the first or after the last row there is no current horse to read, as in an empty
    // list.
    if (list.bof() || list.eof()) return std::nullopt;
    return ListedHorse{list.value(QStringLiteral("馬コード")).toInt(),
                       list.value(QStringLiteral("調教師コード")).toInt()};
}

// Below either minimum the default placement goes back unchanged. Otherwise 10000 by 6000, if it
// reaches the minimums, gives a grid of 9750 by 5100, buttons at 5150 and left edges at 8000 and
// 6000.
HorseListPlacement PlaceHorseList(int width, int height) {
    HorseListPlacement p;
    if (width < kHorseListMinWidth || height < kHorseListMinHeight) return p;
    p.moves = true;
    p.gridWidth = width - 250;
    p.gridHeight = height - 900;
    p.buttonsTop = height - 850;
    p.closeLeft = width - 2000;
    p.horseLeft = width - 4000;
    return p;
}

}  // namespace ta::screens::search
