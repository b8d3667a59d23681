#pragma once
// Messages shown as real windows: message boxes with the application title and Japanese
// button captions, the beep, the busy cursor, and progress/wait windows.

#include <QPointer>
#include <QWidget>

#include "messages.h"

namespace ta::ui {

class QtMessages : public Messages {
public:
    // Boxes and progress windows are centred over `parent` when given, else on the screen.
    explicit QtMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    Answer show(const QString& text, Buttons buttons = Buttons::Ok,
                Icon icon = Icon::None) override;
    void beep() override;
    // The hourglass is a state, not a count: setBusy(false) restores the normal pointer
    // however often setBusy(true) was called.
    void setBusy(bool busy) override;
    void yield() override;
    // The window is application-modal without blocking: while the operation yields to the
    // event loop, only the window itself (its 中断) takes input.
    std::unique_ptr<Progress> openProgress(const ProgressOptions& options) override;

private:
    QPointer<QWidget> m_parent;
};

}  // namespace ta::ui
