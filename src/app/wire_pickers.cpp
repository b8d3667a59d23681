// The jockey and trainer name lists (騎手選択画面, 調教師選択画面) and the statistics
// search's name pickers.
#include "wire_statistics.h"
#include "wiring.h"

#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "screens/pickers/windows/PersonListWindow.h"
#include "screens/pickers/windows/pick_actions.h"
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/statistics/windows/stats_windows.h"

#include <QMetaObject>

namespace {

using namespace ta;
namespace pickers = ta::screens::pickers;

// The picker writes into the statistics search that pressed the button.
void PickInto(core::windows::MDI_MAIN& main,
              const std::function<void(QWidget&, pickers::NameBoxes&)>& pick) {
    if (QWidget* search = main.children().find(QStringLiteral("Kuma_kensaku"))) {
        pickers::WidgetNameBoxes boxes(*search);
        pick(*search, boxes);
    }
}

const app::Wiring kPickers{[](core::windows::MDI_MAIN& main, ui::Messages& messages) {
    pickers::RegisterNameLists(main, messages);
    // A name chosen in a list opens its profile for the globals the list has set.
    pickers::SetJockeyProfileOpener([&main, &messages] {
        screens::profiles::OpenJockeyWindow(
            main.children(), messages,
            {core::CurrentJockeyCode, core::CurrentRaceDate, core::PersonStatsPeriod});
    });
    pickers::SetTrainerProfileOpener([&main, &messages] {
        screens::profiles::OpenTrainerWindow(
            main.children(), messages,
            {core::CurrentTrainerCode, core::CurrentRaceDate, core::PersonStatsPeriod});
    });
    // The statistics windows may be wired after this file; their pickers are set once every
    // wiring has run, before the first command can come.
    QMetaObject::invokeMethod(
        &main,
        [&main, &messages] {
            screens::statistics::StatisticsWindows* statistics = app::AppStatistics();
            if (!statistics) return;
            auto& hooks = statistics->pickers();
            hooks.jockey = [&main, &messages] {
                PickInto(main, [&](QWidget& w, pickers::NameBoxes& b) {
                    pickers::PickJockey(&w, messages, b);
                });
            };
            hooks.trainer = [&main, &messages] {
                PickInto(main, [&](QWidget& w, pickers::NameBoxes& b) {
                    pickers::PickTrainer(&w, messages, b, core::NamePickTarget);
                });
            };
            hooks.sire = [&main, &messages] {
                PickInto(main, [&](QWidget& w, pickers::NameBoxes& b) {
                    pickers::PickSire(&w, messages, b, core::NamePickTarget);
                });
            };
        },
        Qt::QueuedConnection);
}};

}  // namespace
