#include "screens/racecard/card_build.h"

#include "analysis/history/history_loader.h"
#include "analysis/pass_memo.h"
#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "core/lookup/race_title.h"
#include "core/schema/fields.h"
#include "core/state/state.h"
#include "platform/ui/messages.h"
#include "screens/racecard/card_steps.h"
#include "screens/racecard/card_texts.h"
#include "screens/racecard/final_pass.h"

#include <QStringList>
#include <array>
#include <optional>
#include <random>
#include <vector>

namespace ta::screens::racecard {

namespace {

const QString kNotAnalysed = QStringLiteral("このデータは解析処理を行っていない為、表示できません");

QString TooManyRunners(int fieldSize) {
    return QStringLiteral("出走頭数が%1頭です。先頭の%2頭を表示します")
        .arg(fieldSize)
        .arg(kMaxCardRunners);
}

int IntOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

namespace F = core::fields::出馬表;
constexpr std::array kRaceFields{
    F::日付,     F::場コード, F::レースＮＯ, F::特別競走名, F::グレード, F::競走種別,
    F::競走記号, F::競走条件, F::重量種別,   F::トラック,   F::コース,   F::距離,
    F::出走頭数, F::日次,     F::競走名略称, F::発走時刻,   F::単勝1,    F::頭数区分};

const QString& RaceRowSql() {
    static const QString sql = [] {
        QStringList columns;
        for (const db::Field& f : kRaceFields) columns << db::Database::quoted(f.name().toString());
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(
                   " FROM \"出馬表\" WHERE \"日付\" = ?1 AND \"場コード\" = ?2 AND "
                   "\"レースＮＯ\" = ?3 ORDER BY rowid LIMIT 1");
    }();
    return sql;
}

void Header(grid::CellGrid& g, int col, const QString& caption, int width, Qt::Alignment align) {
    g.select(0, col);
    g.setCurrentText(caption);
    g.setCurrentAlign(align);
    if (width > 0) g.setColWidth(col, width);
}

}  // namespace

CardSettings CardSettings::FromGlobals() {
    return {core::DetailView == 1,
            core::ShowTenPastRuns != 0,
            core::UseServiceIndex == 1,
            core::ChartAllRunners != 0,
            core::PatMode,
            core::PatFolder};
}

int DrawAnimation() {
    static std::minstd_rand generator;  // default seed: the same sequence every run
    static std::uniform_int_distribution<int> hundred(0, 99);
    return hundred(generator);
}

void ShapeGrids(CardBuild& card, const CardSettings& s, int rows) {
    const int mainCols = s.tenPastRuns ? 25 : 20;
    const std::array<int, kCardGrids> cols{mainCols, 18, 9, 0, 3, 13, 13};
    for (int g = 0; g < kCardGrids; ++g) {
        grid::CellGrid& grid = card.grids[static_cast<size_t>(g)];
        if (g == kBuyingGrid) continue;  // its tab shapes it
        grid.resize(rows + 1, cols[static_cast<size_t>(g)]);
        grid.setFixedRows(1);
        grid.setFixedCols(2);
    }
    const Qt::Alignment unset = Qt::AlignLeft | Qt::AlignVCenter;
    for (int g : kRunnerGrids) {
        grid::CellGrid& grid = card.grids[static_cast<size_t>(g)];
        Header(grid, 0, QStringLiteral("枠"), 300, unset);
        Header(grid, 1, QStringLiteral("馬"), 270, unset);
        Header(grid, 2, QStringLiteral("馬名"), s.detailView ? 2220 : 1620, unset);
    }
    grid::CellGrid& main = card.grids[kMainGrid];
    Header(main, 3, QStringLiteral("脚"), 270, unset);
    static const std::array<QString, kPastRunColumns> pastRunHeaders = [] {
        std::array<QString, kPastRunColumns> headers;
        for (int k = 1; k <= kPastRunColumns; ++k) headers[size_t(k - 1)] = PastRunHeader(k);
        return headers;
    }();
    for (int k = 1; k <= s.pastRunColumns(); ++k)
        Header(main, 14 + k, pastRunHeaders[size_t(k - 1)], s.detailView ? 2350 : 2150,
               Qt::AlignCenter);
    const struct {
        int col;
        QString caption;
        int width;
    } mainHeaders[] = {
        // 騎手 and 調教師 hold a four-character name in the grid's 8-point face.
        {4, QStringLiteral("ブ"), 270},      {5, FifthColumnHeader(card.key.venue), 270},
        {6, QStringLiteral("展"), 270},      {7, QStringLiteral("人"), 270},
        {8, QStringLiteral("タ"), 270},      {9, QStringLiteral("穴"), 270},
        {10, QStringLiteral("本"), 270},     {11, QStringLiteral("騎手"), 690},
        {12, QStringLiteral("替"), 250},     {13, QStringLiteral("斤量"), 450},
        {14, QStringLiteral("調教師"), 690},
    };
    for (const auto& h : mainHeaders) Header(main, h.col, h.caption, h.width, Qt::AlignCenter);
    static const QString numbers[] = {
        QStringLiteral("展開指数"), QStringLiteral("人気指数"), QStringLiteral("ﾀｲﾑ指数"),
        QStringLiteral("穴係数"),   QStringLiteral("総合指数"), QStringLiteral("脚指数"),
        QStringLiteral("単勝率"),   QStringLiteral("連対率"),   QStringLiteral("複勝率"),
        QStringLiteral("単損益"),   QStringLiteral("単勝"),     QStringLiteral("単人"),
        QStringLiteral("連人"),     QStringLiteral("単ｼｪｱ"),    QStringLiteral("連ｼｪｱ")};
    const int numberWidths[] = {830, 830, 830, 830, 830, 650, 650, 650,
                                650, 650, 500, 500, 500, 600, 600};
    for (int i = 0; i < 15; ++i)
        Header(card.grids[kNumbersGrid], 3 + i, numbers[i], numberWidths[i], Qt::AlignCenter);
    static const QString supplement[] = {QStringLiteral("馬主"),     QStringLiteral("生産者"),
                                         QStringLiteral("生年月日"), QStringLiteral("毛色"),
                                         QStringLiteral("馬場適性"), QStringLiteral("距離適性")};
    const int supplementWidths[] = {2500, 2500, 1020, 800, 850, 850};  // a whole yyyy/mm/dd
    for (int i = 0; i < 6; ++i)
        Header(card.grids[kSupplementGrid], 3 + i, supplement[i], supplementWidths[i],
               Qt::AlignLeft | Qt::AlignTop);
    for (grid::CellGrid& grid : card.grids)
        if (grid.rows() > 0) grid.select(0, 0);
}

void FrameChart(CardBuild& card, const CardSettings& s, int fieldSize) {
    card.chartSeriesCount = s.chartAllRunners ? fieldSize : fieldSize / 2;
    static const QStringList rows = [] {
        QStringList labels;
        for (int r = 1; r <= 10; ++r) labels << QString::number(11 - r) + QStringLiteral("走前");
        return labels;
    }();
    card.chartRows = rows;
}

CardBuild BuildRaceCard(const RaceKey& key, const CardSettings& s, ui::Messages& messages,
                        const BuildProgress& progress, int animationDraw) {
    // Its many seeks take each file's lock once; the earlier runs of all runners ask the same
    // race symbols, goings, jockeys and sires again and again.
    const core::ReadSnapshot reads;
    const analysis::PassMemo symbols(analysis::PassMemo::Reads::RaceSymbols);
    const core::NameMemo names;
    CardBuild card;
    card.key = key;
    card.animationDraw = animationDraw;
    core::ScratchedRunners.fill(0);

    // The fields of the wide 出馬表 row that the title and the frame read, by a statement of
    // their own: a sought row would be read whole. Its first row of the key, as a seek finds it.
    std::array<QVariant, kRaceFields.size()> raceRow;
    {
        db::Statement row = core::RaceDb->query(RaceRowSql(), {key.date, key.venue, key.raceNo});
        if (!row.next()) {
            messages.show(QString::fromUtf16(core::kNoRaceCardRow));
            return card;
        }
        row.values(raceRow);
    }
    auto race = [&raceRow](db::Field field) {
        for (size_t i = 0; i < kRaceFields.size(); ++i)
            if (kRaceFields[i].list == field.list && kRaceFields[i].slot == field.slot)
                return raceRow[i];
        throw db::Error(QStringLiteral("出馬表 field not read: ") + field.name().toString());
    };
    card.header.title = core::RaceTitleFromRow(2, key.date, race);
    {
        // Two fields of the wide summary row, by a statement of its own: a sought row would be
        // read whole when the snapshot ends. Its first row of the key, as a seek finds it.
        db::Statement summary = core::SystemDb->query(
            QStringLiteral(
                "SELECT \"対象区分1\", \"本紙_レース区分\" FROM \"競走成績まとめ\" WHERE "
                "\"日付\" = ?1 AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3 ORDER BY "
                "rowid LIMIT 1"),
            {key.date, key.venue, key.raceNo});
        if (!summary.next()) {
            messages.show(kNotAnalysed);
            return card;
        }
        card.noHistoryShare = static_cast<uint8_t>(IntOf(summary.value(0)));
        card.mainRaceClass = IntOf(summary.value(1));
    }

    card.meetingDay = IntOf(race(core::fields::出馬表::日次));
    card.trackCode = static_cast<uint8_t>(IntOf(race(core::fields::出馬表::トラック)));
    card.distance = static_cast<int16_t>(IntOf(race(core::fields::出馬表::距離)));
    const QVariant shortName = race(core::fields::出馬表::競走名略称);
    card.header.sameRaceStats = !shortName.isNull();
    if (!shortName.isNull()) card.raceShortName = shortName.toString();
    card.header.startTime = StartTimeText(race(core::fields::出馬表::発走時刻));
    const int fieldSize = IntOf(race(core::fields::出馬表::出走頭数));
    card.header.results = IntOf(race(core::fields::出馬表::単勝1)) != 0;
    card.raceType = IntOf(race(core::fields::出馬表::競走種別));
    card.raceCondition = IntOf(race(core::fields::出馬表::競走条件));
    card.headCountClass = IntOf(race(core::fields::出馬表::頭数区分));
    const int rows = std::min(fieldSize, kMaxCardRunners);
    card.runnerCount = static_cast<uint8_t>(rows);
    core::RunnerCount = static_cast<uint8_t>(std::min(fieldSize, 255));

    if (progress.open) progress.open(core::RunnerCount);
    // Only whether the first runner has a JRDB row: asked by a statement of its own, so that
    // no row of the wide table is left behind to be read in full when the snapshot ends.
    card.header.jrdb =
        core::RaceDb
            ->query(QStringLiteral("SELECT 1 FROM \"専門誌\" WHERE \"日付\" = ?1 AND "
                                   "\"場コード\" = ?2 AND \"レースNO\" = ?3 AND "
                                   "\"馬番\" = 1 LIMIT 1"),
                    {key.date, key.venue, key.raceNo})
            .next();
    ShapeGrids(card, s, rows);
    FrameChart(card, s, fieldSize);

    // A question of the history loader must not sit behind the wait window.
    bool waitOpen = true;
    auto closeWait = [&] {
        if (waitOpen && progress.close) progress.close();
        waitOpen = false;
    };
    analysis::WaitWindowClosingMessages loaderMessages(messages, closeWait);
    // Every runner's rows are read before any runner's arithmetic, and each stage runs over
    // all the runners in turn: the reads run one after another, and so does each stage.
    const analysis::RaceRunnerRows ownRows(key.date, key.venue, key.raceNo, rows);
    std::vector<std::optional<analysis::RunnerHistorySet>> histories;
    histories.reserve(static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        core::RunnerProgress = static_cast<uint8_t>(r + 1);
        if (waitOpen && progress.advance) progress.advance(r + 1, animationDraw == 1);
        histories.push_back(analysis::LoadRunnerHistoryIfAny(ownRows, r, loaderMessages));
    }
    const std::vector<RunnerReads> horses = ReadRunners(s, histories);
    for (int r = 1; r <= rows; ++r) {
        const auto i = static_cast<size_t>(r - 1);
        if (const auto& h = histories[i])
            FillRunner(card, s, r, *h, horses[i]);
        else
            FillMissingRunner(card, r);
    }
    closeWait();
    for (int r = 1; r <= rows && r <= 18; ++r)
        core::ScratchedRunners[static_cast<size_t>(r)] =
            card.runners[static_cast<size_t>(r - 1)].scratched;
    // The odds read 票数1 and 票数3 once: whether they hold the race's rows sets the header.
    const CardOdds odds = ReadCardOdds(card, s);
    card.header.quinellaOdds = odds.quinellaRow;
    card.header.bracketOdds = odds.winBracketRow;
    RunFinalPass(card, odds, messages);
    if (fieldSize > kMaxCardRunners) messages.show(TooManyRunners(fieldSize));
    card.opened = true;
    return card;
}

}  // namespace ta::screens::racecard
