// The race card in the gallery: the card of the generated month's first race.
#include "gallery.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "screens/racecard/SYUTUBA2.h"

namespace {

using namespace ta;

QWidget* OpenFirstRace(ui::Messages& m, QWidget& main) {
    db::TableCursor& races = *core::RaceCardTable;
    if (!races.moveFirst()) return nullptr;
    core::CurrentRaceDate = races.value(QStringLiteral("日付")).toInt();
    core::CurrentVenueCode = static_cast<uint8_t>(races.value(QStringLiteral("場コード")).toInt());
    core::CurrentRaceNo = static_cast<uint8_t>(races.value(QStringLiteral("レースＮＯ")).toInt());
    auto* card = new screens::racecard::SYUTUBA2(m, &main);
    card->setWindowFlag(Qt::Window);
    return card;
}

const gallery::GalleryRegistration kRaceCardScreens{{
    {QStringLiteral("SYUTUBA2"), OpenFirstRace},
}};

}  // namespace
