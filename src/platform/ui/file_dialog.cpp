/*
 * Puts a proxy model between Qt's file model and the dialog's views to reword sizes and dates,
 * then fits the columns, the places list and the dialog's width to what is shown. The fitting runs
 * once at setup and again whenever the file model reports a loaded folder or changed data.
 */
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace ta::ui {

namespace {

// The file model's columns: name, size, type, date modified.
constexpr int kSizeColumn = 1, kDateColumn = 3, kColumns = 4;

class LocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other roles, and a source that is not a file model, pass through untouched.
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // The file model accepts only its own indexes, so the proxy's index is mapped before size,
        // date or folder state is asked for.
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
    // Set first, since the child widgets looked up below exist only in Qt's own dialog, not in a
    // native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new LocaleColumns(&dialog));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    // Without these children the locale proxy still works; only the fitting is left out.
    if (!files || !view) return;
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    const auto fit = [&dialog, view, places, splitter] {
        int columns = 0;
        for (int c = 0; c < kColumns; ++c) {
            view->resizeColumnToContents(c);
            columns += view->columnWidth(c);
        }
        // The places beside the list show their names whole, the list giving way.
        if (places && splitter && splitter->count() == 2) {
            QList<int> sizes = splitter->sizes();
            const int need = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                             places->verticalScrollBar()->sizeHint().width();
            // Width moves only if the list keeps some. With sizes 90 and 400 and a need of 130, 40
            // pixels move, giving 130 and 360.
            if (sizes[0] < need && sizes[1] > need - sizes[0]) {
                sizes[1] -= need - sizes[0];
                sizes[0] = need;
                splitter->setSizes(sizes);
            }
        }
        // The dialog widens, within its screen, until every column is in sight.
        const int lacking = columns - view->viewport()->width();
        if (lacking <= 0 || !dialog.isVisible()) return;
        const QScreen* screen = dialog.screen();
        const int room = screen ? screen->availableGeometry().width() : dialog.width();
        // A dialog of 600 pixels lacking 250 on a screen with 800 grows to 800. It is never made
        // narrower.
        const int width = std::min(dialog.width() + lacking, room);
        if (width > dialog.width()) dialog.resize(width, dialog.height());
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    QObject::connect(files, &QFileSystemModel::dataChanged, view, fit);
    fit();
}

}  // namespace ta::ui
