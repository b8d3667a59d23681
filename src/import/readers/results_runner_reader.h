#pragma once
// ImportRunnerResults: QRV_SEI2.QD2 into 競走成績 (each runner's result and running style),
// 調教状態 (the latest workout), アナログ (interference at the corners) and the placeholder
// rows of missing horses, jockeys and trainers; at each race's last runner, the race's
// standard time, margins in tenths, time indices, analysis flag and first two horses.

#include "import/reader.h"
#include "import/readers/race_time_index.h"
#include "import/readers/registration.h"
#include "import/readers/results_runner_record.h"

#include <QVariant>

namespace ta::import {

// Sets 不利1..4 (by `corner`) of the runner's アナログ row, adding the row when it has none.
void SetInterferenceFlag(int32_t date, uint8_t venueCode, uint8_t raceNo, uint8_t horseNo,
                         int corner);

// Writes runners race by race. A race is looked up at its "01" runner and whenever the race
// key changes; the runners of a race that 出馬表 lacks are told once and not stored, and
// that race is never closed. A race closes at the runner whose number is its 出走頭数.
class ResultRunnerStore {
public:
    explicit ResultRunnerStore(ui::Messages& messages);
    void store(const ResultRunnerRecord& record);

private:
    struct Race {
        int32_t date = 0;
        uint8_t venue = 0;
        uint8_t raceNo = 0;
        bool found = false;
        int runners = 0;
        int distance = 0;
        float pace = 255;
        QVariant grade;
    };

    void locateRace(const RunnerKey& key);
    void closeRace();

    ui::Messages& m_messages;
    bool m_haveRace = false;
    Race m_race;
    int32_t m_firstHorse = 0;
    int32_t m_secondHorse = 0;
    float m_classFactor = 0;   // a local race keeps the one of the last central race
    FinishTimes m_topTimes{};  // of the race being read, by arrival order
    FileRegistrations m_registrations;
};

// The reader of the kind RunnerResults. A short last record is left unread.
ReadResult ImportRunnerResults(const ReaderContext& context);

}  // namespace ta::import
