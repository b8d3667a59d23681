// The jockey and trainer windows on a data folder: the header and figures, the period
// commands, the double-click by column, the retired flag on close, a missing person and a
// missing race row.

#include "core_data.h"
#include "person_fixture.h"

#include "core/context/context.h"
#include "core/housekeeping/startup.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/placement.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/twips.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/profile_layout.h"
#include "screens/profiles/windows/PersonWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace ta;
using namespace ta::screens::profiles;

// Qt Test runs the private slots as tests on one object of this class. It calls init before and
// cleanup after each of them, and for a data-driven test around each data row.
class PersonWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        const int32_t j = test::kFixtureJockey, t = test::kFixtureTrainer;
        // Only the last ride lies outside the three months before 20010331, whose lower bound is
        // 20001231. The two runners of 20010310 share a trainer and a race, and the one without a
        // known jockey is missing from the jockey's list.
        test::WritePersonFixture({
            {20010331, 1, 1, test::kFixtureHorseA, j, t, 1},
            {20010310, 2, 3, test::kFixtureHorseB, j, t, 2, 5, 23, 1800},
            {20010310, 2, 5, test::kFixtureHorseA, 0, t, 4, 5, 23, 1800},
            {20000105, 3, 2, test::kFixtureHorseC, j, test::kOtherTrainer, 3},
        });
        core::BuildAdoConnectionString();
        core::FixMasterRows();
        // Starts each test without openers; a test sets just those it wants to count.
        ProfileWindowOpeners = {};
    }
    void cleanup() {
        // The openers may still refer to locals of the test that has just ended, so they are
        // dropped before anything else.
        ProfileWindowOpeners = {};
        // Released here and not left to init, where make_unique would build the next context while
        // the old one still existed.
        m_context.reset();
    }

    void fillsTheJockeyHeaderAndFigures() {
        ui::ScriptedMessages messages;
        // The key is the person's code, the reference day and the period to show first.
        KISYUGAMEN w(messages, {test::kFixtureJockey, 20010331, 3});
        QCOMPARE(w.objectName(), QStringLiteral("KISYUGAMEN"));
        QCOMPARE(w.windowTitle(), QStringLiteral("騎手"));
        // The two rides finished first and second: one win in two is 50%, and both are in the top
        // two and top three. The prize is 1000 + 10 for the first and 400 + 4 for the second, 1414
        // in all.
        const std::pair<const char*, const char*> labels[] = {
            {"K_NAME", "武豊"},       {"YOMI", "タケユタカ"},       {"SEINEN", "1969/03/15"},
            {"NENREI", "32"},         {"MENKYO", "1987"},           {"syozoku", "栗東"},
            {"genzai", "2001/03/31"}, {"kako", "過去（3ｹ月）ﾃﾞｰﾀ"}, {"kijyou", "2"},
            {"KATISUU", "1"},         {"SYOURITU", "50%"},          {"RENTAIRITU", "100%"},
            {"fukusyouritu", "100%"}, {"kakutokusyoukin", "1414"}};
        for (const auto& [name, text] : labels)
            QCOMPARE(w.label(QString::fromLatin1(name))->text(), QString::fromUtf8(text));
        // The heading row and two rides.
        QCOMPARE(w.runList()->grid().rows(), 3);
        QCOMPARE(w.statsGrid(1)->grid().text(1, 1), QStringLiteral("1"));  // 芝左 1着
        QCOMPARE(w.statsGrid(3)->grid().text(3, 2), QStringLiteral("1"));  // ﾀﾞｰﾄ ～1800 2着
    }

    void periodCommandsRebuildTheListAndFigures() {
        ui::ScriptedMessages messages;
        KISYUGAMEN w(messages, {test::kFixtureJockey, 20010331, 0});
        QCOMPARE(w.label(QStringLiteral("kako"))->text(), QStringLiteral("本日の騎乗馬"));
        // One ride on the reference day, below the heading row.
        QCOMPARE(w.runList()->grid().rows(), 2);
        w.menus().item(QStringLiteral("zenkijyou"))->trigger();
        QCOMPARE(w.label(QStringLiteral("kako"))->text(), QStringLiteral("全ﾃﾞｰﾀ"));
        QCOMPARE(w.runList()->grid().rows(), 4);
        QCOMPARE(w.label(QStringLiteral("kijyou"))->text(), QStringLiteral("3"));
        // None of the fixture's runs is graded, so this list is empty. For the list of graded wins
        // the ride count and the rates are blank, while the wins and the prize still show 0.
        w.menus().item(QStringLiteral("jyuusyou_katikura"))->trigger();
        QCOMPARE(w.label(QStringLiteral("kijyou"))->text(), QString());
        QCOMPARE(w.label(QStringLiteral("SYOURITU"))->text(), QString());
        QCOMPARE(w.label(QStringLiteral("KATISUU"))->text(), QStringLiteral("0"));
        QCOMPARE(w.label(QStringLiteral("kakutokusyoukin"))->text(), QStringLiteral("0"));
    }

    void doubleClickOpensByColumn() {
        int horses = 0, trainers = 0;
        ProfileWindowOpeners.horse = [&horses] { ++horses; };
        ProfileWindowOpeners.trainer = [&trainers] { ++trainers; };
        ui::ScriptedMessages messages;
        KISYUGAMEN w(messages, {test::kFixtureJockey, 20010331, 3});
        // The signal is sent directly, with no mouse involved. Row 0 is the heading, so row 1 is
        // the newest ride, that of 20010331.
        emit w.runList()->cellDoubleClicked(1, kHorseNameColumn);
        QCOMPARE(horses, 1);
        QCOMPARE(core::CurrentHorseCode, test::kFixtureHorseA);
        QCOMPARE(core::CurrentRaceDate, 20010331);
        emit w.runList()->cellDoubleClicked(1, kOtherPersonColumn);
        QCOMPARE(trainers, 1);
        QCOMPARE(core::CurrentTrainerCode, test::kFixtureTrainer);
        QCOMPARE(core::PersonStatsPeriod, 3);
        // Remembers how many messages came before, so that only those caused by the next
        // double-click are compared.
        const auto before = messages.texts().size();
        emit w.runList()->cellDoubleClicked(1, 3);  // the race has no results summary
        QCOMPARE(messages.texts().mid(before), QStringList{kNoResultsMessage});
    }

    void writesTheRetiredFlagOnlyWhenChanged() {
        ui::ScriptedMessages messages;
        auto* w = new tyoukyousi(messages, {test::kFixtureTrainer, 20010331, 3});
        // Meanwhile another window retires the trainer; closing unchanged keeps it.
        core::TrainerTable->seek({test::kFixtureTrainer});
        core::TrainerTable->edit();
        core::TrainerTable->set(QStringLiteral("現役"), 1);
        core::TrainerTable->update();
        // The box was loaded unchecked and is still unchecked, so closing writes nothing and the 1
        // set in between remains.
        w->close();
        QVERIFY(core::TrainerTable->seek({test::kFixtureTrainer}));
        QCOMPARE(core::TrainerTable->value(QStringLiteral("現役")).toInt(), 1);
        // This window loads the 1 and shows the box checked. Unchecking it is a real change
        // against the loaded state, so closing writes 0.
        auto* again = new tyoukyousi(messages, {test::kFixtureTrainer, 20010331, 3});
        QVERIFY(again->INTAI()->isChecked());
        again->INTAI()->setChecked(false);
        again->close();
        QVERIFY(core::TrainerTable->seek({test::kFixtureTrainer}));
        QCOMPARE(core::TrainerTable->value(QStringLiteral("現役")).toInt(), 0);
    }

    void trainerWindowCountsEveryRunAndListsItsHorses() {
        int lists = 0;
        ProfileWindowOpeners.horseList = [&lists] { ++lists; };
        ui::ScriptedMessages messages;
        tyoukyousi w(messages, {test::kFixtureTrainer, 20010331, 1});
        QCOMPARE(w.objectName(), QStringLiteral("tyoukyousi"));
        QCOMPARE(w.label(QStringLiteral("syozoku"))->text(), QStringLiteral("美浦"));
        // The trainer has three runners in this month, but the two of 20010310 ran in one race and
        // count as one run.
        QCOMPARE(w.label(QStringLiteral("kijyou"))->text(), QStringLiteral("2"));
        QCOMPARE(w.label(QStringLiteral("KATISUU"))->text(), QStringLiteral("1"));
        QCOMPARE(w.runList()->grid().text(0, kOtherPersonColumn), QStringLiteral("騎手名"));
        w.menus().item(QStringLiteral("M_KANRIBA"))->trigger();
        QCOMPARE(lists, 1);
        QCOMPARE(core::HorseListRecordset->recordCount(), 2);
    }

    // A run whose race row the statistics do not find stops them: the grids and the figures
    // keep what the window showed, for the jockey and for the trainer alike.
    void aRaceGoneKeepsWhatWasShown_data() {
        // Each row runs the test below once, first with the jockey's window and then with the
        // trainer's.
        QTest::addColumn<bool>("jockey");
        QTest::newRow("jockey") << true;
        QTest::newRow("trainer") << false;
    }
    void aRaceGoneKeepsWhatWasShown() {
        QFETCH(bool, jockey);
        ui::ScriptedMessages messages;
        std::unique_ptr<PersonWindow> w;
        // The key's type is written out because make_unique cannot deduce it from a bare braced
        // list.
        if (jockey)
            w = std::make_unique<KISYUGAMEN>(messages,
                                             PersonKey{test::kFixtureJockey, 20010331, 3});
        else
            w = std::make_unique<tyoukyousi>(messages,
                                             PersonKey{test::kFixtureTrainer, 20010331, 3});
        // Collects the six figures and then every cell of the six grids, always in the same order,
        // so two calls can be compared as a whole. The grids are numbered from 1.
        const auto shown = [&w] {
            QStringList texts;
            for (const char* name :
                 {"kijyou", "KATISUU", "SYOURITU", "RENTAIRITU", "fukusyouritu", "kakutokusyoukin"})
                texts << w->label(QString::fromLatin1(name))->text();
            for (int n = 1; n <= 6; ++n) {
                const grid::CellGrid& g = w->statsGrid(n)->grid();
                for (int r = 0; r < g.rows(); ++r)
                    for (int c = 0; c < g.cols(); ++c) texts << g.text(r, c);
            }
            return texts;
        };
        const QStringList before = shown();
        // Entry 1 is KATISUU. The check makes sure the window showed real figures, so the final
        // comparison cannot pass on blanks alone.
        QCOMPARE(before.value(1), QStringLiteral("1"));
        // A racecourse of the same name ahead of the runs' one: their racecourse's name now
        // leads to a code without their races.
        core::RaceDb->exec(QStringLiteral("DELETE FROM 競馬場 WHERE 競馬場コード = 5"));
        // Code 5 was deleted so that it can be added again behind code 1. The results still carry
        // 5, but a lookup of 東京 by name now meets 1 first, and no race is stored under that code.
        for (int code : {1, 5})
            test::AddRow(core::VenueTable,
                         {{"競馬場コード", code}, {"競馬場", QStringLiteral("東京")}});
        const qsizetype earlier = messages.texts().size();
        w->menus().item(QStringLiteral("kako_3tuki"))->trigger();
        QCOMPARE(messages.texts().mid(earlier).count(QStringLiteral("出馬表データがありません")),
                 1);
        // Statistics that stop return blank figures and grids, so equality here means the window
        // did not take them over.
        QCOMPARE(shown(), before);
    }

    void aMissingPersonShowsSo() {
        ui::ScriptedMessages messages;
        KISYUGAMEN jockey(messages, {4242, 20010331, 3});
        // Checked before the trainer's window exists, so the message can only come from the
        // jockey's.
        QVERIFY(messages.texts().contains(QStringLiteral("err")));
        QCOMPARE(jockey.label(QStringLiteral("K_NAME"))->text(), QString());
        // The run list of an unknown code is empty, and its statistics show zeros and not blanks.
        // The jockey's name stays empty, while the trainer's window puts a fixed text there.
        QCOMPARE(jockey.label(QStringLiteral("kijyou"))->text(), QStringLiteral("0"));
        tyoukyousi trainer(messages, {4242, 20010331, 3});
        QCOMPARE(trainer.label(QStringLiteral("K_NAME"))->text(), kTrainerMissingName);
    }

    void followsItsSizeInTheMainWindowsArea() {
        ui::ScriptedMessages messages;
        QMdiArea area;
        area.resize(1400, 1000);
        area.show();
        auto* w = new tyoukyousi(messages, {test::kFixtureTrainer, 20010331, 3});
        QMdiSubWindow* frame = area.addSubWindow(w);
        frame->show();
        // The sizes below are measured on a window that is really on screen, so the test waits for
        // it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Layout rules are in twips and widgets in pixels. Converting with the window's own
        // resolution keeps the expected values right on any screen scale.
        const auto px = [w](int twips) { return ui::Px(*w, twips); };
        auto* body = w->findChild<QWidget*>(QStringLiteral("body"));
        auto* close = w->findChild<QPushButton*>(QStringLiteral("CMD_close"));
        // A frame whose body the rules see as 10005 × 6510 twips.
        frame->resize(frame->size() + QSize(px(10005 - kFrameWidth), px(6510 - kFrameHeight)) -
                      body->size());
        // Lets the pending resize events and the layout they cause run before anything is
        // measured.
        QCoreApplication::processEvents();
        QCOMPARE(w->tabs()->objectName(), QStringLiteral("SSTAB1"));
        // The tabs take the frame's width less 150 and its height less 2000: 10005 − 150 = 9855
        // and 6510 − 2000 = 4510. The list inside is another 250 narrower and 400 lower.
        QCOMPARE(w->tabs()->geometry(), QRect(0, px(1080), px(9855), px(4510)));
        QCOMPARE(w->runList()->size(), QSize(px(9605), px(4110)));
        // The button keeps its distance from the lower right corner: 10005 − 1875 = 8130 and 6510
        // − 850 = 5660.
        QCOMPARE(close->geometry(), QRect(px(8130), px(5660), px(1700), px(400)));
        // Minimised, nothing moves and nothing grows.
        const QRect list = w->runList()->geometry();
        frame->showMinimized();
        QCoreApplication::processEvents();
        // Without this check the unchanged list would prove nothing on a platform that ignored the
        // request to minimise.
        QVERIFY(frame->isMinimized());
        QCOMPARE(w->runList()->geometry(), list);
        // Restored and shrunk below the minimum, it grows back to 7000 × 5000.
        frame->showNormal();
        frame->resize(200, 150);
        QCoreApplication::processEvents();
        // Its pixels rounded up, so that the rules see no less than their minimum.
        const auto up = [&](int twips) { return ui::PixelsFromTwipsUp(twips, ui::DpiY(*w)); };
        QCOMPARE(body->size(), QSize(up(7000 - kFrameWidth), up(5000 - kFrameHeight)));
        // The same distances at the minimum size: 7000 − 150 = 6850 and 5000 − 2000 = 3000, with
        // the button at 7000 − 1875 = 5125 and 5000 − 850 = 4150.
        QCOMPARE(w->tabs()->size(), QSize(px(6850), px(3000)));
        QCOMPARE(close->pos(), QPoint(px(5125), px(4150)));
    }

private:
    // Held by pointer because the test object outlives each single test, while the context has to
    // be replaced between them.
    std::unique_ptr<test::OpenedContext> m_context;
};

// Supplies main with an application object, which widgets need. The moc file is included below
// because a Q_OBJECT class declared in a source file needs its generated code in that same file.
QTEST_MAIN(PersonWindowTest)
#include "person_window_test.moc"
