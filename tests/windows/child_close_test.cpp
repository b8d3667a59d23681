// Every child window, opened in the MDI area on a generated month as the gallery opens it, goes
// wholly when the user presses its 閉じる button or chooses 閉じる(&C): no frame of it stays on
// the area, empty or with the window hidden in it.

#include "gallery_month.h"
#include "gallery_window.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/ui/scripted_messages.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace ta;

namespace {

struct CloseCase {
    const char* screen;  // the gallery's name for the window
    const char* button;  // its 閉じる button
};

// Rows are addressed by position: the data function passes an index and the test looks the row up
// again. The button names differ in case between windows, and findChild matches object names
// exactly, so CMD_CLOSE and CMD_close are not interchangeable.
const CloseCase kWindows[] = {
    {"SEISEKI", "CMD_CLOSE"},
    {"umajyouhou", "CMD_close"},
    {"KISYUGAMEN", "CMD_close"},
    {"tyoukyousi", "CMD_close"},
    {"kisyu_list", "Command1"},
    {"tyoukyousi_list", "Command1"},
    {"SYUTUBA2", "CMD_close"},
    {"Kuma_kensaku", "Command1"},
    {"kyousouumaseiseki_ITIRAN_00", "CMD_close"},
    {"y_print", "CMD_CLOSE"},
    {"S_kensaku", "CMD_close"},
    {"SYUTUBAHYOU_ITIRAN", "CMD_CLOSE"},
    {"kyousouuma_ITIRAN", "CMD_CLOSE"},
    {"H_kyousouuma_kensaku", "CMD_close"},
    {"WAKUREN", "CMD_CLOSE"},
    {"UMAREN", "CMD_CLOSE"},
    {"CARENDER", "CMD_close"},
};

// Travels through the test table as an int and is cast back in the test body.
enum class Way { Button, MenuItem };

// The cast is unchecked, so `main` must really be an MDI_MAIN.
QWidget* OpenScreen(const QString& name, ui::Messages& messages, QWidget& main) {
    return test::OpenGalleryWindow(name, messages, static_cast<core::windows::MDI_MAIN&>(main));
}

// Matches the whole text, mnemonic included, at any depth below the window; null when no action
// carries it.
QAction* CloseItem(QWidget& window) {
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == QStringLiteral("閉じる(&C)")) return a;
    return nullptr;
}

// Describes each frame still visible on the area. A frame counts even when its widget is hidden,
// because the test is on the frame's own visibility; an empty list means that nothing stayed.
QStringList FramesLeft(QMdiArea& area) {
    QStringList left;
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (!sub->isVisible()) continue;
        left << (sub->widget() ? sub->widget()->objectName() + QStringLiteral(" (hidden inside)")
                               : QStringLiteral("an empty frame"));
    }
    return left;
}

}  // namespace

class ChildCloseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_month.valid()); }

    void closeTakesTheFrame_data() {
        QTest::addColumn<int>("child");
        QTest::addColumn<int>("way");
        // Two rows per window, such as "SEISEKI/button" and "SEISEKI/menu", so the 17 windows give
        // 34 rows.
        for (int c = 0; c < int(std::size(kWindows)); ++c) {
            QTest::addRow("%s/button", kWindows[c].screen) << c << int(Way::Button);
            QTest::addRow("%s/menu", kWindows[c].screen) << c << int(Way::MenuItem);
        }
    }

    void closeTakesTheFrame() {
        QFETCH(int, child);
        QFETCH(int, way);
        const CloseCase& c = kWindows[child];
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.setGeometry(0, 0, 1280, 1000);
        QMdiArea& area = main.children().area();
        QPointer<QWidget> window = OpenScreen(QString::fromLatin1(c.screen), messages, main);
        QVERIFY(window);
        if (!qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            // The gallery pictures some windows on their own; here they join the area.
            window->setWindowFlags(Qt::Widget);
            // The new frame becomes the window's parent, so parentWidget() below is the frame on
            // either path.
            area.addSubWindow(window)->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->parentWidget()->show();
        QCoreApplication::processEvents();
        // Without a visible frame to begin with, the empty list expected at the end would prove
        // nothing.
        QVERIFY(!FramesLeft(area).isEmpty());

        if (Way(way) == Way::Button) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
            QVERIFY(button);
            button->click();
        } else {
            QAction* item = CloseItem(*window);
            // Skips this row only; the window's button row still runs.
            if (!item) QSKIP("no 閉じる(&C) in this window");
            item->trigger();
        }
        QCoreApplication::processEvents();
        // processEvents() alone can leave deleteLater() requests pending here, so they are
        // delivered explicitly, for all objects, before the frames are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList left = FramesLeft(area);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u',')));
    }

private:
    gallery::GalleryMonth m_month;
};

QTEST_MAIN(ChildCloseTest)
#include "child_close_test.moc"
