#pragma once
// Answers the analysis pass asks again and again, kept in memory while the pass runs: the
// names of the race symbols (a table of a few rows, read for every earlier run), the
// jockeys' win rates by (jockey, rate day) and the rides each jockey's rates are counted on.
// Nothing writes those tables while a pass runs; a rate the pass stores is kept as it is stored.
// Outside a pass every lookup reads the tables as before.

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace ta::analysis {

// A jockey's rides in 競走成績 by date: winsBefore[i] counts the wins among the first i rides
// (one more entry than there are rides).
struct JockeyRides {
    std::vector<int32_t> dates;
    std::vector<int32_t> winsBefore;
};

struct PassMemoTables {
    QHash<QString, QString> raceSymbolNames;  // by code
    QHash<qint64, int16_t> jockeyRates;       // by JockeyRateKey
    QHash<int32_t, JockeyRides> jockeyRides;  // by jockey code; the pass changes no ride
};

inline qint64 JockeyRateKey(int32_t jockeyCode, int32_t keyDate) {
    return qint64(uint32_t(jockeyCode)) << 32 | uint32_t(keyDate);
}

// While one is alive (the pass holds one), ActivePassMemo() gives its tables.
class PassMemo {
public:
    PassMemo();
    ~PassMemo();
    PassMemo(const PassMemo&) = delete;
    PassMemo& operator=(const PassMemo&) = delete;

private:
    PassMemoTables m_tables;
    PassMemoTables* m_outer;
};

PassMemoTables* ActivePassMemo();  // null outside a pass

}  // namespace ta::analysis
