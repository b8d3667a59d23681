#pragma once
// The main window's area for window tests: an MDI area shown offscreen with the program's
// child-window handling, and which child the user sees in front.

#include "core/screens/windows/child_windows.h"

#include <QMdiArea>
#include <QString>
#include <memory>

namespace ta::test {

class ChildArea {
public:
    ChildArea();  // 1400 x 900 pixels, shown

    QMdiArea& area() { return m_area; }
    core::ChildWindows& children() { return *m_children; }
    // An empty child named `name`, opened last and so the active one (the search window the
    // user left in front, say).
    QWidget* openPlain(const QString& name);
    // The child whose frame is both the active one and on top of the others; null when no
    // child is both.
    QWidget* inFront() const;

private:
    QMdiArea m_area;
    std::unique_ptr<core::ChildWindows> m_children;
};

}  // namespace ta::test
