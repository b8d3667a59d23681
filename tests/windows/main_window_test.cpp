// The main window: its menus and toolbar as the user sees them, the toolbar toggle with its
// captions and pop-ups, help, reopening child windows and the write-back when it closes.

#include "core/context/context.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace ta;
using namespace ta::core;
using ta::core::windows::MDI_MAIN;

namespace {

// Builds the main window anew in each test over a freshly opened context, drives it through its
// own actions, and checks what it shows and what it writes to the global state and SystemDb. The
// context has to exist before the window, so init opens it first and also adds the rows that the
// closing test reads back. Questions and notices pass through a ScriptedMessages, declared ahead
// of the window so that it is destroyed after it. ToolbarHidden is a global that outlives a test,
// which is why init puts it back to 0.
QStringList Captions(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Object names do not change with the caption, so the order of the items can be checked apart from
// their texts. A separator gives its own name here, such as sen1, where Captions gives a dash.
QStringList Names(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << a->objectName();
    return out;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        CreateSettingsRow(*SystemDb);
        // ＴＯＰ starts at 2 so that the closing test can tell a written placement from an untouched
        // row.
        test::AddRow(ScreenSizeTable, {{"画面ID", 0}, {"ＴＯＰ", 2}});
        ToolbarHidden = 0;
    }
    // Runs after a failed test too. The windows are locals of the test functions, so they are gone
    // before the context they work on.
    void cleanup() { m_context.reset(); }

    void menusCarryEveryItem() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        QCOMPARE(main.windowTitle(), QStringLiteral("Turfalmanac"));
        QCOMPARE(Names(main.menuBar()->actions()).size(), 5);
        // The order within a row counts. M_SYSTEM must give nine items and three separators,
        // twelve entries in all, which the list of object names further down matches one for one.
        const std::pair<const char*, QStringList> menus[] = {
            {"M_SYSTEM",
             {"データ読込(&R)", "ツールバーを消す(&B)", "-", "システム設定画面(&S)",
              "データベース最適化(&T)", "競走情報解析再開(&K)", "-", "出馬表一括削除(&D)",
              "付加指数の削除(&F)", "現役引退処理(&I)", "-", "終了(&X)"}},
            {"M_VRU",
             {"騎手選択画面(&J)", "調教師選択画面(&T)", "特別登録馬(&E)", "カレンダー(&C)"}},
            {"M_FIND", {"出馬表検索(&S)", "競走馬検索(&K)", "統計調査(&T)"}},
            {"M_YOSOU", {"出力画面(&O)"}},
            {"M_HLEP", {"ヘルプ(&H)", "バージョン(&V)"}},
            {"MAIN_N", {"ツールバーを消す"}},
            {"MAIN_D", {"ツールバーを表示する"}},
        };
        QStringList bar;
        for (QAction* a : main.menuBar()->actions()) bar << a->text();
        QCOMPARE(bar,
                 (QStringList{"システム(&S)", "表示(&V)", "検索(&F)", "予想(&Y)", "ヘルプ(&H)"}));
        for (const auto& [name, captions] : menus) {
            QMenu* menu = main.menu(QString::fromLatin1(name));
            // Stops the test with the menu's name when the lookup gives null, before Captions
            // would go through the pointer.
            QVERIFY2(menu, name);
            QCOMPARE(Captions(menu), captions);
        }
        QCOMPARE(Names(main.menu("M_SYSTEM")->actions()),
                 (QStringList{"M_DATA", "M_TOOL", "sen1", "M_SETTEI", "M_TRUNE", "M_KAISEKI",
                              "sen2", "M_DELETE", "M_FUKA", "M_INTAI", "M_SEN1", "M_END"}));
        // The pop-ups never show in the bar.
        QVERIFY(!main.menuBar()->actions().contains(main.menu("MAIN_N")->menuAction()));
        QVERIFY(!main.menuBar()->actions().contains(main.menu("MAIN_D")->menuAction()));
    }

    void toolbarHasNineButtons() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        const QList<QAction*> buttons = main.Toolbar1()->actions();
        QStringList captions, tips;
        for (QAction* a : buttons) {
            captions << a->text();
            tips << a->toolTip();
        }
        // These captions are also what toolbarClicked takes: later tests hand it 出馬表検索 and 終了, so
        // a caption changed here has to change there too.
        QCOMPARE(captions, (QStringList{"ﾃﾞｰﾀ読込", "騎手", "調教師", "競走馬検索", "出馬表検索",
                                        "統計調査", "出力", "カレンダー", "終了"}));
        QCOMPARE(Names(buttons),
                 (QStringList{"K_DOWN", "K_KISYU", "K_TYOUKYOUSI", "K_KYOUSOUUMA", "K_SYUTUBAHYOU",
                              "K_TOUKEITYOUSA", "K_SYUTURYOKU", "K_CAREN", "K_SYUURYOU"}));
        QCOMPARE(tips.front(), QStringLiteral("JRA-VANデータの読み込みを行ないます"));
        QCOMPARE(tips.back(), QStringLiteral("タフアルマナックを終了します"));
        for (QAction* a : buttons) QVERIFY(!a->icon().isNull());
    }

    // After a switch the toolbar, the ToolbarHidden byte, the caption of M_TOOL and the pop-up
    // from contextPopup must all tell the same state, whether the switch came from the pop-up's
    // item or from the menu's. The window is not shown here, so isVisible would be false
    // throughout; isHidden tells whether the toolbar itself was hidden.
    void toolbarToggleKeepsCaptionAndPopupInStep() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        QAction* tool = main.item("M_TOOL");
        QCOMPARE(main.contextPopup()->objectName(), QStringLiteral("MAIN_N"));
        main.item("TOOL_DEL")->trigger();
        QVERIFY(main.Toolbar1()->isHidden());
        QCOMPARE(ToolbarHidden, uint8_t(1));
        QCOMPARE(tool->text(), QStringLiteral("ツールバーを表示する(&B)"));
        QCOMPARE(main.contextPopup()->objectName(), QStringLiteral("MAIN_D"));
        tool->trigger();
        QVERIFY(!main.Toolbar1()->isHidden());
        QCOMPARE(ToolbarHidden, uint8_t(0));
        QCOMPARE(tool->text(), QStringLiteral("ツールバーを消す(&B)"));
        // The toolbar is already showing at this point. TOOL_V must leave it so: it sets a state
        // and does not flip it.
        main.item("TOOL_V")->trigger();
        QVERIFY(!main.Toolbar1()->isHidden());
        // The toggle follows the toolbar itself, not the stored byte.
        ToolbarHidden = 1;
        // The byte now says hidden while the toolbar shows. A toggle that read the byte would show
        // the toolbar and fail the next check.
        tool->trigger();
        QVERIFY(main.Toolbar1()->isHidden());
    }

    // Sends a context-menu event to six places and notes the first caption of the pop-up that
    // opens; an empty string stands for no pop-up.
    void rightPressOpensThePopupOnlyOnTheFramesOwnArea() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        // A maximised window would not keep the size set next, and the positions below depend on
        // it: (600, 500) must fall inside the client area but outside the child, which covers 400
        // by 300 from the corner.
        main.setWindowState(Qt::WindowNoState);
        main.setGeometry(0, 0, 900, 700);
        auto* tabs = new QTabWidget;
        tabs->addTab(new QLabel(QStringLiteral("出馬表")), QStringLiteral("出馬表"));
        QMdiSubWindow* child = main.mdiArea()->addSubWindow(tabs);
        child->setGeometry(0, 0, 400, 300);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // A QMdiArea is a scroll area, so presses on its empty space arrive at the viewport and
        // not at the area itself.
        QWidget* client = main.mdiArea()->viewport();
        QWidget* button = main.Toolbar1()->widgetForAction(main.Toolbar1()->actions().front());
        const QString hide = QStringLiteral("ツールバーを消す");
        const struct {
            const char* where;
            QWidget* target;
            QPoint pos;
            QString popup;
        } cases[] = {
            {"empty client area", client, QPoint(600, 500), hide},
            {"toolbar button", button, QPoint(2, 2), hide},
            {"child's tab bar", tabs->tabBar(), QPoint(5, 5), QString()},
            {"child's page", tabs->currentWidget(), QPoint(5, 5), QString()},
            {"child's frame", child, QPoint(100, 100), QString()},
            {"menu bar", main.menuBar(), QPoint(300, 5), QString()},
        };
        for (const auto& c : cases) {
            QString seen;
            // Must be armed before the event is sent: a menu run with exec holds sendEvent until
            // it closes, and the timer fires inside the menu's loop to read and close it. When no
            // menu opens, the timer fires in processEvents below, while seen is still alive, and
            // leaves it empty.
            QTimer::singleShot(0, [&] {
                if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    seen = popup->actions().value(0)->text();
                    popup->close();
                }
            });
            // A context-menu event that a widget does not accept can climb to its parents, so a
            // press inside a child may reach the main window. The rows with no pop-up check that
            // it is not answered there.
            QContextMenuEvent press(QContextMenuEvent::Mouse, c.pos, c.target->mapToGlobal(c.pos));
            QApplication::sendEvent(c.target, &press);
            QApplication::processEvents();
            QVERIFY2(seen == c.popup, qPrintable(QStringLiteral("%1: %2").arg(c.where, seen)));
        }
    }

    // The byte is set before each window is built, because the state is taken over during
    // construction; no item is triggered here.
    void storedToolbarStateAtLoad() {
        ui::ScriptedMessages messages;
        ToolbarHidden = 1;
        MDI_MAIN hidden(messages);
        QVERIFY(hidden.Toolbar1()->isHidden());
        QCOMPARE(hidden.item("M_TOOL")->text(), QStringLiteral("ツールバーを表示する(&B)"));
        ToolbarHidden = 7;  // any other value shows it
        MDI_MAIN shown(messages);
        QVERIFY(!shown.Toolbar1()->isHidden());
    }

    void helpOpensTheDataFoldersFileOrSaysThereIsNone() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        QList<QUrl> opened;
        // Takes the place of starting a real viewer. Returning false reports a failed start, which
        // the last check needs.
        main.setHelpLauncher([&](const QUrl& url) {
            opened << url;
            return false;
        });
        main.item("M_HLP")->trigger();
        // The data folder holds no help file yet, so the launcher must not be reached and the
        // message comes instead.
        QCOMPARE(opened.size(), 0);
        const QStringList none{QStringLiteral("ヘルプファイル（qtfm.chm）がありません")};
        QCOMPARE(messages.texts(), none);
        // Created in capitals although the message spells the name in small letters: the file must
        // be found all the same, and the URL must carry the name as it is on disk. An empty file
        // will do.
        QFile help(QDir(DataDirectory).filePath(QStringLiteral("QTFM.CHM")));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        // The list of texts keeps growing through a test, so finding only the earlier message
        // afterwards means that this second try added none.
        main.item("M_HLP")->trigger();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(help.fileName())});
        QCOMPARE(messages.texts(), none);  // a failing viewer is silent
    }

    void buttonsRunTheirItemsByCaption() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        int opened = 0;
        // Replaces what the item opens by a plain label and counts the calls, so the test sees
        // that the caption 出馬表検索 leads to M_SYUTUBAHYOU.
        main.setScreen(QStringLiteral("M_SYUTUBAHYOU"), [&] {
            ++opened;
            return new QLabel(QStringLiteral("検索"));
        });
        main.toolbarClicked(QStringLiteral("出馬表検索"));
        main.toolbarClicked(QStringLiteral("出馬表検索"));
        QCOMPARE(opened, 2);
        // The open one was closed before the new one came: one child.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A child closed through deleteLater lives on until its deferred delete is delivered. No
        // event loop runs in this test, so without the delivery just above the first child could
        // still be listed.
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        // The name is given by the main window; the label made above has none.
        QCOMPARE(main.mdiArea()->subWindowList().front()->objectName(),
                 QStringLiteral("S_kensaku"));
        main.toolbarClicked(QStringLiteral("検索"));  // not a caption of the nine
        // No screen was set for this item in the test, so it must open nothing and report nothing.
        main.item("M_TOKUBETU")->trigger();
        main.item("M_DATA")->trigger();  // present; its dialog comes with the import
        QCOMPARE(opened, 2);
        QCOMPARE(messages.texts(), QStringList{});
    }

    void closingWritesTheSixSettingsAndThePlacement() {
        ui::ScriptedMessages messages;
        auto main = std::make_unique<MDI_MAIN>(messages);
        main->show();
        main->setWindowState(Qt::WindowNoState);
        main->setGeometry(100, 120, 800, 600);
        // Gives the window system time to apply the move and resize before closing stores the
        // placement.
        QTest::qWait(20);
        // Five of the six values are set directly. The sixth, ツールバー, becomes 1 through TOOL_DEL
        // below, so a single comparison with 1 serves all the columns.
        DetailView = 1;
        ChartLegendVisible = 1;
        ChartAllRunners = 1;
        ApplyAddedTime = 1;
        UseServiceIndex = 1;
        main->item("TOOL_DEL")->trigger();
        main->toolbarClicked(QStringLiteral("終了"));
        QVERIFY(main->closingStepsDone());
        for (const char* field :
             {"詳細表示", "グラフ凡例", "グラフ", "ツールバー", "出力119", "出力120"}) {
            // A column name cannot be bound as a parameter, so it is quoted and put into the
            // statement's text.
            const QVariant value =
                SystemDb->scalar(QStringLiteral("SELECT %1 FROM \"レジストリ\"")
                                     .arg(db::Database::quoted(QString::fromUtf8(field))));
            QCOMPARE(value.toInt(), 1);
        }
        // init stored 2, so another number shows that the row was rewritten. The exact value
        // depends on the window system.
        QVERIFY(SystemDb
                    ->scalar(QStringLiteral(
                        "SELECT \"ＴＯＰ\" FROM \"画面サイズ\" WHERE \"画面ID\" = 0"))
                    .toInt() != 2);
        QCOMPARE(messages.texts(), QStringList{});
    }

    void closingWithAChildOpenClosesTheChildFirst() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        main.show();
        bool childClosed = false;
        main.setScreen(QStringLiteral("M_OUT"), [&] {
            auto* child = new QLabel(QStringLiteral("出力"));
            // The destroyed signal comes from the object's destructor, so the flag proves that the
            // child was deleted and not merely hidden.
            QObject::connect(child, &QObject::destroyed, [&] { childClosed = true; });
            return child;
        });
        main.item("M_OUT")->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        main.item("M_END")->trigger();
        QVERIFY(main.closingStepsDone());
        // Delivers the child's pending deletion by hand, since control does not return to an event
        // loop before the flag is checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(childClosed);
    }

    void compactionQuestionCancelChangesNothing() {
        ui::ScriptedMessages messages;
        MDI_MAIN main(messages);
        // Queued before the trigger, because the question is asked and answered within that call.
        messages.queueAnswer(ui::Answer::Cancel);
        main.item("M_TRUNE")->trigger();
        // The window must take input again on both ways out, after a cancel as well as after a
        // finished run.
        QVERIFY(main.isEnabled());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽを最適化しますか？")});
        messages.queueAnswer(ui::Answer::Ok);
        main.item("M_TRUNE")->trigger();
        QVERIFY(main.isEnabled());
        // By now the list holds the question twice and then the closing notice, so only the last
        // text is compared.
        QCOMPARE(messages.texts().back(), QStringLiteral("最適化されました"));
        // Compaction must leave the database open, since the window goes on working with it.
        QVERIFY(SystemDb->isOpen());
    }

private:
    // Null outside a test: init fills it and cleanup empties it.
    std::unique_ptr<test::OpenedContext> m_context;
};

// Supplies a main function with the QApplication that widgets need. The moc file is included below
// because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
