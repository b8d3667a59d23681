/*
 * Builds the statements behind the person lists and the name pickers, reads their rows and lays
 * them out as grids. The query functions only pair SQL text with bound values; LoadPeople and
 * LoadNames run that pair and copy the columns out by position, so a statement's column order and
 * its loader must change together. The grid functions put entry i of the vector at grid row i + 1,
 * under one fixed header row, which lets a window turn a grid position back into a vector index.
 */
#include "screens/pickers/name_lists.h"

#include "platform/db/database.h"

namespace ta::screens::pickers {
namespace {

// The parameters of a person query: active only, the letter (twice), the affiliation (twice).
// An empty letter or a 0 affiliation leaves its condition out.
const QString kJockeySql = QStringLiteral(
    "SELECT 騎手.カタカナ, 騎手.騎手名, 東西.東西, 騎手.騎手コード FROM 騎手 "
    "INNER JOIN 東西 ON 騎手.東西コード = 東西.東西コード "
    "WHERE trim(騎手.騎手名) <> '' AND 騎手.騎手コード <> 0 AND (? = 0 OR 騎手.現役 = 0) "
    "AND (? = '' OR substr(騎手.カタカナ, 1, 1) = ?) AND (? = 0 OR 騎手.東西コード = ?) "
    "ORDER BY 騎手.カタカナ, 騎手.騎手コード");
// Takes its five placeholders in the same order as the jockey statement, so PersonListQuery can
// bind one parameter list to either. A first value of 1 keeps only the rows whose 現役 is 0. Unlike
// the jockey statement, this one does not test for blank names.
const QString kTrainerSql = QStringLiteral(
    "SELECT 調教師.カタカナ, 調教師.調教師名, 東西.東西 AS 所属, 調教師.調教師コード FROM 調教師 "
    "INNER JOIN 東西 ON 調教師.東西コード = 東西.東西コード "
    "WHERE 調教師.調教師コード <> 0 AND (? = 0 OR 調教師.現役 = 0) "
    "AND (? = '' OR substr(調教師.カタカナ, 1, 1) = ?) AND (? = 0 OR 調教師.東西コード = ?) "
    "ORDER BY 調教師.カタカナ, 調教師.調教師コード");

struct NameTableDef {
    QString whole;
    QString byLetter;  // empty where the picker has no letter menus
    QString caption;   // the name column's alias
    QString codeCaption;
};

// A name of blanks (half-width or full-width) is the blank row; it is never listed.
const NameTableDef& Def(NameTable table) {
    // Indexed by the enum's value, so the entries must stay in the order of NameTable: sire, dam,
    // breeding area, owner, breeder.
    static const NameTableDef defs[] = {
        {QStringLiteral("SELECT 父名.父名 AS 種牡馬, 父名.父名コード AS 父馬コード FROM 父名 "
                        "WHERE trim(父名.父名, ' 　') <> '' ORDER BY 父名.父名"),
         QStringLiteral("SELECT 父名.父名 AS 種牡馬, 父名.父名コード AS 父馬コード FROM 父名 "
                        "WHERE upper(substr(strconv(父名.父名, 8), 1, 1)) = ? ORDER BY 父名.父名"),
         QStringLiteral("種牡馬"), QStringLiteral("父馬コード")},
        {QStringLiteral("SELECT 母名.母名 AS 母馬, 母名.母名コード AS 母馬コード FROM 母名 "
                        "WHERE trim(母名.母名, ' 　') <> '' ORDER BY 母名.母名"),
         QStringLiteral("SELECT 母名.母名 AS 母馬, 母名.母名コード AS 母馬コード FROM 母名 "
                        "WHERE upper(substr(strconv(母名.母名, 8), 1, 1)) = ? ORDER BY 母名.母名"),
         QStringLiteral("母馬"), QStringLiteral("母馬コード")},
        {QStringLiteral("SELECT 産地.産地 AS 産地, 産地.産地コード AS 産地コード FROM 産地 "
                        "WHERE trim(産地.産地, ' 　') <> '' ORDER BY 産地.産地"),
         QString(), QStringLiteral("産地"), QStringLiteral("産地コード")},
        {QStringLiteral("SELECT 馬主.馬主 AS 馬主, 馬主.馬主コード AS 馬主コード FROM 馬主 "
                        "WHERE trim(馬主.馬主, ' 　') <> '' ORDER BY 馬主.馬主"),
         QString(), QStringLiteral("馬主"), QStringLiteral("馬主コード")},
        {QStringLiteral(
             "SELECT 生産者.生産者 AS 生産者, 生産者.生産者コード AS 生産者コード "
             "FROM 生産者 WHERE trim(生産者.生産者, ' 　') <> '' ORDER BY 生産者.生産者"),
         QString(), QStringLiteral("生産者"), QStringLiteral("生産者コード")},
    };
    return defs[static_cast<int>(table)];
}

// Only the exact strings "1", "2" and "3" count as an affiliation. A letter, an empty filter or a
// string such as "12" gives 0, which switches the affiliation condition off in the SQL.
int Affiliation(const QString& filter) {
    if (filter == QLatin1String("1") || filter == QLatin1String("2") ||
        filter == QLatin1String("3"))
        return filter.toInt();
    return 0;
}

void SetHeader(grid::CellGrid& grid, const std::vector<std::pair<QString, int>>& columns) {
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.setText(0, c, columns[size_t(c)].first);
        grid.setColWidth(c, columns[size_t(c)].second);
    }
}

}  // namespace

// Splits the one filter string into a letter or an affiliation. With activeOnly set, "2" binds 1,
// "", "", 2, 2, while "ｱ" binds 1, "ｱ", "ｱ", 0, 0. Letter and affiliation are bound twice because
// the placeholders are positional: one feeds the test that switches the condition off, the other
// the comparison.
ListQuery PersonListQuery(PersonKind kind, const PersonFilter& filter) {
    const int affiliation = Affiliation(filter.listFilter);
    const QString letter = affiliation != 0 ? QString() : filter.listFilter;
    return {kind == PersonKind::Jockey ? kJockeySql : kTrainerSql,
            {filter.activeOnly ? 1 : 0, letter, letter, affiliation, affiliation}};
}

std::vector<PersonRow> LoadPeople(db::Database& db, PersonKind kind, const PersonFilter& filter) {
    const ListQuery q = PersonListQuery(kind, filter);
    auto rows = db.query(q.sql, q.params);
    std::vector<PersonRow> people;
    while (rows.next())
        people.push_back({rows.value(0).toString(), rows.value(1).toString(),
                          rows.value(2).toString(), rows.value(3).toInt()});
    return people;
}

int PersonListWidth(PersonKind kind) {
    return kind == PersonKind::Jockey ? 3915 : 3930;
}

grid::CellGrid PersonGrid(PersonKind kind, const std::vector<PersonRow>& rows) {
    // The extra row holds the captions, so an empty result still gives a grid with its header.
    grid::CellGrid grid(int(rows.size()) + 1, 4);
    grid.setFixedRows(1);
    if (kind == PersonKind::Jockey)
        SetHeader(grid, {{QStringLiteral("カタカナ"), 1300},
                         {QStringLiteral("騎手名"), 1300},
                         {QStringLiteral("東西"), 500},
                         {QStringLiteral("騎手コード"), 0}});
    else
        SetHeader(grid, {{QStringLiteral("カタカナ"), 1200},
                         {QStringLiteral("調教師名"), 1400},
                         {QStringLiteral("所属"), 500},
                         {QStringLiteral("調教師コード"), 0}});
    for (int r = 0; r < int(rows.size()); ++r) {
        const PersonRow& p = rows[size_t(r)];
        grid.setText(r + 1, 0, p.reading);
        grid.setText(r + 1, 1, p.name);
        grid.setText(r + 1, 2, p.affiliation);
        grid.setText(r + 1, 3, QString::number(p.code));
    }
    // Row 1 is the first data row; it exists only when there are rows to show.
    if (!rows.empty()) grid.select(1, 0);
    return grid;
}

ListQuery NameListQuery(NameTable table, const std::optional<QString>& letter) {
    const NameTableDef& def = Def(table);
    // A letter for a table without a byLetter statement is ignored and the whole list comes back.
    // The upper-casing matches the upper() in the SQL, so "a" is bound as "A".
    if (letter && !def.byLetter.isEmpty()) return {def.byLetter, {letter->toUpper()}};
    return {def.whole, {}};
}

std::vector<NameRow> LoadNames(db::Database& db, NameTable table,
                               const std::optional<QString>& letter) {
    const ListQuery q = NameListQuery(table, letter);
    auto rows = db.query(q.sql, q.params);
    std::vector<NameRow> names;
    while (rows.next()) names.push_back({rows.value(0).toString(), rows.value(1).toInt()});
    return names;
}

grid::CellGrid NameGrid(NameTable table, const std::vector<NameRow>& rows) {
    const NameTableDef& def = Def(table);
    grid::CellGrid grid(int(rows.size()) + 1, 2);
    grid.setFixedRows(1);
    SetHeader(grid, {{def.caption, 3000}, {def.codeCaption, 0}});
    for (int r = 0; r < int(rows.size()); ++r) {
        grid.setText(r + 1, 0, rows[size_t(r)].name);
        grid.setText(r + 1, 1, QString::number(rows[size_t(r)].code));
    }
    if (!rows.empty()) grid.select(1, 0);
    return grid;
}

}  // namespace ta::screens::pickers
