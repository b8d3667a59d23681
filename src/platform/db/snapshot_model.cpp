// Table model over a snapshot for the list grids.
#include "snapshot_model.h"

namespace ta::db {

SnapshotModel::SnapshotModel(QObject* parent) : QAbstractTableModel(parent) {}

void SnapshotModel::setSnapshot(Snapshot* snapshot) {
    beginResetModel();
    m_snapshot = snapshot;
    endResetModel();
}

void SnapshotModel::setFormatter(Formatter formatter) {
    beginResetModel();
    m_formatter = std::move(formatter);
    endResetModel();
}

void SnapshotModel::setHeaders(const QStringList& headers) {
    m_headers = headers;
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int SnapshotModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_snapshot ? 0 : m_snapshot->recordCount();
}

int SnapshotModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_snapshot ? 0 : m_snapshot->columnCount();
}

QVariant SnapshotModel::data(const QModelIndex& index, int role) const {
    if (!m_snapshot || !index.isValid() || index.row() >= m_snapshot->recordCount()) return {};
    const QVariant& v = m_snapshot->at(index.row(), index.column());
    if (role == Qt::UserRole) return v;
    if (role != Qt::DisplayRole) return {};
    if (m_formatter) return m_formatter(index.column(), v);
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QVariant SnapshotModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_snapshot) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < m_headers.size()) return m_headers[section];
    return section < m_snapshot->columnCount() ? m_snapshot->columnName(section) : QVariant();
}

void SnapshotModel::sort(int column, Qt::SortOrder order) {
    if (!m_snapshot || column < 0 || column >= m_snapshot->columnCount()) return;
    emit layoutAboutToBeChanged();
    m_snapshot->setSort(column, order == Qt::DescendingOrder);
    emit layoutChanged();
}

}  // namespace ta::db
