// The horse search and the horse list offscreen, on the horse fixture: a search hands its
// rows to one horse list with the codes hidden, sorting keeps them hidden, an empty search
// leaves no list, the picker buttons go through the program's hook, the list opens the
// horse and trainer screens with their hand-over, and the race card's shortcuts keep the
// open list as they should.

#include "core/convert/dates.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "core_data.h"
#include "find_control.h"
#include "search_horses.h"

#include "platform/ui/scripted_messages.h"
#include "screens/profiles/profile_commands.h"
#include "screens/search/windows/H_kyousouuma_kensaku.h"
#include "screens/search/windows/kyousouuma_ITIRAN.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace ta::screens::search {

// Drives the real search and list windows in an MDI area, with scripted answers in place of
// message boxes. Each private slot is one test: init builds a fresh database, area and window set
// before it, and cleanup takes them down after it. The tests work the controls by name and then
// look at the windows and at the globals in core that the windows share, such as the list's
// recordset, its statement and the current horse. Because those globals outlive a window, each
// test depends on cleanup to reset the recordset, the connection and the hooks.
class HorseWindowsTest : public QObject {
    Q_OBJECT

    static void AddLayoutRows() {
        // The row is filled field by field between addNew and update, since the loop makes up the
        // field names カラム0 to カラム11.
        core::GridLayoutTable->addNew();
        core::GridLayoutTable->set(QStringLiteral("一覧ID"), 9);
        // The number is the last column's index, not the count: the loop below writes twelve
        // fields, as many as the list has columns.
        core::GridLayoutTable->set(QStringLiteral("グリッド数"), 11);
        for (int c = 0; c <= 11; ++c)
            core::GridLayoutTable->set(QStringLiteral("カラム%1").arg(c), 1000 + 10 * c);
        core::GridLayoutTable->update();
        test::AddRow(core::ScreenSizeTable,
                     {{"画面ID", 10}, {"ＴＯＰ", 0}, {"ＬＥＦＴ", 0}, {"縦", 5865}, {"横", 9285}});
    }
    // Opens a new search window in the area on each call. The reference is good only until that
    // window closes, so a test that closes it must not use it afterwards.
    H_kyousouuma_kensaku& Search() {
        QWidget* w = m_children->openNew(MakeHorseSearch(*m_children, *m_messages));
        return *qobject_cast<H_kyousouuma_kensaku*>(w);
    }
    // Gives null when no list is open, which the tests use as their sign that the list is gone.
    kyousouuma_ITIRAN* List() const {
        return qobject_cast<kyousouuma_ITIRAN*>(
            m_children->find(QStringLiteral("kyousouuma_ITIRAN")));
    }
    // Columns 0 to 9 must show, while 10 and 11, the codes, must be hidden. A failing QCOMPARE
    // returns from this helper only; the calling test is marked as failed but runs on.
    static void CheckCodesHidden(kyousouuma_ITIRAN& list) {
        QCOMPARE(list.grid()->model()->columnCount(), 12);
        for (int c = 0; c < 12; ++c) QCOMPARE(list.grid()->isColumnHidden(c), c >= 10);
    }

private slots:
    // Qt Test calls this before each test slot. The context comes first because the connection
    // string and the fixture rows need it, and the layout rows are in place before a test opens
    // its first window.
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        core::BuildAdoConnectionString();
        test::search::AddHorseFixture();
        AddLayoutRows();
        m_messages = std::make_unique<ui::ScriptedMessages>();
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1400, 900);
        m_area->show();
        // Made last, since it works on the area created above.
        m_children.emplace(*m_area);
    }
    // Runs after each test, a failed one too. Windows go first, then the data they show, then the
    // context beneath it all.
    void cleanup() {
        // The hooks may hold lambdas that refer to local variables of the finished test, so they
        // are emptied before anything else can call them.
        HorseSearchPickHook() = {};
        profiles::ProfileWindowOpeners = {};
        m_children.reset();
        m_area.reset();
        // Carries out deletions put off with deleteLater now, while the recordset and the
        // connection still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::ReleaseListCursor(core::HorseListRecordset);
        core::SearchConnection.reset();
        m_context.reset();
    }

    void searchFillsOneListWithTheCodesHidden() {
        H_kyousouuma_kensaku& search = Search();
        QCOMPARE(search.windowTitle(), QStringLiteral("競走馬検索"));
        // Opening the search sets this to 3; closingTheSearchClosesTheList checks that closing
        // puts it to 1.
        QCOMPARE(core::NamePickTarget, uint8_t(3));
        Find<QLineEdit>(search, "umamei")->setText(QStringLiteral("双子"));
        Find<QPushButton>(search, "kensaku")->click();
        kyousouuma_ITIRAN* list = List();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QStringLiteral("競走馬一覧"));
        QCOMPARE(Find<QLabel>(*list, "REC")->text(), QStringLiteral("2"));
        CheckCodesHidden(*list);
        // A name registered as typed needs no question about a partial search.
        QVERIFY(m_messages->texts().isEmpty());

        // A second search replaces the list: still one.
        Find<QPushButton>(search, "kensaku")->click();
        // Two windows are the search and a single list; a list left over from the first click
        // would make three.
        QCOMPARE(m_children->area().subWindowList().size(), 2);
    }

    void sortingKeepsTheCodesHiddenAndTheWidths() {
        H_kyousouuma_kensaku& search = Search();
        Find<QCheckBox>(search, "GENEKI")->setChecked(true);
        // The active-only tick does not narrow the search enough to skip the question, so an
        // answer must be waiting before search runs.
        m_messages->queueAnswer(ui::Answer::Ok);  // 全件表示
        search.search();
        kyousouuma_ITIRAN* list = List();
        QVERIFY(list);
        QHeaderView& header = *list->grid()->horizontalHeader();
        // A width set by hand, which the sort must carry over to the new rows.
        header.resizeSection(1, 140);
        // A QPointer turns null when its object is destroyed. Comparing plain addresses would not
        // do, as a new cursor could be given the old one's address.
        QPointer<core::ListCursor> before = core::HorseListRecordset.get();
        // The sort takes its column from the current cell, here column 1, the birth date.
        list->grid()->setCurrentIndex(list->grid()->model()->index(0, 1));
        list->menus().item(QStringLiteral("M_KOU"))->trigger();
        QVERIFY(!before);  // the sort ran again through a new cursor
        CheckCodesHidden(*list);
        QCOMPARE(header.sectionSize(1), 140);
        // Newest birth first.
        QCOMPARE(list->grid()->model()->index(0, 1).data().toInt(), 20000505);
        // A hidden column sorts nothing.
        list->grid()->setCurrentIndex(list->grid()->model()->index(0, 11));
        // Taken again, because the first sort destroyed the cursor watched so far. It must stay
        // alive this time: column 11 has no sort order, so nothing is reopened.
        before = core::HorseListRecordset.get();
        list->sort(false);
        QVERIFY(before);
    }

    void anEmptySearchLeavesNoList() {
        H_kyousouuma_kensaku& search = Search();
        Find<QLineEdit>(search, "umamei")->setText(QStringLiteral("双子"));
        search.search();
        QVERIFY(List());
        // The name from the first search is still in its box. Both values are registered, so
        // neither is refused, but the owner's only horse is not one of the two with that name, and
        // the result is empty.
        Find<QLineEdit>(search, "UMANUSI")->setText(QStringLiteral("金子真人"));
        search.search();
        QVERIFY(!List());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("対象データはありません")});
    }

    void aRefusedAgeFocusesItsBox() {
        H_kyousouuma_kensaku& search = Search();
        search.activateWindow();
        Find<QCheckBox>(search, "hani1")->setChecked(true);
        // isHidden tells whether the box itself was hidden, whatever the state of the windows
        // around it.
        QVERIFY(!Find<QLineEdit>(search, "nenrei2")->isHidden());
        Find<QLineEdit>(search, "nenrei1")->setText(QStringLiteral("3"));
        Find<QLineEdit>(search, "nenrei2")->setText(QStringLiteral("x"));
        search.search();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("馬齢の入力が不正です")});
        QVERIFY(!List());
        // Unticking empties and hides the second box.
        Find<QCheckBox>(search, "hani1")->setChecked(false);
        // The box is emptied as well as hidden, so no unseen value can be left in the form.
        QVERIFY(Find<QLineEdit>(search, "nenrei2")->text().isEmpty());
        QVERIFY(Find<QLineEdit>(search, "nenrei2")->isHidden());
    }

    void clearEmptiesTheForm() {
        H_kyousouuma_kensaku& search = Search();
        Find<QLineEdit>(search, "umamei")->setText(QStringLiteral("x"));
        // The range switch is ticked before the second year is filled, so that clearing has a
        // shown and filled box to put back.
        Find<QCheckBox>(search, "hani")->setChecked(true);
        Find<QLineEdit>(search, "NEN2")->setText(QStringLiteral("2000"));
        Find<QComboBox>(search, "keiro")->setCurrentIndex(2);
        Find<QCheckBox>(search, "GENEKI")->setChecked(true);
        Find<QPushButton>(search, "CMD_CLS")->click();
        const HorseCriteria c = search.criteria();
        QVERIFY(c.name.isEmpty() && c.birth.year2.isEmpty() && !c.birth.ranged && !c.activeOnly);
        // After clearing, the coat reads back as one blank and not as an empty text, so code using
        // the criteria must take both as no choice.
        QCOMPARE(c.coat, QStringLiteral(" "));
        QVERIFY(Find<QLineEdit>(search, "NEN2")->isHidden());
    }

    void pickerButtonsGoThroughTheHook() {
        H_kyousouuma_kensaku& search = Search();
        QList<HorsePicker> asked;
        // The lambda refers to this test's own variables, which is why cleanup has to empty the
        // hook.
        HorseSearchPickHook() = [&](QWidget& window, HorsePicker picker) {
            // On a mismatch this returns from the lambda before the picker is noted, so the list
            // compared at the end comes out short too.
            QCOMPARE(&window, static_cast<QWidget*>(&search));
            asked << picker;
        };
        for (const char* button :
             {"titisen", "hahasen", "banusisen", "tyoukyousen", "SANTI_SENTAKU", "Command1"})
            Find<QPushButton>(search, button)->click();
        // The order follows the buttons above, one entry a click, so a button wired to the wrong
        // picker or firing twice shows up.
        QCOMPARE(asked, (QList<HorsePicker>{HorsePicker::Sire, HorsePicker::Dam, HorsePicker::Owner,
                                            HorsePicker::Trainer, HorsePicker::BreedingArea,
                                            HorsePicker::Breeder}));
    }

    void closingTheSearchClosesTheList() {
        H_kyousouuma_kensaku& search = Search();
        Find<QLineEdit>(search, "umamei")->setText(QStringLiteral("双子"));
        search.search();
        QVERIFY(List());
        Find<QPushButton>(search, "CMD_close")->click();
        // The click may leave the windows waiting for deletion; this finishes it before the test
        // looks for the list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!List());
        // Closing must also let go of the rows, not just remove the window that showed them.
        QVERIFY(!core::HorseListRecordset);
        QCOMPARE(core::NamePickTarget, uint8_t(1));
    }

    void theListOpensTheTrainerWithItsHandOver() {
        H_kyousouuma_kensaku& search = Search();
        Find<QLineEdit>(search, "umamei")->setText(QStringLiteral("ブラック"));
        search.search();
        kyousouuma_ITIRAN* list = List();
        QVERIFY(list);
        int opened = 0;
        // Counts the calls instead of opening a screen, so only the hand-over is tested.
        profiles::ProfileWindowOpeners.trainer = [&] { ++opened; };
        // Set to another value first, so that the 3 expected below can only come from the command.
        core::PersonStatsPeriod = 0;
        list->menus().item(QStringLiteral("tyoukyousigamen"))->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(core::CurrentTrainerCode, 2);
        QCOMPARE(core::PersonStatsPeriod, 3);
        QCOMPARE(core::CurrentRaceDate, core::YmdFromDate(QDate::currentDate()));
    }

    void theListOpensANewHorseWindowEachTime() {
        H_kyousouuma_kensaku& search = Search();
        Find<QLineEdit>(search, "umamei")->setText(QStringLiteral("ブラック"));
        search.search();
        kyousouuma_ITIRAN* list = List();
        QVERIFY(list);
        // The horse screen lives in another part of the program: the list opens it through
        // the program's hook, once per command, with the row's horse handed over.
        QList<int32_t> opened;
        // Notes the horse at the moment of the call, which proves that the code is handed over
        // before the screen is asked to open.
        profiles::ProfileWindowOpeners.horse = [&] { opened << core::CurrentHorseCode; };
        core::CurrentRaceDate = 0;
        Find<QPushButton>(*list, "CMD_kyousou")->click();
        list->menus().item(QStringLiteral("M_KYOUSOU"))->trigger();
        const int32_t code = test::search::Horses().at(QStringLiteral("b")).code;
        // The button and the menu item each give one entry, though both mean the same horse.
        QCOMPARE(opened, (QList<int32_t>{code, code}));
        QCOMPARE(core::CurrentRaceDate, core::YmdFromDate(QDate::currentDate()));
    }

    void shortcutsKeepOrCloseTheOpenList() {
        const int32_t date = 20010520;
        const auto horses = test::search::Horses();
        test::search::AddRunner(date, 5, 11, 1, horses.at(QStringLiteral("a")).code);
        test::search::AddRunner(date, 5, 11, 2, horses.at(QStringLiteral("b")).code);
        // Horse a shares its owner with c, h and e, so this opens a list of three.
        QVERIFY(ShowHorseListShortcut(*m_children, *m_messages, HorseShortcut::SameOwner,
                                      {date, 5, 11, 1}));
        kyousouuma_ITIRAN* shown = List();
        QCOMPARE(Find<QLabel>(*shown, "REC")->text(), QStringLiteral("3"));
        const QString sql = core::HorseListSql;
        // The owner's list with no rows leaves the open list and its statement.
        QVERIFY(!ShowHorseListShortcut(*m_children, *m_messages, HorseShortcut::SameOwner,
                                       {date, 5, 11, 2}));
        // The same window must still be there, not a new one with equal rows.
        QCOMPARE(List(), shown);
        QCOMPARE(core::HorseListSql, sql);
        // Rows and statement must stay a pair, because a later sort runs the stored statement
        // again.
        QVERIFY(core::HorseListRecordset && core::HorseListRecordset->recordCount() == 3);
        // The breeder's list closes it first.
        QVERIFY(!ShowHorseListShortcut(*m_children, *m_messages, HorseShortcut::SameBreeder,
                                       {date, 5, 11, 2}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!List());
        // One message for each of the two empty results; the first shortcut found horses and said
        // nothing.
        QCOMPARE(m_messages->texts(), (QStringList{QStringLiteral("対象データはありません"),
                                                   QStringLiteral("対象データはありません")}));
    }

private:
    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<ui::ScriptedMessages> m_messages;
    std::unique_ptr<QMdiArea> m_area;
    // Optional because it is bound to one area when made, so init has to build it anew for each
    // test.
    std::optional<core::ChildWindows> m_children;
};

}  // namespace ta::screens::search

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ta::screens::search::HorseWindowsTest)
#include "horse_windows_test.moc"
