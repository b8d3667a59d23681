#pragma once
// Answers the analysis pass asks again and again, kept in memory while the pass runs: the
// names of the race symbols (a table of a few rows, read for every earlier run) and the
// jockeys' win rates by (jockey, rate day). Nothing writes either table while a pass runs;
// a rate the pass stores is kept as it is stored. Outside a pass every lookup reads the
// tables as before.

#include <QHash>
#include <QString>
#include <cstdint>

namespace ta::analysis {

struct PassMemoTables {
    QHash<QString, QString> raceSymbolNames;  // by code
    QHash<qint64, int16_t> jockeyRates;       // by JockeyRateKey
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
