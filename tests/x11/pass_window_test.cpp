// The pass's progress window in a real X server: the pass disables the main window, and
// 中断 must still be drawn enabled and take a click made through the server.

#include "analysis/windows/SYORITYUU.h"
#include "core/state/state.h"
#include "platform/ui/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace ta;

namespace {

QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

}  // namespace

class PassWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs the xcb platform (run through with_xvfb.sh)");
    }

    void cancelStaysUsableWhileTheMainWindowIsDisabled() {
        QMainWindow main;
        main.setCentralWidget(new QPushButton(QStringLiteral("main")));
        main.resize(800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        ui::ScriptedMessages inner;
        analysis::windows::PassWindowMessages messages(inner, &main);
        core::CancelRequested = 0;
        std::unique_ptr<ui::Progress> progress = messages.openProgress({});
        main.setEnabled(false);  // what the pass does while its window is open
        auto* window = qobject_cast<analysis::windows::SYORITYUU*>(topLevel("SYORITYUU"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        progress->setText(QStringLiteral("競走情報解析中です\n2024年 6月 1日 東京 11R"));
        QCOMPARE(window->HIDUKE()->text(), QStringLiteral("2024年 6月 1日 東京 11R"));

        QPushButton* cancel = window->Command1();
        QVERIFY(cancel->isEnabled());
        QVERIFY(window->isEnabled());
        QVERIFY(!main.centralWidget()->isEnabled());

        // A click through the X server, as a user's would be.
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty()) QSKIP("xdotool is not installed");
        const QPoint at = cancel->mapToGlobal(cancel->rect().center());
        QProcess click;
        click.start(xdotool,
                    {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
        QVERIFY(click.waitForFinished(10000));
        QCOMPARE(click.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(progress->cancelled(), 5000);
        QCOMPARE(int(core::CancelRequested), 1);
        main.setEnabled(true);
    }
};

QTEST_MAIN(PassWindowX11Test)
#include "pass_window_test.moc"
