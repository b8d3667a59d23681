/*
 * Lets the user walk to a folder, select archives in it and start their import. The drive box and
 * the folder list both lead to setFolder(), which refills the two lists and records
 * m_archiveFolder and m_archiveCount for start() and the request. JRAデータ_read() turns the widgets'
 * state into an ImportRequest and runs the import from inside the dialog's own event loop.
 * OpenImportDialog() prepares the services, including the messages that open the progress window,
 * before it builds the dialog.
 */
#include "import/windows/import_dialog.h"

#include "core/state/state.h"
#include "core/windows/main_window.h"
#include "core/windows/placement.h"
#include "import/archive_list.h"
#include "import/windows/progress_window.h"
#include "platform/db/database.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace ta::import::windows {
namespace {

using core::windows::Px;

// The row text is an indented bare name, so the full path travels with the item under this role.
constexpr int kPathRole = Qt::UserRole;

QFont ButtonFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    font.setBold(true);
    return font;
}

// The volumes a user keeps files on: the root and the mounted volumes that are ready, not
// the kernel's own file systems.
QStringList VolumeRoots() {
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // The contains() test also drops the root volume, which is in the list from the start, and
        // a volume mounted twice.
        if (!volume.isValid() || !volume.isReady() || roots.contains(root)) continue;
        if (root.startsWith(u"/proc") || root.startsWith(u"/sys") || root.startsWith(u"/dev") ||
            root.startsWith(u"/run"))
            continue;
        roots << root;
    }
    roots.sort();
    return roots;
}

bool Showable(const QString& path) {
    const QFileInfo info(path);
    // A folder needs read permission to list its names and execute permission to enter it.
    return !path.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

JRADATA_SITEI::JRADATA_SITEI(ImportServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("JRADATA_SITEI"));
    setWindowTitle(QStringLiteral("読み込みﾌｧｲﾙ指定"));
    setModal(true);
    setFixedSize(Px(*this, 8655), Px(*this, 4320));

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_drive1->setGeometry(Px(*this, 120), Px(*this, 120), Px(*this, 3855), Px(*this, 300));
    m_drive1->addItems(VolumeRoots());
    m_dir1 = new QListWidget(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setGeometry(Px(*this, 120), Px(*this, 600), Px(*this, 3855), Px(*this, 3030));
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setGeometry(Px(*this, 4080), Px(*this, 120), Px(*this, 4455), Px(*this, 3660));
    // selectAll() behind Command3 needs a mode that admits several rows.
    m_list1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list1->setToolTip(QStringLiteral("読み込むﾌｧｲﾙを選択してください"));

    const auto button = [this](const char* name, const QString& caption, const QString& tip,
                               int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setFont(ButtonFont());
        b->setGeometry(Px(*this, left), Px(*this, 3840), Px(*this, 1575), Px(*this, 375));
        return b;
    };
    m_command3 = button("Command3", QStringLiteral("全て選択(&A)"), QStringLiteral("全て選択します"), 3360);
    m_command2 = button("Command2", QStringLiteral("読み込み開始(&J)"),
                        QStringLiteral("指定されているファイルを読み込みます"), 5160);
    m_command1 = button("Command1", QStringLiteral("閉じる(&C)"), QStringLiteral("この画面を閉じます"), 6960);
    m_sakujyo = new QCheckBox(QStringLiteral("読み込み完了後ﾌｧｲﾙを削除する"), this);
    m_sakujyo->setObjectName(QStringLiteral("sakujyo"));
    m_sakujyo->setGeometry(Px(*this, 120), Px(*this, 3840), Px(*this, 3135), Px(*this, 375));

    connect(m_command3, &QPushButton::clicked, m_list1, &QListWidget::selectAll);
    connect(m_command2, &QPushButton::clicked, this, &JRADATA_SITEI::start);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dir1, &QListWidget::itemActivated, this, &JRADATA_SITEI::folderActivated);
    // textActivated is emitted for the user's choice and not for setCurrentText(), so the box can
    // be set from code without running setDrive() again.
    connect(m_drive1, &QComboBox::textActivated, this, &JRADATA_SITEI::setDrive);

    // The download folder, or the data folder when it cannot be shown; no message.
    setFolder(DialogStartFolder(core::DownloadFolder, core::DataDirectory));
    // Taken after the first setFolder(), so that a failed first drive change has a folder and a
    // drive to return to.
    m_previousFolder = m_archiveFolder;
    m_previousDrive = m_drive1->currentText();
    core::windows::PlaceOnScreen(*this, core::windows::ScreenPlace::ThirdFromTop);
}

// Shows a folder in both lists and makes it the archive folder. A path that cannot be shown gives
// false before anything is changed, so the old lists and folder stay in force.
bool JRADATA_SITEI::setFolder(const QString& path) {
    if (!Showable(path)) return false;
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_dir1->clear();
    // The folder's ancestors from the root down, the folder itself, then its sub-folders.
    QStringList chain;
    // Climbs from the folder to the root, putting each parent in front: "/home/a" gives "/",
    // "/home", "/home/a". The loop also ends when cdUp() fails.
    for (QDir d(folder);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    for (int i = 0; i < chain.size(); ++i) {
        // The root has no file name, so its path is shown instead. Each level adds two blanks:
        // "/home/a" puts "a" behind four.
        const QString name = i == 0 ? chain[i] : QFileInfo(chain[i]).fileName();
        auto* item = new QListWidgetItem(QString(i * 2, u' ') + name, m_dir1);
        item->setData(kPathRole, chain[i]);
        if (i == chain.size() - 1) m_dir1->setCurrentItem(item);
    }
    // Sub-folders stand one level below the folder itself: with a chain of three they get six
    // blanks.
    const QString indent(chain.size() * 2, u' ');
    for (const QString& sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(indent + sub, m_dir1);
        item->setData(kPathRole, QDir(folder).filePath(sub));
    }
    m_archiveFolder = folder;
    m_list1->clear();
    const QStringList names = ArchiveNamesIn(folder);
    m_list1->addItems(names);
    // Counts the archives listed, not those selected; start() tests this number.
    m_archiveCount = int(names.size());
    // During a drive change setDrive() sets the box itself, to exactly the root the user chose.
    if (!m_changingDrive) selectDriveOf(folder);
    return true;
}

// Selects the longest root that contains the path: "/mnt/usb/x" lies under both "/" and
// "/mnt/usb", and the second wins. The slash added to the prefix keeps "/mnt/usb2" from matching
// "/mnt/usb". Without a match the box stays as it is.
void JRADATA_SITEI::selectDriveOf(const QString& path) {
    QString best;
    for (int i = 0; i < m_drive1->count(); ++i) {
        const QString root = m_drive1->itemText(i);
        const QString prefix = root.endsWith(u'/') ? root : root + u'/';
        if ((path == root || path.startsWith(prefix)) && root.size() > best.size()) best = root;
    }
    if (!best.isEmpty()) m_drive1->setCurrentText(best);
}

void JRADATA_SITEI::setDrive(const QString& root) {
    m_previousFolder = m_archiveFolder;
    m_changingDrive = true;
    const bool ready = setFolder(root);
    m_changingDrive = false;
    // The box already shows the refused drive at this point. The flag is down again, so
    // setFolder() picks a drive by path, and the remembered drive must be set after it to have the
    // last word.
    if (!ready) {
        m_services.messages->show(QStringLiteral("ドライブが準備できていません"));
        setFolder(m_previousFolder);
        m_drive1->setCurrentText(m_previousDrive);
        return;
    }
    // setCurrentText() on a box that is not editable can select only an entry that exists, so an
    // unlisted root is added first.
    if (m_drive1->findText(root) < 0) m_drive1->addItem(root);
    m_drive1->setCurrentText(root);
    m_previousDrive = root;
}

void JRADATA_SITEI::folderActivated(QListWidgetItem* item) {
    if (item) setFolder(item->data(kPathRole).toString());
}

void JRADATA_SITEI::start() {
    PrepareImportFolders(core::DownloadFolder);
    // An empty folder ends here, but an empty selection does not: the request then goes out with
    // no selected names.
    if (m_archiveCount == 0) {
        m_services.messages->show(QStringLiteral("ﾌｧｲﾙがありません"));
        return;
    }
    JRAデータ_read();
}

// Gathers the request from the widgets, with the names in list order rather than in the order of
// clicking, and keeps the import's report in m_report.
void JRADATA_SITEI::JRAデータ_read() {
    ImportRequest request;
    request.archiveFolder = m_archiveFolder;
    for (int i = 0; i < m_list1->count(); ++i)
        if (m_list1->item(i)->isSelected()) request.selectedNames << m_list1->item(i)->text();
    request.deleteArchives = m_sakujyo->isChecked();
    // Works on a copy, so that a second run would not wrap the callback of the first.
    ImportServices services = m_services;
    const auto started = services.started;
    // The dialog closes as soon as the import reports its start. The old callback is captured by
    // value beforehand; reading it from services would make the wrapper call itself. `this` stays
    // valid, since exec() cannot return before this slot does.
    services.started = [this, started] {
        accept();
        if (started) started();
    };
    m_report = import::JRAデータ_read(request, services);
}

void OpenImportDialog(QWidget* mainWindow, ui::Messages& messages, ImportServices services) {
    // The compaction after every 201st results file is the main window's, with its wait window.
    if (!services.compact)
        if (auto* main = qobject_cast<core::windows::MDI_MAIN*>(mainWindow))
            services.compact = [main, &messages] {
                // A database error is shown and goes no further, so the import that asked for the
                // compaction gets a normal return.
                try {
                    main->最適化();
                } catch (const db::Error& error) {
                    messages.show(error.message());  // the databases are open again
                }
            };
    // Declared before the dialog so that it outlives it: the dialog's services hold a plain
    // pointer to it. A messages pointer set by the caller is replaced.
    ImportWindowMessages importMessages(messages, mainWindow);
    services.messages = &importMessages;
    JRADATA_SITEI dialog(std::move(services), mainWindow);
    dialog.exec();
}

}  // namespace ta::import::windows
