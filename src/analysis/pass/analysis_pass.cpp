#include "analysis/pass/analysis_pass.h"

#include "analysis/history/evaluation.h"
#include "analysis/history/history_loader.h"
#include "analysis/history/runner_history.h"
#include "analysis/pass/base_time.h"
#include "analysis/pass/race_summary.h"
#include "analysis/pass/summary_store.h"
#include "analysis/pass/work_set.h"
#include "analysis/pass_memo.h"
#include "analysis/ranks.h"
#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/lookup/name_lookups.h"
#include "core/rating/time_index.h"
#include "core/state/state.h"
#include "platform/text/text.h"
#include "platform/ui/forwarding_messages.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace ta::analysis {

namespace {

// The flags that ask for analysis, and where each one ends.
constexpr int kNewRace = 0;
constexpr int kRetimed = 55;
constexpr int kRetimedOther = 255;

// Keys first: the pass changes the very flags the selection was made on.
const QString kSelectionSql = QStringLiteral(
    "SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\" "
    "WHERE \"更新フラグ\" = ?1 OR \"更新フラグ\" = ?2 OR \"更新フラグ\" = ?3 "
    "ORDER BY \"日付\", \"場コード\", \"レースＮＯ\"");

const QString kRaceSql = QStringLiteral(
    "SELECT \"出走頭数\", \"トラック\", \"距離\", \"競走種別\", \"競走条件\", \"頭数区分\", "
    "\"更新フラグ\", \"人気出目1\", \"人気出目2\", \"人気出目3\" FROM \"出馬表\" "
    "WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3 LIMIT 1");

const QString kRunnersSql = QStringLiteral(
    "SELECT \"馬番\", rowid, \"タイム\", \"斤量\" FROM \"競走成績\" "
    "WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3 ORDER BY \"馬番\", rowid");

// A race's base time before its correction, kept until its flag has landed (see Recover).
const QString kPendingSaveSql = QStringLiteral(
    "INSERT OR REPLACE INTO \"解析中基本タイム\" (\"日付\", \"場コード\", \"レースNO\", "
    "\"基本タイム\") "
    "VALUES (?, ?, ?, ?)");
const QString kPendingDeleteSql = QStringLiteral(
    "DELETE FROM \"解析中基本タイム\" WHERE \"日付\" = ? AND \"場コード\" = ? AND \"レースNO\" = "
    "?");
const QString kPendingListSql = QStringLiteral(
    "SELECT \"日付\", \"場コード\", \"レースNO\", \"基本タイム\" FROM \"解析中基本タイム\"");
const QString kRaceFlagSql = QStringLiteral(
    "SELECT \"更新フラグ\" FROM \"出馬表\" WHERE \"日付\" = ? AND \"場コード\" = ? AND "
    "\"レースＮＯ\" = ?");

const QString kTimeIndexSql =
    QStringLiteral("UPDATE \"競走成績\" SET \"タイム指数\" = ?1 WHERE rowid = ?2");

const QString kRaceFlagAndPopularitySql = QStringLiteral(
    "UPDATE \"出馬表\" SET \"更新フラグ\" = ?4, \"人気出目1\" = ?5, \"人気出目2\" = ?6, "
    "\"人気出目3\" = ?7 WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3");

int whole(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

struct RaceRow {
    int starters = 0;  // 出走頭数 as stored
    int track = 0;
    int distance = 0;
    int raceKind = 0;
    int raceCondition = 0;
    int sizeClass = 0;  // 頭数区分
    int flag = 0;
    std::array<uint8_t, 3> popularityOutcome{};  // 人気出目1..3 as they stand
};

// The runner rows present, by slot (horse number − 1).
struct RunnerRows {
    SlotArray<bool> present{};
    SlotArray<qint64> rowid{};
    SlotArray<int32_t> time{};
    SlotArray<double> weight{};
};

std::optional<RaceRow> readRace(const RaceKey& key) {
    auto q = core::RaceDb->query(kRaceSql, {key.date, key.venue, key.raceNo});
    if (!q.next()) return std::nullopt;
    RaceRow race;
    race.starters = whole(q.value(0));
    race.track = whole(q.value(1));
    race.distance = whole(q.value(2));
    race.raceKind = whole(q.value(3));
    race.raceCondition = whole(q.value(4));
    race.sizeClass = whole(q.value(5));
    race.flag = whole(q.value(6));
    for (int p = 0; p < 3; ++p) race.popularityOutcome[p] = narrow<uint8_t>(whole(q.value(7 + p)));
    return race;
}

RunnerRows readRunners(const RaceKey& key) {
    RunnerRows rows;
    auto q = core::RaceDb->query(kRunnersSql, {key.date, key.venue, key.raceNo});
    while (q.next()) {
        const int slot = whole(q.value(0)) - 1;
        if (slot < 0 || slot >= kWorkSlots || rows.present[slot]) continue;
        rows.present[slot] = true;
        rows.rowid[slot] = q.value(1).toLongLong();
        rows.time[slot] = whole(q.value(2));
        rows.weight[slot] = q.value(3).toDouble();
    }
    return rows;
}

QString raceText(const RaceKey& key) {
    return core::DateFromYmd(key.date).toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
           core::VenueNameFromCode(key.venue).toString() + QLatin1Char(' ') +
           QString::number(key.raceNo) + QStringLiteral(u"レース");
}

// What does not fit the work set, told once per race: more than 18 runners, horse numbers
// without a runner row. The rest of the race is analysed.
QString fieldProblem(int starters, const RunnerRows& rows, int fieldSize) {
    QStringList lines;
    if (starters > kWorkSlots) {
        lines << QStringLiteral(u"出走頭数が%1頭を超えています。馬番%1までの馬を解析します")
                     .arg(kWorkSlots);
    }
    QStringList missing;
    for (int i = 0; i < fieldSize; ++i) {
        if (!rows.present[i]) missing << QString::number(i + 1);
    }
    if (!missing.isEmpty()) {
        lines << QStringLiteral(u"馬番 %1 の競走成績データがありません。他の馬を解析します")
                     .arg(missing.join(QLatin1Char(',')));
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Enables the main window again on every way out of the pass.
class MainWindowDisabled {
public:
    explicit MainWindowDisabled(const std::function<void(bool)>& enable) : m_enable(enable) {
        if (m_enable) m_enable(false);
    }
    ~MainWindowDisabled() {
        if (m_enable) m_enable(true);
    }
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;

private:
    const std::function<void(bool)>& m_enable;
};

enum class RaceEnd { Written, Skipped, Cancelled };

// The races of a group analysed again after a later one failed or was cancelled: they were
// told and asked already (a yes would have ended the group there), so nothing is shown and
// every question is answered no.
class RepeatedRaceMessages : public ui::ForwardingMessages {
public:
    using ForwardingMessages::ForwardingMessages;
    ui::Answer show(const QString&, ui::Buttons buttons, ui::Icon) override {
        return buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
    }
    void beep() override {}
    void yield() override {}
};

class Pass {
public:
    Pass(ui::Messages& messages, ui::Progress& progress)
        : m_told(messages), m_repeated(messages), m_progress(progress) {}

    // 中断 closes the window, and a closed window stands for CancelRequested.
    bool stopRequested() {
        if (m_repeating) return false;
        if (m_progress.cancelled()) core::CancelRequested = 1;
        return core::CancelRequested == 1;
    }

    RaceEnd analyse(const RaceKey& key);
    // Commits the races analysed since the last commit; nothing when there are none.
    void commitGroup();
    // After a race that failed or was cancelled: its group rolls back whole, and the races
    // before it in the group are analysed again and committed.
    void keepEarlierRaces();
    // The last commit, and the pending base times of the races it landed.
    void finish();
    int committed() const { return m_committed; }

private:
    ui::Messages& messages() { return m_repeating ? m_repeated : m_told; }
    void openGroup();
    void rollBackGroup();
    void loadRunners(const RaceKey& key, const RunnerRows& rows, int fieldSize, bool& cancelled);
    void paceAndDeviations(const RaceKey& key, const RaceRow& race, int fieldSize);
    void rewriteTimeIndices(const RaceRow& race, const RunnerRows& rows, int fieldSize,
                            int32_t baseTime);

    ui::Messages& m_told;
    RepeatedRaceMessages m_repeated;
    ui::Progress& m_progress;
    SummaryStore m_summaries;
    RaceWorkSet m_work;
    // The races of a group share one transaction on each file, and no savepoint of their
    // own: a savepoint copies (and encrypts) every page a race touches. A race that fails
    // or is cancelled rolls back the group, whose earlier races are then analysed again.
    std::optional<db::Transaction> m_systemGroup;
    std::optional<db::Transaction> m_raceGroup;
    std::vector<RaceKey> m_grouped;
    // Landed by the last commit; their pending base times go with the next one.
    std::vector<RaceKey> m_landed;
    bool m_repeating = false;
    int m_committed = 0;
};

// Races per commit: fewer commits, and a kill loses at most this many races of work.
constexpr size_t kRacesPerCommit = 32;

void Pass::openGroup() {
    if (m_systemGroup) return;
    m_systemGroup.emplace(*core::SystemDb);
    m_raceGroup.emplace(*core::RaceDb);
    for (const RaceKey& key : m_landed)
        core::SystemDb->exec(kPendingDeleteSql, {key.date, key.venue, key.raceNo});
}

void Pass::commitGroup() {
    if (!m_systemGroup) return;
    std::vector<RaceKey> group;
    group.swap(m_grouped);
    {
        // Whatever happens, the group ends here: qmm.mdb rolls back unless it committed.
        struct Ended {
            Pass& pass;
            ~Ended() {
                pass.m_raceGroup.reset();
                pass.m_systemGroup.reset();
            }
        } ended{*this};
        // The flags are the last thing to land: should the second commit never happen, the
        // races still ask for analysis.
        m_systemGroup->commit();
        m_landed.clear();
        m_raceGroup->commit();
    }
    m_committed += static_cast<int>(group.size());
    m_landed = std::move(group);
}

void Pass::rollBackGroup() {
    m_grouped.clear();
    m_raceGroup.reset();
    m_systemGroup.reset();
    // The rates stored since the group began went back with it.
    if (PassMemoTables* memo = ActivePassMemo()) memo->jockeyRates.clear();
}

void Pass::keepEarlierRaces() {
    const std::vector<RaceKey> earlier = m_grouped;
    rollBackGroup();
    if (earlier.empty()) return;
    m_repeating = true;
    struct Repeating {
        bool& flag;
        ~Repeating() { flag = false; }
    } repeating{m_repeating};
    try {
        for (const RaceKey& key : earlier) analyse(key);
        commitGroup();
    } catch (...) {
        rollBackGroup();  // those races ask for analysis again
        throw;
    }
}

void Pass::finish() {
    commitGroup();
    if (m_landed.empty()) return;
    db::Transaction t(*core::SystemDb);
    for (const RaceKey& key : m_landed)
        core::SystemDb->exec(kPendingDeleteSql, {key.date, key.venue, key.raceNo});
    t.commit();
    m_landed.clear();
}

void Pass::loadRunners(const RaceKey& key, const RunnerRows& rows, int fieldSize, bool& cancelled) {
    for (int i = 0; i < fieldSize; ++i) {
        if (!rows.present[i]) continue;  // told once for the race; the slot stays empty
        const RunnerHistorySet h =
            LoadRunnerHistory(kLoadForAnalysis, key.date, key.venue, key.raceNo, i + 1, messages());
        RunnerHistory = h;
        if (stopRequested()) {
            cancelled = true;
            return;
        }
        m_work.raceTimeIndex[i] = narrow<int16_t>(h.RunTimeIndex[0]);
        m_work.timeIndex[i] = h.RecentTimeIndex;
        m_work.popularIndex[i] = h.RecentRaceIndex;
        m_work.mainIndex[i] = h.CombinedIndex;
        m_work.paceIndex[i] = h.ExpectedIndex;
        m_work.expectedIndex[i] = h.ExpectedIndex;
        m_work.popularity[i] = h.RunPopularity[0];
        m_work.earlierRuns[i] = h.ExpectedIndex != 0 ? h.RunCount : 0;
        m_work.finish[i] = h.RunFinishPosition[0];
        m_work.styleValue[i] = narrow<uint8_t>(text::roundHalfEven(h.RunningStyleMean));
        m_work.margin[i] = h.RunMargin[0];
        m_work.layoff[i] = h.DaysSinceLastRun > 85 ? 1 : 0;
        if (m_work.styleValue[i] > 0) ++m_work.styleCount;
    }
}

void Pass::paceAndDeviations(const RaceKey& key, const RaceRow& race, int fieldSize) {
    const bool grouped = StylesForPace(m_work.styleCount, fieldSize);
    for (int i = 0; i < fieldSize; ++i) {
        uint8_t group = 0;
        if (grouped && m_work.styleValue[i] > 0) {
            const uint8_t rank = RankInArray(fieldSize, i, m_work.styleValue);
            m_work.styleRank[i] = rank;
            group = PaceGroup(rank, m_work.styleCount);
        }
        const double pace =
            0.6 * GetPaceValue(key.venue, race.track, race.distance, group, messages());
        m_work.paceIndex[i] = narrow<int16_t>(text::roundHalfEven(m_work.expectedIndex[i] + pace));
        m_work.pace2Index[i] = narrow<int16_t>(text::roundHalfEven(pace));
        m_work.deviation[i] =
            RunnerDeviation(m_work.raceTimeIndex[i], m_work.expectedIndex[i], m_work.margin[i]);
    }
}

void Pass::rewriteTimeIndices(const RaceRow& race, const RunnerRows& rows, int fieldSize,
                              int32_t baseTime) {
    for (int i = 0; i < fieldSize; ++i) {
        if (!rows.present[i]) continue;
        const int32_t index =
            core::ComputeTimeIndex(race.track, rows.time[i], baseTime, 5500, 100 * rows.weight[i]);
        core::RaceDb->exec(kTimeIndexSql, {index, rows.rowid[i]});
    }
}

RaceEnd Pass::analyse(const RaceKey& key) {
    const std::optional<RaceRow> found = readRace(key);
    if (!found) return RaceEnd::Skipped;  // gone since the selection
    const RaceRow& race = *found;
    if (race.flag != kNewRace && race.flag != kRetimed && race.flag != kRetimedOther)
        return RaceEnd::Skipped;

    m_work.clear();
    if (!m_repeating) {
        m_progress.setText(QStringLiteral(u"競走情報解析中です\n") + raceText(key));
        m_told.yield();
    }
    if (stopRequested()) return RaceEnd::Cancelled;
    openGroup();

    const int fieldSize = std::clamp(race.starters, 0, kWorkSlots);
    const RunnerRows rows = readRunners(key);
    if (const QString problem = fieldProblem(race.starters, rows, fieldSize); !problem.isEmpty()) {
        messages().show(raceText(key) + QStringLiteral("\r\n") + problem);
    }

    bool cancelled = false;
    loadRunners(key, rows, fieldSize, cancelled);
    if (cancelled) return RaceEnd::Cancelled;
    paceAndDeviations(key, race, fieldSize);

    std::array<CorrectionRunner, kWorkSlots> runners{};
    for (int i = 0; i < fieldSize; ++i) {
        runners[i] = {m_work.deviation[i], m_work.layoff[i], m_work.earlierRuns[i],
                      m_work.finish[i]};
    }
    const BaseTimeCorrection correction = CorrectBaseTime(
        core::SystemKind,
        {key.date, fieldSize, race.track, race.raceKind, race.raceCondition, race.flag},
        std::span(runners).first(static_cast<size_t>(fieldSize)));
    if (correction.unknownClass) messages().show(QStringLiteral("err"));

    const bool rewrite = StylesForRewrite(m_work.styleCount, fieldSize);
    int newFlag = correction.outcome;
    if (race.flag == kRetimed) newFlag = 99;
    if (race.flag == kRetimedOther) newFlag = 155;

    std::optional<int32_t> baseTime;
    if (rewrite) {
        baseTime = ReadBaseTime(key);
        if (race.flag == kNewRace) {
            core::SystemDb->exec(kPendingSaveSql,
                                 {key.date, key.venue, key.raceNo, baseTime.value_or(0)});
            baseTime = CorrectedBaseTime(baseTime.value_or(0), correction.correction);
            WriteBaseTime(key, *baseTime);
        }
        // A re-timed race without a base time keeps its indices: there is nothing to measure
        // them against.
        if (baseTime) rewriteTimeIndices(race, rows, fieldSize, *baseTime);
    }

    SummaryRow summary = m_summaries.read(key);
    summary.popularityOutcome = race.popularityOutcome;
    ComputeSummary(m_work, fieldSize, summary);
    const int category = RaceCategory(race.raceKind, race.raceCondition);
    FillPairPositions(summary, [&](int raceClass, int first, int second) {
        return FindPairPosition(category, raceClass, race.sizeClass, first, second, messages());
    });
    m_summaries.write(key, summary, fieldSize);
    core::RaceDb->exec(kRaceFlagAndPopularitySql,
                       {key.date, key.venue, key.raceNo, newFlag, summary.popularityOutcome[0],
                        summary.popularityOutcome[1], summary.popularityOutcome[2]});

    m_grouped.push_back(key);
    if (m_grouped.size() >= kRacesPerCommit) commitGroup();
    return RaceEnd::Written;
}

// A pass cut off between its two commits left a corrected base time whose race still asks
// for analysis: put the base time back so the next correction starts where the first did.
void RecoverInterruptedRaces() {
    std::vector<std::pair<RaceKey, int32_t>> pending;
    auto q = core::SystemDb->query(kPendingListSql);
    while (q.next()) {
        pending.push_back(
            {{whole(q.value(0)), whole(q.value(1)), whole(q.value(2))}, whole(q.value(3))});
    }
    if (pending.empty()) return;
    db::Transaction t(*core::SystemDb);
    for (const auto& [key, before] : pending) {
        const QVariant flag = core::RaceDb->scalar(kRaceFlagSql, {key.date, key.venue, key.raceNo});
        if (!flag.isNull() && whole(flag) == kNewRace) WriteBaseTime(key, before);
        core::SystemDb->exec(kPendingDeleteSql, {key.date, key.venue, key.raceNo});
    }
    t.commit();
}

std::vector<RaceKey> selectRaces() {
    std::vector<RaceKey> keys;
    auto q = core::RaceDb->query(kSelectionSql, {kRetimed, kNewRace, kRetimedOther});
    while (q.next()) keys.push_back({whole(q.value(0)), whole(q.value(1)), whole(q.value(2))});
    return keys;
}

}  // namespace

AnalysisReport AnalyseRaces(ui::Messages& messages,
                            const std::function<void(bool)>& enableMainWindow) {
    AnalysisReport report;
    core::CancelRequested = 0;
    std::unique_ptr<ui::Progress> progress = messages.openProgress(
        {QStringLiteral(u"実行中"), QStringLiteral(u"競走情報解析中です"), true, true});
    {
        MainWindowDisabled disabled(enableMainWindow);
        messages.yield();
        RaceKey current;
        // Before the pass: the races repeated after a fault use it too.
        const PassMemo memo;
        std::optional<Pass> pass;
        try {
            RecoverInterruptedRaces();
            const std::vector<RaceKey> keys = selectRaces();
            report.selected = static_cast<int>(keys.size());
            core::AnalysisRunning = 1;
            pass.emplace(messages, *progress);
            for (const RaceKey& key : keys) {
                current = key;
                const RaceEnd end = pass->analyse(key);
                if (end == RaceEnd::Cancelled) {
                    report.cancelled = true;
                    pass->keepEarlierRaces();
                    break;
                }
            }
            current = {};
            pass->finish();
        } catch (const std::exception& error) {
            // The race in hand has rolled back; the ones before it stay analysed.
            report.failed = true;
            if (pass) {
                try {
                    pass->keepEarlierRaces();
                    pass->finish();
                } catch (const std::exception&) {
                    // Those races ask for analysis again; the message below tells of the fault.
                }
            }
            const QString what = dynamic_cast<const db::Error*>(&error)
                                     ? static_cast<const db::Error&>(error).userText()
                                     : QString::fromLocal8Bit(error.what());
            const QString where =
                current.date != 0 ? raceText(current) + QStringLiteral("\r\n") : QString();
            messages.show(QStringLiteral(u"競走情報解析を中断しました\r\n") + where + what,
                          ui::Buttons::Ok, ui::Icon::Critical);
        }
        report.analysed = pass ? pass->committed() : 0;
        core::AnalysisRunning = 0;
        progress->close();
    }
    // Closing the window is what sets the flag, at the end of every pass.
    core::CancelRequested = 1;
    return report;
}

AnalysisReport ResumeAnalysis(ui::Messages& messages,
                              const std::function<void(bool)>& enableMainWindow) {
    const AnalysisReport report = AnalyseRaces(messages, enableMainWindow);
    // Asked for by the user, a pass that found nothing says so rather than only flashing.
    if (report.selected == 0 && !report.failed)
        messages.show(QStringLiteral(u"解析する競走情報はありません"));
    return report;
}

}  // namespace ta::analysis
