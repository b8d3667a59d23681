/*
 * Edits the folder settings and picks folders for them. G_SYSTEM fills its boxes from the shared
 * settings values and writes them back only through 登録, so cancelling leaves the stored settings
 * alone. Its browse buttons put a box number in FolderPickTarget and run DIR_SET on top, which
 * copies the chosen path into that box's text and nowhere else. The number must therefore be set
 * before the picker's choice is made.
 */
#include "core/windows/G_SYSTEM_DIR_SET.h"

#include "core/context/context.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ta::core::windows {

namespace {

// Starts from the widget's own font, so the family is kept and only weight and size change.
// Returning the same pointer, with its own type, lets a creation be wrapped in the call.
template <class W>
W* Bold(W* widget) {
    QFont font = widget->font();
    font.setBold(true);
    font.setPointSizeF(9);
    widget->setFont(font);
    return widget;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    return Bold(ui::MakeButton(parent, name, caption, tip));
}

// Unlike the buttons and labels, the folder boxes keep their default font.
QLineEdit* FolderBox(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    return box;
}

}  // namespace

G_SYSTEM::G_SYSTEM(ui::Messages& messages, QWidget* parent)
    : QDialog(parent, ui::kFixedDialog), m_messages(messages) {
    setObjectName(QStringLiteral("G_SYSTEM"));
    setWindowTitle(QStringLiteral("ｼｽﾃﾑ設定"));

    auto* menuBar = new QMenuBar(this);
    QMenu* system = menuBar->addMenu(QStringLiteral("システム(&S)"));
    system->setObjectName(QStringLiteral("M_SYSTEM"));
    QAction* cancel = system->addAction(QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    cancel->setObjectName(QStringLiteral("M_CANCEL"));
    system->addSeparator()->setObjectName(QStringLiteral("M_sen"));
    QAction* store = system->addAction(QStringLiteral("登録(&T)"));
    store->setObjectName(QStringLiteral("M_TOUROKU"));

    const QString pickTip = QStringLiteral("ディレクトリを選択することが出来ます");
    auto* labelData = Bold(new QLabel(QStringLiteral("ﾃﾞｰﾀ読み込みﾃﾞｨﾚｸﾄﾘ"), this));
    labelData->setObjectName(QStringLiteral("Label3"));
    m_dirData = FolderBox(this, "DIR_DATA",
                          QStringLiteral("JRA-VANデータが格納させているディレクトリを指定します"));
    auto* pickData = Button(this, "C_SAN1", QStringLiteral("参照(&D)"), pickTip);
    m_pat = Bold(new QCheckBox(QStringLiteral("PAT95を使用している"), this));
    m_pat->setObjectName(QStringLiteral("PAT_U"));
    m_pat98 = Bold(new QCheckBox(QStringLiteral("PAT for Win98/95を使用している"), this));
    m_pat98->setObjectName(QStringLiteral("PAT98_U"));
    auto* labelPat = Bold(new QLabel(QStringLiteral("PATﾃﾞｨﾚｸﾄﾘ"), this));
    labelPat->setObjectName(QStringLiteral("Label4"));
    m_dirPat = FolderBox(this, "DIR_PAT",
                         QStringLiteral("PAT95がインストールされているディレクトリを指定します"));
    auto* pickPat = Button(this, "C_SAN2", QStringLiteral("参照(&P)"), pickTip);
    auto* labelOut = Bold(new QLabel(QStringLiteral("ﾃｷｽﾄ出力ﾃﾞｨﾚｸﾄﾘ"), this));
    labelOut->setObjectName(QStringLiteral("Label1"));
    m_dirOut =
        FolderBox(this, "DIR_OUT",
                  QStringLiteral("買い目、テキストファイルを出力するディレクトリを指定します"));
    auto* pickOut = Button(this, "C_SAN3", QStringLiteral("参照(&T)"), pickTip);
    auto* storeButton = Button(this, "TOUROKU", QStringLiteral("登録"),
                               QStringLiteral("画面の内容を登録して画面を閉じます"));
    auto* cancelButton = Button(this, "C_CANCEL", QStringLiteral("キャンセル"),
                                QStringLiteral("画面の内容をキャンセルして画面を閉じます"));

    auto* grid = new QGridLayout;
    grid->addWidget(labelData, 0, 0, 1, 2);
    grid->addWidget(m_dirData, 1, 0);
    grid->addWidget(pickData, 1, 1);
    grid->addWidget(m_pat, 2, 0, 1, 2);
    grid->addWidget(m_pat98, 3, 0, 1, 2);
    grid->addWidget(labelPat, 4, 0, 1, 2);
    grid->addWidget(m_dirPat, 5, 0);
    grid->addWidget(pickPat, 5, 1);
    grid->addWidget(labelOut, 6, 0, 1, 2);
    grid->addWidget(m_dirOut, 7, 0);
    grid->addWidget(pickOut, 7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(storeButton);
    buttons->addWidget(cancelButton);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(menuBar);
    all->addLayout(grid);
    all->addLayout(buttons);

    connect(store, &QAction::triggered, this, &G_SYSTEM::登録);
    connect(storeButton, &QPushButton::clicked, this, &G_SYSTEM::登録);
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // QCheckBox::clicked comes from the user's action and not from setChecked. So patClicked can
    // untick the other box without being called again, and the initial setChecked calls below do
    // not reach it either.
    connect(m_pat, &QCheckBox::clicked, this, [this] { patClicked(m_pat); });
    connect(m_pat98, &QCheckBox::clicked, this, [this] { patClicked(m_pat98); });
    // The numbers are the FolderPickTarget values: 1 download, 2 PAT, 3 output. They follow the
    // order of the boxes passed to DIR_SET.
    connect(pickData, &QPushButton::clicked, this, [this] { 参照(1); });
    connect(pickPat, &QPushButton::clicked, this, [this] { 参照(2); });
    connect(pickOut, &QPushButton::clicked, this, [this] { 参照(3); });

    // The width is settled first and the dialog centred with its size-hint height. The later
    // resize changes the height only, to 3450 converted by ui::Px or the layout's minimum if that
    // is larger.
    resize(ui::Px(*this, 6000), sizeHint().height());
    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);
    resize(width(), std::max(ui::Px(*this, 3450), minimumSizeHint().height()));
    // A fixed dialog border: a window manager draws no resize handle along its bottom.
    setFixedSize(size());

    m_dirData->setText(DownloadFolder);
    m_dirOut->setText(OutputFolder);
    m_dirPat->setText(PatFolder);
    m_pat->setChecked(PatMode == 1);
    // Any mode other than 0 and 1 ticks the second box. A stored 5 would show as PAT98 and be
    // written back as 2 by 登録.
    m_pat98->setChecked(PatMode != 0 && PatMode != 1);
    // Needed here because setChecked does not trigger patClicked, which otherwise keeps this state
    // up to date.
    m_dirPat->setEnabled(m_pat->isChecked() || m_pat98->isChecked());
}

// The two boxes exclude each other, yet both may be off, which radio buttons would not allow.
// Ticking PAT98 while PAT is on unticks PAT; unticking PAT98 afterwards leaves both off and
// disables the PAT folder box. The text in that box is kept and still saved.
void G_SYSTEM::patClicked(QCheckBox* clicked) {
    if (clicked->isChecked()) (clicked == m_pat ? m_pat98 : m_pat)->setChecked(false);
    m_dirPat->setEnabled(m_pat->isChecked() || m_pat98->isChecked());
}

// The picker runs modally and writes straight into the box. Closing it without a choice leaves the
// text as it was, so its result is not looked at.
void G_SYSTEM::参照(uint8_t target) {
    FolderPickTarget = target;
    DIR_SET picker(m_messages, m_dirData, m_dirPat, m_dirOut, this);
    picker.exec();
}

// SystemDb is dereferenced without a test, so the database must be open. If saving throws, the
// message is shown and the dialog stays open with the user's entries; only a successful save
// closes it.
void G_SYSTEM::登録() {
    // No box gives 0, the first box 1, the second 2. These are the values the constructor reads
    // back from PatMode.
    const uint8_t mode = m_pat->isChecked() ? 1 : m_pat98->isChecked() ? 2 : 0;
    try {
        SaveFolderSettings(*SystemDb, m_dirOut->text(), m_dirData->text(), m_dirPat->text(), mode);
    } catch (const db::Error& error) {
        m_messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    accept();
}

// The three boxes belong to the caller and must outlive this dialog. Their order fixes the indexes
// used in 選択.
DIR_SET::DIR_SET(ui::Messages& messages, QLineEdit* downloadBox, QLineEdit* patBox,
                 QLineEdit* outBox, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_messages(messages),
      m_boxes{downloadBox, patBox, outBox} {
    setObjectName(QStringLiteral("DIR_SET"));
    setWindowTitle(QStringLiteral("ディレクトリ選択"));
    m_picker = new ui::FolderPicker(this);
    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("Dir1Path"));
    auto* choose = new QPushButton(QStringLiteral("選択(&S)"), this);
    choose->setObjectName(QStringLiteral("C_SENTAKU"));
    choose->setToolTip(QStringLiteral("指定されているディレクトリを選択します"));
    auto* all = new QVBoxLayout(this);
    all->addWidget(Drive1());
    all->addWidget(m_pathLabel);
    // The stretch of 1 gives the folder list all the spare height.
    all->addWidget(Dir1(), 1);
    all->addWidget(choose, 0, Qt::AlignRight);
    resize(ui::Px(*this, 4500), ui::Px(*this, 5000));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);

    // Connected before the setPath call at the end, so a change signalled by that first folder
    // already reaches the label.
    connect(m_picker, &ui::FolderPicker::folderChanged, this,
            [this] { m_pathLabel->setText(path()); });
    connect(m_picker, &ui::FolderPicker::driveNotReady, this,
            [this] { m_messages.show(QStringLiteral("ドライブが準備できていません")); });
    connect(choose, &QPushButton::clicked, this, &DIR_SET::選択);
    // No start folder of its own: the process's current folder and its drive.
    setPath(QDir::currentPath());
}

QComboBox* DIR_SET::Drive1() const {
    return m_picker->drives();
}

QListWidget* DIR_SET::Dir1() const {
    return m_picker->folders();
}

// Gives the platform's separators: on Windows C:/data becomes C:\data. The label and the settings
// box both get this form.
QString DIR_SET::path() const {
    return QDir::toNativeSeparators(m_picker->folder());
}

bool DIR_SET::setPath(const QString& folder) {
    return m_picker->setFolder(folder);
}

// Target 1 maps to index 0, 2 to index 1, and any other value to index 2, the output box. A null
// box is skipped, but the dialog still closes.
void DIR_SET::選択() {
    const int target = FolderPickTarget == 1 ? 0 : FolderPickTarget == 2 ? 1 : 2;
    if (m_boxes[target]) m_boxes[target]->setText(path());
    accept();
}

}  // namespace ta::core::windows
