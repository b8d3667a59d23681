#pragma once
// Messages that pass every call on to another Messages; a wrapper derives from it and
// overrides only what it changes (a progress window of its own, a window to close first).

#include "platform/ui/messages.h"

namespace ta::ui {

class ForwardingMessages : public Messages {
public:
    explicit ForwardingMessages(Messages& inner) : m_inner(inner) {}

    Answer show(const QString& text, Buttons buttons = Buttons::Ok,
                Icon icon = Icon::None) override {
        return m_inner.show(text, buttons, icon);
    }
    void beep() override { m_inner.beep(); }
    void setBusy(bool busy) override { m_inner.setBusy(busy); }
    void yield() override { m_inner.yield(); }
    std::unique_ptr<Progress> openProgress(const ProgressOptions& options) override {
        return m_inner.openProgress(options);
    }

protected:
    Messages& inner() const { return m_inner; }

private:
    Messages& m_inner;
};

}  // namespace ta::ui
