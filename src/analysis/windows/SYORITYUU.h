#pragma once
// SYORITYUU: the analysis pass's progress window (実行中), with the race being analysed and
// 中断. PassWindowMessages hands it to the pass as its progress window.

#include "platform/ui/messages.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace ta::analysis::windows {

class SYORITYUU : public QDialog {
    Q_OBJECT
public:
    // Shown at once above `mainWindow`. It is a window of its own, not a child of the main
    // window: the pass disables the main window, and a child would be disabled with it,
    // 中断 and all.
    explicit SYORITYUU(QWidget* mainWindow);

    QLabel* Label1() const { return m_label1; }
    QLabel* HIDUKE() const { return m_hiduke; }
    QPushButton* Command1() const { return m_command1; }
    // The window was closed (中断, or by the pass at its end).
    bool closedOnce() const { return m_closed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void closing();

    QLabel* m_label1;
    QLabel* m_hiduke;
    QPushButton* m_command1;
    bool m_closed = false;
};

// Messages that open SYORITYUU as the progress window and pass everything else on.
class PassWindowMessages : public ui::Messages {
public:
    PassWindowMessages(ui::Messages& inner, QWidget* mainWindow)
        : m_inner(inner), m_mainWindow(mainWindow) {}

    ui::Answer show(const QString& text, ui::Buttons buttons = ui::Buttons::Ok,
                    ui::Icon icon = ui::Icon::None) override {
        return m_inner.show(text, buttons, icon);
    }
    void beep() override { m_inner.beep(); }
    void setBusy(bool busy) override { m_inner.setBusy(busy); }
    void yield() override { m_inner.yield(); }
    std::unique_ptr<ui::Progress> openProgress(const ui::ProgressOptions& options) override;

private:
    ui::Messages& m_inner;
    QPointer<QWidget> m_mainWindow;
};

}  // namespace ta::analysis::windows
