#pragma once
// The menu bar of a child window and its pop-up menus, each menu and item under its control
// name (objectName) so commands and tests find them. Inside the MDI area the bar belongs to
// the child window itself, not to the main window.

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QWidget;

namespace ta::core {

class ChildMenus {
public:
    // The bar of a QMainWindow child, or a bar put on top of the window's layout (a layout
    // with no margins is made for a window that has none).
    explicit ChildMenus(QWidget& window);

    QMenuBar* bar() const { return m_bar; }
    // A menu of the bar; a caption's & marks its mnemonic.
    QMenu* addMenu(const char* control, const QString& caption);
    QMenu* addSubmenu(QMenu* parent, const char* control, const QString& caption);
    // An item; the caption "-" makes a separator. `run` is what choosing it does.
    QAction* addItem(QMenu* menu, const char* control, const QString& caption,
                     std::function<void()> run = {});
    // A menu that never shows in the bar and opens only as a pop-up.
    QMenu* addPopup(const char* control);
    // Opens a pop-up at a global position; returns the item chosen (null for none).
    QAction* popup(const QString& control, const QPoint& globalPos);

    QAction* item(const QString& control) const { return m_items.value(control, nullptr); }
    QMenu* menu(const QString& control) const { return m_menus.value(control, nullptr); }

private:
    QWidget& m_window;
    QMenuBar* m_bar = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
};

}  // namespace ta::core
