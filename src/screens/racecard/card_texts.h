#pragma once
// The texts and colours of the race card's cells that follow from values alone, so tables of
// cases check them without a database: start time, headers, horse names, layoff markers and
// the simple and detailed past-run cells.

#include "analysis/history/runner_history.h"
#include "platform/grid/cell_grid.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace ta::screens::racecard {

inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kGrey{128, 128, 128};
inline const QColor kBlue{0, 0, 255};
inline const QColor kSimpleWinnerPink{255, 191, 255};
inline const QColor kDetailWinnerPink{255, 128, 255};
inline const QColor kSecondYellow{255, 255, 149};
inline const QColor kWindowBackground{255, 255, 255};
inline const QString kCrLf = QStringLiteral("\r\n");

// LTIME from 発走時刻: Null an empty text, 0 none (the label keeps its caption), 945 "9:45",
// 1025 "10:25".
std::optional<QString> StartTimeText(const QVariant& startTime);

// A text made once for each value: a card writes a few dozen values (weights, rates) for its
// runners again and again, and the next card writes them too. Kept in `kept` by the value's
// bits; made again after a few thousand.
template <typename Make>
QString KeptText(std::unordered_map<uint32_t, QString>& kept, float value, const Make& make) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if (const auto it = kept.find(bits); it != kept.end()) return it->second;
    if (kept.size() >= 4096) kept.clear();
    return kept.emplace(bits, make(value)).first->second;
}
// The header of past-run column k: "　１走前成績" … "　１０走前成績".
QString PastRunHeader(int k);
// "中" over column 5 at 中京, 京都, 阪神 and 小倉 (6, 8, 9, 10), else "松".
QString FifthColumnHeader(int venue);

// The name as the card shows it: up to 9 characters and a symbol other than 12, 19 and 25
// unchanged; otherwise in half-width characters, cut to 16.
QString CardHorseName(const QString& name, const QVariant& horseSymbolCode);
// The layoff marker for `days` between two runs: from 85 days on, the months (halves to the
// even number) with a leading blank and "ｹ月休養"; none below.
std::optional<QString> LayoffMarker(int days);
// 替 by JockeyChange: 1 "↑", 2 "↓", any other value but 0 "→", 0 nothing.
QString JockeyChangeText(int change);

// The code-table texts one past-run cell uses, looked up by the runner pass.
struct PastRunNames {
    QString venueShort;   // VenueShortName
    QString classText;    // RaceClassShortText
    QString surface;      // SurfaceText
    QString abnormality;  // AbnormalityNameFromCode
    QString going;        // GoingNameFromCode (detailed)
    QString jockey;       // JockeyNameFromCode (detailed)
    QString raceMemo;     // "*" when the race has a memo (detailed)
};
// The index shown in a past-run cell: the stored index / 100, rounded down.
int ShownIndex(float storedIndex);
// Earlier run k of the history in the one-line form, with its alignment and back colour.
grid::Cell SimplePastRunCell(const analysis::RunnerHistorySet& h, int k, float storedIndex,
                             const PastRunNames& names);
// The same in the three-line form.
grid::Cell DetailedPastRunCell(const analysis::RunnerHistorySet& h, int k, float storedIndex,
                               const PastRunNames& names);

}  // namespace ta::screens::racecard
