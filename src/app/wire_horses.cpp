// The horse search and its list: 競走馬検索, and the search's name pickers.
#include "wiring.h"

#include "core/windows/MDI_MAIN.h"
#include "screens/pickers/windows/pick_actions.h"
#include "screens/search/windows/H_kyousouuma_kensaku.h"

namespace {

using namespace ta;
namespace pickers = ta::screens::pickers;
using screens::search::HorsePicker;

// Makes the horse search window for its menu command and serves its name pickers. The wiring
// registers the screen and sets a hook; when the search asks for a name, the hook calls Pick,
// which wraps the search window's name boxes and opens the picker asked for. Sire and trainer have
// pickers of their own, while the other four share one that is told which name table to use.
void Pick(QWidget& search, ui::Messages& messages, HorsePicker picker) {
    pickers::WidgetNameBoxes boxes(search);
    switch (picker) {
        case HorsePicker::Sire:
            pickers::PickSire(&search, messages, boxes, 3);
            return;
        case HorsePicker::Trainer:
            pickers::PickTrainer(&search, messages, boxes, 2);
            return;
        case HorsePicker::Dam:
            pickers::PickHorseName(&search, messages, boxes, pickers::NameTable::Dam);
            return;
        case HorsePicker::Owner:
            pickers::PickHorseName(&search, messages, boxes, pickers::NameTable::Owner);
            return;
        case HorsePicker::BreedingArea:
            pickers::PickHorseName(&search, messages, boxes, pickers::NameTable::BreedingArea);
            return;
        case HorsePicker::Breeder:
            pickers::PickHorseName(&search, messages, boxes, pickers::NameTable::Breeder);
            return;
    }
}

const app::Wiring kHorses{[](core::windows::MDI_MAIN& main, ui::Messages& messages) {
    main.setScreen(QStringLiteral("M_KYOUSOUUMA"), [&messages, &main] {
        return screens::search::MakeHorseSearch(main.children(), messages);
    });
    // The search window comes in with each call, so the hook keeps no pointer to a window that may
    // since have closed.
    screens::search::HorseSearchPickHook() = [&messages](QWidget& search, HorsePicker picker) {
        Pick(search, messages, picker);
    };
}};

}  // namespace
