#pragma once
// ImportCardRunners: QRV_DEN2.QD2 into 競走成績 (the card-entry fields), 調教状態 (three
// training rows per runner) and the placeholder rows of missing horses, jockeys and
// trainers.

#include "import/reader.h"
#include "import/readers/card_runner_record.h"
#include "import/readers/registration.h"

#include <QVariant>

namespace ta::import {

// Writes runners race by race. The race row is looked up whenever the race key changes, so
// each runner's 重賞 comes from its own race even where the race's first runner is missing.
// Runners of a race that 出馬表 lacks are told once per race and not stored.
class CardRunnerStore {
public:
    explicit CardRunnerStore(ui::Messages& messages) : m_messages(messages) {}
    void store(const CardRunnerRow& row);

private:
    bool locateRace(const CardRunnerRow& row);

    ui::Messages& m_messages;
    bool m_haveKey = false;
    int32_t m_date = 0;
    uint8_t m_venue = 0;
    uint8_t m_raceNo = 0;
    bool m_raceFound = false;
    QVariant m_grade;
    FileRegistrations m_registrations;
};

// 重賞 from the race's グレード: 1 unless it is 0, 5, 9 or empty.
int GradedFlag(const QVariant& grade);

// One row of 調教状態 (`number` 1 to 3), added with its key when missing; the fields that
// the row leaves empty keep what is stored. The partner fields belong to row 1 only.
void StoreTrainingRow(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo, int number,
                      const TrainingRow& row, const std::optional<int>& partnerFlag = {},
                      const std::optional<QString>& partnerText = {});

// The rows of 調教状態 for one runner, blocks 1 to 3; the partner fields go to block 1 only.
void StoreTrainingRows(int32_t date, uint8_t venue, uint8_t raceNo, uint8_t horseNo,
                       const std::array<TrainingRow, 3>& rows,
                       const std::optional<int>& partnerFlag,
                       const std::optional<QString>& partnerText);

// The reader of the kind CardRunners.
ReadResult ImportCardRunners(const ReaderContext& context);

}  // namespace ta::import
