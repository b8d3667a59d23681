#pragma once
// JRA_READ_F: the import's progress window (実行中), with the archive being read, k/n and
// 中断. ImportWindowMessages hands it to the driver as the import's progress window.

#include "platform/ui/forwarding_messages.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace ta::import::windows {

class JRA_READ_F : public QDialog {
    Q_OBJECT
public:
    // Shown at once, application-modal: `mainWindow` takes no input while it is open.
    explicit JRA_READ_F(QWidget* mainWindow);

    QLabel* yomikomi() const { return m_yomikomi; }
    QLabel* sintyoku() const { return m_sintyoku; }
    QPushButton* Command1() const { return m_command1; }
    // The window was closed (中断, or by the import at its end).
    bool closedOnce() const { return m_closed; }

    void showProgress(int value, int maximum);
    // The archive being read: "name" + "を登録中です", on two lines where the name ends when it
    // does not fit on one (the label's own wrap would break inside a word).
    void showText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void closing();

    QLabel* m_yomikomi;
    QLabel* m_sintyoku;
    QPushButton* m_command1;
    bool m_closed = false;
};

// Messages that open JRA_READ_F as the progress window and pass everything else on.
class ImportWindowMessages : public ui::ForwardingMessages {
public:
    ImportWindowMessages(ui::Messages& inner, QWidget* mainWindow)
        : ForwardingMessages(inner), m_mainWindow(mainWindow) {}

    std::unique_ptr<ui::Progress> openProgress(const ui::ProgressOptions& options) override;

private:
    QPointer<QWidget> m_mainWindow;
};

}  // namespace ta::import::windows
