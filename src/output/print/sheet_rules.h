#pragma once
// The rules of a prediction sheet's race row and of the passes that complete its runner rows:
// start time, column headings, buying sections, running-style quarters, the marks text, the
// stake row's key and the break-even odds. Plain values in, texts out.

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ta::output {

// The print formats and index sources as the output screen and the race card pass them.
inline const QString kFormatStandard = QStringLiteral("標準型");
inline const QString kFormatSimple = QStringLiteral("簡易型");
inline const QString kFormatSimpleSys = QStringLiteral("簡易SYS");
inline const QString kFormatIndexStandard = QStringLiteral("指数型（標）");
inline const QString kFormatIndexSimple = QStringLiteral("指数型（簡）");
inline const QString kOwnIndexSource = QStringLiteral("TFM指数");

// "標準型" and "指数型（標）" carry the buying texts and the two-line marks.
bool IsFullFormat(const QString& printFormat);

// hhmm as "9:30" / "15:30"; Null or 0 gives no value (the field stays empty).
std::optional<QString> StartTimeText(const QVariant& startTime);

// タイトル1: the JRDB headings when the race has a 専門誌 row for horse 1, else the odds
// headings when it has a 票数1 row, else the memo headings.
QString SheetHeadings(bool hasExpertRow, bool hasVotesRow);

// The buying sections in the order 展開, 人気, タイム, 穴, 本紙, each its title followed by its
// text, joined by CR LF; `textOf` is asked only for the sections the choice selects. No value
// when the choice selects none.
enum class BuyingSection { Flow, Popularity, Time, Longshot, Main };
std::optional<QString> BuyingSections(const QString& buyingChoice,
                                      const std::function<QString(BuyingSection)>& textOf);

// Quarter 1 to 4 of running-style rank `rank` among `count` runners with a style (real
// division: with 10, ranks 1-2 give 1, 3-5 2, 6-7 3, the rest 4).
int RunningStyleQuarter(int rank, int count);

// The five methods in the order 展開, 人気, タイム, 穴, 本紙.
struct MethodMarks {
    std::array<QString, 5> marks;
    std::array<int, 5> ranks{};
};
// Full formats: the marks, CR LF, " " and the ranks as "00"; others: each mark with its rank
// right-aligned in two characters.
QString MarksText(const MethodMarks& m, bool fullFormat);

// Key of the stake row of `掛率`.
struct StakeKey {
    int raceKindGroup = 0;
    int classGroup = 0;
    int rankGroup = 0;
};
StakeKey StakeKeyFor(int raceKind, int raceCondition, int flowRank);
// Race-kind group 11 with class group 703 has no stake row to seek.
bool HasStakeRow(const StakeKey& key);

struct StakeRow {
    double limit = 0;   // 掛率: below 999 a stake applies
    double factor = 0;  // 掛金額
};
struct StakeAndBreakEven {
    std::optional<int32_t> stake;  // 購入金額 in yen
    QString breakEven;             // 損益分岐点
};
// With SystemKind 1 a missing stake row (`row` empty) gives no stake and the single value.
StakeAndBreakEven BreakEvenAndStake(float winRate, int systemKind,
                                    const std::optional<StakeRow>& row, int flowRank);

// A rate in per cent as "00.0".
QString RateText(float rate);

}  // namespace ta::output
