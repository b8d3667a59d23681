// The race card as the race list opens it (the list holds it as its one race card).
#include "wiring.h"

#include "screens/racecard/SYUTUBA2.h"
#include "screens/search/SYUTUBAHYOU_ITIRAN.h"

namespace {

const ta::app::Wiring kRaceCard{[](ta::core::windows::MDI_MAIN&, ta::ui::Messages& messages) {
    ta::screens::search::RaceListWindowOpeners().raceCard = [&messages]() -> QWidget* {
        auto* card = new ta::screens::racecard::SYUTUBA2(messages);
        if (card->opened()) return card;
        delete card;  // the build has said why
        return nullptr;
    };
}};

}  // namespace
