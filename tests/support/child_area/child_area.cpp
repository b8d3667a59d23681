/*
 * Shows an MDI area, waits for its window to be exposed and only then builds the child-window
 * handling on it, through which tests open children.
 */
#include "child_area.h"

#include <QMdiSubWindow>
#include <QTest>

namespace ta::test {

ChildArea::ChildArea() {
    m_area.resize(1400, 900);
    m_area.show();
    (void)QTest::qWaitForWindowExposed(&m_area);
    m_children = std::make_unique<core::ChildWindows>(m_area);
}

QWidget* ChildArea::openPlain(const QString& name) {
    auto* window = new QWidget;
    window->setObjectName(name);
    return m_children->openNew(window);
}

QWidget* ChildArea::inFront() const {
    const QMdiSubWindow* active = m_area.activeSubWindow();
    const QList<QMdiSubWindow*> stack = m_area.subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists children from bottom to top, so last() is the topmost frame.
    if (!active || stack.isEmpty() || stack.last() != active) return nullptr;
    return active->widget();
}

}  // namespace ta::test
