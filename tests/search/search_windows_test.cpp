// The race search window and the 分析 window, offscreen: the controls under their names, the
// switches, the clear, the search handing its rows over, and the averages grid.

#include "core/state/state.h"
#include "core_data.h"
#include "find_control.h"
#include "search_races.h"

#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/search/windows/S_kensaku.h"
#include "screens/search/windows/kekkabunseki.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

namespace ta::screens::search {

// Each test starts from a fresh context holding the code tables and a single race, with a new
// window on top. Controls are looked up by object name, so renaming one in the window breaks the
// tests that use it.
class SearchWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test slot. The context comes first because the rows go through
    // its cursors, and the messages come before the window, which is given a reference to them.
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        core::BuildAdoConnectionString();
        test::search::AddCodeTables();
        test::search::RaceRow race;
        // searchHandsTheRowsOver finds this race by the last two characters of its name.
        race.name = QStringLiteral("東京優駿");
        test::search::AddRace(race);
        m_messages = std::make_unique<ui::ScriptedMessages>();
        m_window = std::make_unique<S_kensaku>(*m_messages);
    }
    // The window goes before the context it works on. The messages stay until the next init
    // replaces them, so they outlive the window that refers to them.
    void cleanup() {
        m_window.reset();
        m_context.reset();
    }

    void controlsStartAtTheirDefaults() {
        S_kensaku& w = *m_window;
        QCOMPARE(w.windowTitle(), QStringLiteral("出馬表検索"));
        for (const char* name : {"kai", "niti", "race", "nen", "tuki", "HI", "kyousoumei", "kyori",
                                 "tousuu", "TAN1", "FUKU1", "WAKU1", "uma1", "WID1"})
            QVERIFY2(Find<QLineEdit>(w, name)->text().isEmpty(), name);
        // The window is never shown in this test, so isVisible() would be false for every control.
        // isHidden() tells whether a box itself was hidden.
        for (const char* name : {"NEN2", "TUKI2", "HI2", "kyori2", "tousuu2", "TAN2", "FUKU2",
                                 "WAKU2", "uma2", "WID2"})
            QVERIFY2(Find<QLineEdit>(w, name)->isHidden(), name);
        for (const char* name : {"JYOU", "grade", "jyuuryou", "syubetu", "jyouken", "kigou", "trak",
                                 "babajyoutai", "tenkou"})
            QCOMPARE(Find<QComboBox>(w, name)->currentText(), QStringLiteral(" "));
        // Ten central venues and the blank entry. The track list has four entries because its
        // detail switch is off, so it doesn't list the table's seven tracks one by one.
        QCOMPARE(Find<QComboBox>(w, "JYOU")->count(), 11);
        QCOMPARE(Find<QComboBox>(w, "trak")->count(), 4);
        QVERIFY(Find<QCheckBox>(w, "tyuuou")->isChecked());
        QVERIFY(Find<QRadioButton>(w, "SYUTUBA")->isChecked());
        QCOMPARE(Find<QLineEdit>(w, "nen")->maxLength(), 4);
        QCOMPARE(Find<QLineEdit>(w, "niti")->maxLength(), 1);
        QCOMPARE(Find<QPushButton>(w, "kensaku")->text(), QStringLiteral("検索"));
        QVERIFY(Find<QPushButton>(w, "Command1")->font().bold());
        for (const char* name : {"itiran_kensaku", "cls", "close"})
            QVERIFY2(w.findChild<QAction*>(QString::fromLatin1(name)), name);
    }

    // A value left in a hidden second box would still narrow a search unseen, so switching a range
    // off must empty the box as well as hide it. The year is checked on the control, the wide
    // payout through criteria().
    void switchesShowAndEmptyTheirSecondBoxes() {
        S_kensaku& w = *m_window;
        Find<QCheckBox>(w, "hani")->setChecked(true);
        QVERIFY(!Find<QLineEdit>(w, "NEN2")->isHidden());
        Find<QLineEdit>(w, "NEN2")->setText("2001");
        Find<QCheckBox>(w, "hani")->setChecked(false);
        QVERIFY(Find<QLineEdit>(w, "NEN2")->isHidden());
        QVERIFY(Find<QLineEdit>(w, "NEN2")->text().isEmpty());
        Find<QCheckBox>(w, "hani7")->setChecked(true);
        Find<QLineEdit>(w, "WID2")->setText("300");
        QVERIFY(w.criteria().wide.ranged);
        Find<QCheckBox>(w, "hani7")->setChecked(false);
        QVERIFY(w.criteria().wide.to.isEmpty());
    }

    // 大井 has code 44 and is not in the central list. Refilling that list therefore has to drop the
    // choice and fall back to the blank entry.
    void listSwitchesRefillAndResetTheChoice() {
        S_kensaku& w = *m_window;
        QComboBox* venue = Find<QComboBox>(w, "JYOU");
        Find<QCheckBox>(w, "tyuuou")->setChecked(false);
        QCOMPARE(venue->count(), 13);
        venue->setCurrentText(QStringLiteral("大井"));
        Find<QCheckBox>(w, "tyuuou")->setChecked(true);
        QCOMPARE(venue->count(), 11);
        QCOMPARE(venue->currentText(), QStringLiteral(" "));
        // With details on, the first entry after the blank is the table's own name for code 10.
        // With details off it is the plain surface name.
        QComboBox* track = Find<QComboBox>(w, "trak");
        Find<QCheckBox>(w, "syousai")->setChecked(true);
        QCOMPARE(track->itemText(1), QStringLiteral("芝・直線"));
        Find<QCheckBox>(w, "syousai")->setChecked(false);
        QCOMPARE(track->itemText(1), QStringLiteral("芝"));
    }

    // Moves controls of several kinds away from their defaults before the click, since a control
    // still at its default would prove nothing. The venue count is checked because clearing has to
    // refill the list as well as reset the switch.
    void clearResetsEverything() {
        S_kensaku& w = *m_window;
        Find<QCheckBox>(w, "tyuuou")->setChecked(false);
        Find<QComboBox>(w, "JYOU")->setCurrentText(QStringLiteral("大井"));
        Find<QComboBox>(w, "grade")->setCurrentText(QStringLiteral("Ｇ１"));
        Find<QCheckBox>(w, "hani3")->setChecked(true);
        Find<QLineEdit>(w, "tousuu2")->setText("9");
        Find<QLineEdit>(w, "kyousoumei")->setText("賞");
        Find<QRadioButton>(w, "DEME")->setChecked(true);
        Find<QPushButton>(w, "Command1")->click();
        const RaceCriteria c = w.criteria();
        QVERIFY(c.centralOnly);
        QCOMPARE(Find<QComboBox>(w, "JYOU")->count(), 11);
        QCOMPARE(c.venue, QStringLiteral(" "));
        QCOMPARE(c.grade, QStringLiteral(" "));
        QVERIFY(c.raceName.isEmpty() && c.runners.to.isEmpty() && !c.runners.ranged);
        QVERIFY(Find<QLineEdit>(w, "tousuu2")->isHidden());
        QCOMPARE(c.layout, RaceListLayout::Details);
    }

    void searchHandsTheRowsOver() {
        S_kensaku& w = *m_window;
        int closes = 0;
        std::optional<RaceListFill> taken;
        w.setCloseRaceList([&] { ++closes; });
        w.setHandOver([&](RaceListFill fill) { taken = std::move(fill); });
        // Starts at 1 so that the 0 expected below can only come from the search.
        core::RaceListFromCalendar = 1;
        Find<QLineEdit>(w, "kyousoumei")->setText("優駿");
        Find<QRadioButton>(w, "SEISEKI")->setChecked(true);
        Find<QPushButton>(w, "kensaku")->click();
        QVERIFY(taken.has_value());
        // The text is only part of 東京優駿, so the single row also shows that names match on a part.
        QCOMPARE(taken->rows->recordCount(), 1);
        QCOMPARE(taken->query.raceListKind(), uint8_t(2));
        QCOMPARE(closes, 1);
        QCOMPARE(core::RaceListFromCalendar, uint8_t(0));
        QVERIFY(m_messages->texts().isEmpty());
        // A busy state left on after the search would show here.
        QVERIFY(!m_messages->busy());
    }

    // Goes through the menu action instead of the button, so both ways to start a search are
    // covered. The refusal must show its message and must not reach the hand-over.
    void refusedValueShowsItsMessage() {
        S_kensaku& w = *m_window;
        bool handed = false;
        w.setHandOver([&](RaceListFill) { handed = true; });
        Find<QLineEdit>(w, "race")->setText("13");
        w.findChild<QAction*>(QStringLiteral("itiran_kensaku"))->trigger();
        QVERIFY(!handed);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("レースNOの入力が不正です")});
    }

    // The callback has to run when the window closes without a search, and only once.
    void closingClosesTheRaceList() {
        int closes = 0;
        m_window->setCloseRaceList([&] { ++closes; });
        m_window->show();
        Find<QPushButton>(*m_window, "CMD_close")->click();
        QCOMPARE(closes, 1);
    }

    void averagesGridShowsItsCells() {
        kekkabunseki window;
        QCOMPARE(window.windowTitle(), QStringLiteral("分析"));
        AveragePayouts a;
        // Only two averages are set. A zero average must read "0", while one left unset, as in
        // column 4, must give an empty cell.
        a.win = 2340, a.place = 0;
        window.fill(BuildAveragePayoutsGrid(a));
        QTableWidget* grid = window.MSFlexGrid1();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnCount(), 6);
        QCOMPARE(grid->item(0, 5)->text(), QStringLiteral("ワイド"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("平均配当"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("2,340"));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("0"));
        QVERIFY(grid->item(1, 4)->text().isEmpty());
        // textAlignment() returns combined flags, so the horizontal part is tested by mask rather
        // than by equality.
        QVERIFY(grid->item(0, 1)->textAlignment() & Qt::AlignHCenter);
    }

private:
    // Members are destroyed in reverse order, so the window would go first and the context last
    // even without cleanup().
    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<ui::ScriptedMessages> m_messages;
    std::unique_ptr<S_kensaku> m_window;
};

}  // namespace ta::screens::search

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ta::screens::search::SearchWindowsTest)
#include "search_windows_test.moc"
