// The name list and picker windows: opening from the main window's menu, the filters as the
// menus and the 現役 box apply them, the select of a list (hand-over globals, the profile
// opener, the beep of an empty list) and of each picker (its target box and hand-over).

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/screens/windows/child_menus.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "pickers_fixture.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/scripted_messages.h"
#include "screens/pickers/windows/NamePickerWindow.h"
#include "screens/pickers/windows/PersonListWindow.h"
#include "screens/pickers/windows/pick_actions.h"
#include "screens/statistics/windows/Kuma_kensaku.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ta;
using namespace ta::screens::pickers;

namespace {

std::vector<int32_t> Codes(const PersonListWindow& w) {
    std::vector<int32_t> out;
    for (const PersonRow& r : w.rows()) out.push_back(r.code);
    return out;
}

std::vector<QString> Names(const NamePickerWindow& w) {
    std::vector<QString> out;
    for (const NameRow& r : w.rows()) out.push_back(r.name);
    return out;
}

// A search window's boxes; the jockey box resets PickedJockeyCode on every change, as the
// statistics search's does.
class SearchBoxes : public QWidget {
public:
    // A picker finds its box by one of these object names. Each box starts as "typed", so a test
    // can tell an untouched box from a written one.
    SearchBoxes() {
        for (const char* name : {"kisyu", "tyoukyousi", "TITI", "HAHATITI", "TITIUMA", "hahauma",
                                 "UMANUSI", "SEISANSYA", "SANTI"}) {
            auto* edit = new QLineEdit(QStringLiteral("typed"), this);
            edit->setObjectName(QString::fromLatin1(name));
        }
        // Fires only when the text changes: setting the same text again leaves the code alone. A
        // picker therefore has to write the name first and the code after it, or this would wipe
        // the code.
        QObject::connect(box("kisyu"), &QLineEdit::textChanged, [] { core::PickedJockeyCode = 0; });
    }
    QLineEdit* box(const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

// Records which boxes a picker wrote, with the texts.
class RecordingBoxes : public NameBoxes {
public:
    // Keeps the writes in order, so a second write or a wrong box shows up, which a look at one
    // text could miss.
    void setPickedName(PickBox box, const QString& name) override {
        written.push_back({box, name});
    }
    std::vector<std::pair<PickBox, QString>> written;
};

// Selects the data row `row` of a list grid as a click would.
void SelectRow(grid::CellGridView* list, int row) {
    // Grid row 0 holds the captions, so data row 1 is grid row 2.
    list->cells().setCurrent(row + 1, 0);
}

}  // namespace

class PickersWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and cleanup after it, so each test starts with
    // a new context and the same rows.
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        // The lists read through the connection this describes, as the last test shows by emptying
        // it, so it must be set before a list is built.
        core::BuildAdoConnectionString();
        test::pickers::AddAffiliations();
        test::pickers::AddPeople(PersonKind::Jockey, test::pickers::Jockeys());
        test::pickers::AddPeople(PersonKind::Trainer, test::pickers::Trainers());
        test::pickers::AddNames(test::pickers::Names::Sire, test::pickers::PedigreeNames());
        test::pickers::AddNames(test::pickers::Names::Dam, test::pickers::PedigreeNames());
        for (auto t : {test::pickers::Names::BreedingArea, test::pickers::Names::Owner,
                       test::pickers::Names::Breeder})
            test::pickers::AddNames(t, {QStringLiteral("日高"), QStringLiteral("浦河")});
        // These globals outlive a test. Starting from 0, a select that hands something over can be
        // told from one that writes nothing.
        core::CurrentJockeyCode = core::CurrentTrainerCode = core::CurrentRaceDate = 0;
        core::PersonStatsPeriod = 0;
        core::PickedJockeyCode = 0;
        core::NamePickTarget = 0;
    }
    // The openers and the modal script capture locals of a test by reference, so they have to go
    // before a later test could call them.
    void cleanup() {
        SetShowModal({});
        SetJockeyProfileOpener({});
        SetTrainerProfileOpener({});
        m_context.reset();
    }

    void mainMenuOpensEachListAtTheTopLeftUnfiltered() {
        core::CreateSettingsRow(*core::SystemDb);
        test::AddRow(core::ScreenSizeTable, {{"画面ID", 0}, {"ＴＯＰ", 2}});
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        RegisterNameLists(main, messages);
        main.show();
        for (const char* control : {"M_KISYU", "M_CYOUKYOUSI"}) {
            main.item(QString::fromLatin1(control))->trigger();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
            QVERIFY(sub);
            auto* list = qobject_cast<PersonListWindow*>(sub->widget());
            QVERIFY(list);
            QVERIFY(!list->isWindow());
            QCOMPARE(sub->pos(), QPoint(0, 0));
            QVERIFY(list->findChild<QCheckBox*>(QStringLiteral("geneki"))->isChecked());
            // Leaves a filter behind, and the move below a new position, so that an unfiltered
            // list at (0, 0) after the second trigger cannot be the old state.
            list->ソート処理(QStringLiteral("ﾊ"));
            QVERIFY(!list->listFilter().isEmpty());
            sub->move(50, 50);
            // Choosing the entry again closes the open list and shows a new one, unfiltered.
            main.item(QString::fromLatin1(control))->trigger();
            // A window closed with a delayed delete is still there until this event is handled;
            // without it the count below could include the old list.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString name = QString::fromLatin1(
                control == std::string("M_KISYU") ? "kisyu_list" : "tyoukyousi_list");
            int open = 0;
            for (QMdiSubWindow* s : main.mdiArea()->subWindowList())
                if (s->objectName() == name) ++open;
            QCOMPARE(open, 1);
            auto* again =
                qobject_cast<PersonListWindow*>(main.mdiArea()->activeSubWindow()->widget());
            QVERIFY(again && again->listFilter().isEmpty());
            QCOMPARE(main.mdiArea()->activeSubWindow()->pos(), QPoint(0, 0));
        }
        QCOMPARE(messages.texts(), QStringList{});
    }

    void menusAndTheBoxApplyTheFilters() {
        ui::ScriptedMessages messages;
        kisyu_list list(messages);
        QCOMPARE(Codes(list), (std::vector<int32_t>{10, 12, 9, 8, 2, 4, 3, 1, 18, 6, 7, 11}));
        auto* geneki = list.findChild<QCheckBox*>(QStringLiteral("geneki"));
        // Unticked in the unfiltered state: the retired come in; ticked again: gone.
        geneki->click();
        QCOMPARE(Codes(list).size(), size_t(14));
        geneki->click();
        QCOMPARE(Codes(list).size(), size_t(12));
        // A letter from its menu entry; the box keeps the letter applied.
        list.menus().item(QStringLiteral("ha"))->trigger();
        QCOMPARE(list.listFilter(), QStringLiteral("ﾊ"));
        QCOMPARE(Codes(list), (std::vector<int32_t>{6, 7}));
        // The box stays unticked from here to the last click, so the checks in between include the
        // retired: 招待 has none, ｶ adds code 5, and 美浦 adds it too.
        geneki->click();
        QCOMPARE(Codes(list), (std::vector<int32_t>{17, 6, 7}));
        // An affiliation replaces the letter, and a letter the affiliation.
        list.menus().item(QStringLiteral("syoutai"))->trigger();
        QCOMPARE(list.listFilter(), QStringLiteral("3"));
        QCOMPARE(Codes(list), (std::vector<int32_t>{8, 6, 7}));
        list.menus().item(QStringLiteral("ka"))->trigger();
        QCOMPARE(Codes(list), (std::vector<int32_t>{5, 4}));
        list.menus().item(QStringLiteral("miho"))->trigger();
        QCOMPARE(Codes(list), (std::vector<int32_t>{9, 2, 5, 3, 18}));
        geneki->click();
        QCOMPARE(Codes(list), (std::vector<int32_t>{9, 2, 3, 18}));
        // The list grid shows the rows under the query's captions.
        QCOMPARE(list.list()->grid().text(0, 1), QStringLiteral("騎手名"));
        QCOMPARE(list.list()->grid().text(1, 1), QStringLiteral("内田"));
        // The trainer windows spell one entry differently.
        tyoukyousi_list trainers(messages);
        QVERIFY(trainers.menus().item(QStringLiteral("su")));
        QVERIFY(!trainers.menus().item(QStringLiteral("SU")));
        QVERIFY(list.menus().item(QStringLiteral("SU")));
    }

    void selectSetsTheHandOverAndOpensTheProfile() {
        ui::ScriptedMessages messages;
        int jockeyOpened = 0, trainerOpened = 0;
        int32_t seenCode = -1;
        // The opener reads the global while it is being called, which proves that the code is set
        // before the profile opens and not after.
        SetJockeyProfileOpener([&] { ++jockeyOpened, seenCode = core::CurrentJockeyCode; });
        SetTrainerProfileOpener([&] { ++trainerOpened; });
        kisyu_list list(messages);
        list.ソート処理(QStringLiteral("ﾀ"));  // 武豊 (1) and his namesake (18)
        // Data row 1 is code 18. Both rows show the same name and reading, so only the hidden code
        // tells them apart.
        SelectRow(list.list(), 1);
        list.select();
        QCOMPARE(jockeyOpened, 1);
        QCOMPARE(seenCode, 18);
        QCOMPARE(core::CurrentJockeyCode, 18);
        QCOMPARE(core::CurrentRaceDate, core::YmdFromDate(QDate::currentDate()));
        QCOMPARE(core::PersonStatsPeriod, int32_t(3));
        // Every select opens one more profile, also of the same person; the list stays.
        list.select();
        QCOMPARE(jockeyOpened, 2);
        QCOMPARE(trainerOpened, 0);
        QCOMPARE(messages.beeps(), 0);

        tyoukyousi_list trainers(messages);
        trainers.select();  // the first row when the user has not moved
        QCOMPARE(core::CurrentTrainerCode, int32_t(104));
        QCOMPARE(trainerOpened, 1);
    }

    void selectOnAnEmptyListOnlyBeeps() {
        ui::ScriptedMessages messages;
        int opened = 0;
        SetJockeyProfileOpener([&] { ++opened; });
        kisyu_list list(messages);
        list.ソート処理(QStringLiteral("ﾜ"));
        QVERIFY(list.rows().empty());
        // With no row to take, select beeps without touching a global or calling the opener, and
        // it shows no message.
        list.select();
        QCOMPARE(messages.beeps(), 1);
        QCOMPARE(opened, 0);
        QCOMPARE(core::CurrentJockeyCode, int32_t(0));
        QCOMPARE(core::CurrentRaceDate, int32_t(0));
        QCOMPARE(core::PersonStatsPeriod, int32_t(0));
        QVERIFY(messages.texts().isEmpty());
    }

    void selectWithoutAnOpenerOnlySetsTheGlobals() {
        ui::ScriptedMessages messages;
        // No opener is set here, so select has nothing to call, yet the code and the period are
        // still handed over. The 招待 filter leaves 105 as the only row, which makes it the current
        // one.
        tyoukyousi_list list(messages);
        list.menus().item(QStringLiteral("syoutai"))->trigger();
        list.select();
        QCOMPARE(core::CurrentTrainerCode, int32_t(105));
        QCOMPARE(core::PersonStatsPeriod, int32_t(3));
    }

    void jockeyPickerHandsOverNameThenCode() {
        ui::ScriptedMessages messages;
        SearchBoxes search;
        WidgetNameBoxes boxes(search);
        core::PickedJockeyCode = 77;
        // The namesake picked is the one whose code comes back, even when the text is the same.
        search.box("kisyu")->setText(QStringLiteral("武豊"));
        // The script takes the place of the modal loop: PickJockey hands it the dialog, and the
        // clicks in here do what a user would do before the call returns.
        SetShowModal([](QDialog& d) {
            auto& picker = static_cast<PersonListWindow&>(d);
            QCOMPARE(d.objectName(), QStringLiteral("kisyu_list2"));
            QCOMPARE(d.windowTitle(), QStringLiteral("騎手選択"));
            QCOMPARE(core::PickedJockeyCode, int32_t(0));
            picker.menus().item(QStringLiteral("ta"))->trigger();
            SelectRow(picker.list(), 1);
            picker.findChild<QPushButton*>(QStringLiteral("cmd_sentaku"))->click();
        });
        // The box already reads 武豊, so writing it again fires no textChanged; only the code 18
        // tells which namesake was chosen.
        PickJockey(&search, messages, boxes);
        QCOMPARE(search.box("kisyu")->text(), QStringLiteral("武豊"));
        QCOMPARE(core::PickedJockeyCode, int32_t(18));
        // An edit by hand sets the code back to 0.
        search.box("kisyu")->setText(QStringLiteral("武豊 "));
        QCOMPARE(core::PickedJockeyCode, int32_t(0));

        // A close without a choice leaves the box and the 0 set before opening.
        core::PickedJockeyCode = 5;
        SetShowModal(
            [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
        PickJockey(&search, messages, boxes);
        QCOMPARE(search.box("kisyu")->text(), QStringLiteral("武豊 "));
        QCOMPARE(core::PickedJockeyCode, int32_t(0));
    }

    void trainerPickerWritesOnlyTheBoxItsTargetNames() {
        ui::ScriptedMessages messages;
        // Targets 3 and 2 have a trainer box; 0 and 1 have none, so nothing is written and select
        // does not close the picker.
        const struct {
            uint8_t target;
            std::vector<std::pair<PickBox, QString>> written;
        } cases[] = {
            {3, {{PickBox::StatsTrainer, QStringLiteral("角居勝彦")}}},
            {2, {{PickBox::HorseTrainer, QStringLiteral("角居勝彦")}}},
            {0, {}},
            {1, {}},
        };
        for (const auto& c : cases) {
            RecordingBoxes boxes;
            bool stayedOpen = false;
            SetShowModal([&](QDialog& d) {
                auto& picker = static_cast<PersonListWindow&>(d);
                // Shown so that isVisible can tell whether select closed the dialog; one that was
                // not shown would look closed in each case.
                d.show();
                // The whole active list, with the 現役 box toggling it as in the lists.
                QCOMPARE(Codes(picker), (std::vector<int32_t>{104, 102, 101, 105}));
                SelectRow(picker.list(), 1);
                picker.select();
                // Read before the close below, which ends the picker in the cases where select
                // left it open.
                stayedOpen = d.isVisible();
                d.close();
            });
            PickTrainer(nullptr, messages, boxes, c.target);
            QCOMPARE(core::NamePickTarget, c.target);
            QCOMPARE(boxes.written, c.written);
            QCOMPARE(stayedOpen, c.written.empty());
        }
        QCOMPARE(messages.beeps(), 0);
    }

    void sirePickerFillsTheBoxOfItsTarget() {
        ui::ScriptedMessages messages;
        const struct {
            uint8_t target;
            PickBox box;
        } cases[] = {{1, PickBox::StatsSire}, {2, PickBox::StatsDamSire}, {3, PickBox::HorseSire}};
        for (const auto& c : cases) {
            RecordingBoxes boxes;
            SetShowModal([&](QDialog& d) {
                auto& picker = static_cast<NamePickerWindow&>(d);
                QCOMPARE(d.objectName(), QStringLiteral("titiuma_list"));
                QCOMPARE(Names(picker).size(), size_t(14));  // the whole list on every opening
                // No name starts with Z, so the list is empty and select only beeps. One such beep
                // for each of the three targets makes the 3 checked at the end.
                picker.menus().item(QStringLiteral("latin_Z"))->trigger();
                QVERIFY(picker.rows().empty());
                picker.select();  // beeps and stays open
                QCOMPARE(d.result(), 0);
                picker.menus().item(QStringLiteral("ha"))->trigger();
                QCOMPARE(Names(picker), (std::vector<QString>{"ハーツクライ", "バゴ", "パイロ"}));
                // focusWidget gives the child that last asked for focus, even while the dialog is
                // not shown. In this picker a letter moves the focus to Command1, in the dam
                // picker to cmd_sentaku.
                QCOMPARE(d.focusWidget(), d.findChild<QWidget*>(QStringLiteral("Command1")));
                SelectRow(picker.list(), 2);
                // The signal carries the grid row, one more than the data row: 3 is パイロ, the row
                // just selected.
                picker.list()->cellDoubleClicked(3, 0);
            });
            PickSire(nullptr, messages, boxes, c.target);
            QCOMPARE(boxes.written,
                     (std::vector<std::pair<PickBox, QString>>{{c.box, QStringLiteral("パイロ")}}));
        }
        QCOMPARE(messages.beeps(), 3);
    }

    void horseSearchPickersWriteTheirOneBox() {
        ui::ScriptedMessages messages;
        SearchBoxes search;
        WidgetNameBoxes boxes(search);
        const struct {
            NameTable table;
            const char* window;
            const char* caption;
            const char* box;
            QString picked;
        } cases[] = {
            {NameTable::Dam, "hahauma_list", "母馬選択", "hahauma", QStringLiteral("ガリレオ")},
            {NameTable::BreedingArea, "SANTI_LIST", "産地選択", "SANTI", QStringLiteral("浦河")},
            {NameTable::Owner, "UMANUSI_list", "馬主選択", "UMANUSI", QStringLiteral("浦河")},
            {NameTable::Breeder, "SEISANSYA_LIST", "生産者選択", "SEISANSYA",
             QStringLiteral("浦河")},
        };
        for (const auto& c : cases) {
            SetShowModal([&](QDialog& d) {
                auto& picker = static_cast<NamePickerWindow&>(d);
                QCOMPARE(d.objectName(), QString::fromLatin1(c.window));
                QCOMPARE(d.windowTitle(), QString::fromUtf8(c.caption));
                // Letters are used for the dam picker alone: ｶ leaves カーリアン and ガリレオ, so data row
                // 1 is ガリレオ. The other three list 日高 and then 浦河.
                if (c.table == NameTable::Dam) {
                    picker.menus().item(QStringLiteral("ka"))->trigger();
                    QCOMPARE(d.focusWidget(), d.findChild<QWidget*>(QStringLiteral("cmd_sentaku")));
                }
                SelectRow(picker.list(), 1);
                picker.menus().item(QStringLiteral("sentaku"))->trigger();
            });
            PickHorseName(&search, messages, boxes, c.table);
            QCOMPARE(search.box(c.box)->text(), c.picked);
            // Closing without a choice leaves what the user typed.
            search.box(c.box)->setText(QStringLiteral("typed"));
            SetShowModal(
                [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); });
            PickHorseName(&search, messages, boxes, c.table);
            QCOMPARE(search.box(c.box)->text(), QStringLiteral("typed"));
        }
        QCOMPARE(search.box("TITIUMA")->text(), QStringLiteral("typed"));
    }

    void emptyTablesOnlyBeep() {
        // Replaces the context that init filled by one without rows, and the connection string is
        // then built again for it.
        m_context = std::make_unique<test::OpenedContext>();
        core::BuildAdoConnectionString();
        ui::ScriptedMessages messages;
        SANTI_LIST area(messages);
        area.select();
        kisyu_list2 jockeys(messages);
        jockeys.select();
        QCOMPARE(messages.beeps(), 2);
        // The choice stays empty after a select with no row, so a caller can tell it from a pick.
        QVERIFY(!area.choice() && !jockeys.choice());
        QVERIFY(messages.texts().isEmpty());
    }

    void statisticsSearchButtonsFillItsBoxes() {
        ui::ScriptedMessages messages;
        screens::statistics::Kuma_kensaku search(messages);
        WidgetNameBoxes boxes(search);
        // The first two callbacks read core::NamePickTarget when a button is pressed, not when
        // they are set. The search window has to store the target before it calls them; that is
        // how one sire picker fills both TITI and HAHATITI.
        search.setPickers({
            [&] { PickSire(&search, messages, boxes, core::NamePickTarget); },
            [&] { PickTrainer(&search, messages, boxes, core::NamePickTarget); },
            [&] { PickJockey(&search, messages, boxes); },
        });
        // Each modal opening picks the second row of the list it shows.
        SetShowModal([](QDialog& d) {
            grid::CellGridView* list =
                d.findChild<grid::CellGridView*>(QStringLiteral("DataGrid1"));
            SelectRow(list, 1);
            d.findChild<QPushButton*>(QStringLiteral("cmd_sentaku"))->click();
        });
        const auto text = [&](const char* name) {
            return search.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };
        const auto press = [&](const char* name) {
            search.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        };
        press("Command3");
        // The first row has no reading; ｧｲ sorts second.
        QCOMPARE(text("kisyu"), QStringLiteral("小書"));
        // This window too clears the code when its jockey box changes, so a 12 here shows that the
        // picker wrote the code after the name.
        QCOMPARE(core::PickedJockeyCode, int32_t(12));
        search.findChild<QLineEdit*>(QStringLiteral("kisyu"))->setText(QStringLiteral("内田"));
        QCOMPARE(core::PickedJockeyCode, int32_t(0));
        press("Command4");
        QCOMPARE(text("tyoukyousi"), QStringLiteral("角居勝彦"));
        press("Command2");
        press("Command5");
        QCOMPARE(text("TITI"), QStringLiteral("Danzig"));  // after alydar, case aside
        QCOMPARE(text("HAHATITI"), QStringLiteral("Danzig"));
    }

    void theCaptionsStayOnTopWhenALowerRowIsChosen() {
        ui::ScriptedMessages messages;
        kisyu_list list(messages);
        list.show();
        // indexAt needs views that are laid out, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        grid::CellGridView* view = list.list();
        // The model counts the caption row, so an index equal to the number of rows is the last
        // data row, the one most likely to scroll the captions away.
        view->setCurrentIndex(view->model()->index(int(list.rows().size()), 1));
        QApplication::processEvents();
        int overlays = 0;
        // The child table views are the parts that stay fixed over the grid; each visible one must
        // show row 0 at its top.
        for (QTableView* part : view->findChildren<QTableView*>()) {
            if (!part->isVisible()) continue;
            ++overlays;
            QCOMPARE(part->indexAt(QPoint(2, 2)).row(), 0);
        }
        QVERIFY(overlays > 0);
        // CurrentDataRow counts from 0 without the caption row, which gives 11 for the 12 active
        // jockeys.
        QCOMPARE(CurrentDataRow(*view), int(list.rows().size()) - 1);
    }

    void aListThatCannotBeReadShowsWhyAndStaysEmpty() {
        // Cleared before the windows are built because each constructor runs the first query; two
        // windows give two messages.
        core::AdoConnectionString = {};  // no read-only connection to open
        ui::ScriptedMessages messages;
        kisyu_list list(messages);
        titiuma_list sires(messages);
        QVERIFY(list.rows().empty() && sires.rows().empty());
        QCOMPARE(messages.texts().size(), 2);
        // A list that failed to load acts as an empty one, so select beeps once for each window.
        list.select();
        sires.select();
        QCOMPARE(messages.beeps(), 2);
        // With the connection back, the next query fills the list.
        core::BuildAdoConnectionString();
        // The same window recovers without being rebuilt, so the connection is taken up for each
        // query and not kept from the constructor.
        list.ソート処理(QStringLiteral("ｶ"));
        QCOMPARE(Codes(list), (std::vector<int32_t>{4}));
    }

private:
    // A pointer, so that init can build a new context for each test and cleanup can close it while
    // the test object lives on.
    std::unique_ptr<test::OpenedContext> m_context;
};

// The class with Q_OBJECT sits in a .cpp file, so the generated moc code has to be included below,
// after the class it refers to.
QTEST_MAIN(PickersWindowsTest)
#include "pickers_windows_test.moc"
