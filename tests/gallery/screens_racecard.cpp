// The race card in the gallery: the latest race of the generated month in which a runner has
// an earlier run, so the past-run columns show.
#include "core_data.h"
#include "gallery.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/state/state.h"
#include "screens/racecard/windows/SYUTUBA2.h"

#include <QSet>
#include <QTabWidget>

namespace {

using namespace ta;

// Picks the race by a self-match on the horse code: a row counts if the same horse has a row on a
// strictly earlier day. Among those the newest day wins, then the lowest venue code, then the
// lowest race number. The race reaches the card through the shared current-race values, not
// through an argument.
QWidget* OpenRaceWithHistory(ui::Messages& m, QWidget& main) {
    auto q = core::RaceDb->query(QStringLiteral(
        "SELECT r.\"日付\", r.\"場コード\", r.\"レースＮＯ\" FROM \"競走成績\" AS r WHERE EXISTS "
        "(SELECT 1 FROM \"競走成績\" AS e WHERE e.\"馬コード\" = r.\"馬コード\" AND e.\"日付\" < "
        "r.\"日付\") ORDER BY r.\"日付\" DESC, r.\"場コード\", r.\"レースＮＯ\" LIMIT 1"));
    // With no horse running on two different days there is no such race, and the shared values
    // stay as they were.
    if (!q.next()) return nullptr;
    // These three must be set before the card is constructed, since its constructor is handed only
    // the messages and the parent. SeedTabRows reads the same three afterwards.
    core::CurrentRaceDate = q.value(0).toInt();
    core::CurrentVenueCode = static_cast<uint8_t>(q.value(1).toInt());
    core::CurrentRaceNo = static_cast<uint8_t>(q.value(2).toInt());
    auto* card = new screens::racecard::SYUTUBA2(m, &main);
    card->setWindowFlag(Qt::Window);
    return card;
}

// Training and JRDB rows for every runner of the handed-over race, made up from the horse
// number, as the import would have stored them.
void SeedTabRows() {
    // Relies on OpenRaceWithHistory having run first; these shared values are the only link
    // between the two.
    const int32_t date = core::CurrentRaceDate;
    const int venue = core::CurrentVenueCode, raceNo = core::CurrentRaceNo;
    // Holds one text per race, such as 20240127-5-11, and lives as long as the process, so the
    // later tabs return early instead of going through the runners again.
    static QSet<QString> seeded;  // one gallery run images the same race on every tab
    const QString key = QStringLiteral("%1-%2-%3").arg(date).arg(venue).arg(raceNo);
    if (seeded.contains(key)) return;
    seeded.insert(key);
    auto q = core::RaceDb->query(
        QStringLiteral(
            "SELECT \"出走頭数\" FROM \"出馬表\" WHERE \"日付\" = ? AND \"場コード\" = ? "
            "AND \"レースＮＯ\" = ?"),
        {date, venue, raceNo});
    // If the race has no row the count is 0 and neither loop runs. That also keeps the remainder
    // by the runner count further down from dividing by zero.
    const int runners = q.next() ? q.value(0).toInt() : 0;
    const char* places[] = {"美浦", "栗東", "函館"};
    const char* riders[] = {"助手", "本人", "見習"};
    // i is the horse number and starts at 1; the values below derive from it, so the same race
    // gets the same rows on each run.
    for (int i = 1; i <= runners; ++i) {
        // The number of workouts varies by horse: number 1 gets two, number 2 gets three and
        // number 3 gets one, so the card shows lists of different lengths.
        for (int j = 1; j <= 1 + i % 3; ++j) {
            // The seek uses the same five fields that identify the new row below, so a workout
            // already stored is neither doubled nor replaced. Only this workout is skipped; the
            // next j is still tried.
            if (core::OpenCursor(core::TrainingStateTable).seek({date, venue, raceNo, i, j}))
                continue;  // the month's own record stays
            // Base time from which the longer and shorter distances are offset. Horse 1, workout 1
            // gives 64.0 + 0.3 + 1 = 65.3, hence 79.8 for six furlongs, 51.1 for four and 38.3 for
            // three, so times fall with the distance.
            const double five = 64.0 + i * 0.3 + j;
            test::AddRow(core::TrainingStateTable,
                         {{"年月日", date},
                          {"場コード", venue},
                          {"レースNO", raceNo},
                          {"馬番", i},
                          {"調教番号", j},
                          {"場所", QString::fromUtf8(places[(i + j) % 3])},
                          {"コース", j == 1 ? QStringLiteral("W") : QStringLiteral("坂")},
                          {"馬場", QStringLiteral("良")},
                          {"６Ｆ", QString::number(five + 14.5, 'f', 1)},
                          {"５Ｆ", QString::number(five, 'f', 1)},
                          {"４Ｆ", QString::number(five - 14.2, 'f', 1)},
                          {"３Ｆ", QString::number(five - 27.0, 'f', 1)},
                          {"１Ｆ", QString::number(12.0 + (i % 5) * 0.2, 'f', 1)},
                          {"回った位置", 1 + (i + j) % 9},
                          {"脚色", j == 1 ? QStringLiteral("馬也") : QStringLiteral("強め")},
                          {"調教矢印", 1 + i % 5},
                          {"調教例外", i % 4 == 0 ? QStringLiteral("動き軽快") : QString()},
                          {"調教併せフラグ", i % 2},
                          {"調教併せ", QStringLiteral("古馬オープン")},
                          {"調教騎乗者", QString::fromUtf8(riders[j % 3])},
                          {"調教日付", date - 3 - j * 7}});
        }
        // This continue belongs to the loop over horses, so the check has to stay after the
        // workouts; placed before them, a horse with a stored paper row would get no training
        // rows.
        if (core::OpenCursor(core::ExpertPaperTable).seek({date, venue, raceNo, i})) continue;
        // The six marks are the horse number shifted by 0 to 5 and taken modulo 6, so horse 1 gets
        // 1, 2, 3, 4, 5, 0 and each row shows all six values. The place-odds rank is a rotation of
        // the horse numbers: with 16 runners horse 1 is ranked 4 and horse 14 is ranked 1, with no
        // rank used twice.
        test::AddRow(core::ExpertPaperTable, {{"日付", date},
                                              {"場コード", venue},
                                              {"レースNO", raceNo},
                                              {"馬番", i},
                                              {"総合印", i % 6},
                                              {"IDM印", (i + 1) % 6},
                                              {"情報印", (i + 2) % 6},
                                              {"騎手印", (i + 3) % 6},
                                              {"厩舎印", (i + 4) % 6},
                                              {"調教印", (i + 5) % 6},
                                              {"激走印", i % 4 == 1 ? 1 : 0},
                                              {"芝適性コード", 1 + i % 3},
                                              {"ダ適性コード", 1 + (i + 1) % 3},
                                              {"基準オッズ", 2.5 * i * i / 3.0},
                                              {"複勝オッズ", 1.1 + i * 0.4},
                                              {"脚質", 1 + i % 6},
                                              {"距離適正", 1 + i % 4},
                                              {"調教矢印コード", 1 + i % 5},
                                              {"厩舎評価コード", 1 + i % 4},
                                              {"蹄コード", 1 + i % 12},
                                              {"重適正コード", 1 + i % 3},
                                              {"上昇度", 1 + i % 5},
                                              {"ローテーション", 2 + i % 6},
                                              {"騎手期待連対率", 10 + i * 2},
                                              {"総合指数", 60 - i},
                                              {"ＩＤＭ", 55 - i},
                                              {"情報指数", i % 7},
                                              {"騎手指数", 5 + i % 4},
                                              {"厩舎指数", 3 + i % 5},
                                              {"調教指数", 8 - i % 3},
                                              {"激走指数", i * 3},
                                              {"人気指数", 20 - i},
                                              {"基準人気順位", i},
                                              {"基準複勝人気順位", 1 + (i + 2) % runners},
                                              {"特定情報◎", i % 3},
                                              {"総合情報◎", i % 4},
                                              {"クラスコード", 13}});
    }
}

// The card opened on one of its tabs, the rows of the later tabs in place.
gallery::GalleryScreen CardOnTab(int tab) {
    // The tab is captured by value, because the lambda runs after this function has returned.
    return {QStringLiteral("SYUTUBA2_tab%1").arg(tab), [tab](ui::Messages& m, QWidget& main) {
                QWidget* card = OpenRaceWithHistory(m, main);
                // Returning the null card, rather than nullptr, keeps the lambda's return type
                // QWidget*; the cast at the end is there for the same reason, as all returns must
                // agree.
                if (!card) return card;
                // The first card is built only for its side effect of choosing the race. Deleting
                // it directly also takes it out of the main window's children.
                delete card;  // its race is now handed over: seed it, then build again
                SeedTabRows();
                // Built only after the seeding, so that whatever the card reads while being
                // constructed already includes the new rows.
                auto* again = new screens::racecard::SYUTUBA2(m, &main);
                again->setWindowFlag(Qt::Window);
                again->SSTAB1()->setCurrentIndex(tab);
                return static_cast<QWidget*>(again);
            }};
}

// The plain entry opens the card without seeding anything; only the numbered tab entries add rows.
const gallery::GalleryRegistration kRaceCardScreens{{
    {QStringLiteral("SYUTUBA2"), OpenRaceWithHistory},
    CardOnTab(1),
    CardOnTab(2),
    CardOnTab(3),
    CardOnTab(4),
    CardOnTab(5),
    CardOnTab(6),
    CardOnTab(7),
}};

}  // namespace
