// The race card as its window opens it, its four lazily filled tabs, and 前/次 through a
// day's race list, each beside the bare reads of the same rows. As each screen builds in one
// read snapshot a file, so does each race's bare work: every row read once through the
// storage layer's cursors and cached statements, every field of it taken (of a run, the
// columns the history load reads; of a buying-list pattern row, the columns the list shows),
// nothing computed. The card's and 前/次's reads include the rows of the names a card shows
// (sire, dam, dam's sire, owner, breeder, trainer); the lazy tabs look no name up.

#include "user_waits.h"

#include "bare_reads.h"
#include "raw_statement.h"

#include "analysis/history/history_loader.h"
#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/lookup/name_lookups.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/db/snapshot.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/card_build.h"
#include "screens/racecard/card_step.h"
#include "screens/racecard/tabs/buying_list.h"
#include "screens/racecard/tabs/card_chart.h"
#include "screens/racecard/tabs/jrdb_tab.h"
#include "screens/racecard/tabs/lazy_tabs.h"
#include "screens/racecard/tabs/past_index.h"
#include "screens/racecard/tabs/training_tab.h"
#include "screens/search/race_search.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ta::userwait {

namespace {

using namespace screens::racecard;

long long ReadRow(db::TableCursor& table, std::initializer_list<QVariant> key) {
    if (!table.seek(key)) return 0;
    for (int f = 0; f < table.fieldCount(); ++f) benchmark::DoNotOptimize(table.value(f));
    return 1;
}

std::vector<Race> RacesOf(const QString& where, const QVariantList& params) {
    std::vector<Race> races;
    auto q = core::RaceDb->query(
        QStringLiteral("SELECT \"日付\", \"場コード\", \"レースＮＯ\", \"出走頭数\" FROM "
                       "\"出馬表\" WHERE \"場コード\" < 11") +
            where + QStringLiteral(" ORDER BY \"日付\", \"場コード\", \"レースＮＯ\""),
        params);
    while (q.next())
        races.push_back(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return races;
}

// Throws when a screen said something: a wait that ended on a message measures nothing.
void ExpectSilent(const ui::ScriptedMessages& messages, const char* what) {
    if (!messages.texts().isEmpty())
        throw std::runtime_error(std::string(what) + ": " +
                                 messages.texts().join(u'/').toStdString());
}

// What SYUTUBA2 does when it shows a race: the build with its final pass, then the chart it
// renders. The card opens on 基本情報, which fills no tab lazily.
CardBuild OpenCard(const RaceKey& key, ui::Messages& messages) {
    CardBuild card = BuildRaceCard(key, CardSettings::FromGlobals(), messages, {}, DrawAnimation());
    if (card.opened)
        benchmark::DoNotOptimize(
            BuildCardChart(card, MethodRanksOf(card).combined, core::ChartAllRunners != 0));
    return card;
}

// The four lazy tabs as SYUTUBA2 fills them on their first visit.
long long FillLazyTabs(const CardBuild& card, ui::Messages& messages) {
    long long rows = 0;
    const BuyingList buying =
        BuildBuyingList(LoadBuyingInputs(card, MethodRanksOf(card)), messages);
    rows += buying.grid.rows();
    grid::CellGrid past = card.grids[kPastIndexGrid];
    FillPastIndex(past, card, {}, core::DetailView == 1, Qt::white, messages);
    FitRowsToLines(past);
    grid::CellGrid training = card.grids[kTrainingGrid];
    FillTraining(training, card.runnerCount, TrainingRecordsOf(card.key));
    FitRowsToLines(training);
    grid::CellGrid jrdb = card.grids[kJrdbGrid];
    if (card.header.jrdb)
        FillJrdb(jrdb, card.runnerCount, ExpertRowsOf(card.key), Qt::black, messages);
    FitRowsToLines(jrdb);
    return rows + past.rows() + training.rows() + jrdb.rows();
}

// `read` of each race in a read snapshot of its own, as a screen builds: the rows it counts.
template <class Read>
std::function<long long()> InSnapshots(std::vector<Race> races, Read read) {
    return [races = std::move(races), read] {
        long long n = 0;
        for (const Race& r : races) {
            const core::ReadSnapshot reads;
            n += read(r);
        }
        return n;
    };
}

// A pattern row's columns that the buying list shows (its thirty pairs and their rates),
// the first row of its key, every one of them taken.
long long ReadPatternRow(int condition, int headCount, int raceClass) {
    static const QString sql = [] {
        QStringList names;
        for (const char16_t* stem : {u"出目", u"的中率"})
            for (int k = 1; k <= screens::racecard::kBuyingRows; ++k)
                names << db::Database::quoted(QString::fromUtf16(stem) + QString::number(k));
        return QStringLiteral("SELECT ") + names.join(u", ") +
               QStringLiteral(
                   " FROM \"馬連買目\" WHERE \"条件区分\" = ?1 AND \"頭数区分\" = ?2 AND "
                   "\"レース区分\" = ?3 ORDER BY rowid LIMIT 1");
    }();
    auto q = core::SystemDb->query(sql, {condition, headCount, raceClass});
    if (!q.next()) return 0;
    for (int f = 0; f < q.columnCount(); ++f) benchmark::DoNotOptimize(q.value(f));
    return 1;
}

long long BareTabReads(const Race& r) {
    long long rows = ReadRow(*core::RaceCardTable, {r.date, r.venue, r.raceNo}) +
                     ReadRow(*core::ResultSummaryTable, {r.date, r.venue, r.raceNo});
    // One pattern row per method of the buying list, only the columns it shows.
    for (int method = 0; method < 4; ++method) rows += ReadPatternRow(1, 1, method + 1);
    for (int h = 1; h <= r.runners; ++h) {
        for (int n = 1; n <= 3; ++n)
            rows += ReadRow(*core::TrainingStateTable, {r.date, r.venue, r.raceNo, h, n});
        rows += ReadRow(*core::ExpertPaperTable, {r.date, r.venue, r.raceNo, h});
    }
    return rows;
}

}  // namespace

std::vector<Race> RacesOn(int32_t date) {
    return RacesOf(QStringLiteral(" AND \"日付\" = ?"), {date});
}

std::vector<Race> SampleRaces(int count) {
    const std::vector<Race> all = RacesOf({}, {});
    std::vector<Race> sample;
    for (int i = 0; i < count && !all.empty(); ++i)
        sample.push_back(all[all.size() * size_t(2 * i + 1) / size_t(2 * count)]);
    return sample;
}

long long BareRaceReads(const Race& r, bool names) {
    // A runner's own row and earlier runs by the columns the history load reads.
    static const bench::BareRunReads reads(analysis::RunColumnsSql());
    const QString horseCode = QStringLiteral("馬コード");
    db::TableCursor& card = *core::RaceCardTable;
    long long rows = ReadRow(card, {r.date, r.venue, r.raceNo});
    const int runners = rows ? card.value(QStringLiteral("出走頭数")).toInt() : 0;
    rows += ReadRow(*core::ResultSummaryTable, {r.date, r.venue, r.raceNo}) +
            ReadRow(*core::Votes1Table, {r.date, r.venue, r.raceNo}) +
            ReadRow(*core::Votes3Table, {r.date, r.venue, r.raceNo});
    for (int h = 1; h <= runners; ++h) {
        const QVariant horse = reads.read(r.date, r.venue, r.raceNo, h, horseCode);
        if (horse.isNull() || !ReadRow(*core::HorseTable, {horse})) continue;
        ++rows;
        if (!names) continue;
        const auto code = [](const char* field) {
            return core::HorseTable->value(QString::fromUtf8(field));
        };
        const QVariant sire = code("父馬コード"), dam = code("母馬コード"),
                       damSire = code("母父馬コード"), owner = code("馬主コード"),
                       breeder = code("生産者コード"), trainer = code("調教師コード");
        rows += ReadRow(*core::SireTable, {sire}) + ReadRow(*core::DamTable, {dam}) +
                ReadRow(*core::SireTable, {damSire}) + ReadRow(*core::OwnerTable, {owner}) +
                ReadRow(*core::BreederTable, {breeder}) + ReadRow(*core::TrainerTable, {trainer});
    }
    return rows;
}

namespace {

// The reads of BareRaceReads on SQLCipher's own calls: the same statements (a seek as the
// first row of its key), every column as its stored type gives it, texts decoded; in the
// same read snapshot a race. What the storage layer's cursors and statements add to them.
class RawRaceReads {
public:
    RawRaceReads()
        : m_card(core::RaceDb->handle(), keyed(u"出馬表", u"レースＮＯ")),
          m_summary(core::SystemDb->handle(), keyed(u"競走成績まとめ", u"レースＮＯ")),
          m_votes1(core::VotesDb->handle(), keyed(u"票数1", u"レースNO")),
          m_votes3(core::VotesDb->handle(), keyed(u"票数3", u"レースNO")),
          m_own(core::RaceDb->handle(),
                analysis::RunColumnsSql() +
                    QStringLiteral("WHERE r.\"日付\" = ?1 AND r.\"場コード\" = ?2 "
                                   "AND r.\"レースＮＯ\" = ?3 AND r.\"馬番\" = ?4")),
          m_earlier(core::RaceDb->handle(),
                    analysis::RunColumnsSql() +
                        QStringLiteral("WHERE r.\"馬コード\" = ?1 AND r.\"日付\" < ?2 ORDER BY "
                                       "r.\"日付\" DESC, r.rowid LIMIT 10")),
          m_horse(core::RaceDb->handle(),
                  QStringLiteral("SELECT * FROM \"競走馬\" WHERE \"馬コード\" = ?1 ORDER BY rowid "
                                 "LIMIT 1")),
          m_runnersAt(m_card.column("出走頭数")),
          m_horseAt(m_own.column("馬コード")) {}

    long long read(const Race& r) {
        long long rows = row(m_card, r);
        const sqlite3_int64 runners = rows ? m_card.integer(m_runnersAt) : 0;
        m_card.done();
        for (bench::Raw* pool : {&m_summary, &m_votes1, &m_votes3}) {
            rows += row(*pool, r);
            pool->done();
        }
        for (int h = 1; h <= runners; ++h) {
            m_own.bind(1, r.date).bind(2, r.venue).bind(3, r.raceNo).bind(4, h);
            const bool found = m_own.step();
            if (found) m_own.readAll();
            const bool known = found && !m_own.isNull(m_horseAt);
            const sqlite3_int64 horse = known ? m_own.integer(m_horseAt) : 0;
            m_own.done();
            m_earlier.bind(1, known ? QVariant(qlonglong(horse)) : QVariant()).bind(2, r.date);
            while (m_earlier.step()) m_earlier.readAll();
            m_earlier.done();
            if (!known) continue;
            m_horse.bind(1, horse);
            if (m_horse.step()) {
                m_horse.readAll();
                ++rows;
            }
            m_horse.done();
        }
        return rows;
    }

private:
    static QString keyed(QStringView table, QStringView raceNo) {
        return QStringLiteral(
                   "SELECT * FROM \"%1\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                   "\"%2\" = ?3 ORDER BY rowid LIMIT 1")
            .arg(table, raceNo);
    }
    static long long row(bench::Raw& q, const Race& r) {
        q.bind(1, r.date).bind(2, r.venue).bind(3, r.raceNo);
        if (!q.step()) return 0;
        q.readAll();
        return 1;
    }

    bench::Raw m_card, m_summary, m_votes1, m_votes3, m_own, m_earlier, m_horse;
    int m_runnersAt, m_horseAt;
};

}  // namespace

UserWait CardReads(const std::vector<Race>& races) {
    auto raw = std::make_shared<RawRaceReads>();
    long long through = 0, direct = 0;
    for (const Race& r : races) {
        const core::ReadSnapshot reads;
        through += BareRaceReads(r);
        direct += raw->read(r);
    }
    if (through != direct)
        throw std::runtime_error("the raw reads do not find the rows the bare reads find");
    return {QStringLiteral("card's bare reads (raw beside)"),
            QStringLiteral("%1 races").arg(races.size()),
            InSnapshots(races, [](const Race& r) { return BareRaceReads(r); }),
            InSnapshots(races, [raw](const Race& r) { return raw->read(r); })};
}

UserWait CardOpening(const std::vector<Race>& races) {
    auto messages = std::make_shared<ui::ScriptedMessages>();
    for (const Race& r : races)
        if (!OpenCard({r.date, r.venue, r.raceNo}, *messages).opened)
            throw std::runtime_error("a sample race's card does not open");
    ExpectSilent(*messages, "race card");
    return {QStringLiteral("race card open"), QStringLiteral("%1 races").arg(races.size()),
            [races, messages] {
                long long n = 0;
                for (const Race& r : races)
                    n += OpenCard({r.date, r.venue, r.raceNo}, *messages).runnerCount;
                return n;
            },
            InSnapshots(races, [](const Race& r) { return BareRaceReads(r, true); })};
}

UserWait CardTabs(const std::vector<Race>& races) {
    auto messages = std::make_shared<ui::ScriptedMessages>();
    auto cards = std::make_shared<std::vector<CardBuild>>();
    for (const Race& r : races) {
        cards->push_back(OpenCard({r.date, r.venue, r.raceNo}, *messages));
        FillLazyTabs(cards->back(), *messages);
    }
    ExpectSilent(*messages, "race card tabs");
    return {QStringLiteral("race card lazy tabs"),
            QStringLiteral("%1 races x 4 tabs").arg(races.size()),
            [cards, messages] {
                long long n = 0;
                for (const CardBuild& card : *cards) n += FillLazyTabs(card, *messages);
                return n;
            },
            InSnapshots(races, BareTabReads)};
}

UserWait RaceListSteps(int32_t date) {
    auto messages = std::make_shared<ui::ScriptedMessages>();
    screens::search::RaceCriteria criteria;
    criteria.year = QString::number(date / 10000);
    criteria.month = QString::number(date / 100 % 100);
    criteria.day = QString::number(date % 100);
    const screens::search::RaceSearchSteps steps{screens::search::SharedCursorCodes(),
                                                 [] { return core::AdoConnectionString.open(); },
                                                 {},
                                                 {}};
    auto found = screens::search::RunRaceSearch(criteria, steps, *messages).fill;
    if (!found) throw std::runtime_error("no race list for the day");
    auto list = std::make_shared<core::ListCursor>(found->rows);
    const StepGates gates = StandardStepGates();
    // 次 from the first row to the last, then 前 back to the first.
    auto walk = [list, gates, messages] {
        long long n = 0;
        list->moveFirst();
        for (bool forward : {true, false})
            while (true) {
                const RaceListStep step = StepRaceList(*list, forward, gates);
                if (step.outcome != RaceListStep::Outcome::Moved) break;
                n += OpenCard(step.race, *messages).runnerCount;
            }
        return n;
    };
    walk();
    ExpectSilent(*messages, "race list steps");
    const int rows = list->recordCount();
    // The list's venue names by their codes, looked up once: a step reads its row's name.
    auto codes = std::make_shared<QHash<QString, int>>();
    for (int i = 0; i < rows; ++i) {
        list->setPosition(i);
        const QString name = list->value(QStringLiteral("場名")).toString();
        codes->insert(name, core::VenueCodeFromName(name).toInt());
    }
    auto bare = [list, codes] {
        long long n = 0;
        auto readRace = [&] {
            const int date = list->value(QStringLiteral("日付")).toInt();
            const int venue = codes->value(list->value(QStringLiteral("場名")).toString());
            const core::ReadSnapshot reads;
            n += BareRaceReads({date, venue, list->value(QStringLiteral("レースＮＯ")).toInt()},
                               true);
        };
        list->moveFirst();
        for (list->moveNext(); !list->eof(); list->moveNext()) readRace();
        list->moveLast();
        for (list->movePrevious(); !list->bof(); list->movePrevious()) readRace();
        return n;
    };
    return {QStringLiteral("前/次 through a day's list"),
            QStringLiteral("%1 steps").arg(2 * (rows - 1)), walk, bare};
}

}  // namespace ta::userwait
