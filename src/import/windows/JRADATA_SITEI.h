#pragma once
// JRADATA_SITEI: the import dialog (読み込みﾌｧｲﾙ指定). A drive list, a folder list, the sorted
// list of the folder's archives (*.lzh), select-all, start, close, and the box that deletes
// the archives after a clean read. Starting closes the dialog and runs the import.

#include "import/driver.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace ta::ui {
class FolderPicker;
}

namespace ta::import::windows {

class JRADATA_SITEI : public QDialog {
    Q_OBJECT
public:
    // `services.messages` shows the dialog's messages too.
    explicit JRADATA_SITEI(ImportServices services, QWidget* parent = nullptr);

    QComboBox* Drive1() const;
    QListWidget* Dir1() const;
    QListWidget* List1() const { return m_list1; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }
    QPushButton* Command3() const { return m_command3; }
    QCheckBox* sakujyo() const { return m_sakujyo; }

    QString archiveFolder() const { return m_archiveFolder; }
    int archiveCount() const { return m_archiveCount; }
    // Dir1's path change: false (and nothing changed) for a folder that cannot be shown.
    bool setFolder(const QString& path);
    // Drive1's drive change; a drive that is not ready brings the previous one back.
    void setDrive(const QString& root);
    // The import of the selected archives (the start button runs it).
    void JRAデータ_read();
    const ImportReport& lastReport() const { return m_report; }

private:
    void start();
    void showArchives(const QString& folder);

    ImportServices m_services;
    ui::FolderPicker* m_picker;
    QListWidget* m_list1;
    QPushButton* m_command1;
    QPushButton* m_command2;
    QPushButton* m_command3;
    QCheckBox* m_sakujyo;
    QString m_archiveFolder;
    int m_archiveCount = 0;
    ImportReport m_report;
};

// The main window's "データ読込(&R)": opens the dialog modally over `mainWindow`, the import's
// progress window being JRA_READ_F. The compaction after every 201st results file is
// `services.compact`, which the caller gives (the main window's, with its wait window).
void OpenImportDialog(QWidget* mainWindow, ui::Messages& messages, ImportServices services);

}  // namespace ta::import::windows
