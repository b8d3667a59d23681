/*
 * Shows the program's messages with Qt widgets. A question runs a modal box and turns the clicked
 * button back into an Answer, while a progress window opens without blocking and is owned by the
 * Progress object handed to the caller. Long work calls yield() so that a click on 中断 can arrive;
 * the click only sets a flag and hides the window, and the work learns of it by asking
 * cancelled(). The busy pointer is one state shared by all QtMessages objects, and a box covers it
 * with the arrow while it is open.
 */
#include "qt_messages.h"

#include "platform/ui/normal_pointer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ta::ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
    }
    // Reached only by a value that none of the cases names.
    return QMessageBox::NoIcon;
}

// A progress or wait window; 中断, Escape and the window's close button all mean "cancel".
class ProgressWindow : public QDialog {
public:
    ProgressWindow(const ProgressOptions& options, QWidget* parent) : QDialog(parent) {
        setWindowTitle(options.caption.isEmpty() ? kAppTitle : options.caption);
        // Has to come before show(): Qt does not apply a new modality to a window that is already
        // visible.
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        m_label = new QLabel(options.text, this);
        m_label->setMinimumWidth(320);
        layout->addWidget(m_label);
        m_bar = new QProgressBar(this);
        m_bar->setVisible(false);  // shown once a range is set
        layout->addWidget(m_bar);
        if (options.cancellable) {
            auto* row = new QHBoxLayout;
            row->addStretch();
            m_cancelButton = new QPushButton(QStringLiteral("中断"), this);
            connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
            row->addWidget(m_cancelButton);
            layout->addLayout(row);
        } else {
            // Takes away the visible close button only; closeEvent() still refuses a close that
            // arrives another way, such as from the keyboard.
            setWindowFlag(Qt::WindowCloseButtonHint, false);
        }
        m_cancellable = options.cancellable;
    }

    // Works within the available area of the parent's screen, or of the primary one without a
    // parent. adjustSize() comes first because the sums need the final size: with 1040 pixels of
    // height and a window of 140, 900 are free, so the window starts 300 or 450 below the top of
    // the area.
    void place(bool thirdFromTop) {
        adjustSize();
        QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect area = screen->availableGeometry();
        const int x = area.x() + (area.width() - width()) / 2;
        const int freeHeight = area.height() - height();
        const int y = area.y() + (thirdFromTop ? freeHeight / 3 : freeHeight / 2);
        move(x, y);
    }

    // 中断 closes the window, as does its close button; the owner sees it at its next check.
    void cancel() {
        m_cancelled = true;
        hide();
    }

    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    // Stays null when the window cannot be cancelled.
    QPushButton* m_cancelButton = nullptr;
    bool m_cancellable = false;
    // Set by cancel() and not cleared again, so a cancelled window stays cancelled for its whole
    // life.
    bool m_cancelled = false;

protected:
    // The base class is left out and the event is ignored in both cases. A cancellable window goes
    // away through hide() in cancel(), so the object and its flag remain for QtProgress to read.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();  // a wait window offers no way out
        if (m_cancellable) cancel();
    }
    // Escape reaches a QDialog as reject(). The base version, which would hide the window, is not
    // called, so Escape does nothing where cancelling is not offered.
    void reject() override {
        if (m_cancellable) cancel();
    }
};

// Owns the window but holds it through a QPointer, since a parent widget that is destroyed first
// takes the window with it. From then on the setters and close() do nothing, and cancelled()
// answers false.
class QtProgress final : public Progress {
public:
    QtProgress(const ProgressOptions& options, QWidget* parent)
        : m_window(new ProgressWindow(options, parent)) {
        // Sized and moved while still hidden, so that it appears at its final place.
        m_window->place(options.thirdFromTop);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    ~QtProgress() override {
        close();
        delete m_window.data();
    }

    void setText(const QString& text) override {
        if (m_window) m_window->m_label->setText(text);
    }
    void setRange(int minimum, int maximum) override {
        if (!m_window) return;
        m_window->m_bar->setRange(minimum, maximum);
        m_window->m_bar->setVisible(true);
    }
    void setValue(int value) override {
        if (m_window) m_window->m_bar->setValue(value);
    }
    bool cancelled() const override { return m_window && m_window->m_cancelled; }
    // Only hides the window: cancelled() still gives the right answer afterwards, and the
    // destructor can call this a second time without effect.
    void close() override {
        if (m_window) m_window->hide();
    }

private:
    QPointer<ProgressWindow> m_window;
};

}  // namespace

// Blocks in the box's own event loop until the user answers. The buttons are added with their own
// captions instead of Qt's standard ones, so the text does not depend on Qt's translations.
Answer QtMessages::show(const QString& text, Buttons buttons, Icon icon) {
    QMessageBox box(boxIcon(icon), kAppTitle, text, QMessageBox::NoButton, m_parent);
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    switch (buttons) {
        case Buttons::Ok:
            first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            // The single button also stands for Escape and the window's close button.
            box.setEscapeButton(first);
            break;
        case Buttons::OkCancel:
            first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            second = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
            break;
        case Buttons::YesNo:
            first = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
            second = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
            break;
    }
    // Enter takes the affirmative button; Escape and the close button take the second one where
    // there is one.
    box.setDefaultButton(first);
    if (second) box.setEscapeButton(second);
    {
        // Lives just around exec(), so the hourglass is back as soon as the box closes and before
        // the caller goes on.
        const NormalPointer normal;
        box.exec();
    }
    // Whatever is not the first button counts as the refusal: Escape on a YesNo box reports the
    // second button, which gives No.
    const bool firstChosen = box.clickedButton() == first;
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return firstChosen ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
            return firstChosen ? Answer::Yes : Answer::No;
    }
    return Answer::Ok;
}

void QtMessages::beep() {
    QApplication::beep();
}

// One pointer for the whole program: a window may set it and another clear it, each through
// its own Messages.
static bool busyShown = false;

// Qt keeps override cursors on a stack, so only a change of state may push or pop one. On, on, off
// pushes once and pops once; without the comparison the second call would leave an hourglass
// behind.
void QtMessages::setBusy(bool busy) {
    if (busy == busyShown) return;
    busyShown = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Handles the events that are waiting and then returns. Slots and event handlers run inside this
// call, so the caller's data must be in order before it yields.
void QtMessages::yield() {
    QCoreApplication::processEvents();
}

// The caller owns the result; destroying it closes and deletes the window.
std::unique_ptr<Progress> QtMessages::openProgress(const ProgressOptions& options) {
    return std::make_unique<QtProgress>(options, m_parent);
}

}  // namespace ta::ui
