// SYUTUBA2's commands offscreen: the double-click after a sort, the display switches and
// their rebuilds, the results command's hand-over and 前/次 over the race list, which end with
// the card in front.
#include "card_fixture.h"
#include "child_area.h"
#include "core_data.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/windows/SYUTUBA2.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace ta;
using namespace ta::screens::racecard;

// Drives the SYUTUBA2 window through its buttons, menu items, cells and mouse events, and checks
// the result in the core globals, the captions and the menus. init() builds a race of four
// runners, points the globals at it and replaces the window openers with lambdas that log to
// m_opened, so a command that would open another window leaves a line of text instead. Each test
// then constructs its own card on that state. Tests that step between races call openRaceList()
// before they construct the card. cleanup() drops the openers, the caller and the list, because
// these are globals that outlive a test.
class CardCommandsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function. The same test object serves all of them, so
    // whatever one test leaves in the globals or in m_opened has to be reset here.
    void init() {
        m_fixture = std::make_unique<test::CardFixture>();
        for (int n = 1; n <= 4; ++n) {
            m_fixture->horse(100 + n, QStringLiteral("ホース%1").arg(n));
            // The factor n * 3 % 5 gives 3, 1, 4, 2 for n = 1 to 4, so the odds become 40, 20, 50,
            // 30: all different, and not in the order of the horse numbers.
            m_fixture->runner(n, 100 + n, {.fieldSize = 4, .odds = 10 * (n * 3 % 5 + 1)});
        }
        m_fixture->summary();
        m_fixture->raceField("更新フラグ", 1);
        // Venue 5 is the card's own. Venue 30 gives the local race in openRaceList() a known name,
        // while 不明 in that list gets no row here.
        test::AddRow(core::VenueTable, {{"競馬場コード", 5}, {"競馬場", QStringLiteral("東京")}});
        test::AddRow(core::VenueTable, {{"競馬場コード", 30}, {"競馬場", QStringLiteral("地方")}});
        core::CurrentRaceDate = test::kCardRace.date;
        core::CurrentVenueCode = static_cast<uint8_t>(test::kCardRace.venue);
        core::CurrentRaceNo = static_cast<uint8_t>(test::kCardRace.raceNo);
        core::RaceCardCaller = nullptr;
        core::DetailView = 0;
        core::ApplyAddedTime = 0;
        core::UseServiceIndex = 0;
        m_opened.clear();
        RaceCardOpeners& open = RaceCardWindowOpeners();
        // Clears every opener first, so that a test has just the two set below plus those it adds
        // itself.
        open = {};
        // The openers take no arguments: the card hands over through the core globals. The lambdas
        // therefore read them at the moment of the call, which also shows whether the card set
        // them before opening.
        open.horse = [this] { m_opened << QStringLiteral("horse %1").arg(core::CurrentHorseCode); };
        open.sharedResults = [this] {
            m_opened << QStringLiteral("results %1 %2 %3 %4")
                            .arg(core::CurrentRaceDate)
                            .arg(core::CurrentVenueCode)
                            .arg(core::CurrentRaceNo)
                            .arg(core::CurrentHorseCode);
        };
    }
    // Qt Test also runs this after a failed test. Some openers capture a test's local variables by
    // reference, so they must be gone before another card can call them. The list, a snapshot
    // opened on core::RaceDb, is released before the fixture.
    void cleanup() {
        RaceCardWindowOpeners() = {};
        core::RaceCardCaller = nullptr;
        core::RaceListRecordset.reset();
        m_fixture.reset();
    }

    void doubleClickAfterASortOpensTheSortedRowsHorse() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        QVERIFY(card.opened());
        card.SSTAB1()->setCurrentIndex(1);
        QVERIFY(card.item(QStringLiteral("M_SORT_D"))->isEnabled());
        // Sort by the 単勝 column, descending.
        card.grid(2)->cells().edit([](grid::CellGrid& g) {
            // Row r gets r * 3 % 5, so row 3 gets 9 % 5 = 4, the largest key. The keys are all
            // different, which leaves just one correct order.
            for (int r = 1; r <= 4; ++r) g.setText(r, 13, QString::number(r * 3 % 5));
            // The sort command takes its column from the selected cell, so column 13 must be
            // selected before the trigger.
            g.select(1, 13);
        });
        card.item(QStringLiteral("M_SORT_D"))->trigger();
        // The keys 3, 1, 4, 2 put horse 3 on top.
        QCOMPARE(card.grid(2)->grid().text(1, 1), QStringLiteral("3"));
        card.doubleClickCell(2, 1, 2);
        // The click was on row 1, but the runner index is 2, counted from zero, which is horse
        // number 3. A lookup by grid row instead of by the sorted row's horse would give index 0
        // and open horse 101.
        QCOMPARE(card.SelectedRunner(), 2);
        QCOMPARE(m_opened, QStringList{QStringLiteral("horse 103")});
        // The card's race is on 20240420; opening a horse leaves a different date in the global.
        QCOMPARE(core::CurrentRaceDate, 20240418);
        // On another tab the sort commands do nothing.
        card.SSTAB1()->setCurrentIndex(0);
        QVERIFY(!card.item(QStringLiteral("M_SORT_A"))->isEnabled());
    }

    // Each switch is a global that the button and its menu item both flip. The caption names the
    // view that the next press leads to, so with DetailView at 1 the button reads 簡易.
    void switchesRebuildWithTheirCaptions() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        auto* botan = card.findChild<QPushButton*>(QStringLiteral("BOTAN"));
        botan->click();
        QCOMPARE(core::DetailView, uint8_t{1});
        QCOMPARE(botan->text(), QStringLiteral("簡易"));
        QCOMPARE(card.item(QStringLiteral("SYOUSAI"))->text(), QStringLiteral("簡易"));
        QCOMPARE(botan->toolTip(), QStringLiteral("画面を簡易画面に切り替えます"));
        QVERIFY(botan->isEnabled());
        // Kept from the detailed view, to show after switching back that the grid was really
        // rebuilt: column 2 must then be narrower.
        const int detailedWidth = card.grid(1)->grid().colWidth(2);
        card.item(QStringLiteral("SYOUSAI"))->trigger();
        QCOMPARE(core::DetailView, uint8_t{0});
        QCOMPARE(botan->text(), QStringLiteral("詳細"));
        QCOMPARE(botan->toolTip(), QStringLiteral("画面を詳細画面に切り替えます"));
        QVERIFY(card.grid(1)->grid().colWidth(2) < detailedWidth);

        auto* fuka = card.findChild<QPushButton*>(QStringLiteral("B_FUKA"));
        // init() leaves ApplyAddedTime at 0, so the first press gives 1 and the second 0. The
        // order of the entries matters.
        const struct {
            uint8_t value;
            const char* button;
            const char* item;
        } presses[] = {{1, "付加解除", "付加指数解除"}, {0, "付加指数", "付加指数補正"}};
        for (const auto& p : presses) {
            fuka->click();
            QCOMPARE(core::ApplyAddedTime, p.value);
            // The button's caption is broken over lines, so the line breaks are removed before
            // comparing. The menu item's text is compared as it stands.
            QCOMPARE(fuka->text().remove(u'\n'), QString::fromUtf8(p.button));
            QCOMPARE(card.item(QStringLiteral("M_FUKA"))->text(), QString::fromUtf8(p.item));
        }
        card.item(QStringLiteral("M_QRV"))->trigger();
        QCOMPARE(core::UseServiceIndex, uint8_t{1});
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("B_QRV"))->text().remove(u'\n'),
                 QStringLiteral("ＴＦＭ指数"));
        QCOMPARE(card.item(QStringLiteral("M_QRV"))->text(), QStringLiteral("ＴＦＭ指数表示"));
        core::UseServiceIndex = 0;
        // None of the rebuilds may raise a message. If one does, the joined texts appear in the
        // failure output.
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    }

    void resultsAndHorseCommandsHandOver() {
        m_fixture->raceField("単勝1", 350);
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        // A marker value: the results entry below ends in 0 and not in 55, which proves that the
        // command clears the horse code before it hands over.
        core::CurrentHorseCode = 55;
        card.findChild<QPushButton*>(QStringLiteral("KEKKA"))->click();
        card.clickCell(1, 3, 2);
        // A single click in the grid just records what was chosen; it adds no entry to m_opened.
        // The double-click on the same cell is what opens the horse.
        QCOMPARE(card.ClickTargetKind(), 1);
        card.doubleClickCell(1, 3, 2);
        QCOMPARE(m_opened, (QStringList{QStringLiteral("results 20240420 5 11 0"),
                                        QStringLiteral("horse 103")}));
        QCOMPARE(core::CurrentRaceDate, 20240418);
        // A blank cell beeps and opens nothing.
        card.doubleClickCell(1, 3, 5);
        // Still the two entries from before, so the blank cell added none.
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(messages.beeps() > 0, true);
    }

    void horseListShortcutsNameTheirKindAndRunner() {
        std::vector<std::pair<int, int>> asked;
        // The lambda holds a reference to asked, which is declared before the card and so outlives
        // it. A failed QCOMPARE inside returns from the lambda alone, before the entry is added,
        // so the list compared at the end would then be short as well.
        RaceCardWindowOpeners().horseList = [&asked](int shortcut, const RaceKey& race,
                                                     int horseNo) {
            QCOMPARE(race, test::kCardRace);
            asked.emplace_back(shortcut, horseNo);
        };
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        card.selectRunner(2);  // horse number 3
        for (const char* item : {"KY_KYOUDAI", "KY_DOUSEDAI", "U_KYOUSOU", "S_KYOUSOU"})
            card.item(QString::fromLatin1(item))->trigger();
        // The shortcut numbers follow the order in which the items are triggered, 0 to 3. The
        // runner is passed as horse number 3, not as the index 2 given to selectRunner().
        QCOMPARE(asked, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    }

    // Each pop-up lists its items in the card's order, the statistics shortcuts among them.
    void popupItemsStandInTheCardsOrder() {
        // Filled before the card is constructed, so that the entries exist when its pop-ups are
        // built. U_HONJITU must appear in UMANUSI ahead of that menu's own item; D_1 belongs to
        // neither menu checked here.
        RaceCardWindowOpeners().statsItems = {
            {QStringLiteral("D_1"), QStringLiteral("優勝馬成績")},
            {QStringLiteral("U_HONJITU"), QStringLiteral("同一馬主 本日出走馬")},
        };
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        const struct {
            const char* popup;
            QStringList items;
        } cases[] = {
            {"UMANUSI",
             {QStringLiteral("同一馬主 本日出走馬"), QStringLiteral("同一馬主 競走馬一覧")}},
            {"SEISANSYA", {QStringLiteral("同一生産者 競走馬一覧")}},
        };
        for (const auto& c : cases) {
            QMenu* menu = card.menus().menu(QString::fromLatin1(c.popup));
            QVERIFY2(menu, c.popup);
            QStringList items;
            for (const QAction* a : menu->actions()) items << a->text();
            // The whole list is compared, so an extra item or a wrong order fails just as a
            // lacking one does.
            QCOMPARE(items, c.items);
        }
    }

    void aClickOnTheTitleOrTheTabStripForgetsTheChoice() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        card.show();
        for (const char* where : {"race_jyouken", "tabs"}) {
            // Chosen anew in each round, because the click in the round before has cleared the
            // choice. Without this the second round would pass with nothing to forget.
            card.clickCell(1, 3, 2);
            QCOMPARE(card.ClickTargetKind(), 1);
            QWidget* target = QByteArray(where) == "tabs"
                                  ? static_cast<QWidget*>(card.SSTAB1()->tabBar())
                                  : card.findChild<QWidget*>(QString::fromLatin1(where));
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(card.ClickTargetKind(), 0);
        }
    }

    // The window's background always opens SUB_MAIN; the tab control (its strip, and its
    // pages where no control stands) and the race title only while no grid click chose anything.
    void aRightPressOpensTheMainMenuOnlyWhereTheChoiceAllows() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        card.show();
        QMenu* menu = card.menus().menu(QStringLiteral("SUB_MAIN"));
        QVERIFY(menu);
        int opened = 0;
        // Counts the openings and closes the menu again. The close is queued because aboutToShow
        // comes before the menu is visible; if the menu runs its own event loop, the queued call
        // is delivered there and lets the mouse press return.
        connect(menu, &QMenu::aboutToShow, this, [&] {
            ++opened;
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        });
        const struct {
            const char* where;
            bool chosen;  // a grid click chose a horse first
            bool opens;
        } cases[] = {
            {"page", false, true},  {"page", true, false},  {"strip", false, true},
            {"strip", true, false}, {"title", true, false}, {"body", true, true},
            {"body", false, true},
        };
        for (const auto& c : cases) {
            const QByteArray where(c.where);
            // Every round starts from a chosen horse, whatever the last one left. Rounds that need
            // no choice then clear it with a left click on the title.
            card.clickCell(1, 3, 2);
            QCOMPARE(card.ClickTargetKind(), 1);
            if (!c.chosen) {
                QTest::mouseClick(card.race_jyouken(), Qt::LeftButton, {}, QPoint(2, 2));
                QCOMPARE(card.ClickTargetKind(), 0);
            }
            QWidget* target = where == "page"    ? card.SSTAB1()->currentWidget()
                              : where == "strip" ? static_cast<QWidget*>(card.SSTAB1()->tabBar())
                              : where == "title" ? static_cast<QWidget*>(card.race_jyouken())
                                                 : card.findChild<QWidget*>(QStringLiteral("body"));
            QVERIFY(target);
            // Reset after the preparing clicks, so that just the right press is counted.
            opened = 0;
            QTest::mousePress(target, Qt::RightButton, {}, QPoint(2, 2));
            QCOMPARE(opened, c.opens ? 1 : 0);
            // Releases the button so that the next round does not start with it still down.
            QTest::mouseRelease(target, Qt::RightButton, {}, QPoint(2, 2));
        }
    }

    // A refused step leaves the card on its race but clears the lazy tabs' flags, so each of
    // them is filled again on its next visit.
    void aRefusedStepClearsTheFilledTabs() {
        // Declared before the card, so it is destroyed after it: core::RaceCardCaller points to
        // this object until cleanup().
        QObject raceList;
        openRaceList(raceList);
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        const int lazy[] = {kBuyingTab, kPastIndexTab, kTrainingTab, kJrdbTab};
        // Both directions are refused from row 2: back leads to the local race in row 1, forward
        // to the race in row 3 that is not analysed.
        for (const bool forward : {false, true}) {
            for (int tab : lazy) card.SSTAB1()->setCurrentIndex(tab);
            // Leaves the lazy tabs before the step. Were one of them still in front, going to it
            // later would be no change of tab and so no new visit.
            card.SSTAB1()->setCurrentIndex(0);
            for (int tab : lazy) QVERIFY(card.lazyTabs().filled(tab));
            card.stepRace(forward);
            QCOMPARE(core::RaceListRecordset->position(), 2);
            QCOMPARE(card.card().key.date, test::kCardRace.date);
            for (int tab : lazy)
                QVERIFY2(!card.lazyTabs().filled(tab), qPrintable(QString::number(tab)));
            card.SSTAB1()->setCurrentIndex(kTrainingTab);
            QVERIFY(card.lazyTabs().filled(kTrainingTab));
        }
    }

    void previousAndNextStepThroughTheList() {
        QObject raceList;
        openRaceList(raceList);
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        auto* mae = card.findChild<QPushButton*>(QStringLiteral("mae"));
        auto* tugi = card.findChild<QPushButton*>(QStringLiteral("tugi"));
        QVERIFY(mae->isEnabled() && tugi->isEnabled());
        // Each entry gives the direction, the list position expected afterwards, the last message
        // and whether 前 and 次 stay enabled. All three steps are refused, so the position remains
        // 2. The repeated step back must meet row 1 again, not go on to row 0.
        const struct {
            bool forward;
            int position;
            const char* message;
            bool back, ahead;
        } steps[] = {
            {true, 2, "このデータは、競走馬解析処理を行なっていません", true, true},
            {false, 2, "地方競馬は表示できません", true, true},
            {false, 2, "地方競馬は表示できません", true, true},  // no skipping a refused race
        };
        for (const auto& s : steps) {
            // A date that no race here has. Finding the card's date again after the refused step
            // shows that the step wrote it back.
            core::CurrentRaceDate = 1;
            (s.forward ? tugi : mae)->click();
            QCOMPARE(core::RaceListRecordset->position(), s.position);
            QCOMPARE(messages.texts().last(), QString::fromUtf8(s.message));
            QCOMPARE(mae->isEnabled(), s.back);
            QCOMPARE(tugi->isEnabled(), s.ahead);
            QCOMPARE(core::CurrentRaceDate, test::kCardRace.date);
            QVERIFY(card.isEnabled());
        }
        // The step starts from the list's current row, not from the row the card was opened on:
        // from 1 it goes back to 0, which is accepted. With no row before that, both ways to go
        // back are disabled.
        core::RaceListRecordset->setPosition(1);  // the user moved the list
        card.item(QStringLiteral("M_MAE"))->trigger();
        QCOMPARE(core::RaceListRecordset->position(), 0);
        QVERIFY(!mae->isEnabled());
        QVERIFY(!card.item(QStringLiteral("M_MAE"))->isEnabled());
        QVERIFY(tugi->isEnabled());
        QVERIFY(card.opened());
        // From the first row the command would read before the list: nothing happens.
        const int shown = messages.texts().size();
        // Called directly because a click on the disabled button would do nothing, and the check
        // at the start of the list would not be reached.
        card.stepRace(false);
        QCOMPARE(core::RaceListRecordset->position(), 0);
        QCOMPARE(messages.texts().size(), shown);
    }

    // Every step ends with the card's frame in front, active and over the search window that
    // was active before, whether the step moved or was refused.
    void aStepBringsTheCardsFrameToTheFront_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("position");
        // From row 1 the step back reaches row 0 and moves. From row 2 it meets the local race in
        // row 1 and stays at 2.
        QTest::newRow("moved") << 1 << 0;
        QTest::newRow("refused") << 2 << 2;
    }
    void aStepBringsTheCardsFrameToTheFront() {
        QFETCH(int, from);
        QFETCH(int, position);
        QObject raceList;
        openRaceList(raceList);
        // Declared before the area, so that the messages object the card refers to is still there
        // while the area is destroyed.
        ui::ScriptedMessages messages;
        test::ChildArea area;
        auto* card = static_cast<SYUTUBA2*>(area.children().openNew(new SYUTUBA2(messages)));
        QWidget* search = area.openPlain(QStringLiteral("S_kensaku"));
        // The search window must be in front first; otherwise the last check would hold even if
        // the step raised nothing.
        QCOMPARE(area.inFront(), search);
        core::RaceListRecordset->setPosition(from);
        card->findChild<QPushButton*>(QStringLiteral("mae"))->click();
        QCOMPARE(core::RaceListRecordset->position(), position);
        QCOMPARE(area.inFront(), card);
    }

private:
    // The race list of four rows on its third (the card's race), between a local race and a
    // race that is not analysed.
    static void openRaceList(QObject& raceList) {
        // Positions count from zero: 0 is 東京, 1 is 地方, 2 is 東京 and 3 is 不明. Rows 0 and 2 have the
        // same date, venue and race number and differ only in n, so a step to row 0 shows a race
        // that the fixture holds.
        auto rows = std::make_shared<db::Snapshot>();
        rows->open(
            *core::RaceDb,
            QStringLiteral("SELECT 20240420 AS 日付, '東京' AS 場名, 11 AS レースＮＯ, 1 AS n "
                           "UNION ALL SELECT 20240420, '地方', 11, 2 "
                           "UNION ALL SELECT 20240420, '東京', 11, 3 "
                           "UNION ALL SELECT 20240420, '不明', 11, 4"),
            {}, QStringLiteral("n"));
        core::RaceListRecordset = std::make_shared<core::ListCursor>(rows);
        core::RaceListRecordset->setPosition(2);
        // A plain object with this name takes the place of the list window as the card's caller.
        // The global keeps only a pointer, so the test must own the object and keep it alive as
        // long as its card.
        raceList.setObjectName(QStringLiteral("SYUTUBAHYOU_ITIRAN"));
        core::RaceCardCaller = &raceList;
    }

    std::unique_ptr<test::CardFixture> m_fixture;
    // What the openers of init() were asked to open, in order of the calls, with the globals as
    // they stood then.
    QStringList m_opened;
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(CardCommandsWindowTest)
#include "card_commands_window_test.moc"
