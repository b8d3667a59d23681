// Table model over a snapshot for the list grids.
#include "snapshot_model.h"

#include <numeric>

namespace ta::db {

// Shows a shared snapshot to Qt views through a list that maps each model row to a snapshot row.
// setSnapshot starts that map as the identity, sort replaces it with the permutation from
// sortedOrder, and data finds its cell through snapshotRow, so the snapshot itself is not changed
// here. A new snapshot or formatter resets the model, while a sort is announced as a layout change
// that carries the persistent indexes along.
SnapshotModel::SnapshotModel(QObject* parent) : QAbstractTableModel(parent) {}

void SnapshotModel::setSnapshot(std::shared_ptr<const Snapshot> snapshot) {
    beginResetModel();
    m_snapshot = std::move(snapshot);
    m_order.resize(m_snapshot ? size_t(m_snapshot->recordCount()) : 0);
    std::iota(m_order.begin(), m_order.end(), 0);
    endResetModel();
}

int SnapshotModel::snapshotRow(int row) const {
    if (!m_snapshot || row < 0 || row >= int(m_order.size())) return -1;
    const int r = m_order[size_t(row)];
    // The snapshot may have been reopened under the model with fewer rows.
    return r < m_snapshot->recordCount() ? r : -1;
}

void SnapshotModel::setFormatter(Formatter formatter) {
    beginResetModel();
    m_formatter = std::move(formatter);
    endResetModel();
}

void SnapshotModel::setHeaders(const QStringList& headers) {
    m_headers = headers;
    // Without columns the last section would be -1, so no signal is sent.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SnapshotModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_order.size());
}

int SnapshotModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_snapshot ? 0 : m_snapshot->columnCount();
}

QVariant SnapshotModel::data(const QModelIndex& index, int role) const {
    const int row = index.isValid() ? snapshotRow(index.row()) : -1;
    if (row < 0 || index.column() >= m_snapshot->columnCount()) return {};
    const QVariant& v = m_snapshot->at(row, index.column());
    if (role == Qt::UserRole) return v;
    if (role != Qt::DisplayRole) return {};
    // The formatter is given Null cells too, since the Null test comes after it.
    if (m_formatter) return m_formatter(index.column(), v);
    if (v.isNull()) return QString();
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is shown as 0.3.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QVariant SnapshotModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_snapshot) return {};
    // Numbers the rows as shown, from 1, so the numbers stay in place when the rows are sorted.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < m_headers.size()) return m_headers[section];
    return section < m_snapshot->columnCount() ? m_snapshot->columnName(section) : QVariant();
}

void SnapshotModel::sort(int column, Qt::SortOrder order) {
    if (!m_snapshot || column < 0 || column >= m_snapshot->columnCount()) return;
    emit layoutAboutToBeChanged();
    const std::vector<int> sorted = m_snapshot->sortedOrder(column, order == Qt::DescendingOrder);
    // Keep the persistent indexes (the current cell, the selection) on their rows.
    const QModelIndexList from = persistentIndexList();
    std::vector<int> newRow(sorted.size());
    // Inverts the order: if sorted is 2, 0, 1, snapshot row 2 is now shown first and newRow
    // becomes 1, 2, 0.
    for (size_t i = 0; i < sorted.size(); ++i) newRow[size_t(sorted[i])] = int(i);
    QModelIndexList to;
    for (const QModelIndex& i : from) {
        // snapshotRow still reads the old order here, so this loop has to finish before m_order is
        // replaced.
        const int r = snapshotRow(i.row());
        to << (r >= 0 && size_t(r) < newRow.size() ? index(newRow[size_t(r)], i.column())
                                                   : QModelIndex());
    }
    m_order = sorted;
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

}  // namespace ta::db
