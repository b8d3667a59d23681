/*
 * Runs the application's main window: menus, toolbar, child windows and the commands behind them.
 * Each menu item and toolbar button ends in run(), which picks the action by the item's control
 * name, so a toolbar button and its menu item behave alike. Child screens and some commands are
 * supplied from outside through setScreen and setCommand. The toolbar's visibility is mirrored in
 * the shared ToolbarHidden, and closing shuts the children first, then saves settings and
 * placement.
 */
#include "core/windows/MDI_MAIN.h"

#include "core/context/compaction.h"
#include "core/context/context.h"
#include "core/context/db_files.h"
#include "core/housekeeping/bulk_delete.h"
#include "core/layout/layout_persistence.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core/windows/DEL_geneki_intai.h"
#include "core/windows/G_SYSTEM_DIR_SET.h"
#include "core/windows/frmSplash_frmAbout.h"
#include "core/windows/pictures.h"
#include "core/windows/sibaraku2.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "platform/ui/scoped_disable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace ta::core::windows {

namespace {

// Shared by buildMenus and updateToolCaption, so the M_TOOL item starts and continues with the
// same wording.
const QString kHideToolbar = QStringLiteral("ツールバーを消す(&B)");
const QString kShowToolbar = QStringLiteral("ツールバーを表示する(&B)");

// The key becomes the action's object name, while command is the control name of the menu item
// whose work the button does.
struct ButtonDef {
    const char16_t* caption;
    const char* key;
    const char16_t* tip;
    const char* command;
};

// The position counts: entry n gets toolbar picture n, so inserting or moving an entry shifts the
// pictures. Captions must be unique, as they are the lookup key for the command.
const ButtonDef kButtons[] = {
    {u"ﾃﾞｰﾀ読込", "K_DOWN", u"JRA-VANデータの読み込みを行ないます", "M_DATA"},
    {u"騎手", "K_KISYU", u"騎手名を選択して騎手画面を表示します", "M_KISYU"},
    {u"調教師", "K_TYOUKYOUSI", u"調教師名を選択して調教師画面を表示します", "M_CYOUKYOUSI"},
    {u"競走馬検索", "K_KYOUSOUUMA", u"競走馬を検索して競走馬画面を表示します", "M_KYOUSOUUMA"},
    {u"出馬表検索", "K_SYUTUBAHYOU", u"レースを検索して出馬表画面、成績画面を表示します",
     "M_SYUTUBAHYOU"},
    {u"統計調査", "K_TOUKEITYOUSA", u"過去のデータを検索して傾向を分析します", "M_TOUKEI"},
    {u"出力", "K_SYUTURYOKU", u"タフアルマナックの各データを出力します", "M_OUT"},
    {u"カレンダー", "K_CAREN", u"カレンダーを表示します", "M_CALEN"},
    {u"終了", "K_SYUURYOU", u"タフアルマナックを終了します", "M_END"},
};

// The child window each reopening item closes and opens anew, and whether it shows the
// wait cursor meanwhile.
struct ChildDef {
    const char* control;
    const char* window;
    bool hourglass;
};

const ChildDef kChildren[] = {
    {"M_KISYU", "kisyu_list", true},
    {"M_CYOUKYOUSI", "tyoukyousi_list", true},
    {"M_CALEN", "CARENDER", false},
    {"M_SYUTUBAHYOU", "S_kensaku", false},
    {"M_KYOUSOUUMA", "H_kyousouuma_kensaku", false},
    {"M_TOUKEI", "Kuma_kensaku", true},
    {"M_OUT", "y_print", false},
};

// Null tells run() that the control does not open a child window.
const ChildDef* ChildOf(const QString& control) {
    for (const ChildDef& c : kChildren) {
        if (control == QLatin1String(c.control)) return &c;
    }
    return nullptr;
}

}  // namespace

MDI_MAIN::MDI_MAIN(ui::Messages& messages, QWidget* parent)
    : QMainWindow(parent), m_messages(messages) {
    setObjectName(QStringLiteral("MDI_MAIN"));
    setWindowTitle(QStringLiteral("Turfalmanac"));
    setWindowIcon(QIcon(WindowIconPicture()));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    // Lets eventFilter see context-menu presses on the empty client area.
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);
    // The child manager needs the MDI area, so it is created only once that exists.
    m_children.emplace(*m_mdi);
    m_launchHelp = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    buildMenus();
    buildToolbar();

    // The design placement, replaced by the stored one of screen 0.
    setGeometry(ui::Px(*this, 165), ui::Px(*this, 1845), ui::Px(*this, 10065), ui::Px(*this, 5295));
    LoadWindowPlacement(0, *this, m_messages);
    // Must follow buildMenus and buildToolbar, as it touches both the M_TOOL item and the toolbar.
    // Only a stored 1 hides the toolbar; a stored 2, for instance, shows it and is reset to 0.
    setToolbarHidden(ToolbarHidden == 1);
}

QMenu* MDI_MAIN::addMenu(const char* control, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(control));
    m_menus.insert(menu->objectName(), menu);
    return menu;
}

// A caption of "-" makes a separator, which is named and registered like an item but never
// connected. Names must be unique over all menus, since a later insert under the same name would
// replace the earlier entry.
QAction* MDI_MAIN::addItem(QMenu* menu, const char* control, const QString& caption) {
    QAction* action =
        caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(control));
    m_items.insert(action->objectName(), action);
    if (!action->isSeparator()) {
        // The lambda keeps its own copy of the name, which run() uses to choose the command.
        const QString name = action->objectName();
        connect(action, &QAction::triggered, this, [this, name] { run(name); });
    }
    return action;
}

void MDI_MAIN::buildMenus() {
    QMenu* system = addMenu("M_SYSTEM", QStringLiteral("システム(&S)"));
    addItem(system, "M_DATA", QStringLiteral("データ読込(&R)"));
    addItem(system, "M_TOOL", kHideToolbar);
    addItem(system, "sen1", QStringLiteral("-"));
    addItem(system, "M_SETTEI", QStringLiteral("システム設定画面(&S)"));
    addItem(system, "M_TRUNE", QStringLiteral("データベース最適化(&T)"));
    addItem(system, "M_KAISEKI", QStringLiteral("競走情報解析再開(&K)"));
    addItem(system, "sen2", QStringLiteral("-"));
    addItem(system, "M_DELETE", QStringLiteral("出馬表一括削除(&D)"));
    addItem(system, "M_FUKA", QStringLiteral("付加指数の削除(&F)"));
    addItem(system, "M_INTAI", QStringLiteral("現役引退処理(&I)"));
    addItem(system, "M_SEN1", QStringLiteral("-"));
    addItem(system, "M_END", QStringLiteral("終了(&X)"));

    QMenu* view = addMenu("M_VRU", QStringLiteral("表示(&V)"));
    addItem(view, "M_KISYU", QStringLiteral("騎手選択画面(&J)"));
    addItem(view, "M_CYOUKYOUSI", QStringLiteral("調教師選択画面(&T)"));
    addItem(view, "M_TOKUBETU", QStringLiteral("特別登録馬(&E)"));
    addItem(view, "M_CALEN", QStringLiteral("カレンダー(&C)"));

    QMenu* find = addMenu("M_FIND", QStringLiteral("検索(&F)"));
    addItem(find, "M_SYUTUBAHYOU", QStringLiteral("出馬表検索(&S)"));
    addItem(find, "M_KYOUSOUUMA", QStringLiteral("競走馬検索(&K)"));
    addItem(find, "M_TOUKEI", QStringLiteral("統計調査(&T)"));

    QMenu* predict = addMenu("M_YOSOU", QStringLiteral("予想(&Y)"));
    addItem(predict, "M_OUT", QStringLiteral("出力画面(&O)"));

    QMenu* help = addMenu("M_HLEP", QStringLiteral("ヘルプ(&H)"));
    addItem(help, "M_HLP", QStringLiteral("ヘルプ(&H)"));
    addItem(help, "M_VER", QStringLiteral("バージョン(&V)"));

    // The two pop-up menus never show in the menu bar.
    m_popupShown = new QMenu(this);
    m_popupShown->setObjectName(QStringLiteral("MAIN_N"));
    m_menus.insert(m_popupShown->objectName(), m_popupShown);
    // The pop-up entries go through addItem too, so they reach run() as TOOL_DEL and TOOL_V and
    // need no handler of their own.
    QAction* hide = addItem(m_popupShown, "TOOL_DEL", QStringLiteral("ツールバーを消す"));
    m_popupHidden = new QMenu(this);
    m_popupHidden->setObjectName(QStringLiteral("MAIN_D"));
    m_menus.insert(m_popupHidden->objectName(), m_popupHidden);
    QAction* show = addItem(m_popupHidden, "TOOL_V", QStringLiteral("ツールバーを表示する"));
    Q_UNUSED(hide);
    Q_UNUSED(show);
}

void MDI_MAIN::buildToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Qt's built-in toggle would hide the toolbar without updating ToolbarHidden and the menu
    // caption, so it is kept out of view.
    m_toolbar->toggleViewAction()->setVisible(false);
    const QSize pictureSize(24, 24);
    m_toolbar->setIconSize(pictureSize);
    int n = 0;
    for (const ButtonDef& b : kButtons) {
        const QString caption = QString::fromUtf16(b.caption);
        QAction* action = m_toolbar->addAction(QIcon(ToolbarPicture(n++, pictureSize)), caption);
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromUtf16(b.tip));
        // Clicks are resolved by the caption shown at that moment. Changing an action's text later
        // would cut it off from its command.
        m_buttonCommands.insert(caption, QString::fromLatin1(b.command));
        connect(action, &QAction::triggered, this,
                [this, action] { toolbarClicked(action->text()); });
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);
}

// An unknown name gives null.
QAction* MDI_MAIN::item(const QString& control) const {
    return m_items.value(control, nullptr);
}

QMenu* MDI_MAIN::menu(const QString& control) const {
    return m_menus.value(control, nullptr);
}

// Offers the opposite of the present state: "show" while the toolbar is hidden, "hide" while it is
// visible.
QMenu* MDI_MAIN::contextPopup() const {
    return ToolbarHidden != 0 ? m_popupHidden : m_popupShown;
}

// Registering a name again replaces the earlier entry. run() looks here only for the controls
// listed in kChildren, so a screen under another name would not be opened.
void MDI_MAIN::setScreen(const QString& control, std::function<QWidget*()> create, bool hourglass) {
    m_screens.insert(control, Screen{std::move(create), hourglass});
}

// Consulted last by run(), so a command registered under a name that is handled there, such as
// M_END, is stored but not called.
void MDI_MAIN::setCommand(const QString& control, std::function<void()> run) {
    m_commands.insert(control, std::move(run));
}

void MDI_MAIN::toolbarClicked(const QString& caption) {
    const auto found = m_buttonCommands.constFind(caption);
    if (found != m_buttonCommands.constEnd()) run(*found);
}

// The first match wins: built-in commands, then child windows, then registered commands. A name
// that matches none is ignored.
void MDI_MAIN::run(const QString& control) {
    if (control == QLatin1String("M_TOOL"))
        toggleToolbar();
    else if (control == QLatin1String("TOOL_DEL"))
        setToolbarHidden(true);
    else if (control == QLatin1String("TOOL_V"))
        setToolbarHidden(false);
    else if (control == QLatin1String("M_SETTEI"))
        settingsCommand();
    else if (control == QLatin1String("M_TRUNE"))
        compactCommand();
    else if (control == QLatin1String("M_DELETE"))
        bulkDeleteCommand();
    else if (control == QLatin1String("M_FUKA"))
        deleteAddedTimesCommand();
    else if (control == QLatin1String("M_INTAI"))
        activeRetiredCommand();
    else if (control == QLatin1String("M_END"))
        close();
    else if (control == QLatin1String("M_HLP"))
        helpCommand();
    else if (control == QLatin1String("M_VER"))
        versionCommand();
    else if (ChildOf(control))
        reopen(control);
    else if (const auto command = m_commands.constFind(control); command != m_commands.constEnd())
        (*command)();
    // M_TOKUBETU, and M_DATA / M_KAISEKI until their screens register, do nothing.
}

// ChildOf cannot return null here, because run() calls this only after testing it. A child whose
// screen has not been registered is left alone, including a window already open.
void MDI_MAIN::reopen(const QString& control) {
    const auto screen = m_screens.constFind(control);
    if (screen == m_screens.constEnd()) return;
    const QString window = QString::fromLatin1(ChildOf(control)->window);
    const bool hourglass = screen->hourglass;
    // The busy state covers both the closing of the old window and the creation of the new one.
    if (hourglass) m_messages.setBusy(true);
    m_children->reload(window, screen->create);
    if (hourglass) m_messages.setBusy(false);
}

// isHidden reports an explicit hide, even before the main window is on screen. isVisible would be
// false during construction and give the wrong caption.
void MDI_MAIN::updateToolCaption() {
    item(QStringLiteral("M_TOOL"))->setText(m_toolbar->isHidden() ? kShowToolbar : kHideToolbar);
}

void MDI_MAIN::toggleToolbar() {
    setToolbarHidden(!m_toolbar->isHidden());
}

// The one place that changes the toolbar's visibility, which keeps widget, shared flag and caption
// in step. The caption comes last because it is read from the toolbar's new state.
void MDI_MAIN::setToolbarHidden(bool hidden) {
    m_toolbar->setHidden(hidden);
    ToolbarHidden = hidden ? 1 : 0;
    updateToolCaption();
}

// The qualification is needed: inside this class the bare name would find this member instead of
// the function in ta::core.
void MDI_MAIN::最適化() {
    ta::core::最適化(m_messages);
}

void MDI_MAIN::compactCommand() {
    if (!m_messages.askOkCancel(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽを最適化しますか？"))) return;
    // Placed after the question, so declining never disables the window. It holds until the
    // function returns, on success and on error alike.
    ui::ScopedDisable disabled(*this);
    try {
        最適化();
    } catch (const db::Error& error) {
        m_messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    m_messages.show(QStringLiteral("最適化されました"));
}

void MDI_MAIN::bulkDeleteCommand() {
    // Starts from "nothing confirmed", so a cutoff from an earlier run cannot start a deletion.
    DeleteCutoffDate = 0;
    {
        // The inner block destroys the dialog before the main window is disabled and the deletion
        // begins.
        DEL dialog(m_messages, this);
        dialog.exec();
    }
    if (DeleteCutoffDate == 0) return;
    ui::ScopedDisable disabled(*this);
    // RunBulkDelete decides when the window is enabled again. The callback refers to a local
    // object, so it may be called only before this function returns.
    RunBulkDelete(DeleteCutoffDate, m_messages, [&disabled] { disabled.release(); });
}

void MDI_MAIN::deleteAddedTimesCommand() {
    try {
        DeleteAddedTimes(m_messages);
    } catch (const db::Error& error) {
        m_messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

// The work is done inside the dialog, so the result of exec carries no information.
void MDI_MAIN::activeRetiredCommand() {
    geneki_intai dialog(m_messages, this);
    dialog.exec();
}

// Saving and its error message are handled in the dialog itself; nothing remains to be done after
// it closes.
void MDI_MAIN::settingsCommand() {
    G_SYSTEM dialog(m_messages, this);
    dialog.exec();
}

void MDI_MAIN::versionCommand() {
    frmAbout about(this);
    about.exec();
}

void MDI_MAIN::helpCommand() {
    // No help file comes with the program: say so rather than do nothing. A viewer that
    // fails is the desktop's business and stays silent.
    const QString path = FindInFolder(DataDirectory, QStringLiteral("qtfm.chm"));
    // An empty data folder counts as having no help file, whatever path the search gave. isFile
    // also turns down a folder of that name.
    if (DataDirectory.isEmpty() || !QFileInfo(path).isFile()) {
        m_messages.show(QStringLiteral("ヘルプファイル（qtfm.chm）がありません"));
        return;
    }
    // An empty launcher is skipped without a message.
    if (m_launchHelp) m_launchHelp(QUrl::fromLocalFile(path));
}

void MDI_MAIN::closeEvent(QCloseEvent* event) {
    // Another close event after the first accepted one passes straight through, so settings and
    // placement are not saved twice.
    if (m_closed) {
        event->accept();
        return;
    }
    // Every child runs its own closing steps first (placements, grid layouts).
    m_mdi->closeAllSubWindows();
    // A child that refuses to close is still listed, and it keeps the main window open. Nothing
    // has been saved at this point, so the user can go on working and close again later.
    if (!m_mdi->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // Set before saving, so a close event arriving while an error message is up does not start the
    // save again.
    m_closed = true;
    try {
        // Without an open database the settings are skipped and the placement is still attempted.
        // An error in the first save skips the second; it is shown, but the window closes all the
        // same.
        if (SystemDb) SaveMirroredSettings(*SystemDb);
        SaveWindowPlacement(0, *this, m_messages);
    } catch (const db::Error& error) {
        m_messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    event->accept();
    // Any other window still loaded goes without its closing steps.
    QCoreApplication::quit();
}

QMenu* MDI_MAIN::createPopupMenu() {
    // The frame's own menu over the toolbar: the toolbar pop-up instead.
    auto* popup = new QMenu(this);
    // The actions are shared, not copied, so choosing one runs the same connection to run(). A new
    // menu is built because QMainWindow disposes of the one it receives after use, and the
    // permanent pop-ups must survive.
    popup->addActions(contextPopup()->actions());
    return popup;
}

void MDI_MAIN::contextMenuEvent(QContextMenuEvent* event) {
    // The frame answers a press on its toolbar only, not on the menu bar.
    QWidget* at = childAt(event->pos());
    // Over a button childAt returns the button rather than the toolbar, hence the ancestor test.
    // An accepted press goes on to QMainWindow, which asks createPopupMenu for the menu.
    if (at != m_toolbar && !m_toolbar->isAncestorOf(at)) {
        event->ignore();
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

// Returning true ends the press here, once the pop-up has closed; false lets it travel on as
// usual.
bool MDI_MAIN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_mdi->viewport() && event->type() == QEvent::ContextMenu) {
        // A press inside a child window that the child left unanswered reaches the client
        // area too: only the empty area itself opens the pop-up.
        auto* press = static_cast<QContextMenuEvent*>(event);
        if (m_mdi->viewport()->childAt(press->pos())) return false;
        contextPopup()->exec(press->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace ta::core::windows
