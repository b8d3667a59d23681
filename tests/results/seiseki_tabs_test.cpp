// The results window's added-time tab, non-finishers strip, race situation and pop-ups, on a
// data folder made from the schema: the editor's controls follow each other, 登録 writes,
// 前/次 reset the editor, the pop-ups tick the class of the current row's horse, and a
// double-click on a horse name opens the horse window through its hook.
#include "results_fixture.h"

#include "core/lookup/marks.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/results/added_times.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/results/windows/added_time_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace ta;
using namespace ta::screens::results::test;
using screens::results::windows::SEISEKI;

// Qt Test calls init and cleanup around each test function and each data row, all on one object of
// this class. State shared through the core globals and the opener hooks therefore has to be set
// and cleared there.
class SeisekiTabsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_context = std::make_unique<ta::test::OpenedContext>();
        // Horse 7 comes third, so its row number differs from its horse number and the two cannot
        // be confused. Horse 4 has no place, null indices and abnormality 3, which puts it in the
        // strip and not among the finishers.
        AddRace({{1, 1}, {2, 2}, {7, 3}, {4, 0, {}, {}, 3}});
        // SEISEKI receives only the messages object, so the race to show must stand in these
        // globals before a window is built.
        core::CurrentRaceDate = kDate, core::CurrentVenueCode = kVenue, core::CurrentRaceNo = kRace;
        core::CurrentHorseCode = 0;
        core::ResultsFromRaceList = 0;
    }
    void cleanup() {
        // The list cursor goes before the context because its snapshot was opened on that
        // context's race database.
        core::ReleaseListCursor(core::RaceListRecordset);
        // The hooks capture local variables of a test by reference and must not outlive it.
        screens::results::windows::ResultsWindowOpeners() = {};
        m_context.reset();
    }

    void editorControlsFollowEachOther() {
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        auto* list = window.findChild<QComboBox*>(QStringLiteral("umaban"));
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("F_TIME"));
        auto* slider = window.findChild<QSlider*>(QStringLiteral("Slider1"));
        auto* button = window.findChild<QPushButton*>(QStringLiteral("TOUROKU"));
        auto* name = window.findChild<QLabel*>(QStringLiteral("umamei"));
        // A null pointer ends the test here, before the lines below use it.
        QVERIFY(list && box && slider && button && name);
        // One blank entry and the four runners, including the horse that did not finish.
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentText(), QStringLiteral(" "));
        QVERIFY(!box->isEnabled() && !slider->isEnabled() && !button->isEnabled());
        QCOMPARE(box->maxLength(), 3);
        QCOMPARE(slider->minimum(), -20);
        QCOMPARE(slider->maximum(), 20);

        window.addedTimePage().choose(QStringLiteral("07"));
        QCOMPARE(name->text(), QStringLiteral("ウマ7"));
        QVERIFY(box->isEnabled() && slider->isEnabled() && button->isEnabled());
        slider->setValue(3);  // as the user drags it
        QCOMPARE(box->text(), QStringLiteral("+3"));
        // After "2" the box reads +2 and the slider stands at 2. The "5" makes it +25, beyond the
        // slider's limit of 20, so the slider keeps its 2 and is hidden together with its zero
        // label.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("25"));  // "2" moves the slider and reads +2
        QCOMPARE(box->text(), QStringLiteral("+25"));
        QCOMPARE(slider->value(), 2);
        // The window is never shown in this test, so isVisible would be false for any child.
        // isHidden tells whether the widget itself was hidden.
        QVERIFY(slider->isHidden());
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("l_zero"))->isHidden());
        // Taken before the click to prove that storing 25 brings up no message.
        const qsizetype shown = messages.texts().size();
        button->click();  // beyond the slider, stored all the same
        QCOMPARE(messages.texts().size(), shown);
        QCOMPARE(screens::results::StoredAddedTime(window.shownRace(), 7), 25);
        // Row 3 is horse 7, the third finisher.
        QCOMPARE(window.MSFlexGrid3()->grid().text(3, 16), QStringLiteral("+25"));
        // Back within the slider's range: +5 shows the slider again, and the second 登録 replaces
        // the stored 25.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("5"));
        QCOMPARE(box->text(), QStringLiteral("+5"));
        QVERIFY(!slider->isHidden());
        button->click();
        QCOMPARE(screens::results::StoredAddedTime(window.shownRace(), 7), 5);
        QCOMPARE(window.MSFlexGrid3()->grid().text(3, 16), QStringLiteral("+5"));
    }

    void doubleClickAndPopupChooseTheCurrentRow() {
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        auto* list = window.findChild<QComboBox*>(QStringLiteral("umaban"));
        window.MSFlexGrid3()->cells().setCurrent(2, 3);
        emit window.MSFlexGrid3()->cellDoubleClicked(2, 3);
        QCOMPARE(list->currentText(), QStringLiteral("02"));
        // A menu action carries no row, so the current cell has to be set before it is triggered.
        // Row 3 leads to horse 7.
        window.MSFlexGrid3()->cells().setCurrent(3, 0);
        window.menus().item(QStringLiteral("M_fuka"))->trigger();
        QCOMPARE(list->currentText(), QStringLiteral("07"));
        QCOMPARE(window.MSFlexGrid3()->toolTipAt(1, 1),
                 QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると付加タイムを入力することが出来ます"));
    }

    void steppingResetsTheEditor() {
        auto rows = std::make_shared<db::Snapshot>();
        // Race 12 exists only in the list and has no result rows, so a step towards it is refused.
        rows->open(*core::RaceDb,
                   QStringLiteral("SELECT 20240106 AS 日付, '中山' AS 場名, 11 AS レースＮＯ "
                                  "UNION ALL SELECT 20240106, '中山', 12"));
        // The list and the flag are set before the window is built, and cleanup releases the
        // cursor again.
        core::RaceListRecordset = std::make_shared<core::ListCursor>(rows);
        core::ResultsFromRaceList = 1;
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        window.addedTimePage().choose(QStringLiteral("02"));
        window.findChild<QSlider*>(QStringLiteral("Slider1"))->setValue(6);
        window.stepNext();  // race 12 has no results: the window stays, the editor resets
        QCOMPARE(window.shownRace().raceNo, uint8_t(kRace));
        QCOMPARE(window.addedTimePage().editorView().slider, 0);
        QCOMPARE(window.addedTimePage().editorView().box, QString());
    }

    void stripAndSituationGrids() {
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        window.show();
        QVERIFY(!window.MSFlexGrid2()->isHidden());
        // The strip's first row is horse 4, the only runner with finish 0.
        QCOMPARE(window.MSFlexGrid2()->grid().text(1, 1), QStringLiteral("4"));
        QVERIFY(messages.texts().contains(QStringLiteral("err")));  // no レース状態 row
        QCOMPARE(window.MSFlexGrid4()->grid().rows(), 0);
        window.hide();
    }

    void popupsTickTheCurrentRowsClass() {
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        // The class is stored after the window was built, so the check below has to read it when
        // called and not rely on what was loaded at the start.
        core::SetHorseMark(HorseCode(2), QStringLiteral("D"));
        window.MSFlexGrid1()->cells().setCurrent(2, 10);
        QCOMPARE(window.currentResultsHorse(), HorseCode(2));
        window.マーク馬チェック(window.currentResultsHorse());
        // Gives one digit for each class from A to E, so 00010 means that only D is ticked. The
        // suffix picks the menu: none for the results grid, "2" for the added-time grid.
        const auto ticks = [&window](const QString& suffix) {
            QString t;
            for (const char* item : {"M_A", "M_B", "M_C", "M_D", "M_E"})
                t += window.menus().item(QString::fromLatin1(item) + suffix)->isChecked() ? '1'
                                                                                          : '0';
            return t;
        };
        QCOMPARE(ticks(QString()), QStringLiteral("00010"));
        window.menus().item(QStringLiteral("M_A"))->trigger();
        QCOMPARE(core::MarkRankFromHorseCode(HorseCode(2)), QStringLiteral("A"));
        // The same horse on the added-time grid shows the new class.
        window.MSFlexGrid3()->cells().setCurrent(2, 0);
        window.マーク馬チェック2(window.currentAddedTimeHorse());
        QCOMPARE(ticks(QStringLiteral("2")), QStringLiteral("10000"));
        // This item removes the class, so the lookup returns an empty text and the next check
        // clears all five ticks.
        window.menus().item(QStringLiteral("M_02"))->trigger();
        QCOMPARE(core::MarkRankFromHorseCode(HorseCode(2)), QString());
        window.マーク馬チェック2(window.currentAddedTimeHorse());
        QCOMPARE(ticks(QStringLiteral("2")), QStringLiteral("00000"));
        QCOMPARE(window.menus().item(QStringLiteral("M_0"))->text(), QStringLiteral("解除"));
        QCOMPARE(window.menus().item(QStringLiteral("M_C2"))->text(), QStringLiteral("Cクラス"));
    }

    void horseNameDoubleClickOpensTheHorseWindow() {
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        int opened = 0;
        int32_t horse = 0;
        // The hook notes the horse code at the moment it is called, which proves that the window
        // sets the global before opening and not after.
        screens::results::windows::ResultsWindowOpeners().horse = [&] {
            ++opened;
            horse = core::CurrentHorseCode;
        };
        // Row 3 holds horse 7, so the expected code is 1007 and not 1003.
        window.MSFlexGrid1()->cells().setCurrent(3, 10);
        window.gridDoubleClicked(3, 10);
        QCOMPARE(opened, 1);
        QCOMPARE(horse, HorseCode(7));
        QCOMPARE(core::CurrentRaceDate, kDate);
        window.gridDoubleClicked(3, 9);  // any other column beeps
        QCOMPARE(opened, 1);
        // The menu item opens the same window from the current row, whichever column is current;
        // here row 1 gives horse 1.
        window.MSFlexGrid1()->cells().setCurrent(1, 0);
        window.menus().item(QStringLiteral("M_KYOUSOUUMA"))->trigger();
        QCOMPARE(horse, HorseCode(1));
    }

    // 騎手画面 and 調教師画面 open the person's window under the small wait window, after the
    // message loop has run twice.
    void personWindowsOpenUnderTheWaitWindow_data() {
        // An empty item stands for a double-click on the given column. The menu rows use column 0,
        // since only the row matters to them.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("column");
        QTest::newRow("jockey menu") << QStringLiteral("M_KISYU") << 0;
        QTest::newRow("jockey double-click") << QString() << 11;
        QTest::newRow("trainer menu") << QStringLiteral("M_CYOUKYOU") << 0;
        QTest::newRow("trainer double-click") << QString() << 17;
    }
    void personWindowsOpenUnderTheWaitWindow() {
        QFETCH(QString, item);
        QFETCH(int, column);
        ui::ScriptedMessages messages;
        SEISEKI window(messages);
        window.show();
        QStringList seen;
        // Records a "wait" for each visible wait window and then the number of yields so far, so
        // the list shows the state at the moment the person's window would open.
        const auto opened = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("sibaraku2") && w->isVisible())
                    seen << QStringLiteral("wait");
            seen << QString::number(messages.yields());
        };
        // A reference, so the assignments below change the shared hooks and not a copy.
        auto& hooks = screens::results::windows::ResultsWindowOpeners();
        hooks.jockey = opened;
        hooks.trainer = opened;
        window.MSFlexGrid1()->cells().setCurrent(1, column ? column : 0);
        if (item.isEmpty())
            window.gridDoubleClicked(1, column);
        else
            window.menus().item(item)->trigger();
        // Exactly one wait window was visible, the message loop had run twice by then, and the
        // hook was called once.
        QCOMPARE(seen, (QStringList{QStringLiteral("wait"), QStringLiteral("2")}));
        // The wait window may still exist after the opening, but it must no longer be visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QStringLiteral("sibaraku2") || !w->isVisible());
        window.hide();
    }

private:
    // Held by pointer because the test object lives through all tests, while init needs a new
    // context for each one.
    std::unique_ptr<ta::test::OpenedContext> m_context;
};

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(SeisekiTabsTest)
#include "seiseki_tabs_test.moc"
