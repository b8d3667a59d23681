/*
 * Builds a child window's menu bar and pop-ups and files what it makes by control name. The
 * constructor takes over or creates the bar; the add methods then create the Qt objects, name them
 * and enter them in the hashes that item() and menu() read. Bar menus, submenus and pop-ups share
 * one hash, so a repeated name replaces the earlier entry while the earlier menu itself stays.
 */
#include "core/screens/windows/child_menus.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace ta::core {

ChildMenus::ChildMenus(QWidget& window) : m_window(window) {
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        m_bar = main->menuBar();
        // A child's bar stays in the child, also where the desktop has a global menu bar.
        m_bar->setNativeMenuBar(false);
        return;
    }
    m_bar = new QMenuBar(&window);
    m_bar->setNativeMenuBar(false);
    QLayout* layout = window.layout();
    if (!layout) {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->setMenuBar(m_bar);
}

QMenu* ChildMenus::addMenu(const char* control, const QString& caption) {
    QMenu* menu = m_bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(control));
    menu->menuAction()->setObjectName(menu->objectName());
    m_menus.insert(menu->objectName(), menu);
    return menu;
}

QMenu* ChildMenus::addSubmenu(QMenu* parent, const char* control, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(control));
    menu->menuAction()->setObjectName(menu->objectName());
    m_menus.insert(menu->objectName(), menu);
    return menu;
}

QAction* ChildMenus::addItem(QMenu* menu, const char* control, const QString& caption,
                             std::function<void()> run) {
    // Only the exact caption "-" makes a separator; it is named and filed like an item.
    QAction* action =
        caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(control));
    m_items.insert(action->objectName(), action);
    // The window is the connection's context object, so `run` is no longer called once the window
    // is destroyed.
    if (run) QObject::connect(action, &QAction::triggered, &m_window, std::move(run));
    return action;
}

QMenu* ChildMenus::addPopup(const char* control) {
    auto* menu = new QMenu(&m_window);
    menu->setObjectName(QString::fromLatin1(control));
    m_menus.insert(menu->objectName(), menu);
    return menu;
}

QAction* ChildMenus::popup(const QString& control, const QPoint& globalPos) {
    QMenu* shown = menu(control);
    // exec() waits in its own event loop until the menu closes. The chosen item's `run` has been
    // called by then, so acting on the returned action as well would do the work twice.
    return shown ? shown->exec(globalPos) : nullptr;
}

}  // namespace ta::core
