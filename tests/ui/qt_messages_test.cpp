/*
 * Drives the real Qt boxes, busy pointer and progress windows without a user. A message box blocks
 * in its own event loop until it is answered, so a test first sets a zero timer, which fires
 * inside that loop, reads the box and clicks. The busy tests look at the override cursor, which
 * belongs to the whole application, so each has to leave it cleared for the next. The progress
 * tests search the top-level widgets for the window and act on it directly.
 */
#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace ta::ui;

namespace {

// Presses the button with `caption` on the message box that opens next, and keeps what it saw.
struct BoxPresser {
    // Set before arm(); the other fields are filled once the box is open.
    QString caption;
    QString title;
    QString text;
    QStringList buttons;

    // Call this before show(), which does not return until the box is answered. The timer keeps a
    // pointer to this object, so the object must live until the box has closed.
    void arm() {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            // The captions are gathered in a pass of their own, before a click ends the box.
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption) b->click();
        });
    }
};

// Returns the first visible top-level widget that holds a progress bar, or null. With two such
// windows open it could be either, so a test keeps one open at a time.
QWidget* progressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QProgressBar*>()) return w;
    return nullptr;
}

}  // namespace

class QtMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void boxesCarryTheTitleAndJapaneseButtons_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(Buttons::Ok) << "OK" << QStringList{"OK"} << int(Answer::Ok);
        QTest::newRow("ok-cancel ok")
            << int(Buttons::OkCancel) << "OK" << QStringList{"OK", "キャンセル"} << int(Answer::Ok);
        QTest::newRow("ok-cancel cancel") << int(Buttons::OkCancel) << "キャンセル"
                                          << QStringList{"OK", "キャンセル"} << int(Answer::Cancel);
        // The & is part of the compared text, because a button's text() includes its shortcut
        // mark.
        QTest::newRow("yes") << int(Buttons::YesNo) << "はい(&Y)"
                             << QStringList{"はい(&Y)", "いいえ(&N)"} << int(Answer::Yes);
        QTest::newRow("no") << int(Buttons::YesNo) << "いいえ(&N)"
                            << QStringList{"はい(&Y)", "いいえ(&N)"} << int(Answer::No);
    }
    void boxesCarryTheTitleAndJapaneseButtons() {
        QFETCH(int, buttons);
        QFETCH(QString, press);
        QFETCH(QStringList, captions);
        QFETCH(int, answer);
        QtMessages m;
        BoxPresser presser{press, {}, {}, {}};
        presser.arm();
        const Answer got = m.show(QStringLiteral("数字を入力して下さい"), Buttons(buttons));
        QCOMPARE(int(got), answer);
        QCOMPARE(presser.title, QStringLiteral("Turfalmanac For QRV"));
        QCOMPARE(presser.text, QStringLiteral("数字を入力して下さい"));
        // Both lists are sorted, so the comparison covers which buttons there are and not their
        // order.
        QStringList seen = presser.buttons;
        seen.sort();
        captions.sort();
        QCOMPARE(seen, captions);
    }

    // Asked something in the middle of a busy stretch, the user sees the normal pointer; the
    // hourglass comes back once the box is answered.
    void aBoxShowsTheNormalPointerOverABusyStretch() {
        QtMessages m;
        m.setBusy(true);
        // Starts at the value that fails, so a timer that did not run cannot pass as a normal
        // pointer.
        Qt::CursorShape over = Qt::WaitCursor;
        QTimer::singleShot(0, [&] {
            if (const QCursor* c = QGuiApplication::overrideCursor())
                over = c->shape();
            else
                over = Qt::ArrowCursor;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->buttons().first()->click();
        });
        m.show(QStringLiteral("該当するデータがありません"));
        QCOMPARE(over, Qt::ArrowCursor);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        m.setBusy(false);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void busyIsAStateNotACount() {
        QtMessages m;
        m.setBusy(true);
        // Qt keeps override cursors on a stack. If the second call pushed another one, the single
        // setBusy(false) below would leave the hourglass showing.
        m.setBusy(true);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        m.setBusy(false);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The two objects share one busy state: what opener set is cleared through opened, as happens
    // when one window opens another and that one finishes the work.
    void oneWindowSetsTheBusyPointerAndAnotherClearsIt() {
        QtMessages opener;
        QtMessages opened;
        opener.setBusy(true);
        opened.setBusy(true);
        QVERIFY(QGuiApplication::overrideCursor());
        opened.setBusy(false);
        QVERIFY(!QGuiApplication::overrideCursor());
        opener.setBusy(false);  // already clear: nothing to restore
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void cancelButtonSetsTheFlag() {
        QtMessages m;
        // The third value asks for the cancel button, the fourth for a place a third of the way
        // down instead of the centre.
        auto p = m.openProgress({QStringLiteral("取込中"), QStringLiteral("準備"), true, false});
        QWidget* w = progressWindow();
        QVERIFY(w);
        QVERIFY(w->isModal());
        QVERIFY(!p->cancelled());
        QPushButton* cancel = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("中断")) cancel = b;
        QVERIFY(cancel);
        // click() runs the connected code before it returns, so the flag can be read at once
        // without an event loop.
        cancel->click();
        QVERIFY(p->cancelled());
        p->close();
        QVERIFY(!w->isVisible());
    }

    void closingTheWindowCancels() {
        QtMessages m;
        auto p = m.openProgress({QStringLiteral("解析"), {}, true, true});
        QWidget* w = progressWindow();
        QVERIFY(w);
        // Closing the widget itself takes the same way as the close box in the title bar, and in a
        // cancellable window that counts as pressing cancel.
        w->close();
        QVERIFY(p->cancelled());
        QVERIFY(!w->isVisible());
    }

    void closingByTheOwnerIsNoCancel() {
        QtMessages m;
        auto p = m.openProgress({QStringLiteral("しばらく"), {}, false, false});
        QWidget* w = progressWindow();
        QVERIFY(w);
        QVERIFY(w->findChildren<QPushButton*>().isEmpty());
        w->close();  // the user cannot close a wait window
        QVERIFY(w->isVisible());
        // Unlike the close above, this one comes from the owner: it hides the window and leaves
        // the cancel flag unset.
        p->close();
        QVERIFY(!w->isVisible());
        QVERIFY(!p->cancelled());
    }

    void windowsArePlacedCentredOrAThirdFromTheTop() {
        QtMessages m;
        // The available area can start away from 0,0, for instance beside a task bar, so its
        // origin is subtracted from the window's position below.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (bool third : {false, true}) {
            auto p = m.openProgress({QStringLiteral("解析"), {}, true, third});
            QWidget* w = progressWindow();
            QVERIFY(w);
            // The height left over is shared out with whole-number division: an area 900 high and
            // a window 150 high leave 750, so the top is at 375 when centred and at 250 when a
            // third down. The window is destroyed at the end of each pass, so the next search
            // finds the new one.
            const int free = area.height() - w->height();
            QCOMPARE(w->y() - area.y(), third ? free / 3 : free / 2);
            QCOMPARE(w->x() - area.x(), (area.width() - w->width()) / 2);
        }
    }
};

QTEST_MAIN(QtMessagesTest)
#include "qt_messages_test.moc"
