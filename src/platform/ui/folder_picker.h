#pragma once
// A drive list and a folder list that work together, as the folder pickers of the dialogs
// show them: the drives are the volumes a user keeps files on; the folder list shows the
// open folder's ancestors from the root down, the folder itself and its sub-folders, each
// indented by its depth, and activating an entry opens it.
//
// The picker makes the two controls (Drive1 and Dir1) as children of the dialog, which
// places them. A drive that cannot be opened brings back the last good folder and drive.

#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace ta::ui {

class FolderPicker : public QObject {
    Q_OBJECT
public:
    explicit FolderPicker(QWidget* dialog);

    QComboBox* drives() const { return m_drives; }
    QListWidget* folders() const { return m_folders; }
    // The folder open in the list (not the one merely highlighted): absolute, clean.
    QString folder() const { return m_folder; }

    // Opens a folder in the list and selects its drive; false, with nothing changed, for a
    // folder that cannot be shown.
    bool setFolder(const QString& path);
    // Opens the root of a drive (added to the drive list when new); when it cannot be shown,
    // driveNotReady() comes first, then the last good folder and drive are brought back.
    bool setDrive(const QString& root);

signals:
    void folderChanged(const QString& folder);
    void driveNotReady();

private:
    bool openFolder(const QString& path);
    void selectDriveOf(const QString& path);
    void selectDrive(int index);
    void driveChosen(int index);
    void folderActivated(QListWidgetItem* item);

    QComboBox* m_drives;
    QListWidget* m_folders;
    QString m_folder;
    int m_goodDrive = -1;
};

// The volumes a user keeps files on: the root and the mounted volumes that are ready, not
// the kernel's own file systems; sorted.
QStringList VolumeRoots();

}  // namespace ta::ui
