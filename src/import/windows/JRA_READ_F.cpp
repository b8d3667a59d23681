/*
 * Shows an import's progress in an application-modal dialog and turns closing that dialog into a
 * cancel request. ImportWindowMessages::openProgress builds the dialog and wraps it in a
 * WindowProgress, which passes text and counts on to it. The button, Escape and the wrapper's own
 * close() all end in closing(), which latches m_closed and sets core::CancelRequested; cancelled()
 * reads that latch.
 */
#include "import/windows/JRA_READ_F.h"

#include "core/state/state.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace ta::import::windows {
namespace {

using ui::Px;

// Owns the dialog although the dialog also has a Qt parent. The QPointer turns null if the parent
// deletes it first, so the methods test it before use.
class WindowProgress final : public ui::Progress {
public:
    explicit WindowProgress(JRA_READ_F* window) : m_window(window) {}
    ~WindowProgress() override {
        // Closing before the delete makes closing() run while the dialog still exists; deleting a
        // null pointer afterwards does nothing.
        close();
        delete m_window.data();
    }
    void setText(const QString& text) override {
        if (m_window) m_window->showText(text);
    }
    // The minimum is ignored, and the new maximum appears with the next setValue().
    void setRange(int, int maximum) override { m_maximum = maximum; }
    void setValue(int value) override {
        if (m_window) m_window->showProgress(value, m_maximum);
    }
    // A destroyed window counts as cancelled, so a loop polling this stops in that case too.
    bool cancelled() const override { return !m_window || m_window->closedOnce(); }
    void close() override {
        if (m_window && !m_window->closedOnce()) m_window->close();
    }

private:
    QPointer<JRA_READ_F> m_window;
    int m_maximum = 0;
};

}  // namespace

JRA_READ_F::JRA_READ_F(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("JRA_READ_F"));
    setWindowTitle(QStringLiteral("実行中"));
    m_yomikomi = new QLabel(this);
    m_yomikomi->setObjectName(QStringLiteral("yomikomi"));
    m_yomikomi->setFont(ui::GothicFont(14.25, true));
    m_yomikomi->setWordWrap(true);
    m_yomikomi->setGeometry(Px(*this, 120), Px(*this, 120), Px(*this, 4095), Px(*this, 735));
    m_sintyoku = new QLabel(this);
    m_sintyoku->setObjectName(QStringLiteral("sintyoku"));
    m_sintyoku->setFont(ui::GothicFont(14.25, true));
    m_sintyoku->setAlignment(Qt::AlignCenter);
    m_sintyoku->setGeometry(Px(*this, 1320), Px(*this, 1080), Px(*this, 1455), Px(*this, 255));
    m_command1 = new QPushButton(QStringLiteral("中断(&C)"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setToolTip(QStringLiteral("処理を中断します"));
    m_command1->setFont(ui::GothicFont(9, true));
    m_command1->setGeometry(Px(*this, 1560), Px(*this, 1560), Px(*this, 1095), Px(*this, 375));
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);
    // Placed by its designed size, then cut to show the button and no more below it.
    resize(Px(*this, 4260), Px(*this, 1980));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
    setFixedSize(Px(*this, 4260), Px(*this, 2355) - (frameGeometry().height() - height()));
    // Application-modal without blocking: the main window takes no input while the import
    // yields, and the message boxes of the readers still open above it.
    setWindowModality(Qt::ApplicationModal);
    show();
    ui::BringToFront(*this);
}

void JRA_READ_F::showText(const QString& text) {
    QString shown = text;
    // Text that fits stays on one line. Otherwise it breaks before the first non-ASCII character:
    // "ABC.LZHを登録中です" becomes "ABC.LZH" and "を登録中です". Text that begins with such a character, or
    // has none, is left to the word wrap.
    if (QFontMetrics(m_yomikomi->font()).horizontalAdvance(text) > m_yomikomi->width()) {
        qsizetype name = 0;
        while (name < text.size() && text[name].unicode() < 0x80) ++name;
        if (name > 0 && name < text.size()) shown = text.left(name) + u'\n' + text.mid(name);
    }
    m_yomikomi->setText(shown);
}

void JRA_READ_F::showProgress(int value, int maximum) {
    m_sintyoku->setText(QString::number(value) + u'/' + QString::number(maximum));
}

void JRA_READ_F::closing() {
    // One close can arrive twice, because QDialog::closeEvent calls reject() on a visible dialog.
    // The latch keeps the second pass from raising the cancel request again.
    if (m_closed) return;
    m_closed = true;
    core::CancelRequested = 1;
}

void JRA_READ_F::closeEvent(QCloseEvent* event) {
    closing();
    QDialog::closeEvent(event);
}

void JRA_READ_F::reject() {
    closing();  // Escape is 中断 as well
    QDialog::reject();
}

std::unique_ptr<ui::Progress> ImportWindowMessages::openProgress(const ui::ProgressOptions&) {
    return std::make_unique<WindowProgress>(new JRA_READ_F(m_mainWindow));
}

}  // namespace ta::import::windows
