// The race card in the gallery: the latest race of the generated month in which a runner has
// an earlier run, so the past-run columns show.
#include "gallery.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "screens/racecard/SYUTUBA2.h"

#include <QTabWidget>

namespace {

using namespace ta;

QWidget* OpenRaceWithHistory(ui::Messages& m, QWidget& main) {
    auto q = core::RaceDb->query(QStringLiteral(
        "SELECT r.\"日付\", r.\"場コード\", r.\"レースＮＯ\" FROM \"競走成績\" AS r WHERE EXISTS "
        "(SELECT 1 FROM \"競走成績\" AS e WHERE e.\"馬コード\" = r.\"馬コード\" AND e.\"日付\" < "
        "r.\"日付\") ORDER BY r.\"日付\" DESC, r.\"場コード\", r.\"レースＮＯ\" LIMIT 1"));
    if (!q.next()) return nullptr;
    core::CurrentRaceDate = q.value(0).toInt();
    core::CurrentVenueCode = static_cast<uint8_t>(q.value(1).toInt());
    core::CurrentRaceNo = static_cast<uint8_t>(q.value(2).toInt());
    auto* card = new screens::racecard::SYUTUBA2(m, &main);
    card->setWindowFlag(Qt::Window);
    return card;
}

// The same card on another tab: the numbers (odds, shares, ranks, rates) or the chart.
QWidget* OpenOnTab(ui::Messages& m, QWidget& main, int tab) {
    auto* card = qobject_cast<screens::racecard::SYUTUBA2*>(OpenRaceWithHistory(m, main));
    if (card) card->SSTAB1()->setCurrentIndex(tab);
    return card;
}

const gallery::GalleryRegistration kRaceCardScreens{{
    {QStringLiteral("SYUTUBA2"), OpenRaceWithHistory},
    {QStringLiteral("SYUTUBA2_suuti"),
     [](ui::Messages& m, QWidget& main) { return OpenOnTab(m, main, 1); }},
    {QStringLiteral("SYUTUBA2_graf"),
     [](ui::Messages& m, QWidget& main) { return OpenOnTab(m, main, 4); }},
}};

}  // namespace
