#pragma once
// Disables a window for the length of a long command that yields to the event loop, so that
// nothing re-enters it; enabled again on every way out, unless the window is gone by then.

#include <QPointer>
#include <QWidget>

namespace ta::ui {

class ScopedDisable {
public:
    explicit ScopedDisable(QWidget* window) : m_window(window) {
        if (m_window) m_window->setEnabled(false);
    }
    explicit ScopedDisable(QWidget& window) : ScopedDisable(&window) {}
    ~ScopedDisable() { release(); }
    ScopedDisable(const ScopedDisable&) = delete;
    ScopedDisable& operator=(const ScopedDisable&) = delete;

    // Enables the window now (before a closing message, say); the end of the scope then
    // changes nothing.
    void release() {
        if (m_window) m_window->setEnabled(true);
        m_window = nullptr;
    }

private:
    QPointer<QWidget> m_window;
};

}  // namespace ta::ui
