/*
 * Turns a race card menu choice into a WHERE clause, runs it and opens the statistics screen on
 * the rows. RunStatsShortcut goes from BuildStatsShortcut, which gives a statement or a refusal,
 * through RunStatsQuery and HandOverStatsRun to the screen. Searches declared before SireTrack
 * need the race and runner alone and use the plain columns; the others first look up the horse and
 * use the pedigree columns. Range tests on the enum make these choices, so its order is part of
 * the logic. Numbers are written into the SQL text, while the race name travels as a parameter.
 */
#include "stats_shortcuts.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/schema/fields.h"
#include "platform/ui/messages.h"

#include <array>

namespace ta::screens::statistics {

namespace {

using S = StatsShortcut;

// QString::number writes plain digits without group separators under any locale, which keeps the
// SQL text valid.
QString N(int64_t value) {
    return QString::number(value);
}

// Two days before the race: results of the race day and the day before are never listed.
int32_t ReferenceDate(int32_t raceDate) {
    // The step goes through a real date because subtracting from yyyymmdd fails across months:
    // 20240301 gives 20240228, not 20240299.
    return core::YmdFromDate(core::DateFromYmd(raceDate).addDays(-2));
}

// Starts with AND, like the other added fragments, so it can only follow a first condition.
QString SameCourse(const CardRace& r) {
    return QStringLiteral(" AND 出馬表.距離 =") + N(r.distance) +
           QStringLiteral(" AND 出馬表.トラック =") + N(r.track) +
           QStringLiteral(" AND 出馬表.場コード = ") + N(r.venue);
}

QString Finish(int places) {
    // Equality already rules out a finish of 0. The range below needs its own test, since 0 also
    // satisfies "<= 3".
    if (places == 1) return QStringLiteral(" AND 競走成績.確定着順 = 1");
    return QStringLiteral(" AND 競走成績.確定着順 <= ") + N(places) +
           QStringLiteral(" AND 競走成績.確定着順 <> 0");
}

bool IsSireSearch(S s) {
    // Relies on the five sire searches standing together in the enum; OwnerToday lies outside
    // although it reads the horse as well.
    return s >= S::SireTrack && s <= S::SireSameDam;
}

StatsQuery Statement(bool pedigree, QString condition, QVariantList params = {}) {
    StatsQuery q;
    q.hasPedigree = pedigree ? 1 : 0;
    // ChooseResultLayout picks the columns from this value, 1 for plain and 2 for pedigree, so it
    // has to agree with the column set selected in the SQL.
    q.source = pedigree ? 2 : 1;
    q.sql = StatsSelect(pedigree, StatsRows::Card) + QStringLiteral(" WHERE ") + condition +
            kStatsOrder;
    // The move must stay below the line that builds the SQL, which still reads the condition. It
    // is stored without the WHERE keyword.
    q.condition = std::move(condition);
    q.params = std::move(params);
    return q;
}

QString PlainRaceCondition(S s, const CardRace& race, const CardRunner& runner) {
    // This date limit opens the clause and so has no AND. The jockey and trainer texts extend it,
    // and each case adds its own filters behind.
    const QString upTo = QStringLiteral(" 出馬表.日付 <= ") + N(ReferenceDate(race.date));
    const QString jockey =
        upTo + QStringLiteral(" AND 競走成績.騎手コード =") + N(runner.jockeyCode);
    const QString trainer =
        upTo + QStringLiteral(" AND 競走成績.調教師コード =") + N(runner.trainerCode);
    const QString track = QStringLiteral(" AND 出馬表.トラック =") + N(race.track);
    const QString distance = QStringLiteral(" AND 出馬表.距離 =") + N(race.distance);
    const QString venue = QStringLiteral(" AND 出馬表.場コード =") + N(race.venue);
    const QString pair = QStringLiteral(" AND 競走成績.調教師コード =") + N(runner.trainerCode);
    // The placeholder needs exactly one parameter, which BuildStatsShortcut adds for the three
    // same-race searches.
    const QString sameName = QStringLiteral(" AND 出馬表.競走名略称 = ?");
    switch (s) {
        case S::CourseWinners:
            return upTo + SameCourse(race) + Finish(1);
        case S::CourseTop2:
            return upTo + SameCourse(race) + Finish(2);
        case S::CourseTop3:
            return upTo + SameCourse(race) + Finish(3);
        case S::RaceWinners:
            return upTo + sameName + Finish(1);
        case S::RaceTop2:
            return upTo + sameName + Finish(2);
        case S::RaceTop3:
            return upTo + sameName + Finish(3);
        case S::JockeyTrack:
            return jockey + track;
        case S::JockeyDistance:
            return jockey + distance;
        case S::JockeyVenue:
            return jockey + venue;
        case S::JockeyAll:
            return jockey + SameCourse(race);
        // Both menus ask for the same pair of people, so the two searches share one condition.
        case S::JockeyWithTrainer:
        case S::TrainerWithJockey:
            return jockey + pair;
        case S::TrainerTrack:
            return trainer + track;
        case S::TrainerDistance:
            return trainer + distance;
        case S::TrainerVenue:
            return trainer + venue;
        case S::TrainerAll:
            return trainer + SameCourse(race);
        // Each search below SireTrack has a case above, and BuildStatsShortcut sends no others
        // here. A new one without a case would leave the WHERE clause empty.
        default:
            return {};
    }
}

QString PedigreeCondition(S s, const CardRace& race, const HorsePedigree& h) {
    // The owner's runners are wanted for the race day itself, so the two-day limit does not apply,
    // and the selected horse is not excluded.
    if (s == S::OwnerToday)
        return QStringLiteral(" 出馬表.日付 =") + N(race.date) +
               QStringLiteral(" AND 競走馬.馬主コード =") + N(h.owner);
    // The horse's own runs are left out, so the list holds the sire's other offspring.
    QString c = QStringLiteral(" 出馬表.日付 <= ") + N(ReferenceDate(race.date)) +
                QStringLiteral(" AND 競走成績.馬コード <>") + N(h.horseCode) +
                QStringLiteral(" AND 競走馬.父馬コード =") + N(h.sire);
    switch (s) {
        case S::SireTrack:
            return c + QStringLiteral(" AND 出馬表.トラック =") + N(race.track);
        case S::SireDistance:
            return c + QStringLiteral(" AND 出馬表.距離 =") + N(race.distance);
        case S::SireDamSire:
            return c + QStringLiteral(" AND 競走馬.母父馬コード =") + N(h.damSire);
        case S::SireSameYear: {
            // Integer division keeps the year: a birth date of 20210415 gives 2021, and the range
            // runs from 20210101 to 20211231.
            const int64_t year = h.birth / 10000;
            return c + QStringLiteral(" AND 競走馬.生年月日 >=") + N(year * 10000 + 101) +
                   QStringLiteral(" AND 競走馬.生年月日 <=") + N(year * 10000 + 1231);
        }
        case S::SireSameDam:
            return c + QStringLiteral(" AND 競走馬.母馬コード =") + N(h.dam);
        default:
            return {};
    }
}

// D_n and DC_n, like R_n and DR_n, are two entries for the same search. The size must match the
// list: a surplus entry does not compile, and a missing one leaves a trailing entry with a null
// control name.
const std::array<StatsShortcutItem, 28>& Items() {
    static const std::array<StatsShortcutItem, 28> items{{
        {"D_1", QStringLiteral("優勝馬成績"), S::CourseWinners},
        {"D_2", QStringLiteral("連対馬成績"), S::CourseTop2},
        {"D_3", QStringLiteral("複勝馬成績"), S::CourseTop3},
        {"R_1", QStringLiteral("優勝馬成績"), S::RaceWinners},
        {"R_2", QStringLiteral("連対馬成績"), S::RaceTop2},
        {"R_3", QStringLiteral("複勝馬成績"), S::RaceTop3},
        {"DC_1", QStringLiteral("優勝馬成績(&1)"), S::CourseWinners},
        {"DC_2", QStringLiteral("連対馬成績(&2)"), S::CourseTop2},
        {"DC_3", QStringLiteral("複勝馬成績(&3)"), S::CourseTop3},
        {"DR_1", QStringLiteral("優勝馬成績(&1)"), S::RaceWinners},
        {"DR_2", QStringLiteral("連対馬成績(&2)"), S::RaceTop2},
        {"DR_3", QStringLiteral("複勝馬成績(&3)"), S::RaceTop3},
        {"K_TRAC", QStringLiteral("同一トラック成績検索"), S::JockeyTrack},
        {"K_KYORI", QStringLiteral("同一距離成績検索"), S::JockeyDistance},
        {"K_KEIBAJYO", QStringLiteral("同一競馬場成績検索"), S::JockeyVenue},
        {"K_ALL", QStringLiteral("同一トラック・距離・競馬場成績検索"), S::JockeyAll},
        {"K_TYOUKYOUSI", QStringLiteral("同一調教師馬成績検索"), S::JockeyWithTrainer},
        {"C_TRAC", QStringLiteral("同一トラック成績検索"), S::TrainerTrack},
        {"C_KYORI", QStringLiteral("同一距離成績検索"), S::TrainerDistance},
        {"C_KEIBAJYO", QStringLiteral("同一競馬場成績検索"), S::TrainerVenue},
        {"C_ALL", QStringLiteral("同一トラック・距離・競馬場成績検索"), S::TrainerAll},
        {"C_KISYU", QStringLiteral("同一騎手成績検索"), S::TrainerWithJockey},
        {"TANE_TRAC", QStringLiteral("同一トラック成績検索"), S::SireTrack},
        {"TANE_KYORI", QStringLiteral("同一距離成績検索"), S::SireDistance},
        {"TANE_HAHATITI", QStringLiteral("同一母父馬成績検索"), S::SireDamSire},
        {"TANE_SEDAI", QStringLiteral("同世代馬成績検索"), S::SireSameYear},
        {"TANEKYOUDAI", QStringLiteral("同一母馬（兄弟馬）成績検索"), S::SireSameDam},
        {"U_HONJITU", QStringLiteral("同一馬主 本日出走馬"), S::OwnerToday},
    }};
    return items;
}

}  // namespace

std::span<const StatsShortcutItem> StatsShortcutItems() {
    // The table is static, so the returned span stays valid until the program ends.
    return Items();
}

bool OffersSameRace(const CardRace& race) {
    // A name of blanks alone counts as none. BuildStatsShortcut does not repeat this test and
    // compares with the untrimmed name.
    return !race.shortName.trimmed().isEmpty();
}

StatsShortcutBuild BuildStatsShortcut(StatsShortcut shortcut, const CardRace& race,
                                      const CardRunner& runner, const HorseLookup& horse) {
    if (shortcut < S::SireTrack) {
        QVariantList params;
        // The parameter goes in for exactly the searches whose condition contains the placeholder;
        // any other pairing would leave the two out of step.
        if (shortcut >= S::RaceWinners && shortcut <= S::RaceTop3) params << race.shortName;
        return {Statement(false, PlainRaceCondition(shortcut, race, runner), std::move(params))};
    }
    // The horse is tested before anything is handed over: a refused search leaves the
    // statistics screen's rows and their column set as they were.
    const std::optional<HorsePedigree> h = horse ? horse(runner.horseCode) : std::nullopt;
    // An empty lookup is treated like a horse that was not found.
    if (!h) return {QStringLiteral("err")};
    // A sire code of 1 refuses the sire searches, which filter on it. OwnerToday does not use the
    // sire and goes on.
    if (IsSireSearch(shortcut) && h->sire == 1)
        return {QStringLiteral("競走馬データが入力されていない為、検索出来ません")};
    return {Statement(true, PedigreeCondition(shortcut, race, *h))};
}

std::optional<HorsePedigree> ReadHorsePedigree(int32_t horseCode) {
    namespace f = core::fields::競走馬;
    db::TableCursor& horses = *core::HorseTable;
    // The seek moves the shared cursor, so the fields are read at once, before other code can move
    // it again. HorseTable must already be set.
    if (!horses.seek({horseCode})) return std::nullopt;
    const auto whole = [&](db::Field field) { return horses.value(field).toInt(); };
    // The values fill HorsePedigree by position: horse, sire, dam, dam's sire, birth, owner. All
    // are the same integer type, so a swap would compile unnoticed.
    return HorsePedigree{
        horseCode,          whole(f::父馬コード), whole(f::母馬コード), whole(f::母父馬コード),
        whole(f::生年月日), whole(f::馬主コード)};
}

bool RunStatsShortcut(StatsShortcut shortcut, const CardRace& race, const CardRunner& runner,
                      const StatsShortcutHooks& hooks, ui::Messages& messages) {
    StatsShortcutBuild build = BuildStatsShortcut(shortcut, race, runner, hooks.horse);
    if (const auto* refusal = std::get_if<QString>(&build.result)) {
        messages.show(*refusal);
        // A refusal ends here, before a connection is opened or an open statistics screen is
        // closed.
        return false;
    }
    std::optional<StatsRun> run =
        RunStatsQuery(std::get<StatsQuery>(build.result), hooks.run, messages);
    // RunStatsQuery has already shown its message and closed the wait window.
    if (!run) return false;
    // The globals come before the opener, because the screen takes its rows and layout from them.
    // The wait window stays up until the opener returns.
    HandOverStatsRun(*run);
    if (hooks.openScreen) hooks.openScreen();
    if (run->wait) run->wait->close();
    return true;
}

}  // namespace ta::screens::statistics
