#pragma once
// Races for the analysis pass on a test-made data folder: each runner gets a career of
// earlier runs at racecourse 6 (already analysed), the race its base time, and the buying
// pattern has a row for every race class of categories 0 and 1.

#include "analysis/pass/summary_store.h"
#include "history_builder.h"

#include <QVariant>
#include <set>
#include <vector>

namespace ta::analysis::testing {

struct Runner {
    int finish = 0;
    int32_t time = 0;   // 0: no results yet
    int32_t index = 0;  // タイム指数 as stored
    int popularity = 0;
    int earlierRuns = 2;       // each 30 days before the next
    int firstGapDays = 30;     // days back to the most recent earlier run
    int32_t earlierIndex = 0;  // stored index of the earlier runs; 0: 6000 + 50 × horse number
    int styleCode = 2;
    int margin = 0;
    bool missingEarlierResult = false;  // the most recent earlier run has no results
};

class PassDb {
public:
    PassDb();
    // The race with its runners as horse numbers 1, 2, …; `fieldSize` −1 takes their count.
    void race(const RaceKey& key, const std::vector<Runner>& runners, int fieldSize = -1,
              std::vector<int> horseNumbers = {});
    void setFlag(const RaceKey& key, int flag);
    void setBaseTime(const RaceKey& key, int32_t baseTime);
    void dropBaseTime(const RaceKey& key);
    void setTimeIndex(const RaceKey& key, int horseNo, int32_t index);

    int flag(const RaceKey& key) const;
    std::optional<int32_t> baseTime(const RaceKey& key) const;
    int32_t timeIndex(const RaceKey& key, int horseNo) const;
    bool hasSummary(const RaceKey& key) const;
    QVariant summary(const RaceKey& key, const QString& field) const;
    QVariant raceField(const RaceKey& key, const QString& field) const;

    // Six runners with results and histories: 1 wins, 2 second, …
    static std::vector<Runner> FieldWithResults(int n = 6);

private:
    test::HistoryDb m_db;
    int m_earlierRace = 0;
    std::set<int32_t> m_rateDays;
    int32_t m_horse = 1000;
};

}  // namespace ta::analysis::testing
