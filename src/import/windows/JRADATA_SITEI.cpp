/*
 * Builds the import dialog, keeps its archive list in step with the chosen folder and turns the
 * selection into an import request. A folder change reaches showArchives through the picker's
 * signal, which stores the folder together with its names, and start() relies on that stored
 * state. The import runs inside the button's click handler, and the dialog closes when the driver
 * calls the started hook. The dialog object lives on until the import returns, so its report can
 * still be stored.
 */
#include "import/windows/JRADATA_SITEI.h"

#include "core/state/state.h"
#include "import/archive_list.h"
#include "import/windows/JRA_READ_F.h"
#include "platform/ui/controls.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace ta::import::windows {
namespace {

QFont ButtonFont() {
    return ui::GothicFont(9, true);
}

}  // namespace

JRADATA_SITEI::JRADATA_SITEI(ImportServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("JRADATA_SITEI"));
    setWindowTitle(QStringLiteral("読み込みﾌｧｲﾙ指定"));
    setModal(true);
    setFixedSize(ui::Px(*this, 8655), ui::Px(*this, 4320));

    // Must come before the geometry calls below, since Drive1() and Dir1() return widgets owned by
    // the picker.
    m_picker = new ui::FolderPicker(this);
    Drive1()->setGeometry(ui::Px(*this, 120), ui::Px(*this, 120), ui::Px(*this, 3855),
                          ui::Px(*this, 300));
    Dir1()->setGeometry(ui::Px(*this, 120), ui::Px(*this, 600), ui::Px(*this, 3855),
                        ui::Px(*this, 3030));
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(ui::Px(*this, 4080), ui::Px(*this, 120), ui::Px(*this, 4455),
                         ui::Px(*this, 3660));
    // Select-all and the import of several archives at once depend on a mode that allows more than
    // one selected row.
    m_list1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list1->setToolTip(QStringLiteral("読み込むﾌｧｲﾙを選択してください"));

    // The three buttons share top and size and differ only in their left edge. The last ends at
    // 6960 + 1575 = 8535, flush with the list's right edge at 4080 + 4455.
    const auto button = [this](const char* name, const QString& caption, const QString& tip,
                               int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setFont(ButtonFont());
        b->setGeometry(ui::Px(*this, left), ui::Px(*this, 3840), ui::Px(*this, 1575),
                       ui::Px(*this, 375));
        return b;
    };
    m_command3 =
        button("Command3", QStringLiteral("全て選択(&A)"), QStringLiteral("全て選択します"), 3360);
    m_command2 = button("Command2", QStringLiteral("読み込み開始(&J)"),
                        QStringLiteral("指定されているファイルを読み込みます"), 5160);
    m_command1 = button("Command1", QStringLiteral("閉じる(&C)"),
                        QStringLiteral("この画面を閉じます"), 6960);
    m_sakujyo = new QCheckBox(QStringLiteral("読み込み完了後ﾌｧｲﾙを削除する"), this);
    m_sakujyo->setObjectName(QStringLiteral("sakujyo"));
    m_sakujyo->setGeometry(ui::Px(*this, 120), ui::Px(*this, 3840), ui::Px(*this, 3135),
                           ui::Px(*this, 375));

    connect(m_command3, &QPushButton::clicked, m_list1, &QListWidget::selectAll);
    connect(m_command2, &QPushButton::clicked, this, &JRADATA_SITEI::start);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the start folder is set below, so that the first folder change already
    // fills the list.
    connect(m_picker, &ui::FolderPicker::folderChanged, this, &JRADATA_SITEI::showArchives);
    connect(m_picker, &ui::FolderPicker::driveNotReady, this,
            [this] { m_services.messages->show(QStringLiteral("ドライブが準備できていません")); });

    // The download folder, or the data folder when it cannot be shown; no message.
    setFolder(DialogStartFolder(core::DownloadFolder, core::DataDirectory));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
}

QComboBox* JRADATA_SITEI::Drive1() const {
    return m_picker->drives();
}

QListWidget* JRADATA_SITEI::Dir1() const {
    return m_picker->folders();
}

bool JRADATA_SITEI::setFolder(const QString& path) {
    return m_picker->setFolder(path);
}

void JRADATA_SITEI::setDrive(const QString& root) {
    m_picker->setDrive(root);
}

// Clearing the list also drops the selection, so names chosen in one folder are never requested
// from another.
void JRADATA_SITEI::showArchives(const QString& folder) {
    m_archiveFolder = folder;
    m_list1->clear();
    const QStringList names = ArchiveNamesIn(folder);
    m_list1->addItems(names);
    m_archiveCount = int(names.size());
}

void JRADATA_SITEI::start() {
    // Prepares the download folder whichever folder is shown, and does so even when the list turns
    // out empty.
    PrepareImportFolders(core::DownloadFolder);
    // Counts the archives listed, not those selected; with none selected the request goes out with
    // an empty selectedNames.
    if (m_archiveCount == 0) {
        m_services.messages->show(QStringLiteral("ﾌｧｲﾙがありません"));
        return;
    }
    JRAデータ_read();
}

// Uses the folder remembered with the list, so the names and their folder belong together.
void JRADATA_SITEI::JRAデータ_read() {
    ImportRequest request;
    request.archiveFolder = m_archiveFolder;
    for (int i = 0; i < m_list1->count(); ++i)
        if (m_list1->item(i)->isSelected()) request.selectedNames << m_list1->item(i)->text();
    request.deleteArchives = m_sakujyo->isChecked();
    // The hook is replaced in a copy. Changing m_services itself would wrap the hook once more at
    // each call.
    ImportServices services = m_services;
    const auto started = services.started;
    // Closes the dialog first and then calls the caller's own hook, if there is one. If the driver
    // never calls started, the dialog stays open.
    services.started = [this, started] {
        accept();
        if (started) started();
    };
    // The import:: prefix picks the driver's function; without it the name would mean this method
    // and recurse.
    m_report = import::JRAデータ_read(request, services);
}

void OpenImportDialog(QWidget* mainWindow, ui::Messages& messages, ImportServices services) {
    // Declared before the dialog so that it is destroyed after it, because the dialog holds a
    // plain pointer to it. exec() blocks, which keeps both alive for the whole import.
    ImportWindowMessages importMessages(messages, mainWindow);
    services.messages = &importMessages;
    JRADATA_SITEI dialog(std::move(services), mainWindow);
    dialog.exec();
}

}  // namespace ta::import::windows
