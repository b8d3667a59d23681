#pragma once
// The normal pointer over a question or a modal window that comes in the middle of a busy
// stretch; the hourglass comes back when the scope ends. Nothing while no pointer is set.

#include <QCursor>
#include <QGuiApplication>

namespace ta::ui {

class NormalPointer {
public:
    NormalPointer() : m_overBusy(QGuiApplication::overrideCursor() != nullptr) {
        if (m_overBusy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (m_overBusy) QGuiApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool m_overBusy;
};

}  // namespace ta::ui
