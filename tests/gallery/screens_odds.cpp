// The odds windows in the gallery, on the first race of the generated month with pool odds.
#include "gallery.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "screens/racecard/odds/windows/UMAREN_WAKUREN.h"

namespace {

using namespace ta;
using screens::racecard::OddsRaceKey;

OddsRaceKey FirstPoolRace(const char* table) {
    db::Snapshot rows;
    const QString select = QString::fromUtf8(table) == QStringLiteral("票数3")
                               ? QStringLiteral("SELECT 日付, 場コード, レースNO FROM 票数3")
                               : QStringLiteral("SELECT 日付, 場コード, レースNO FROM 票数1");
    rows.open(*core::VotesDb, select, {}, QStringLiteral("日付, 場コード, レースNO DESC"));
    if (rows.recordCount() == 0) return {};
    return {rows.at(0, 0).toInt(), uint8_t(rows.at(0, 1).toInt()), uint8_t(rows.at(0, 2).toInt())};
}

// The windows read the race key handed over, as the race card leaves it.
void HandOver(const OddsRaceKey& key) {
    core::CurrentRaceDate = key.date;
    core::CurrentVenueCode = key.venue;
    core::CurrentRaceNo = key.raceNo;
}

const gallery::GalleryRegistration kOddsScreens{{
    {QStringLiteral("UMAREN"),
     [](ui::Messages& m, QWidget&) -> QWidget* {
         HandOver(FirstPoolRace("票数3"));
         screens::racecard::ScratchedFlags scratched{};
         scratched[4] = 1;
         return new screens::racecard::UMAREN(scratched, m);
     }},
    {QStringLiteral("WAKUREN"),
     [](ui::Messages& m, QWidget&) -> QWidget* {
         HandOver(FirstPoolRace("票数1"));
         return new screens::racecard::WAKUREN(m);
     }},
}};

}  // namespace
