// Snapshot: a query's rows held in memory.
#include "snapshot.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace ta::db {

// Runs a query once, copies its rows into memory and lets a caller walk, sort and read the copy
// without going back to the database. open stores the parts of the query and run does the reading;
// reopen changes only the order text and runs the same query again, so the Database given to open
// must still exist then. Sorting in memory goes through sortedOrder, which only computes a
// permutation, while setSort also moves the rows. The position runs from -1 to the row count, and
// both ends mean that there is no current record.
void Snapshot::open(Database& db, const QString& select, const QVariantList& params,
                    const QString& orderBy) {
    m_db = &db;
    m_select = select;
    m_params = params;
    m_orderBy = orderBy;
    run();
}

void Snapshot::reopen(const QString& orderBy) {
    if (!m_db) throw Error(QStringLiteral("The snapshot has no query"));
    m_orderBy = orderBy;
    run();
}

void Snapshot::run() {
    // The flag stays false if the query throws and goes up only after the last row has been read.
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    QString sql = m_select;
    if (!m_orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    Statement st = m_db->query(sql, m_params);
    const int n = st.columnCount();
    for (int c = 0; c < n; ++c) m_columns << st.columnName(c);
    while (st.next()) {
        std::vector<QVariant> row(n);
        for (int c = 0; c < n; ++c) row[c] = st.value(c);
        m_rows.push_back(std::move(row));
    }
    m_open = true;
    m_pos = 0;
}

void Snapshot::close() {
    m_open = false;
    m_rows.clear();
    m_columns.clear();
    m_db = nullptr;
    m_pos = 0;
}

int Snapshot::columnIndex(const QString& name) const {
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

std::vector<int> Snapshot::sortedOrder(int column, bool descending) const {
    if (column < 0 || column >= columnCount())
        throw Error(QStringLiteral("No column %1 to sort on").arg(column));
    QCollator japanese{QLocale(QLocale::Japanese, QLocale::Japan)};
    japanese.setCaseSensitivity(Qt::CaseInsensitive);
    auto less = [&](int a, int b) {
        const QVariant& x = m_rows[size_t(a)][column];
        const QVariant& y = m_rows[size_t(b)][column];
        const bool xn = x.isNull(), yn = y.isNull();
        // Null sorts before a value, and two Nulls count as equal. For the cells 3, Null, 1 the
        // ascending order is 1, 2, 0 and the descending one 0, 2, 1.
        if (xn || yn) return xn && !yn;
        if (x.typeId() == QMetaType::QString || y.typeId() == QMetaType::QString)
            return japanese.compare(x.toString(), y.toString()) < 0;
        return x.toDouble() < y.toDouble();
    };
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Swapping the arguments, unlike reversing a finished ascending order, leaves rows with equal
    // cells in their held order.
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    else
        std::stable_sort(order.begin(), order.end(), less);
    return order;
}

void Snapshot::setSort(int column, bool descending) {
    const std::vector<int> order = sortedOrder(column, descending);
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(order.size());
    // The order names each row exactly once, so a row can be moved out rather than copied.
    for (int r : order) rows.push_back(std::move(m_rows[size_t(r)]));
    m_rows = std::move(rows);
    m_pos = 0;
}

void Snapshot::setSort(const QString& column, bool descending) {
    const int c = columnIndex(column);
    if (c < 0) throw Error(QStringLiteral("No column %1 to sort on").arg(column));
    setSort(c, descending);
}

void Snapshot::moveFirst() {
    m_pos = 0;
}
void Snapshot::moveLast() {
    // With no rows this gives -1, the place before the first row.
    m_pos = recordCount() - 1;
}
void Snapshot::moveNext() {
    // Stops one step past the last row: with 3 rows the position goes no higher than 3.
    if (m_pos < recordCount()) ++m_pos;
}
void Snapshot::movePrevious() {
    if (m_pos >= 0) --m_pos;
}

void Snapshot::setPosition(int row) {
    if (row < 0 || row >= recordCount())
        throw Error(QStringLiteral("No record %1 in the snapshot").arg(row));
    m_pos = row;
}

QVariant Snapshot::value(int column) const {
    if (bof() || eof()) throw Error(QStringLiteral("No current record"));
    if (column < 0 || column >= columnCount())
        throw Error(QStringLiteral("No column %1").arg(column));
    return m_rows[m_pos][column];
}

QVariant Snapshot::value(const QString& name) const {
    const int c = columnIndex(name);
    if (c < 0) throw Error(QStringLiteral("No column %1").arg(name));
    return value(c);
}

const QVariant& Snapshot::at(int row, int column) const {
    return m_rows.at(row).at(column);
}

}  // namespace ta::db
