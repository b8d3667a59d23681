/*
 * Shows the window of a running pass and turns each way of closing it into a request to stop.
 * PassWindowMessages::openProgress creates the window and wraps it in a WindowProgress, through
 * which the pass sets the text and asks whether to stop. The button, Escape and the wrapper's own
 * close() all end in closing(), which sets the window's flag and core::CancelRequested.
 */
#include "analysis/windows/SYORITYUU.h"

#include "core/state/state.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace ta::analysis::windows {
namespace {

using ui::Px;

// Owns the window and deletes it at the end. The QPointer turns null should the window go earlier,
// and cancelled() then answers true.
class WindowProgress final : public ui::Progress {
public:
    explicit WindowProgress(SYORITYUU* window) : m_window(window) {}
    ~WindowProgress() override {
        close();
        delete m_window.data();
    }
    // The pass writes its caption line and the race under it; the window's own label holds
    // the caption, HIDUKE the race.
    void setText(const QString& text) override {
        if (!m_window) return;
        // Of "caption\nrace" just "race" is shown; a text without a line break is shown whole.
        const qsizetype lineEnd = text.indexOf(u'\n');
        m_window->HIDUKE()->setText(lineEnd < 0 ? text : text.mid(lineEnd + 1));
    }
    void setRange(int, int) override {}
    void setValue(int) override {}
    bool cancelled() const override { return !m_window || m_window->closedOnce(); }
    void close() override {
        if (m_window && !m_window->closedOnce()) m_window->close();
    }

private:
    QPointer<SYORITYUU> m_window;
};

}  // namespace

SYORITYUU::SYORITYUU(QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("SYORITYUU"));
    setWindowTitle(QStringLiteral("実行中"));
    // The closed window has to live on: cancelled() still reads its flag, and WindowProgress
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_label1 = new QLabel(QStringLiteral("競走情報解析中です"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(ui::GothicFont(14.25, true));
    m_label1->setGeometry(Px(*this, 840), Px(*this, 240), Px(*this, 2775), Px(*this, 465));
    m_hiduke = new QLabel(this);
    m_hiduke->setObjectName(QStringLiteral("HIDUKE"));
    m_hiduke->setFont(ui::GothicFont(14.25, true));
    m_hiduke->setGeometry(Px(*this, 960), Px(*this, 840), Px(*this, 2295), Px(*this, 585));
    m_command1 = new QPushButton(QStringLiteral("中断(&C)"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setToolTip(QStringLiteral("処理を中断します"));
    m_command1->setFont(ui::GothicFont(9.75, true));
    m_command1->setGeometry(Px(*this, 1680), Px(*this, 1560), Px(*this, 975), Px(*this, 375));
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);
    resize(Px(*this, 4260), Px(*this, 1980));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
    // 2355 is the height with the frame, so the frame's share, as Qt reports it here, is taken
    // off.
    setFixedSize(Px(*this, 4260), Px(*this, 2355) - (frameGeometry().height() - height()));
    // Kept above the main window by the window manager, without being its child.
    if (mainWindow && mainWindow->window()->windowHandle()) {
        // Called for its side effect: it creates the native window, without which windowHandle()
        // would still be null before show().
        winId();
        windowHandle()->setTransientParent(mainWindow->window()->windowHandle());
    }
    show();
    ui::BringToFront(*this);
}

void SYORITYUU::closing() {
    // QDialog::closeEvent calls reject() on a visible dialog, so one closing can arrive here
    // twice; the second call does nothing.
    if (m_closed) return;
    m_closed = true;
    core::CancelRequested = 1;
}

void SYORITYUU::closeEvent(QCloseEvent* event) {
    closing();
    QDialog::closeEvent(event);
}

void SYORITYUU::reject() {
    closing();  // Escape is 中断 as well
    QDialog::reject();
}

std::unique_ptr<ui::Progress> PassWindowMessages::openProgress(const ui::ProgressOptions&) {
    // The options are not used; the new window belongs to the WindowProgress.
    return std::make_unique<WindowProgress>(new SYORITYUU(m_mainWindow));
}

}  // namespace ta::analysis::windows
