// The race card as its window opens it, its four lazily filled tabs, and 前/次 through a
// day's race list, each beside the bare reads of the same rows. As each screen builds in one
// read snapshot a file, so does each race's bare work: every row read once through the
// storage layer's cursors and cached statements, the fields the screen takes (of a run, the
// columns the history load reads; of a buying-list pattern row, the columns the list shows),
// nothing computed. The card's and 前/次's reads are BareCardReads: the fields a card takes
// and the names it shows, each by its one column; the lazy tabs look no name up.

#include "user_waits.h"

#include "bare_reads.h"
#include "bare_rows.h"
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
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace ta::userwait {

namespace {

using namespace screens::racecard;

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
    return q.next() ? ReadColumns(q) : 0;
}

long long BareTabReads(const Race& r) {
    long long rows = ReadCursorRow(*core::RaceCardTable, {r.date, r.venue, r.raceNo}) +
                     ReadCursorRow(*core::ResultSummaryTable, {r.date, r.venue, r.raceNo});
    // One pattern row per method of the buying list, only the columns it shows.
    for (int method = 0; method < 4; ++method) rows += ReadPatternRow(1, 1, method + 1);
    for (int h = 1; h <= r.runners; ++h) {
        for (int n = 1; n <= 3; ++n)
            rows += ReadCursorRow(*core::TrainingStateTable, {r.date, r.venue, r.raceNo, h, n});
        rows += ReadCursorRow(*core::ExpertPaperTable, {r.date, r.venue, r.raceNo, h});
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

long long BareRaceReads(const Race& r) {
    // A runner's own row and earlier runs by the columns the history load reads.
    static const bench::BareRunReads reads(analysis::RunColumnsSql());
    const QString horseCode = QStringLiteral("馬コード");
    db::TableCursor& card = *core::RaceCardTable;
    long long rows = ReadCursorRow(card, {r.date, r.venue, r.raceNo});
    const int runners = rows ? card.value(QStringLiteral("出走頭数")).toInt() : 0;
    rows += ReadCursorRow(*core::ResultSummaryTable, {r.date, r.venue, r.raceNo}) +
            ReadCursorRow(*core::Votes1Table, {r.date, r.venue, r.raceNo}) +
            ReadCursorRow(*core::Votes3Table, {r.date, r.venue, r.raceNo});
    for (int h = 1; h <= runners; ++h) {
        const QVariant horse = reads.read(r.date, r.venue, r.raceNo, h, horseCode);
        if (!horse.isNull() && ReadCursorRow(*core::HorseTable, {horse})) ++rows;
    }
    return rows;
}

namespace {

// What a card open reads, once: the 出馬表 row by the fields the card takes, the two fields
// of the summary row, whether the first runner has a JRDB row, the runners' rows in one read
// and each one's earlier runs (by the history load's columns), the horse's row by the fields
// the card shows, its マーク馬 row, the pool rows by the votes the odds take; and each name the
// card shows by its one column: the owners and breeders once a card (sires and dams too in
// the detailed view), the jockeys, trainers and coat colours once over the run, as the card
// keeps them from card to card (the earlier runs' jockeys too in the detailed view). A runner
// that did not start has its own row read alone, as the card shows it. Left out:
// the code tables' few dozen names and the rows behind the computed numbers (jockey rates,
// class, gate and pace values, the rates of the mark ranks).
class BareCardReads {
public:
    explicit BareCardReads(bool detailed) : m_detailed(detailed) {}

    long long read(const Race& r) {
        using Names = BareNames;
        for (Names::Table t : {Names::Owner, Names::Breeder, Names::Sire, Names::Dam})
            m_names.forget(t);
        int runners = 0;
        long long n = ReadRaceRow(*core::RaceDb, kCardSql, r, &runners);
        if (n == 0) return 0;
        runners = std::clamp(runners, 0, kMaxCardRunners);
        if (!ReadRaceRow(*core::SystemDb, kSummarySql, r)) return n;
        ++n;
        n += core::RaceDb->query(kJrdbSql, {r.date, r.venue, r.raceNo}).next();
        std::vector<QVariant> horses;
        n += ReadRunnerRows(r, runners, [&](const db::Statement& own) {
            // A runner that did not start shows its own row alone.
            const int abnormality = own.value(RunColumn::abnormality).toInt();
            if (abnormality >= 1 && abnormality <= 3) return;
            n += m_names.read(Names::Jockey, own.value(RunColumn::jockey)) +
                 m_names.read(Names::Trainer, own.value(RunColumn::trainer));
            horses.push_back(own.value(RunColumn::horse));
        });
        for (const QVariant& horse : horses) {
            n += ReadEarlierRuns(horse, r.date, [&](const db::Statement& earlier) {
                if (m_detailed) n += m_names.read(Names::Jockey, earlier.value(RunColumn::jockey));
            });
            {
                auto mark = core::SystemDb->query(kMarkSql, {horse});
                if (mark.next()) n += ReadColumns(mark);
            }
            auto row = core::RaceDb->query(m_detailed ? kDetailedHorseSql : kHorseSql, {horse});
            if (!row.next()) continue;
            n += ReadColumns(row);
            n += m_names.read(Names::Owner, row.value(0)) +
                 m_names.read(Names::Breeder, row.value(1)) +
                 m_names.read(Names::Coat, row.value(2));
            if (m_detailed)
                n += m_names.read(Names::Sire, row.value(3)) +
                     m_names.read(Names::Dam, row.value(4)) +
                     m_names.read(Names::Sire, row.value(5));
        }
        // The quinella row first: whether its odds are final tells if a small field's
        // bracket pairs are read.
        bool finalQuinella = false;
        {
            auto quinella = core::VotesDb->query(kQuinellaSql, {r.date, r.venue, r.raceNo});
            if (quinella.next()) {
                n += ReadColumns(quinella);
                finalQuinella = quinella.value(quinella.columnCount() - 1).toInt() == 1;
            }
        }
        const bool brackets = !finalQuinella && runners < 9;
        auto win =
            core::VotesDb->query(brackets ? kWinBracketSql : kWinSql, {r.date, r.venue, r.raceNo});
        if (win.next()) n += ReadColumns(win);
        return n;
    }

private:
    static QString horseSql(bool detailed) {
        QStringList columns = Quoted({u"馬主コード", u"生産者コード", u"毛色コード"});
        if (detailed)
            columns << Quoted({u"父馬コード", u"母馬コード", u"母父馬コード", u"性別コード"});
        columns << Quoted({u"馬名", u"馬記号コード", u"生年月日"});
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM \"競走馬\" WHERE \"馬コード\" = ?1 ORDER BY rowid LIMIT 1");
    }
    static QString winSql(bool brackets) {
        QStringList columns;
        for (int k = 1; k <= kMaxCardRunners; ++k)
            columns << QStringLiteral("\"単勝票数%1\"").arg(k);
        if (brackets)
            for (int a = 1; a < 8; ++a)
                for (int b = a + 1; b <= 8; ++b)
                    columns << QStringLiteral("\"枠連票数%1%2\"").arg(a).arg(b);
        columns << QStringLiteral("\"単勝票数合計\"");
        return RaceRowSql(u"票数1", u"レースNO", columns);
    }
    static QString quinellaSql() {
        QStringList columns;
        for (int a = 1; a < 18; ++a)
            for (int b = a + 1; b <= 18; ++b)
                columns << QStringLiteral("\"馬番連勝票数%1%2\"")
                               .arg(a, 2, 10, QLatin1Char('0'))
                               .arg(b, 2, 10, QLatin1Char('0'));
        columns << QStringLiteral("\"馬番連勝票数合計\"");
        return RaceRowSql(u"票数3", u"レースNO", columns);
    }

    // 出走頭数 first; then what the title and the frame take.
    const QString kCardSql = RaceRowSql(
        u"出馬表", u"レースＮＯ",
        Quoted({u"出走頭数", u"日付", u"場コード", u"レースＮＯ", u"グレード", u"競走種別",
                u"トラック", u"特別競走名", u"距離", u"コース", u"競走記号", u"競走条件",
                u"重量種別", u"日次", u"競走名略称", u"発走時刻", u"単勝1", u"頭数区分"}));
    const QString kSummarySql =
        RaceRowSql(u"競走成績まとめ", u"レースＮＯ", Quoted({u"対象区分1", u"本紙_レース区分"}));
    const QString kJrdbSql = QStringLiteral(
        "SELECT 1 FROM \"専門誌\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
        "\"レースNO\" = ?3 AND \"馬番\" = 1 LIMIT 1");
    const QString kMarkSql = QStringLiteral(
        "SELECT \"ランク\" FROM \"マーク馬\" WHERE \"マーク馬コード\" = ?1 ORDER BY rowid LIMIT 1");
    const QString kHorseSql = horseSql(false);
    const QString kDetailedHorseSql = horseSql(true);
    const QString kWinSql = winSql(false);
    const QString kWinBracketSql = winSql(true);
    const QString kQuinellaSql = quinellaSql();

    const bool m_detailed;
    BareNames m_names{true};
};

}  // namespace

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
          m_horseAt(m_own.column("馬コード")),
          m_abnormalityAt(m_own.column("異常区分コード")) {}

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
            const sqlite3_int64 abnormality = found ? m_own.integer(m_abnormalityAt) : 0;
            const bool started = abnormality < 1 || abnormality > 3;
            m_own.done();
            if (started) {
                m_earlier.bind(1, known ? QVariant(qlonglong(horse)) : QVariant()).bind(2, r.date);
                while (m_earlier.step()) m_earlier.readAll();
                m_earlier.done();
            }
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
    int m_runnersAt, m_horseAt, m_abnormalityAt;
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
            InSnapshots(races, [floor = std::make_shared<BareCardReads>(
                                    CardSettings::FromGlobals().detailView)](const Race& r) {
                return floor->read(r);
            })};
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
    auto floor = std::make_shared<BareCardReads>(CardSettings::FromGlobals().detailView);
    auto bare = [list, codes, floor] {
        long long n = 0;
        auto readRace = [&] {
            const int date = list->value(QStringLiteral("日付")).toInt();
            const int venue = codes->value(list->value(QStringLiteral("場名")).toString());
            const core::ReadSnapshot reads;
            n += floor->read({date, venue, list->value(QStringLiteral("レースＮＯ")).toInt()});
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
