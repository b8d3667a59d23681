#pragma once
// How screens open inside the main window's MDI area: as a new instance every time, or as the
// single shared instance that each opening closes (its closing steps run) and loads again.
// A window that a screen owns (the race list's race card and results) is held in a
// SharedWindow, a guarded reference that reads as none once the window has closed.

#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace ta::core {

class ChildWindows;

class SharedWindow {
public:
    // Closes the window held before (its closing steps run), then opens and holds a new one.
    QWidget* reload(ChildWindows& children, const std::function<QWidget*()>& create);
    // False when the window refused to close.
    bool close();
    QWidget* window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
};

class ChildWindows {
public:
    // A child that closes hands the focus back to the window the user had active before it.
    explicit ChildWindows(QMdiArea& area);

    QMdiArea& area() const { return *m_area; }
    // Shows `window` as one more child window; it is deleted when it closes.
    QWidget* openNew(QWidget* window);
    // Closes the open window named `name` (objectName) and shows what `create` makes under
    // that name. A window that refuses to close keeps its place and nothing new opens (null).
    QWidget* reload(const QString& name, const std::function<QWidget*()>& create);
    // The open child window named `name`, or null.
    QWidget* find(const QString& name) const;
    // Closes every child window named `name`; false when one refused.
    bool close(const QString& name);
    // The one shared window that several screens load under `name` (the race card's and the
    // race list's results window): each loading closes the one open before.
    SharedWindow& shared(const QString& name) { return m_shared[name]; }

private:
    QPointer<QMdiArea> m_area;
    std::map<QString, SharedWindow> m_shared;
};

}  // namespace ta::core
