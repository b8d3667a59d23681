#pragma once
// The quinella buying list (買い目): five columns of up to 30 horse-number pairs. Three
// methods and 本紙 turn the rank pairs of their `馬連買目` pattern into horse numbers; 穴
// pairs the top runners of its own ranking among themselves.

#include "platform/grid/cell_grid.h"
#include "screens/racecard/card_build.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::screens::racecard {

inline constexpr int kBuyingRows = 30;

// Each method's place of every runner row (row r = 馬番 r + 1), 1 the best.
struct MethodRanks {
    using Ranks = std::array<uint8_t, kMaxCardRunners>;
    Ranks expected{};    // 展開
    Ranks popularity{};  // 人気
    Ranks time{};        // タイム
    Ranks longshot{};    // 穴
    Ranks combined{};    // 本紙
};

// One `馬連買目` row: 出目1 … 出目30 ("0103" = ranks 1 and 3) and 的中率1 … 的中率30.
struct BuyingPattern {
    std::array<QString, kBuyingRows> pairs;
    std::array<float, kBuyingRows> hitRates{};
};

// The race's race-class fields of its `競走成績まとめ` row.
struct BuyingRaceClasses {
    int expected = 0;    // 展開レース区分
    int popularity = 0;  // 人気_レース区分
    int time = 0;        // タイムレース区分
    int combined = 0;    // 本紙_レース区分
};

// A share of runners without earlier runs (対象区分1) above this keeps the list hidden.
inline constexpr int kMaxNoHistoryShare = 20;

struct BuyingInputs {
    uint8_t noHistoryShare = 0;  // 対象区分1
    bool raceFound = true;       // the race's 出馬表 row
    int raceType = 0;            // 競走種別
    int raceCondition = 0;       // 競走条件
    int headCountClass = 0;      // 頭数区分
    int runnerCount = 0;         // 出走頭数
    std::optional<BuyingRaceClasses> classes;
    MethodRanks ranks;
    // The pattern of (条件区分, 頭数区分, レース区分); none when the table has no such row.
    std::function<std::optional<BuyingPattern>(int condition, int headCount, int raceClass)>
        pattern;
};

struct BuyingList {
    bool shown = false;  // false: the grid stays hidden
    grid::CellGrid grid;
};

// 条件区分: 0 for 新馬 and 未出走, and 未勝利 of 競走種別 12 or below; 1 otherwise.
int QuinellaConditionClass(int raceCondition, int raceType);

// A method whose summary or pattern row is missing says "err" and keeps its column empty.
BuyingList BuildBuyingList(const BuyingInputs& in, ui::Messages& messages);

// The methods' ranks as the card's final pass worked them out.
MethodRanks MethodRanksOf(const CardBuild& card);

// The inputs of the window's race from 出馬表, 競走成績まとめ and 馬連買目; none read for a
// card whose list stays hidden.
BuyingInputs LoadBuyingInputs(const CardBuild& card, const MethodRanks& ranks);

}  // namespace ta::screens::racecard
