#pragma once
// MDI_MAIN: the frame of the whole program. Its menus and toolbar start every command that
// does not start from another screen; closing it writes the display settings and its
// placement and ends the program.
//
// Screens built elsewhere register how they open (setScreen / setCommand); until then their
// menu items are present and open nothing.

#include "core/screens/windows/child_windows.h"

#include <QHash>
#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <optional>

class QMdiArea;
class QMenu;
class QToolBar;

namespace ta::ui {
class Messages;
}

namespace ta::core::windows {

class MDI_MAIN : public QMainWindow {
    Q_OBJECT
public:
    explicit MDI_MAIN(ui::Messages& messages, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    // Where the screens open: new instances, or shared ones closed and loaded again.
    ChildWindows& children() { return *m_children; }
    QToolBar* Toolbar1() const { return m_toolbar; }
    // A menu item or pop-up item by its control name (M_TOOL, TOOL_DEL, …); null when none.
    QAction* item(const QString& control) const;
    QMenu* menu(const QString& control) const;
    // The pop-up that a right click on the client area or the toolbar opens now.
    QMenu* contextPopup() const;

    // A child window that its menu item and toolbar button reopen: an open one (found by its
    // object name) is closed first, then `create` makes the new one. With `hourglass` the
    // wait cursor shows meanwhile.
    void setScreen(const QString& control, std::function<QWidget*()> create,
                   bool hourglass = false);
    // Any other command (M_DATA, M_KAISEKI) of a later screen.
    void setCommand(const QString& control, std::function<void()> run);
    // How the help file is opened; the desktop's viewer unless a test sets another.
    void setHelpLauncher(std::function<bool(const QUrl&)> launch) {
        m_launchHelp = std::move(launch);
    }

    // The toolbar button with this caption runs its menu item's command; other captions
    // do nothing.
    void toolbarClicked(const QString& caption);
    // The public compaction that the import calls; throws ta::db::Error after reopening.
    void 最適化();

    // Commands of the menu items, also callable by tests.
    void toggleToolbar();                // M_TOOL
    void setToolbarHidden(bool hidden);  // TOOL_DEL / TOOL_V
    void compactCommand();               // M_TRUNE
    void bulkDeleteCommand();            // M_DELETE
    void deleteAddedTimesCommand();      // M_FUKA
    void activeRetiredCommand();         // M_INTAI
    void settingsCommand();              // M_SETTEI
    void helpCommand();                  // M_HLP
    void versionCommand();               // M_VER

    // Closing writes the settings and the placement once; later closes just close.
    bool closingStepsDone() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const char* control, const QString& caption);
    QMenu* addMenu(const char* control, const QString& caption);
    void buildMenus();
    void buildToolbar();
    void run(const QString& control);
    void reopen(const QString& control);
    void updateToolCaption();

    ui::Messages& m_messages;
    QMdiArea* m_mdi;
    std::optional<ChildWindows> m_children;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_popupShown = nullptr;   // MAIN_N: toolbar shown
    QMenu* m_popupHidden = nullptr;  // MAIN_D: toolbar hidden
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QString> m_buttonCommands;  // caption -> control
    struct Screen {
        std::function<QWidget*()> create;
        bool hourglass = false;
    };
    QHash<QString, Screen> m_screens;
    QHash<QString, std::function<void()>> m_commands;
    std::function<bool(const QUrl&)> m_launchHelp;
    bool m_closed = false;
};

}  // namespace ta::core::windows
