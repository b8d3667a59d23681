/*
 * Opens, finds and closes the child windows of an MDI area. No table of names is kept: find()
 * walks the area's frames and compares the objectName of the widget inside. Both reload() methods
 * close the old window before calling `create`, so a refusal means nothing new is built.
 * SharedWindow follows its window by pointer instead of by name, but closes and opens through the
 * same helpers.
 */
#include "core/screens/windows/child_windows.h"

#include "platform/ui/child_measure.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ta::core {

namespace {

// Closing the frame runs the window's own close event; true when it went.
bool closeWindow(QWidget* window) {
    if (!window) return true;
    // Closing can destroy the window, so it is touched afterwards only through this guard.
    QPointer<QWidget> guard(window);
    auto* sub = qobject_cast<QMdiSubWindow*>(&ui::OuterFrame(*window));
    const bool closed = ui::CloseWindow(*window);
    // Closed frames are deleted later; from now on the window counts as gone.
    if (closed && guard) guard->setObjectName(QString());
    if (closed && sub) sub->setObjectName(QString());
    return closed;
}

}  // namespace

ChildWindows::ChildWindows(QMdiArea& area) : m_area(&area) {
    area.setActivationOrder(QMdiArea::ActivationHistoryOrder);
}

QWidget* ChildWindows::openNew(QWidget* window) {
    if (!window || !m_area) return window;
    QMdiSubWindow* sub = m_area->addSubWindow(window, ui::FrameFlags(*window));
    sub->setObjectName(window->objectName());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    ui::PlaceFrame(*window);
    return window;
}

QWidget* ChildWindows::reload(const QString& name, const std::function<QWidget*()>& create) {
    if (!close(name)) return nullptr;
    QWidget* window = create ? create() : nullptr;
    if (!window) return nullptr;
    // Named before openNew(), which copies the name to the frame.
    window->setObjectName(name);
    return openNew(window);
}

QWidget* ChildWindows::find(const QString& name) const {
    if (!m_area || name.isEmpty()) return nullptr;
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
    }
    return nullptr;
}

bool ChildWindows::close(const QString& name) {
    // Ends because closeWindow() clears the name of a closed window; otherwise find() could return
    // the same one again while its frame waits for deletion. An empty name finds nothing and
    // counts as closed.
    while (QWidget* open = find(name)) {
        if (!closeWindow(open)) return false;
    }
    return true;
}

QWidget* SharedWindow::reload(ChildWindows& children, const std::function<QWidget*()>& create) {
    if (!close()) return nullptr;
    QWidget* window = create ? create() : nullptr;
    m_window = children.openNew(window);
    return m_window;
}

bool SharedWindow::close() {
    if (!m_window) return true;
    if (!closeWindow(m_window)) return false;
    m_window = nullptr;
    return true;
}

}  // namespace ta::core
