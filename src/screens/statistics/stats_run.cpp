/*
 * Carries a statistics search from the typed entries to rows the screen can read.
 * PrepareStatsSearch rebuilds the query until no question is left, RunStatsQuery runs the
 * statement and returns rows, connection and wait window as one value, and HandOverStatsRun copies
 * that value into the core globals. Those statistics globals are not written before the hand-over,
 * so a refused, cancelled, failed or empty search leaves them as they were.
 */
#include "stats_run.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/lookup/name_lookups.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/ui/messages.h"

namespace ta::screens::statistics {

namespace {

// A value that is null or no whole number gives 0, so an unknown name and a stored code 0 look the
// same to the query builder.
int64_t CodeOf(const QVariant& v) {
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? n : 0;
}

template <QVariant (*Lookup)(const QVariant&)>
int64_t ByName(const QString& name) {
    return CodeOf(Lookup(name));
}

}  // namespace

StatsLookups SharedCursorLookups() {
    StatsLookups l;
    l.venue = ByName<core::VenueCodeFromName>;
    l.grade = ByName<core::GradeCodeFromName>;
    l.raceType = ByName<core::RaceTypeCodeFromName>;
    l.raceCondition = ByName<core::RaceConditionCodeFromName>;
    l.weightRule = ByName<core::WeightRuleCodeFromName>;
    l.going = ByName<core::GoingCodeFromName>;
    l.weather = ByName<core::WeatherCodeFromName>;
    l.track = ByName<core::TrackCodeFromName>;
    // The symbol stays text instead of passing through CodeOf, which would turn a code that is not
    // a number into 0.
    l.raceSymbol = [](const QString& name) {
        return core::RaceSymbolCodeFromName(name).toString();
    };
    l.horse = [](const QString& name) { return core::HorseCodeFromName(name); };
    l.jockey = [](const QString& name) { return core::JockeyCodeFromName(name); };
    l.trainer = ByName<core::TrainerCodeFromName>;
    l.sire = ByName<core::SireCodeFromName>;
    l.sex = ByName<core::SexCodeFromName>;
    l.coatColor = ByName<core::CoatColorCodeFromName>;
    return l;
}

StatsPrepared PrepareStatsSearch(const StatsSearchValues& values, const StatsLookups& lookups,
                                 QDate today, ui::Messages& messages) {
    StatsAnswers answers;
    // Each answer is stored and the whole build starts again with it, so two questions mean three
    // builds. The loop ends because an answered question is expected not to come back.
    for (;;) {
        StatsBuild build = BuildStatsQuery(values, lookups, answers, today);
        if (const auto* q = std::get_if<StatsQuestion>(&build.result)) {
            answers.set(q->which, messages.askOkCancel(q->text, ui::Icon::None));
            continue;
        }
        // Notes are shown from the last build alone. The passes that end in a question skip this
        // line, or the same note would appear once per pass.
        for (const QString& note : build.notes) messages.show(note);
        if (auto* query = std::get_if<StatsQuery>(&build.result)) return {std::move(*query), {}};
        if (const auto* refusal = std::get_if<StatsRefusal>(&build.result)) {
            messages.show(refusal->message);
            return {std::nullopt, refusal->focus};
        }
        return {};  // cancelled
    }
}

std::optional<StatsRun> RunStatsQuery(const StatsQuery& query, const StatsRunHooks& hooks,
                                      ui::Messages& messages) {
    StatsRun run;
    run.query = query;
    // The error text is kept until the inner block has ended, so the message appears after the
    // busy pointer is gone and the wait window is closed.
    std::optional<QString> failure;
    {
        ui::BusyCursor busy(messages);
        if (hooks.closeScreen) hooks.closeScreen();
        run.wait = messages.openProgress({});
        messages.yield();
        try {
            run.connection =
                hooks.openConnection ? hooks.openConnection() : core::AdoConnectionString.open();
            run.rows = std::make_shared<db::Snapshot>();
            run.rows->open(*run.connection, query.sql, query.params);
        } catch (const db::Error& error) {
            failure = error.userText();
        }
        // The failure test comes first because rows is still null when the connection could not be
        // opened. On success the wait window leaves inside the run, still open, and the caller has
        // to close it.
        if (!failure && run.rows->recordCount() > 0) return run;
        if (run.wait) run.wait->close();
        run.wait.reset();
    }
    if (failure)
        messages.show(*failure, ui::Buttons::Ok, ui::Icon::Critical);
    else
        messages.show(QStringLiteral("対象データはありません"));
    return std::nullopt;
}

// Call this before the statistics screen opens, since TakeStatsHandOver reads these globals. The
// wait window in the run is not touched.
void HandOverStatsRun(const StatsRun& run) {
    core::StatsSql = run.query.sql;
    core::StatsCondition = run.query.condition;
    core::StatsConditionParams = run.query.params;
    core::StatsHasPedigree = run.query.hasPedigree;
    core::StatsSource = run.query.source;
    core::SearchConnection = run.connection;
    // A new list replaces the one a statistics screen may still hold, which hears of it.
    core::ReleaseListCursor(core::StatsRecordset);
    core::StatsRecordset = std::make_shared<core::ListCursor>(run.rows);
}

}  // namespace ta::screens::statistics
