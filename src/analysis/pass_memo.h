#pragma once
// Answers the analysis pass asks again and again, kept in memory while the pass runs: the
// names and classes of the race symbols (a table of a few rows, read for every earlier run),
// the quinella patterns (read four times a race), the pace and gate values (read for every
// runner), the jockeys' birth dates, the jockeys' win rates by (jockey, rate day) and the rides
// each jockey's rates are counted on. The small tables are read whole the first time the pass asks
// them. Nothing writes those tables while a pass runs; a rate the pass stores is kept as it is
// stored. Outside a pass every lookup reads the tables as before.
//
// A screen's build (the race card) holds one that reads only the race symbols whole: it asks a
// few rows of the other tables, which it seeks once a key (the pace and gate values, the rates
// of the mark ranks). What a screen's memo holds is kept for the next screen's while the race
// and system files are unchanged (core/context/file_stamp.h).

#include "analysis/ranks.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ta::analysis {

// A jockey's rides in 競走成績 in date order, each its date × 2, plus 1 for a win: one number a
// ride, as a pass keeps every jockey's rides of every year.
struct JockeyRides {
    std::vector<int32_t> rides;
};

// A jockey's win rates by rate day (騎手確率ワーク's 日付), in day order: eight bytes a rate, as a
// pass keeps the rates of every jockey on every day it rode.
struct RateOfDay {
    int32_t day;
    int16_t rate;
};
using JockeyRates = std::vector<RateOfDay>;

struct PassMemoTables {
    bool wholeTables = true;                  // false: only the race symbols are read whole
    QHash<QString, QString> raceSymbolNames;  // by code
    // 記号区分 by code, case folded as the code's index compares it.
    std::optional<QHash<QString, int>> raceSymbolClasses;
    std::optional<QHash<int, PairPatternTexts>> quinellaPatterns;  // by QuinellaPatternKey
    // 展開値 of 展開 and of 馬番順, by FlowValueKey.
    std::optional<QHash<qint64, float>> paceValues;
    std::optional<QHash<qint64, float>> gateValues;
    // Without the whole tables: the values sought so far by FlowValueKey, none for a key
    // without its row.
    QHash<qint64, std::optional<float>> soughtPaceValues;
    QHash<qint64, std::optional<float>> soughtGateValues;
    MarkRankRates markRankRates;                               // the 確率本紙 rows read so far
    std::optional<QHash<int32_t, QVariant>> jockeyBirthDates;  // 生年月日 by 騎手コード
    QHash<int32_t, JockeyRates> jockeyRates;                   // by jockey code
    QHash<int32_t, JockeyRides> jockeyRides;  // by jockey code; the pass changes no ride
};

// The key of a 馬連買目 row; -1 for a key outside a byte, which no row has.
inline int QuinellaPatternKey(int category, int fieldSizeClass, int raceClass) {
    for (int part : {category, fieldSizeClass, raceClass})
        if (part < 0 || part > 255) return -1;
    return category << 16 | fieldSizeClass << 8 | raceClass;
}

// The key of a row of 展開 or 馬番順 (racecourse, track, distance, style or horse number);
// -1 for a key outside the fields' ranges, which no row has.
inline qint64 FlowValueKey(int venue, int track, int distance, int fourth) {
    if (venue < 0 || venue > 255 || track < 0 || track > 255 || distance < -32768 ||
        distance > 32767 || fourth < 0 || fourth > 255)
        return -1;
    return qint64(venue) << 40 | qint64(track) << 32 | qint64(distance + 32768) << 8 | fourth;
}

// The whole tables, read on first use.
const QHash<QString, int>& RaceSymbolClasses(PassMemoTables& memo);
const QHash<int, PairPatternTexts>& QuinellaPatterns(PassMemoTables& memo);
const QHash<qint64, float>& PaceValues(PassMemoTables& memo);
const QHash<qint64, float>& GateValues(PassMemoTables& memo);
const QHash<int32_t, QVariant>& JockeyBirthDates(PassMemoTables& memo);

// While one is alive (the pass holds one), ActivePassMemo() gives its tables.
class PassMemo {
public:
    enum class Reads { WholeTables, RaceSymbols };
    explicit PassMemo(Reads reads = Reads::WholeTables);
    ~PassMemo();
    PassMemo(const PassMemo&) = delete;
    PassMemo& operator=(const PassMemo&) = delete;

private:
    PassMemoTables m_tables;
    PassMemoTables* m_outer;
};

PassMemoTables* ActivePassMemo();  // null outside a pass
// The active memo when it reads whole tables beyond the race symbols; null otherwise.
PassMemoTables* WholeTablesMemo();

}  // namespace ta::analysis
