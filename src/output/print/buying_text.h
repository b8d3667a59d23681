#pragma once
// The quinella buying text of one race for one prediction method: pair items in buying order,
// for 本紙 with the hit rate of each entry. The prediction sheet stores it behind a heading per
// method; the text export writes the 本紙 and longshot texts as its buying lines.

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace ta::db {
class TableCursor;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

// Method codes of the pattern-based buying texts.
enum class BuyingMethod : int { Main = 1, Flow = 2, Popularity = 3, Time = 4 };

inline constexpr int kPatternEntries = 50;

// A row of `馬連買目`: entries `出目1`.. (characters 1-2 and 3-4 two rank positions, "00"
// none) and their hit rates `的中率1`.. in per cent.
struct BuyingPattern {
    std::array<QString, kPatternEntries> entries;
    std::array<float, kPatternEntries> hitRates{};
};

// The entries and hit rates of the `馬連買目` row a cursor stands on.
BuyingPattern ReadBuyingPattern(const db::TableCursor& patterns);

// " 3-12": one blank, the smaller number and the larger one right-aligned in two characters.
QString PairItem(int first, int second);

// Horse numbers in rank order from the index value of horses 1..n (index 0 is horse 1):
// element r − 1 holds the horse ranked r.
std::array<int, 25> HorsesInRankOrder(std::span<const int16_t> indices);

// The text of a pattern over the runners' index values (horse h at h − 1). Entries are read
// up to the 30th with all points, else the 6th; "00" or a first rank beyond the field ends
// the text, a pair whose second rank lies beyond the field is left out.
QString BuyingTextFromPattern(BuyingMethod method, std::span<const int16_t> indices,
                              const BuyingPattern& pattern, bool allPoints);

// The longshot pairs over the runners' 穴指数: the top n (5 for field-size class 1, else 6)
// among themselves with all points, else the top horse with the next n. Pairs that would
// need a horse beyond the field are left out.
QString LongshotTextFromIndices(std::span<const int16_t> indices, int fieldSizeClass,
                                bool allPoints);

// The buying text of the race from its stored rows (出馬表, 競走成績まとめ, 馬連買目). A row
// that is missing shows "err" and gives the empty text. The flag counts only when it is 1.
QString RaceBuyingText(BuyingMethod method, int32_t raceDate, int venueCode, int raceNo,
                       int allPointsFlag, ui::Messages& messages);
// The longshot text of the race from 出馬表 and 競走成績まとめ.
QString RaceLongshotText(int32_t raceDate, int venueCode, int raceNo, int allPointsFlag,
                         ui::Messages& messages);

}  // namespace ta::output
