#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace ta::ui {

namespace {

// The file model's columns: name, size, type, date modified.
constexpr int kSizeColumn = 1, kDateColumn = 3, kColumns = 4;

class LocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void PrepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new LocaleColumns(&dialog));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!files || !view) return;
    const auto fit = [view] {
        for (int c = 0; c < kColumns; ++c) {
            const int before = view->columnWidth(c);
            view->resizeColumnToContents(c);
            // The name column keeps the room the dialog gave it when it needs less.
            if (c == 0) view->setColumnWidth(c, std::max(before, view->columnWidth(c)));
        }
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    QObject::connect(files, &QFileSystemModel::dataChanged, view, fit);
    fit();
}

}  // namespace ta::ui
