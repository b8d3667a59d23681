#pragma once
// A table model over a Snapshot for the grids: DisplayRole gives the cell as text,
// Qt::UserRole the raw value (a null QVariant for Null). Sorting goes to the snapshot.

#include "snapshot.h"

#include <QAbstractTableModel>
#include <functional>

namespace ta::db {

class SnapshotModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Formats one cell for display; the default writes numbers plainly and Null as "".
    using Formatter = std::function<QString(int column, const QVariant& value)>;

    explicit SnapshotModel(QObject* parent = nullptr);
    // The model does not own the snapshot; call setSnapshot again after reopening it.
    void setSnapshot(Snapshot* snapshot);
    void setFormatter(Formatter formatter);
    void setHeaders(const QStringList& headers);  // empty: the column names

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    Snapshot* m_snapshot = nullptr;
    Formatter m_formatter;
    QStringList m_headers;
};

}  // namespace ta::db
