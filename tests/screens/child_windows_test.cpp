// Screens inside the MDI area: new instances against the single shared instance closed and
// loaded again, a window refusing to close, guarded references, child menu bars, and a child
// brought to the front.

#include "child_area.h"

#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "platform/ui/child_measure.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace ta::core;

namespace {

// A screen that counts its closing steps and may refuse to close.
class Screen : public QWidget {
public:
    explicit Screen(QStringList& log, QString tag) : m_log(log), m_tag(std::move(tag)) {}
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) {
            event->ignore();
            return;
        }
        m_log << QStringLiteral("closed ") + m_tag;
        event->accept();
    }

private:
    QStringList& m_log;
    QString m_tag;
};

int OpenCount(QMdiArea& area, const QString& name) {
    int n = 0;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name && sub->isVisible()) ++n;
    return n;
}

}  // namespace

class ChildWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The user works in the second window, opens a third from the main window and closes it:
    // the second comes back, not the oldest.
    void closingAChildBringsBackThePreviouslyActive() {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        ChildWindows children(area);
        QStringList log;
        QList<QPointer<QWidget>> windows;
        for (const char* name : {"SYUTUBAHYOU_ITIRAN", "SYUTUBA2", "UMAREN"}) {
            auto* w = new Screen(log, QString::fromLatin1(name));
            w->setObjectName(QString::fromLatin1(name));
            windows << children.openNew(w);
        }
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows[1]->parentWidget()));
        QWidget* search = children.openNew(new Screen(log, QStringLiteral("S_kensaku")));
        QCOMPARE(area.activeSubWindow()->widget(), search);
        qobject_cast<QMdiSubWindow*>(search->parentWidget())->close();
        QCoreApplication::processEvents();
        QVERIFY(area.activeSubWindow());
        QCOMPARE(area.activeSubWindow()->widget(), windows[1].data());
    }

    // Brought to the front, a child's frame becomes the active one and stands over the others;
    // raising the window inside its frame would leave the frame under the active child.
    void aChildBroughtToTheFrontIsActiveAndOnTop() {
        ta::test::ChildArea area;
        QList<QWidget*> windows;
        for (const char* name : {"SYUTUBA2", "SYUTUBAHYOU_ITIRAN", "S_kensaku"})
            windows << area.openPlain(QString::fromLatin1(name));
        for (int n : {0, 1, 0, 2}) {
            ta::ui::BringToFront(*windows[n]);
            QCOMPARE(area.inFront(), windows[n]);
        }
    }

    // A child disabled while it works under a wait window, then brought forward: when the main
    // window is active again, it is the active child, not the one the focus moved on to.
    void aChildBroughtToTheFrontUnderAWaitWindowIsActiveAfterIt() {
        ta::test::ChildArea area;
        QList<QWidget*> windows;
        QList<QLineEdit*> boxes;
        for (const char* name : {"SYUTUBA2", "S_kensaku"}) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(name));
            boxes << new QLineEdit(w);
            windows << area.children().openNew(w);
        }
        area.area().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area.area()));
        boxes[0]->setFocus();
        QCOMPARE(area.inFront(), windows[0]);
        // The child at work is disabled: the focus moves on into the other child.
        windows[0]->setEnabled(false);
        {
            QWidget wait;
            wait.show();
            wait.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&wait));
            windows[0]->setEnabled(true);
            ta::ui::BringToFront(*windows[0]);
        }
        area.area().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area.area()));
        QCOMPARE(area.inFront(), windows[0]);
    }

    void sharedInstanceIsClosedAndLoadedAgain() {
        QMdiArea area;
        area.show();
        ChildWindows children(area);
        QStringList log;
        QPointer<QWidget> first = children.reload(QStringLiteral("kyousouumaseiseki_ITIRAN"), [&] {
            return new Screen(log, QStringLiteral("1"));
        });
        QVERIFY(first);
        QCOMPARE(children.find(QStringLiteral("kyousouumaseiseki_ITIRAN")), first.data());
        QWidget* second = children.reload(QStringLiteral("kyousouumaseiseki_ITIRAN"),
                                          [&] { return new Screen(log, QStringLiteral("2")); });
        QCOMPARE(log, QStringList{QStringLiteral("closed 1")});
        QCOMPARE(children.find(QStringLiteral("kyousouumaseiseki_ITIRAN")), second);
        QCOMPARE(OpenCount(area, QStringLiteral("kyousouumaseiseki_ITIRAN")), 1);
        QTRY_VERIFY(!first);  // deleted once closed
    }

    void newInstancesAddUp() {
        QMdiArea area;
        area.show();
        ChildWindows children(area);
        QStringList log;
        for (int i = 0; i < 3; ++i) {
            auto* w = new Screen(log, QString::number(i));
            w->setObjectName(QStringLiteral("SEISEKI"));
            children.openNew(w);
        }
        QCOMPARE(OpenCount(area, QStringLiteral("SEISEKI")), 3);
        QVERIFY(log.isEmpty());
        QVERIFY(children.close(QStringLiteral("SEISEKI")));
        QCOMPARE(log.size(), 3);
        QVERIFY(!children.find(QStringLiteral("SEISEKI")));
    }

    void aWindowThatRefusesToCloseKeepsItsPlace() {
        QMdiArea area;
        ChildWindows children(area);
        QStringList log;
        auto* stubborn = new Screen(log, QStringLiteral("1"));
        children.reload(QStringLiteral("y_print"), [&] { return stubborn; });
        stubborn->refuse = true;
        bool created = false;
        QVERIFY(!children.reload(QStringLiteral("y_print"), [&] {
            created = true;
            return new Screen(log, QStringLiteral("2"));
        }));
        QVERIFY(!created);
        QCOMPARE(children.find(QStringLiteral("y_print")), stubborn);
        stubborn->refuse = false;
    }

    void sharedWindowOfAListIsGuarded() {
        QMdiArea area;
        ChildWindows children(area);
        QStringList log;
        SharedWindow card;  // the race list's own race card
        QVERIFY(!card.window());
        QWidget* one = card.reload(children, [&] { return new Screen(log, QStringLiteral("1")); });
        QCOMPARE(card.window(), one);
        card.reload(children, [&] { return new Screen(log, QStringLiteral("2")); });
        QCOMPARE(log, QStringList{QStringLiteral("closed 1")});
        // The user closes it by its close box: the reference reads as none.
        QMdiSubWindow* frame = area.subWindowList().last();
        frame->close();
        QTRY_VERIFY(!card.window());
        QVERIFY(card.close());
        QCOMPARE(log.size(), 2);
    }

    void childMenuBarsWorkInsideTheArea() {
        QMdiArea area;
        area.resize(800, 600);
        ChildWindows children(area);
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("SEISEKI"));
        ChildMenus menus(*window);
        int closes = 0;
        QMenu* system = menus.addMenu("M_SYSTEM", QStringLiteral("システム(&S)"));
        menus.addItem(system, "M_CLOSE", QStringLiteral("閉じる(&C)"), [&] { ++closes; });
        menus.addItem(system, "sen1", QStringLiteral("-"));
        QMenu* view = menus.addMenu("M_VIEW", QStringLiteral("表示(&V)"));
        QMenu* tabs = menus.addSubmenu(view, "M_TAB", QStringLiteral("タブ(&T)"));
        menus.addItem(tabs, "M_KEKKA", QStringLiteral("結果(&I)"));
        QMenu* popup = menus.addPopup("SUB_MAIN");
        menus.addItem(popup, "P_SEISEKI", QStringLiteral("成績画面"));
        children.openNew(window);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        QCOMPARE(menus.bar()->parentWidget(), window);
        QVERIFY(menus.bar()->isVisible());
        QVERIFY(!menus.bar()->isNativeMenuBar());
        QCOMPARE(menus.bar()->actions().size(), 2);  // the pop-up never shows in the bar
        QCOMPARE(menus.menu(QStringLiteral("M_TAB"))->title(), QStringLiteral("タブ(&T)"));
        QVERIFY(menus.item(QStringLiteral("sen1"))->isSeparator());
        menus.item(QStringLiteral("M_CLOSE"))->trigger();
        QCOMPARE(closes, 1);
        QVERIFY(!menus.menu(QStringLiteral("SUB_MAIN"))->isVisible());

        // A child that is a main window of its own keeps its bar as well.
        auto* frame = new QMainWindow;
        ChildMenus own(*frame);
        QCOMPARE(own.bar(), frame->menuBar());
    }
};

QTEST_MAIN(ChildWindowsTest)
#include "child_windows_test.moc"
