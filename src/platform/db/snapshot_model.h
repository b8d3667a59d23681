#pragma once
// A table model over a Snapshot for the grids: DisplayRole gives the cell as text,
// Qt::UserRole the raw value (a null QVariant for Null). The model shares the snapshot, so a
// list that drops or replaces its snapshot leaves the model on the rows it shows; sorting
// orders the model's rows only, never the snapshot that other windows may be showing.

#include "snapshot.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

namespace ta::db {

class SnapshotModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Formats one cell for display; the default writes numbers plainly and Null as "".
    using Formatter = std::function<QString(int column, const QVariant& value)>;

    explicit SnapshotModel(QObject* parent = nullptr);
    // Call setSnapshot again after reopening it; the rows come back in the snapshot's order.
    void setSnapshot(std::shared_ptr<const Snapshot> snapshot);
    const std::shared_ptr<const Snapshot>& snapshot() const { return m_snapshot; }
    // The snapshot row shown on a model row, -1 when there is none.
    int snapshotRow(int row) const;
    void setFormatter(Formatter formatter);
    void setHeaders(const QStringList& headers);  // empty: the column names

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::shared_ptr<const Snapshot> m_snapshot;
    std::vector<int> m_order;  // model row -> snapshot row
    Formatter m_formatter;
    QStringList m_headers;
};

}  // namespace ta::db
