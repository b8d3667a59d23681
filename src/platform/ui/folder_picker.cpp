/*
 * Keeps a drive list and a folder list in step. Both ways in, setFolder and setDrive, go through
 * openFolder, which checks the path, rebuilds the list, stores m_folder and emits folderChanged.
 * The drive list is then selected with its signals blocked, so only a change from outside these
 * methods reaches driveChosen. m_folder and m_goodDrive hold the last state that worked, which
 * setDrive returns to on failure.
 */
#include "platform/ui/folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>

namespace ta::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

// On Unix, listing a folder needs read permission and entering it needs execute permission, so
// both are asked for.
bool Showable(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

QString RootOf(const QComboBox& drives, int index) {
    const QString root = drives.itemData(index).toString();
    return root.isEmpty() ? drives.itemText(index) : root;
}

}  // namespace

QStringList VolumeRoots() {
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The contains() test keeps the root, already in the list, and a path mounted twice from
        // appearing again.
        if (!volume.isValid() || !volume.isReady() || roots.contains(root)) continue;
        if (root.startsWith(u"/proc") || root.startsWith(u"/sys") || root.startsWith(u"/dev") ||
            root.startsWith(u"/run"))
            continue;
        roots << root;
    }
    roots.sort();
    return roots;
}

FolderPicker::FolderPicker(QWidget* dialog) : QObject(dialog) {
    m_drives = new QComboBox(dialog);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    for (const QString& root : VolumeRoots()) m_drives->addItem(root, root);
    m_folders = new QListWidget(dialog);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    // Connected after the drives are filled in: the first item added becomes current and would
    // otherwise open its folder. Until setFolder or setDrive succeeds, folder() is empty.
    connect(m_drives, &QComboBox::currentIndexChanged, this, &FolderPicker::driveChosen);
    connect(m_folders, &QListWidget::itemActivated, this, &FolderPicker::folderActivated);
}

bool FolderPicker::setFolder(const QString& path) {
    if (!openFolder(path)) return false;
    selectDriveOf(m_folder);
    m_goodDrive = m_drives->currentIndex();
    return true;
}

bool FolderPicker::setDrive(const QString& root) {
    const QString goodFolder = m_folder;
    if (!openFolder(root)) {
        // The drive list may already show the refused drive, so it is set back along with the
        // folder. If no folder was open yet, reopening the empty path does nothing.
        emit driveNotReady();
        openFolder(goodFolder);
        selectDrive(m_goodDrive);
        return false;
    }
    int index = m_drives->findData(root);
    if (index < 0) {
        // The first item added to an empty list becomes current, and that signal would call
        // setDrive again from within.
        const QSignalBlocker block(m_drives);
        m_drives->addItem(root, root);
        index = m_drives->count() - 1;
    }
    selectDrive(index);
    m_goodDrive = index;
    return true;
}

bool FolderPicker::openFolder(const QString& path) {
    // Refused before the list is cleared, so a failure leaves list and folder as they were.
    if (!Showable(path)) return false;
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_folders->clear();
    QStringList chain;
    // Climbs to the root, putting each parent in front: /home/user gives /, /home and /home/user,
    // indented by 0, 2 and 4 spaces, with the sub-folders at 6.
    for (QDir d(folder);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    for (int i = 0; i < chain.size(); ++i) {
        // The root has no file name, so its path is shown instead.
        const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
        auto* item = new QListWidgetItem(QString(i * 2, u' ') + name, m_folders);
        item->setData(kPathRole, chain[i]);
        if (i == chain.size() - 1) m_folders->setCurrentItem(item);
    }
    const QString indent(chain.size() * 2, u' ');
    const QDir dir(folder);
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(indent + sub, m_folders);
        item->setData(kPathRole, dir.filePath(sub));
    }
    // Stored before the signal, so a slot that calls folder() gets the new one.
    m_folder = folder;
    emit folderChanged(m_folder);
    return true;
}

// The drive whose root is the longest start of the path.
void FolderPicker::selectDriveOf(const QString& path) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = RootOf(*m_drives, i);
        // The closing slash stops /mnt/data from matching /mnt/database. For /mnt/usb/x both / and
        // /mnt/usb match, and the longer wins.
        const QString prefix = root.endsWith(u'/') ? root : root + u'/';
        if ((path == root || path.startsWith(prefix)) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) selectDrive(best);
}

void FolderPicker::selectDrive(int index) {
    // Unblocked, selecting the drive of /home/user would run driveChosen and replace that folder
    // with the drive's root.
    const QSignalBlocker block(m_drives);
    m_drives->setCurrentIndex(index);
}

void FolderPicker::driveChosen(int index) {
    if (index >= 0) setDrive(RootOf(*m_drives, index));
}

void FolderPicker::folderActivated(QListWidgetItem* item) {
    // The path is copied out of the item first, because openFolder clears the list and so deletes
    // the item.
    if (item) setFolder(item->data(kPathRole).toString());
}

}  // namespace ta::ui
