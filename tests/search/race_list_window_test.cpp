// The race list window offscreen, on a small fixture: its layouts and the controls they
// show, sorting through a new cursor with the stored widths kept, the race card and results
// opened through the program's openers with their gates, deleting a race, the marked-horse
// check, the average payouts and closing.

#include "core/lookup/marks.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "find_control.h"
#include "search_races.h"

#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/twips.h"
#include "screens/search/race_list.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"
#include "screens/search/windows/S_kensaku.h"
#include "screens/search/windows/kekkabunseki.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace ta::screens::search {

using test::search::RaceRow;

// Runs the real list window in a QMdiArea, with scripted messages in place of dialogs and plain
// labels in place of the race card and results windows. Each test hands a search over to the
// shared state under core, opens the window on it and drives it by its buttons, menu actions or
// methods. It then compares the grid, the shared cursor and the recorded messages. The order
// matters: the window reads the shared state when it loads, so rows, kind and calendar flag must
// be set before it is made.
class RaceListWindowTest : public QObject {
    Q_OBJECT

    // Three central races with results, one race card without them, one local race.
    static std::vector<RaceRow> Fixture() {
        std::vector<RaceRow> races;
        // Gives race 11 at racecourse 6 with 8 runners, race 10 at 5 with 9, and race 9 at 4 with
        // 10. With races 1 and 2 below, no race number occurs twice, so the tests can tell the
        // rows apart by that column alone.
        for (int i = 0; i < 3; ++i) {
            RaceRow r;
            r.date = 20240106, r.venue = 6 - i, r.raceNo = 11 - i, r.runners = 8 + i;
            races.push_back(test::search::WithResults(r, i + 1));
        }
        RaceRow card;
        card.date = 20240107, card.venue = 5, card.raceNo = 1, card.flag = 0;
        races.push_back(card);
        RaceRow local;
        local.date = 20240105, local.venue = 30, local.raceNo = 2;
        races.push_back(local);
        return races;
    }
    static void AddLayoutRows() {
        // Pairs a grid row number with the index of its last column, one less than the layout's
        // column count: 17 for the 18 columns of the details.
        for (const auto& [grid, last] : {std::pair{1, 17}, {11, 23}, {13, 13}}) {
            core::GridLayoutTable->addNew();
            core::GridLayoutTable->set(QStringLiteral("一覧ID"), grid);
            core::GridLayoutTable->set(QStringLiteral("グリッド数"), last);
            // Each column gets a width of its own, so that a width applied to the wrong column
            // shows. The 15 twips between neighbours are one pixel at 96 dpi.
            for (int c = 0; c <= last; ++c)
                core::GridLayoutTable->set(QStringLiteral("カラム%1").arg(c), 900 + 15 * c);
            core::GridLayoutTable->update();
        }
        test::AddRow(core::ScreenSizeTable,
                     {{"画面ID", 1}, {"ＴＯＰ", 0}, {"ＬＥＦＴ", 0}, {"縦", 5000}, {"横", 10500}});
    }
    // A search of every race in the layout, handed over, and the list opened on it.
    SYUTUBAHYOU_ITIRAN& Open(RaceListLayout layout, uint8_t fromCalendar = 0) {
        // The local race is part of the fixture, so centralOnly has to be off for all five rows to
        // be listed.
        RaceCriteria c;
        c.centralOnly = false;
        c.layout = layout;
        HandOverRaceList(
            OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())),
                         core::AdoConnectionString.open()));
        core::RaceListFromCalendar = fromCalendar;
        // Opening under the window's name replaces a list that is already open.
        QWidget* w = m_children->reload(QStringLiteral("SYUTUBAHYOU_ITIRAN"), [&] {
            return new SYUTUBAHYOU_ITIRAN(*m_children, *m_messages);
        });
        return *qobject_cast<SYUTUBAHYOU_ITIRAN*>(w);
    }
    // Finds the row by date in column 1 and race number in column 2. The column argument matters
    // only to sorting, which takes the current column as its key.
    static void Select(SYUTUBAHYOU_ITIRAN& list, int32_t date, int raceNo, int column = 0) {
        QTableView* grid = list.grid();
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 1).data().toInt() == date &&
                grid->model()->index(row, 2).data().toInt() == raceNo) {
                grid->setCurrentIndex(grid->model()->index(row, column));
                return;
            }
        // A race that is not listed is a mistake in the test itself, and qFatal ends the whole
        // run.
        qFatal("race not listed");
    }
    static QList<int> Column(SYUTUBAHYOU_ITIRAN& list, int column) {
        QList<int> values;
        for (int row = 0; row < list.grid()->model()->rowCount(); ++row)
            values << list.grid()->model()->index(row, column).data().toInt();
        return values;
    }

private slots:
    // Builds everything anew for each test. The database rows come first, because the windows read
    // them as they open, and the area must exist before the ChildWindows that refer to it.
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        core::BuildAdoConnectionString();
        test::search::AddCodeTables();
        for (const RaceRow& r : Fixture()) test::search::AddRace(r);
        AddLayoutRows();
        m_messages = std::make_unique<ui::ScriptedMessages>();
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1400, 900);
        m_area->show();
        m_children.emplace(*m_area);
        m_cardsMade = m_resultsMade = 0;
        // The label stands in for the real race card, and the counter tells how often the list
        // asked for one. The openers are shared by the whole program and capture this object, so
        // cleanup must empty them again.
        RaceListWindowOpeners().raceCard = [this] {
            ++m_cardsMade;
            return new QLabel(QStringLiteral("card %1").arg(core::CurrentRaceDate));
        };
        RaceListWindowOpeners().results = [this] {
            ++m_resultsMade;
            return new QLabel(QStringLiteral("results"));
        };
    }
    // Takes things down against the order of use: the windows first, then the cursor they show,
    // then its connection, and the database context last.
    void cleanup() {
        RaceListWindowOpeners() = {};
        m_children.reset();
        m_area.reset();
        // Windows closed with deleteLater() are still waiting here. This deletes them now, while
        // the shared state and the database they may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::ReleaseListCursor(core::RaceListRecordset);
        core::SearchConnection.reset();
        m_context.reset();
    }

    void layoutsShowTheirColumnsAndControls() {
        struct Case {
            uint8_t kind;
            int columns;
            bool payouts;
            uint8_t fromCalendar;
        };
        // Kind 2 alone shows the average payouts. Kinds 0 and 7 have no layout of their own and
        // get the 14 columns of Numbers. The calendar flag varies apart from the layout, as it
        // alone decides about the MARK button.
        for (const Case& c : {Case{1, 18, false, 0}, Case{2, 24, true, 1}, Case{3, 14, false, 0},
                              Case{0, 14, false, 1}, Case{7, 14, false, 0}}) {
            RaceCriteria criteria;
            criteria.centralOnly = false;
            criteria.layout = ShownLayout(c.kind);
            HandOverRaceList(
                OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(criteria, SharedCursorCodes())),
                             core::AdoConnectionString.open()));
            // The layout is the kind as it stood when the list loaded.
            core::RaceListKind = c.kind;
            core::RaceListFromCalendar = c.fromCalendar;
            SYUTUBAHYOU_ITIRAN list(*m_children, *m_messages);
            QCOMPARE(list.windowTitle(), QStringLiteral("出馬表一覧"));
            QCOMPARE(list.grid()->model()->columnCount(), c.columns);
            QCOMPARE(list.grid()->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("場名"));
            // isHidden() tells whether the button itself was hidden. isVisible() would also be
            // false just because its window is not on screen.
            QCOMPARE(Find<QPushButton>(list, "heikin")->isHidden(), !c.payouts);
            QCOMPARE(list.menus().item(QStringLiteral("M_HEIKIN"))->isVisible(), c.payouts);
            QCOMPARE(Find<QPushButton>(list, "MARK")->isHidden(), c.fromCalendar == 0);
            QCOMPARE(Find<QLabel>(list, "REC")->text(), QStringLiteral("5"));
            QCOMPARE(list.grid()->currentIndex().row(), 0);
            // The stored widths of the layout's grid row.
            const int last = c.columns - 1;
            QHeaderView& header = *list.grid()->horizontalHeader();
            // For the details the last column is 17: 900 + 15 * 17 = 1155 twips, or 77 pixels at
            // 96 dpi.
            QCOMPARE(header.sectionSize(last),
                     ui::PixelsFromTwips(900 + 15 * last, header.logicalDpiX()));
        }
        QVERIFY(m_messages->texts().isEmpty());
    }

    void sortingReopensThroughANewCursorAndKeepsWidths() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Details);
        QCOMPARE(Column(list, 1), (QList<int>{20240105, 20240106, 20240106, 20240106, 20240107}));
        // Held here so that the old cursor can be checked after the sort has put another in its
        // place.
        const std::shared_ptr<core::ListCursor> before = core::RaceListRecordset;
        // Differs from the stored width of column 2, which is 930 twips or 62 pixels at 96 dpi.
        // Finding 77 after the sort shows that the user's width was kept and the stored one not
        // applied again.
        list.grid()->horizontalHeader()->resizeSection(2, 77);
        core::RaceListKind = 3;  // a later search's option changes nothing here
        // Column 0 makes the racecourse the sort key. The row is not the first, so the check for
        // row 0 below means something.
        Select(list, 20240106, 10, 0);
        list.menus().item(QStringLiteral("SORT_F"))->trigger();
        QVERIFY(before->isReleased());
        QCOMPARE(list.shownLayout(), RaceListLayout::Details);
        QCOMPARE(list.grid()->model()->columnCount(), 18);
        // 門別 30, 中山 6, 東京 5 twice in date order, 新潟 4.
        QCOMPARE(Column(list, 2), (QList<int>{2, 11, 10, 1, 9}));
        QCOMPARE(list.grid()->horizontalHeader()->sectionSize(2), 77);
        QCOMPARE(list.grid()->currentIndex().row(), 0);
        QCOMPARE(core::RaceListRecordset->position(), 0);
        // The sort has moved the selection to the first row, so a cell in the race number column
        // is chosen again before sorting by it.
        Select(list, 20240106, 10, 2);
        list.menus().item(QStringLiteral("SORT_D"))->trigger();
        QCOMPARE(Column(list, 2), (QList<int>{1, 2, 9, 10, 11}));
        // No current column: nothing happens.
        const std::shared_ptr<core::ListCursor> now = core::RaceListRecordset;
        list.grid()->setCurrentIndex({});
        list.sort(true);
        QCOMPARE(core::RaceListRecordset, now);
    }

    // The two are tied in both directions: a click in the grid moves the shared cursor, which the
    // commands read, and a move of the cursor by code moves the grid's selection.
    void gridAndCursorFollowEachOther() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Numbers);
        list.grid()->setCurrentIndex(list.grid()->model()->index(3, 1));
        QCOMPARE(core::RaceListRecordset->position(), 3);
        core::RaceListRecordset->moveNext();
        QCOMPARE(list.grid()->currentIndex().row(), 4);
    }

    void raceCardOpensThroughTheOpenerPastItsGates() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Details);
        Select(list, 20240106, 10);
        Find<QPushButton>(list, "CMD_SYUTUBA")->click();
        QCOMPARE(m_cardsMade, 1);
        // The opener takes no arguments. The race reaches the card through these shared values, so
        // they must hold the selected race's key.
        QCOMPARE(core::CurrentRaceDate, 20240106);
        QCOMPARE(int(core::CurrentVenueCode), 5);
        QCOMPARE(int(core::CurrentRaceNo), 10);
        QCOMPARE(core::RaceCardCaller.data(), static_cast<QObject*>(&list));
        // A QPointer turns null when its widget is deleted, which is how the replacement of the
        // first card is seen below.
        QPointer<QWidget> first = list.raceCard();
        QVERIFY(first);
        // A second race replaces the first in the one shared window.
        Select(list, 20240106, 11);
        list.menus().item(QStringLiteral("H_SYUTUBAHYOU"))->trigger();
        QCOMPARE(m_cardsMade, 2);
        // The old window may be deleted only when the event loop runs, so the check is repeated
        // until it holds.
        QTRY_VERIFY(!first);
        QVERIFY(list.raceCard() && list.raceCard() != first.data());
        QVERIFY(list.grid()->isEnabled());

        struct Refused {
            int32_t date;
            int raceNo;
            QString message;
        };
        // The first race is central but not analysed, the second analysed but local, so each meets
        // a different gate.
        for (const Refused& r :
             {Refused{20240107, 1,
                      QStringLiteral("このデータは解析処理を行っていない為、表示できません")},
              Refused{20240105, 2, QStringLiteral("地方競馬は表示できません")}}) {
            // Messages pile up over the loop. Remembering the count lets each round compare only
            // its own, and exactly one is expected.
            const qsizetype seen = m_messages->texts().size();
            Select(list, r.date, r.raceNo);
            list.openRaceCard();
            QCOMPARE(m_messages->texts().mid(seen), QStringList{r.message});
            QCOMPARE(m_cardsMade, 2);
        }
        // The busy pointer must not remain after an opening or a refusal.
        QVERIFY(!m_messages->busy());
    }

    // The selected race would pass both gates, so it is the empty openers alone that keep the
    // windows from being made.
    void withoutOpenersNothingOpens() {
        RaceListWindowOpeners() = {};
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Details);
        Select(list, 20240106, 10);
        list.openRaceCard();
        list.openResults();
        QVERIFY(!list.raceCard() && !list.results());
    }

    void resultsRefusedWithoutPayouts() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Payouts);
        // Start values that show what a refused command touches: the horse code goes from 77 to 0
        // even so, while the flag stays 0 until results are really opened.
        core::ResultsFromRaceList = 0;
        core::CurrentHorseCode = 77;
        Select(list, 20240107, 1);
        Find<QPushButton>(list, "CMDSEISEKI")->click();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("成績ﾃﾞｰﾀは入力されていません")});
        QCOMPARE(core::CurrentHorseCode, 0);
        QCOMPARE(int(core::ResultsFromRaceList), 0);
        QCOMPARE(m_resultsMade, 0);
        // A local race without payouts counts as having results.
        Select(list, 20240105, 2);
        list.menus().item(QStringLiteral("M_SEISEKI"))->trigger();
        // Still the one message from the refusal above, so the local race raised none.
        QCOMPARE(m_messages->texts().size(), 1);
        QCOMPARE(int(core::ResultsFromRaceList), 1);
        QCOMPARE(m_resultsMade, 1);
        QVERIFY(list.results());
    }

    void deletingRefusesResultsAndRemovesARaceCard() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Details);
        Select(list, 20240106, 10);
        // No answer is queued, as a race with results is refused with a message before any
        // question is asked.
        list.menus().item(QStringLiteral("M_DEL"))->trigger();
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("成績データが読み込まれている為、削除出来ません")});
        QCOMPARE(Find<QLabel>(list, "REC")->text(), QStringLiteral("5"));

        // The answer must be queued before the command runs, since the question is asked inside
        // it. The count of 0 afterwards proves that the question came.
        m_messages->queueAnswer(ui::Answer::Yes);
        Select(list, 20240107, 1);
        list.deleteRace();
        QCOMPARE(m_messages->pendingAnswers(), 0);
        QCOMPARE(Find<QLabel>(list, "REC")->text(), QStringLiteral("4"));
        QCOMPARE(Column(list, 1), (QList<int>{20240105, 20240106, 20240106, 20240106}));
        QVERIFY(!list.grid()->isHidden());
        // The race is gone from the race card table as well, not just from the list. The key is
        // date, racecourse and race number.
        QVERIFY(!core::RaceCardTable->seek({20240107, 5, 1}));
    }

    void deletingTheLastRaceClosesTheList() {
        RaceCriteria c;
        // Only the race card is dated 7 January 2024, so the list starts with a single row and
        // deleting it leaves none.
        c.year = QStringLiteral("2024"), c.month = QStringLiteral("1"), c.day = QStringLiteral("7");
        HandOverRaceList(
            OpenRaceList(std::get<RaceListQuery>(BuildRaceQuery(c, SharedCursorCodes())),
                         core::AdoConnectionString.open()));
        QPointer<QWidget> list = m_children->reload(QStringLiteral("SYUTUBAHYOU_ITIRAN"), [&] {
            return new SYUTUBAHYOU_ITIRAN(*m_children, *m_messages);
        });
        QCOMPARE(core::RaceListRecordset->recordCount(), 1);
        m_messages->queueAnswer(ui::Answer::Yes);
        qobject_cast<SYUTUBAHYOU_ITIRAN*>(list.data())->deleteRace();
        // An emptied list closes itself. The shared cursor is checked after this wait, because it
        // must be gone once the window is.
        QTRY_VERIFY(!m_children->find(QStringLiteral("SYUTUBAHYOU_ITIRAN")));
        QVERIFY(!core::RaceListRecordset);
    }

    void markedHorseCheckListsTheMarkedRunners() {
        // Horse number 4 lies within the 9 runners of race 10 at racecourse 5. A number beyond the
        // field would not be listed.
        test::AddRow(core::ResultTable, {{"日付", 20240106},
                                         {"場コード", 5},
                                         {"レースＮＯ", 10},
                                         {"馬番", 4},
                                         {"馬コード", 3001}});
        test::AddRow(core::HorseTable, {{"馬コード", 3001}, {"馬名", QStringLiteral("サクラ")}});
        core::SetHorseMark(3001, QStringLiteral("D"));
        // The calendar flag is 1 because the MARK button is shown only then.
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Numbers, 1);
        core::RaceListRecordset->moveLast();
        Find<QPushButton>(list, "MARK")->click();
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("東京10Rサクラ D\r\n　が出走しています。")});
        QCOMPARE(core::RaceListRecordset->position(), 0);
        QVERIFY(!list.grid()->isHidden());
    }

    void averagePayoutsShowOverTheList() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Payouts);
        core::RaceListRecordset->moveLast();
        QStringList shown;
        bool busyOverIt = true;
        // The click below does not return while the modal window is open. The timer is therefore
        // set beforehand and fires inside that window's own event loop, where it reads the cells
        // and closes the window.
        QTimer::singleShot(0, this, [&] {
            auto* window = qobject_cast<kekkabunseki*>(QApplication::activeModalWidget());
            // If no such window is open the texts stay empty, and the value() calls below fail the
            // comparison instead of reading out of range.
            if (!window) return;
            busyOverIt = m_messages->busy();
            for (int c = 0; c < 6; ++c) shown << window->MSFlexGrid1()->item(1, c)->text();
            window->close();
        });
        Find<QPushButton>(list, "heikin")->click();
        // Win and bracket over all five races, the rest over the payouts above 0.
        const std::vector<RaceRow> races = Fixture();
        // An integer division by all five races. The two without payouts add nothing to the sum
        // but still count in the divisor.
        const int win = (races[0].win + races[1].win + races[2].win) / 5;
        QCOMPARE(shown.value(0), QStringLiteral("平均配当"));
        // The English locale gives the thousands separator that the window shows.
        QCOMPARE(shown.value(1), QLocale(QLocale::English).toString(win));
        QCOMPARE(core::RaceListRecordset->position(), 0);
        QVERIFY(!m_messages->busy());
        QVERIFY(!busyOverIt);  // the normal pointer over the modal window
    }

    void closingClosesWhatItOpenedAndReleasesTheRows() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Details);
        Select(list, 20240106, 10);
        list.openRaceCard();
        // The results are opened for another race than the card, so two windows stand open for two
        // races when the list closes.
        Select(list, 20240105, 2);
        list.openResults();
        QPointer<QWidget> card = list.raceCard(), results = list.results();
        QVERIFY(card && results);
        // The list lets go of the shared cursor as it closes. This copy keeps the object alive to
        // be asked afterwards.
        const std::shared_ptr<core::ListCursor> rows = core::RaceListRecordset;
        Find<QPushButton>(list, "CMD_CLOSE")->click();
        QTRY_VERIFY(!card && !results);
        // No frame may be left in the area, neither the list's own nor those of the two windows it
        // opened.
        QTRY_VERIFY(m_area->subWindowList().isEmpty());
        QVERIFY(rows->isReleased());
        QVERIFY(m_messages->texts().isEmpty());
    }

    // The race card's 競走成績画面 and the list's 競走成績表示 share one results window: each
    // replaces the other's, and closing the list closes it whoever opened it last.
    void theCardAndTheListShareOneResultsWindow() {
        SYUTUBAHYOU_ITIRAN& list = Open(RaceListLayout::Details);
        Select(list, 20240105, 2);
        list.openResults();
        QPointer<QWidget> fromList = list.results();
        QVERIFY(fromList);
        // What the card's command does.
        QPointer<QWidget> fromCard = m_children->shared(kResultsWindow).reload(*m_children, [] {
            return new QLabel(QStringLiteral("card's results"));
        });
        QTRY_VERIFY(!fromList);
        // The list reports whatever the shared window holds, even when it did not open it.
        QCOMPARE(list.results(), fromCard.data());
        list.openResults();
        QTRY_VERIFY(!fromCard);
        // Makes the card the last opener again, so that closing the list is tried on a window it
        // did not open itself.
        fromCard = m_children->shared(kResultsWindow).reload(*m_children, [] {
            return new QLabel(QStringLiteral("card's results"));
        });
        Find<QPushButton>(list, "CMD_CLOSE")->click();
        QTRY_VERIFY(!fromCard);
    }

    void raceSearchOpensItsListInTheArea() {
        auto* form =
            qobject_cast<S_kensaku*>(m_children->openNew(MakeRaceSearch(*m_children, *m_messages)));
        QVERIFY(form);
        // Race number 10 occurs once in the fixture, which gives the count of 1 below.
        Find<QLineEdit>(*form, "race")->setText(QStringLiteral("10"));
        form->search();
        QPointer<QWidget> list = m_children->find(QStringLiteral("SYUTUBAHYOU_ITIRAN"));
        QVERIFY(list);
        QCOMPARE(Find<QLabel>(*list, "REC")->text(), QStringLiteral("1"));
        // A new search replaces the list; closing the form closes it with its frame.
        form->search();
        // The old list is tracked by its pointer and the new one found by name, as both carry the
        // same name.
        QTRY_VERIFY(!list);
        QVERIFY(m_children->find(QStringLiteral("SYUTUBAHYOU_ITIRAN")));
        Find<QPushButton>(*form, "CMD_close")->click();
        QTRY_VERIFY(m_area->subWindowList().isEmpty());
        QVERIFY(m_messages->texts().isEmpty());
    }

private:
    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<ui::ScriptedMessages> m_messages;
    std::unique_ptr<QMdiArea> m_area;
    // Optional, since it needs an area to be built on and is made again for each test. Declared
    // after the area, it is also destroyed before it.
    std::optional<core::ChildWindows> m_children;
    int m_cardsMade = 0, m_resultsMade = 0;
};

}  // namespace ta::screens::search

// Supplies main() with a QApplication and runs each private slot between init and cleanup. The
// class is declared in a .cpp file, so its generated moc code has to be included below.
QTEST_MAIN(ta::screens::search::RaceListWindowTest)
#include "race_list_window_test.moc"
