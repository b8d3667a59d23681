#pragma once
// The race card's build: the frame (race values, header texts, command states, grid shapes
// and headers) and the runner pass (history per runner, the runner cells, the per-runner and
// past-run arrays). It returns plain data; SYUTUBA2 renders it and keeps it for its commands.

#include "platform/grid/cell_grid.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ta::ui {
class Messages;
}

namespace ta::screens::racecard {

inline constexpr int kMaxCardRunners = 24;  // the card's arrays; a JRA race has at most 18
inline constexpr int kPastRunColumns = 10;
inline constexpr int kCardGrids = 7;

// The seven grids by their number less 1: MSFlexGrid1 is grids[kMainGrid].
enum CardGrid : int {
    kMainGrid = 0,        // MSFlexGrid1, 基本情報
    kNumbersGrid = 1,     // MSFlexGrid2, 数値画面
    kSupplementGrid = 2,  // MSFlexGrid3, 補足画面
    kBuyingGrid = 3,      // MSFlexGrid4, 買い目
    kJrdbGrid = 4,        // MSFlexGrid5, JRDB
    kPastIndexGrid = 5,   // MSFlexGrid6, 指数
    kTrainingGrid = 6,    // MSFlexGrid7, 調教タイム
};
// The six grids that carry one row per runner, in the order the runner pass writes them.
inline constexpr std::array<int, 6> kRunnerGrids{kMainGrid, kNumbersGrid,   kSupplementGrid,
                                                 kJrdbGrid, kPastIndexGrid, kTrainingGrid};

struct RaceKey {
    int32_t date = 0;  // yyyymmdd
    int venue = 0;
    int raceNo = 0;
    friend bool operator==(const RaceKey&, const RaceKey&) = default;
};

// The settings mirrors the build reads (DetailView, ShowTenPastRuns, UseServiceIndex,
// ChartAllRunners) and where the PAT odds files lie (PatMode, PatFolder).
struct CardSettings {
    bool detailView = false;
    bool tenPastRuns = true;
    bool useServiceIndex = false;
    bool chartAllRunners = true;
    int patMode = 0;  // 0 no PAT win or quinella file, 1 quinella of 1978 bytes, 2 of 3969
    QString patFolder;
    static CardSettings FromGlobals();
    int pastRunColumns() const { return tenPastRuns ? kPastRunColumns : 5; }
};

// The wait window as the build drives it; any part may be left empty (tests, benchmarks).
struct BuildProgress {
    std::function<void(int runnerCount)> open;  // shown, then one pass of the loop
    std::function<void(int runnerProgress, bool second)> advance;  // カウント / カウント2
    std::function<void()> close;  // also before a question of the loader
};

// What the header and the commands show for the race.
struct CardHeader {
    QString title;                     // race_jyouken
    std::optional<QString> startTime;  // LTIME; none: the label keeps what it shows
    bool sameRaceStats = false;        // D_RACE, M_RACE
    bool quinellaOdds = false;         // M_UMAREN
    bool bracketOdds = false;          // M_WAKUREN
    bool results = false;              // KEKKA, M_KYOUSOU
    bool jrdb = false;                 // tab 7 and the menu item JRDB
};

// One runner as the later stages and the window's commands read it (index 馬番 − 1).
struct CardRunner {
    int32_t horseCode = 0;
    int32_t jockeyCode = 0;
    int32_t trainerCode = 0;
    int mainMark = 0;
    int cardMark = 0;
    QString horseName;  // as the card shows it
    int16_t recentTimeIndex = 0;
    int16_t recentRaceIndex = 0;
    int16_t combinedIndex = 0;
    int16_t expectedIndex = 0;
    float winOdds = 0;         // 0 for a scratched runner
    uint8_t runningStyle = 0;  // the mean running style, rounded
    bool scratched = false;
    bool missing = false;  // no 競走成績 row: an empty row
};

// The earlier runs by the column they are shown in: [runner][column − 1]. A layoff marker's
// column holds nothing.
struct PastRunArrays {
    template <typename T>
    using Table = std::array<std::array<T, kPastRunColumns>, kMaxCardRunners>;
    Table<uint8_t> venueCodes{};
    Table<int32_t> dates{};
    Table<uint8_t> raceNos{};
    Table<uint8_t> horseNos{};
    Table<int16_t> distances{};
    Table<uint8_t> trackCodes{};
    Table<float> indices{};  // on the stored scale, 100 a point
};

// What the final pass works out over the whole field, by runner index (馬番 − 1).
struct CardRanks {
    template <typename T>
    using ByRunner = std::array<T, kMaxCardRunners>;
    ByRunner<int16_t> expectedRank{};    // 展開, of the expected index with its pace value
    ByRunner<uint8_t> popularityRank{};  // 人気 method
    ByRunner<uint8_t> timeRank{};        // タイム method
    ByRunner<uint8_t> combinedRank{};    // 本紙 method
    ByRunner<int16_t> longshotIndex{};   // 穴係数 × 100
    ByRunner<uint8_t> longshotRank{};    // 穴 method
    ByRunner<uint8_t> styleRank{};       // of the running style; 0 without one
    ByRunner<uint8_t> paceGroups{};      // 1 to 4; 0 without a running style
    ByRunner<float> winShares{};         // percent
    ByRunner<float> pairShares{};        // percent
    int16_t secondExpectedIndex = 0;
    uint8_t winOddsSource = 0;       // 0 none read, 1 pool table, 2 PAT file
    uint8_t quinellaOddsSource = 0;  // the same for the pair odds
};

struct CardBuild {
    bool opened = false;  // false: the race could not be shown (a message said why)
    RaceKey key;
    uint8_t trackCode = 0;
    int16_t distance = 0;
    QString raceShortName;  // empty when the race has none
    uint8_t noHistoryShare = 0;
    uint8_t runnerCount = 0;  // rows filled, at most kMaxCardRunners
    // Kept for the final pass.
    int meetingDay = 0;
    int raceType = 0;
    int raceCondition = 0;
    int headCountClass = 0;
    int mainRaceClass = 0;
    int animationDraw = 0;
    int styledRunnerCount = 0;

    CardHeader header;
    std::array<grid::CellGrid, kCardGrids> grids;
    std::array<CardRunner, kMaxCardRunners> runners;
    PastRunArrays pastRuns;
    // The chart's frame: its series count and its row labels (10走前 … 1走前).
    int chartSeriesCount = 0;
    QStringList chartRows;

    // The final pass: ranks and shares.
    CardRanks ranks;
};

// The whole number 0 to 99 that picks the wait window's animation: one fixed sequence every
// run, never seeded from the clock; 1 selects the second animation.
int DrawAnimation();

// Builds the card of the race. A race without its 出馬表 row or its summary row shows a
// message and gives opened = false; a field above kMaxCardRunners fills the first ones and
// says so.
CardBuild BuildRaceCard(const RaceKey& key, const CardSettings& settings, ui::Messages& messages,
                        const BuildProgress& progress = {}, int animationDraw = 0);

}  // namespace ta::screens::racecard
