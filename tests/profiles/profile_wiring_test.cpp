// The profile windows as the program wires them: the results window and the profile windows
// open the real horse, jockey and trainer windows in the main window's area, and the
// trainer's horses fill the shared horse list, which keeps them when it is sorted again and
// opens the horse window through the wiring.

#include "core_data.h"
#include "person_fixture.h"
#include "wiring.h"

#include "core/context/context.h"
#include "core/housekeeping/startup.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "platform/ui/scripted_messages.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/results/windows/SEISEKI.h"
#include "screens/search/horse_list.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace ta;
using namespace ta::screens::profiles;

class ProfileWiringTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        const int32_t j = test::kFixtureJockey, t = test::kFixtureTrainer;
        test::WritePersonFixture({
            {20010331, 1, 1, test::kFixtureHorseA, j, t, 1},
            {20010310, 2, 3, test::kFixtureHorseB, j, t, 2, 5, 23, 1800},
        });
        core::BuildAdoConnectionString();
        core::FixMasterRows();
    }
    void cleanup() {
        ProfileWindowOpeners = {};
        screens::results::windows::ResultsWindowOpeners() = {};
        m_context.reset();
    }

    void openersOpenTheProfileWindows() {
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        app::WireAllScreens(main, messages);
        core::CurrentRaceDate = 20010331;
        core::PersonStatsPeriod = 3;
        core::CurrentHorseCode = test::kFixtureHorseA;
        core::CurrentJockeyCode = test::kFixtureJockey;
        core::CurrentTrainerCode = test::kFixtureTrainer;
        auto& fromResults = screens::results::windows::ResultsWindowOpeners();
        for (const auto& open : {fromResults.horse, fromResults.jockey, fromResults.trainer,
                                 ProfileWindowOpeners.horse, ProfileWindowOpeners.jockey,
                                 ProfileWindowOpeners.trainer}) {
            QVERIFY(open);
            open();
        }
        QStringList opened;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            opened << sub->widget()->objectName();
        opened.sort();
        QCOMPARE(opened, (QStringList{"KISYUGAMEN", "KISYUGAMEN", "tyoukyousi", "tyoukyousi",
                                      "umajyouhou", "umajyouhou"}));
        auto* trainer = main.children().find(QStringLiteral("tyoukyousi"));
        QCOMPARE(qobject_cast<PersonWindow*>(trainer)->referenceDate(), 20010331);
    }

    void theTrainersHorsesStayListedWhenSortedAgain() {
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        app::WireAllScreens(main, messages);
        QVERIFY(ShowTrainersHorses(main, messages));
        QCOMPARE(core::HorseListRecordset->recordCount(), 2);
        QVERIFY(screens::search::ReopenHorseList(QStringLiteral("競走馬.生年月日")));
        QCOMPARE(core::HorseListRecordset->recordCount(), 2);
    }

    // The horse list reaches the horse screen only through the program's wiring; wired, each
    // command opens one more horse window.
    void theHorseListOpensANewHorseWindowEachTime() {
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        app::WireAllScreens(main, messages);
        QWidget* list = ShowTrainersHorses(main, messages);
        QVERIFY(list);
        const auto horseWindows = [&main] {
            int count = 0;
            for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
                count += sub->widget()->objectName() == QStringLiteral("umajyouhou");
            return count;
        };
        const int before = horseWindows();
        list->findChild<QPushButton*>(QStringLiteral("CMD_kyousou"))->click();
        list->findChild<QPushButton*>(QStringLiteral("CMD_kyousou"))->click();
        QCOMPARE(horseWindows(), before + 2);
    }

private:
    // The fixture trainer's window and, from its 管理馬 command, the horse list it shows.
    static QWidget* ShowTrainersHorses(core::windows::MDI_MAIN& main, ui::Messages& messages) {
        auto* trainer = new tyoukyousi(messages, {test::kFixtureTrainer, 20010331, 3});
        main.children().openNew(trainer);
        trainer->menus().item(QStringLiteral("M_KANRIBA"))->trigger();
        return main.children().find(QStringLiteral("kyousouuma_ITIRAN"));
    }

    std::unique_ptr<test::OpenedContext> m_context;
};

QTEST_MAIN(ProfileWiringTest)
#include "profile_wiring_test.moc"
