#pragma once
// The results grid MSFlexGrid1: one row per finisher with the service's marks, the marks of
// the five prediction methods from the race summary's indices, and the result itself; and
// the per-row and per-horse-number tables the window's commands read.

#include "platform/grid/cell_grid.h"
#include "screens/results/result_rows.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ta::screens::results {

inline constexpr int kRowSlots = 24;        // rows and horse numbers the window keeps
inline constexpr int kSummaryRunners = 18;  // per-runner fields of 競走成績まとめ

// The race's 競走成績まとめ row as the grid reads it; entry n − 1 belongs to horse number n.
struct SummaryIndices {
    std::array<int16_t, kSummaryRunners> adjusted{};  // 調整指数n
    std::array<int16_t, kSummaryRunners> pace{};      // 展開指数n
    std::array<int16_t, kSummaryRunners> popular{};   // 人気指数n
    std::array<int16_t, kSummaryRunners> longshot{};  // 穴指数n
    std::array<int16_t, kSummaryRunners> main{};      // 本紙指数n
    QVariant noHistoryCount;  // 対象区分1: runners evaluated without an earlier run
    int secondPaceIndex = 0;  // 展開最高指数2
};

struct ResultsGridInput {
    int venueCode = 0;
    int runners = 0;                        // 出走頭数 of the 出馬表 row
    std::optional<SummaryIndices> summary;  // none: no marks of the methods
    int32_t redHorseCode = 0;               // 0: no red row
    std::vector<FinisherRow> finishers;
};

// Entry i of a row table belongs to grid row i + 1; entry n − 1 of a horse-number table to
// horse number n.
struct RowTables {
    std::array<int32_t, kRowSlots> horseCode{};
    std::array<int32_t, kRowSlots> jockeyCode{};
    std::array<int32_t, kRowSlots> trainerCode{};
    std::array<uint8_t, kRowSlots> horseNumber{};
    std::array<int32_t, kRowSlots> horseCodeByNumber{};
    std::array<uint8_t, kRowSlots> finishByNumber{};
};

// The indices behind the method marks, by horse number (index × 100). Every build starts
// them at 0, so a race without marks never shows the indices of the race shown before.
struct IndexTables {
    std::array<int16_t, kRowSlots> adjusted{};
    std::array<int16_t, kRowSlots> pace{};
    std::array<int16_t, kRowSlots> popular{};
    std::array<int16_t, kRowSlots> longshot{};
    std::array<int16_t, kRowSlots> main{};
};

struct ResultsGrid {
    grid::CellGrid grid;
    RowTables rows;
    IndexTables indices;
    int finisherRows = 0;  // rows below the header (row tables hold at most kRowSlots)
};

ResultsGrid BuildResultsGrid(const ResultsGridInput& input);

// One column of the results and added-time grids; the alignment applies to the header only.
struct GridColumn {
    const char16_t* header;
    int width;  // twips
    Qt::Alignment headerAlign;
};
inline constexpr Qt::Alignment kStandardAlign = Qt::AlignLeft | Qt::AlignVCenter;
// Sizes the grid to `rows` rows below one fixed header row and lays out that header.
void LayOutHeaderRow(grid::CellGrid& g, std::span<const GridColumn> columns, int rows,
                     int rowHeight);

// The tool tip of a click on the grid's current cell (row, col): the index behind the mark
// of columns 3 to 7 ("##0.0" of the index), the hints of columns 10, 11 and 17; none (and a
// beep) for any other column.
std::optional<QString> ResultsGridToolTip(const ResultsGrid& built, int row, int col);

// Column texts of the grid, shared with the added-time grid.
QString SpeedIndexText(const QVariant& timeIndex);  // タイム指数 5467 → "54.6", cut not rounded
QString IndexTipText(int storedIndex);              // 1234 → "12.3"
QString MarginText(const QVariant& margin, const QVariant& abnormality);
QString HorseNameText(const QVariant& name);

}  // namespace ta::screens::results
