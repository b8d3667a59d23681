#pragma once
// A client-side static result: the query runs once, its rows are held in memory, and the
// caller moves over them (the lists, searches and pickers). Open it on a read-only
// Database so that a list can never write.

#include "database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace ta::db {

class Snapshot {
public:
    Snapshot() = default;

    // Runs `select` (without ORDER BY) with its parameters, ordered by `orderBy` when given
    // (SQL text of column names, e.g. "\"日付\" DESC, \"レースＮＯ\""). Position: the first row.
    void open(Database& db, const QString& select, const QVariantList& params = {},
              const QString& orderBy = {});
    // Runs the same query again with another ORDER BY; the position goes to the first row.
    void reopen(const QString& orderBy);
    // Sorts the held rows on one column (Null first ascending; text in the Japanese order);
    // rows with equal values keep their order. The position goes to the first row.
    void setSort(int column, bool descending = false);
    void setSort(const QString& column, bool descending = false);
    // The same order as a permutation of the held rows, which stay where they are: a window
    // sorts its view of a snapshot that other windows share through this.
    std::vector<int> sortedOrder(int column, bool descending = false) const;
    void close();
    bool isOpen() const { return m_open; }

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    QString columnName(int column) const { return m_columns.at(column); }
    int columnIndex(const QString& name) const;  // -1 when absent; ignores case

    // Moving; eof() after moving past the last row, bof() before the first. An empty
    // snapshot is at both.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool eof() const { return m_pos >= recordCount() || recordCount() == 0; }
    bool bof() const { return m_pos < 0 || recordCount() == 0; }
    int position() const { return m_pos; }  // 0-based row of the current record
    void setPosition(int row);

    // Fields of the current row; throws at BOF/EOF or for an unknown name.
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    // Any held cell.
    const QVariant& at(int row, int column) const;

private:
    void run();

    bool m_open = false;
    Database* m_db = nullptr;
    QString m_select;
    QVariantList m_params;
    QString m_orderBy;
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = 0;
};

}  // namespace ta::db
