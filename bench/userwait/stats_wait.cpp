// The statistics screen: the search run as its command runs it, then every tab the screen
// fills (hit and return rates, the thirteen count tables), beside one scan: the same statement
// stepped bare on a new connection, one race-card seek per listed race, all of them in one
// read snapshot as the screen's rates take them, and one pass over the listed rows counting
// the thirteen grouping fields (bare_counts.h).

#include "user_waits.h"

#include "bare_counts.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/statistics/stats_counts.h"
#include "screens/statistics/stats_rates.h"
#include "screens/statistics/stats_run.h"
#include "screens/statistics/stats_screen.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <memory>
#include <stdexcept>

namespace ta::userwait {

namespace {

using namespace screens::statistics;

// Every central run from 1000 m on: the widest list a user asks for in one search.
StatsSearchValues BroadSearch() {
    StatsSearchValues values;
    values.hani2 = true;
    values.kyori = QStringLiteral("1000");
    return values;
}

const QDate kToday(2025, 1, 31);

// `listed`, when given, receives the count of listed runs.
long long ScreenWithTabs(const StatsSearchValues& values, ui::Messages& messages,
                         int* listed = nullptr) {
    const StatsPrepared prepared =
        PrepareStatsSearch(values, SharedCursorLookups(), kToday, messages);
    if (!prepared.query) return 0;
    const std::optional<StatsRun> run = RunStatsQuery(*prepared.query, {}, messages);
    if (!run) return 0;
    const db::Snapshot& rows = *run->rows;
    const bool pedigree = run->query.hasPedigree != 0;
    long long cells = rows.recordCount();
    if (listed) *listed = rows.recordCount();
    const HitRateBuild rates =
        BuildHitRates(rows, StandardStatsGates().venueCode, RaceCardPayouts());
    if (rates.grid) cells += rates.grid->rows();
    const AllCountRows counts =
        ReadAllCountRows(*core::RaceDb, pedigree, run->query.condition, run->query.params);
    for (size_t i = 0; i < CountTables().size(); ++i)
        cells += CountTableGrid(CountTables()[i], counts[i], rows.recordCount()).rows();
    return cells;
}

}  // namespace

UserWait StatisticsScreen() {
    auto messages = std::make_shared<ui::ScriptedMessages>();
    const StatsSearchValues values = BroadSearch();
    const StatsPrepared prepared =
        PrepareStatsSearch(values, SharedCursorLookups(), kToday, *messages);
    if (!prepared.query) throw std::runtime_error("the statistics search is refused");
    const StatsQuery query = *prepared.query;
    int listed = 0;
    const long long built = ScreenWithTabs(values, *messages, &listed);
    if (built == 0 || !messages->texts().isEmpty())
        throw std::runtime_error("the statistics screen shows nothing");
    auto bare = [query] {
        auto connection = core::AdoConnectionString.open();
        auto q = connection->query(query.sql, query.params);
        std::vector<std::vector<QVariant>> rows;
        const int date = q.columnIndex(QStringLiteral("日付"));
        const int venue = q.columnIndex(QStringLiteral("場名"));
        const int race = q.columnIndex(QStringLiteral("レースＮＯ"));
        while (q.next()) {
            std::vector<QVariant> row(size_t(q.columnCount()));
            for (int c = 0; c < q.columnCount(); ++c) row[size_t(c)] = q.value(c);
            rows.push_back(std::move(row));
        }
        // One race-card read per race the runs were in; each racecourse name looked up once.
        const auto venueCode = StandardStatsGates().venueCode;
        QHash<QString, int> codes;
        QSet<qint64> races;
        long long n = 0;
        const core::ReadSnapshot reads;
        for (const auto& row : rows) {
            const QString name = row[size_t(venue)].toString();
            auto code = codes.find(name);
            if (code == codes.end()) code = codes.insert(name, venueCode(name));
            const qint64 key =
                row[size_t(date)].toLongLong() * 10000 + *code * 100 + row[size_t(race)].toInt();
            if (races.contains(key)) continue;
            races.insert(key);
            if (core::RaceCardTable->seek({row[size_t(date)], *code, row[size_t(race)]}))
                n += core::RaceCardTable->value(QStringLiteral("単勝馬番1")).toInt() > 0;
        }
        return n + bench::BareCountScan(
                       int(rows.size()), [&](const QString& name) { return q.columnIndex(name); },
                       [&](int r, int c) -> const QVariant& { return rows[size_t(r)][size_t(c)]; });
    };
    return {QStringLiteral("statistics screen, 15 tabs"),
            QStringLiteral("%1 listed runs").arg(listed),
            [values, messages] { return ScreenWithTabs(values, *messages); }, bare};
}

}  // namespace ta::userwait
