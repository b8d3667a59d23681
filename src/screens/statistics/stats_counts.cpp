/*
 * Counts the runs that meet a condition by finish, venue, month, jockey and other fields, and lays
 * the counts out as grids. One table can be read through its own grouped statement, or all of them
 * in a single pass that groups the rows in memory. The second way imitates the grouping and order
 * of the database, so a change to one has to be made in the other. The list of tables fixes the
 * position by which columns, groups and results are matched. Codes become names only when a grid
 * is built.
 */
#include "stats_counts.h"

#include "core/context/read_snapshot.h"
#include "core/convert/code_texts.h"
#include "core/lookup/name_lookups.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "stats_query.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace ta::screens::statistics {

// Built once and shared by reference. Each row gives the tab, column, two aliases, key caption,
// key width, the way keys become text, and whether the largest counts come first. Only jockey and
// trainer are ordered by count.
const std::array<CountTable, kCountTableCount>& CountTables() {
    using K = KeyText;
    static const std::array<CountTable, kCountTableCount> tables{{
        {2, "競走成績.確定着順", "確定着順", "着順のｶｳﾝﾄ", "着順", 700, K::Value, false},
        {3, "競走成績.場コード", "場コード", "場コードのｶｳﾝﾄ", "競馬場名", 1500, K::Venue, false},
        {4, "出馬表.月", "月", "月別のｶｳﾝﾄ", "月", 700, K::Value, false},
        {5, "出馬表.トラック", "トラック", "コース別のｶｳﾝﾄ", "コース", 2000, K::Track, false},
        {6, "出馬表.競走条件", "競走条件", "競走条件のｶｳﾝﾄ", "条件", 2000, K::RaceCondition, false},
        {7, "出馬表.距離", "距離", "距離別のｶｳﾝﾄ", "距離", 700, K::Value, false},
        {8, "競走成績.単勝人気", "人気", "人気のｶｳﾝﾄ", "人気", 700, K::Value, false},
        {9, "競走成績.タイム", "タイム", "タイム別のｶｳﾝﾄ", "タイム", 700, K::Value, false},
        {10, "競走成績.脚質2", "脚質", "脚質のｶｳﾝﾄ", "脚質", 700, K::RunningStyle, false},
        {11, "競走成績.枠番", "枠番", "枠番のｶｳﾝﾄ", "枠番", 700, K::Value, false},
        {12, "競走成績.馬番", "馬番", "馬番のｶｳﾝﾄ", "馬番", 700, K::Value, false},
        {13, "競走成績.騎手コード", "騎手コード", "騎手コード別のｶｳﾝﾄ", "騎手名", 1500, K::Jockey,
         true},
        {14, "競走成績.調教師コード", "調教師コード", "調教師コード別のｶｳﾝﾄ", "調教師名", 1500,
         K::Trainer, true},
    }};
    return tables;
}

// The pointer leads into the static list, so it stays valid. A tab without a count table, such as
// 1, gives null, which the caller must test.
const CountTable* CountTableOfTab(int tab) {
    for (const CountTable& t : CountTables())
        if (t.tab == tab) return &t;
    return nullptr;
}

// The condition is placed after WHERE as it is, so it must not be empty. Count over the grouping
// column skips missing values, so their group appears with a count of 0.
QString CountTableSql(const CountTable& t, bool pedigree, const QString& condition) {
    const QString field = QString::fromUtf8(t.field);
    const QString count = QStringLiteral("Count(") + field + u')';
    // Equal counts in code order, so that a table reads the same every time.
    const QString order = t.byCount ? count + QStringLiteral(" DESC, ") + field : field;
    return QStringLiteral("SELECT ") + field + QStringLiteral(" AS ") +
           QString::fromUtf8(t.keyAlias) + QStringLiteral(", ") + count + QStringLiteral(" AS ") +
           QString::fromUtf8(t.countAlias) + StatsFrom(pedigree, StatsJoin::ByWholeKey) +
           QStringLiteral(" WHERE ") + condition + QStringLiteral(" GROUP BY ") + field +
           QStringLiteral(" ORDER BY ") + order;
}

// The statement must come from CountTableSql for the same table, because the columns are read by
// that table's aliases. Rows keep the order the database gives them.
std::vector<CountRow> ReadCountRows(db::Database& db, const CountTable& t, const QString& sql,
                                    const QVariantList& params) {
    auto q = db.query(sql, params);
    const QString key = QString::fromUtf8(t.keyAlias), count = QString::fromUtf8(t.countAlias);
    std::vector<CountRow> rows;
    while (q.next()) rows.push_back({q.value(key), q.value(count).toLongLong()});
    return rows;
}

namespace {

// A grouping value ordered as the database orders it: no value, then numbers, then texts,
// then anything else.
struct GroupKey {
    // The rank decides first, and only numbers use the number field. Missing values have equal
    // ranks and empty bytes, so they all fall into one group.
    int rank = 0;  // 0 none, 1 number, 2 text, 3 other
    double number = 0;
    QByteArray bytes;
    friend bool operator<(const GroupKey& a, const GroupKey& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.rank == 1) return a.number < b.number;
        return a.bytes < b.bytes;
    }
};

GroupKey KeyOf(const QVariant& v) {
    // Tested before the type, since a null value can still carry a type and would otherwise be
    // grouped as a number or a text.
    if (v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QString:
            // Texts are compared by their UTF-8 bytes, not by the rules of a language.
            return {2, 0, v.toString().toUtf8()};
        case QMetaType::QByteArray:
            return {3, 0, v.toByteArray()};
        default:
            return {1, v.toDouble(), {}};
    }
}

// One table's groups while the rows are read: whole numbers by hash (nearly every value),
// the rest by their order.
struct Groups {
    // The hash has no order of its own; rows() sorts the groups afterwards. Each entry keeps the
    // first value seen and its count.
    QHash<qint64, std::pair<QVariant, int64_t>> whole;
    std::map<GroupKey, std::pair<QVariant, int64_t>> other;

    void add(QVariant v) {
        const int type = v.typeId();
        if (!v.isNull() &&
            (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
             type == QMetaType::UShort || type == QMetaType::UChar || type == QMetaType::Short)) {
            auto& slot = whole[v.toLongLong()];
            // A count of 0 marks an entry the hash has just created, so its value is stored once
            // and later equal values only raise the count.
            if (!slot.second) slot.first = std::move(v);
            ++slot.second;
            return;
        }
        // The entry starts at 0 and is created even for a missing value, so that group is listed
        // with a count of 0, as Count over a column gives it.
        auto [at, added] = other.try_emplace(KeyOf(v), v, 0);
        if (!v.isNull()) ++at->second.second;  // a run without a value counts for nothing
    }

    std::vector<CountRow> rows(bool byCount) const {
        std::vector<std::pair<GroupKey, CountRow>> all;
        all.reserve(size_t(whole.size()) + other.size());
        for (auto it = whole.cbegin(); it != whole.cend(); ++it)
            all.push_back({GroupKey{1, double(it.key()), {}}, {it->first, it->second}});
        for (const auto& [key, group] : other) {
            // A number stored as a fraction that equals a whole one is the same group.
            if (key.rank == 1 && key.number == double(qint64(key.number))) {
                // If the whole number was met too, the counts are added to that group: two rows
                // with 3.0 and five with 3 give one group of seven. Otherwise the value gets a row
                // of its own below.
                if (const auto found = std::find_if(all.begin(), all.end(),
                                                    [&](const auto& g) {
                                                        return g.first.rank == 1 &&
                                                               g.first.number == key.number;
                                                    });
                    found != all.end()) {
                    found->second.count += group.second;
                    continue;
                }
            }
            all.push_back({key, {group.first, group.second}});
        }
        // The same order as the ORDER BY of CountTableSql: larger counts first where asked for,
        // equal counts and all other tables by key.
        std::sort(all.begin(), all.end(), [byCount](const auto& a, const auto& b) {
            if (byCount && a.second.count != b.second.count) return a.second.count > b.second.count;
            return a.first < b.first;
        });
        std::vector<CountRow> out;
        out.reserve(all.size());
        for (auto& [key, row] : all) out.push_back(std::move(row));
        return out;
    }
};

}  // namespace

AllCountRows ReadAllCountRows(db::Database& db, bool pedigree, const QString& condition,
                              const QVariantList& params) {
    QStringList fields;
    // The columns are selected in the order of the table list, so column c belongs to table c in
    // both loops below.
    for (const CountTable& t : CountTables()) fields << QString::fromUtf8(t.field);
    auto q = db.query(QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                          StatsFrom(pedigree, StatsJoin::ByWholeKey) + QStringLiteral(" WHERE ") +
                          condition,
                      params);
    std::array<Groups, kCountTableCount> groups;
    std::array<QVariant, kCountTableCount> row;
    while (q.next()) {
        q.values(row);
        // The values are moved out of the row, which is filled again for the next record.
        for (size_t c = 0; c < row.size(); ++c) groups[c].add(std::move(row[c]));
    }
    AllCountRows all;
    for (int c = 0; c < kCountTableCount; ++c)
        all[size_t(c)] = groups[size_t(c)].rows(CountTables()[size_t(c)].byCount);
    return all;
}

QString CountKeyText(KeyText key, const QVariant& value) {
    switch (key) {
        case KeyText::Value:
            // A missing key shows as empty text rather than as 0.
            return value.isNull() ? QString() : QString::number(value.toLongLong());
        case KeyText::Venue:
            return core::VenueNameFromCode(value).toString();
        case KeyText::Track:
            return core::TrackNameFromCode(value).toString();
        case KeyText::RaceCondition:
            return core::RaceConditionNameFromCode(value).toString();
        case KeyText::RunningStyle:
            return core::RunningStyleText(value);
        case KeyText::Jockey:
            return core::JockeyNameFromCode(value).name.toString();
        case KeyText::Trainer:
            return core::TrainerNameFromCode(value).name.toString();
    }
    return {};
}

QString ShareText(int64_t count, int listed) {
    // The divisor is at least 1, so an empty list does not divide by zero. A count of 25 with 200
    // listed is 0.125 and shows as 12.50%.
    return text::format(double(count) / double(std::max(listed, 1)), u"##0.00%");
}

grid::CellGrid CountTableGrid(const CountTable& t, const std::vector<CountRow>& rows, int listed) {
    // A name seek per group: each file's lock taken once.
    const core::ReadSnapshot reads;
    // One row more than the groups, for the captions. Without groups the grid still has that row,
    // which the selection at the end needs.
    grid::CellGrid g(int(rows.size()) + 1, 3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, t.keyWidth);
    g.setColWidth(1, 700);
    g.setColWidth(2, 700);
    const QString captions[] = {QString::fromUtf8(t.keyCaption), QStringLiteral("数"),
                                QStringLiteral("確率")};
    for (int c = 0; c < 3; ++c) {
        g.setText(0, c, captions[c]);
        g.cell(0, c).align = Qt::AlignCenter;
    }
    int r = 1;
    for (const CountRow& row : rows) {
        g.setText(r, 0, CountKeyText(t.key, row.key));
        g.setText(r, 1, QString::number(row.count));
        g.setText(r, 2, ShareText(row.count, listed));
        ++r;
    }
    // Selects the last column of the last row, which is the caption row when there are no groups.
    g.select(g.rows() - 1, 2);
    return g;
}

}  // namespace ta::screens::statistics
