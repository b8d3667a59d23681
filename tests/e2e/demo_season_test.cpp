// The demo's season as run.sh makes it (120 days, seed 1, ending on a day), imported and
// analysed through the program's own import: on its last race day every race but a
// newcomers' one shows its buying list and the runners' rates on the race card, with the
// default settings.

#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "core/housekeeping/startup.h"
#include "core/settings/settings_row.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/card_build.h"
#include "screens/racecard/tabs/buying_list.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ta::season {
namespace {

// The days run.sh gives a new data folder.
constexpr int kDemoDays = 120;

TEST(DemoSeason, ItsLastRaceDayHasBuyingListsAndRatesOnTheCard) {
    QTemporaryDir dir;
    const Season season = GenerateSeason(SeasonEndingOn(20261227, kDemoDays, 1));
    const QString down = dir.filePath(QStringLiteral("data/Down"));
    const QStringList names = WriteSeasonArchives(season, down);
    season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("data")));
    ui::ScriptedMessages messages;
    season_run::ImportArchives(down, names, messages);
    if (!core::LoadSettings(*core::SystemDb)) core::CreateSettingsRow(*core::SystemDb);
    ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();

    const RaceDay& last = season.days.back();
    screens::racecard::CardSettings settings;
    int races = 0, listed = 0;
    for (const Race& race : last.races) {
        if (race.klass == kUnraced) continue;  // newcomers have no past runs anywhere
        SCOPED_TRACE(QStringLiteral("%1 %2R%3")
                         .arg(race.date)
                         .arg(race.venue)
                         .arg(race.raceNo)
                         .toStdString());
        ++races;
        const screens::racecard::CardBuild card = screens::racecard::BuildRaceCard(
            {race.date, race.venue, race.raceNo}, settings, messages);
        ASSERT_TRUE(card.opened);
        const screens::racecard::BuyingList list = screens::racecard::BuildBuyingList(
            screens::racecard::LoadBuyingInputs(card, screens::racecard::MethodRanksOf(card)),
            messages);
        listed += list.shown;
        // 単勝率 (the numbers grid's tenth column) filled for the runners.
        const grid::CellGrid& numbers = card.grids[screens::racecard::kNumbersGrid];
        int rates = 0;
        for (int r = 1; r < numbers.rows(); ++r) rates += !numbers.text(r, 9).trimmed().isEmpty();
        EXPECT_GT(rates, int(race.runs.size()) / 2);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    ASSERT_GT(races, 10);
    EXPECT_EQ(listed, races);
}

}  // namespace
}  // namespace ta::season
