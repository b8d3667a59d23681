#pragma once
// QRV_DEN2.QD2, one 743-byte record per declared runner with three 117-byte training blocks:
// the record's fields (bytes to fields) and the rows they make (fields to rows).
// The training block has the same layout in the results runner records.

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::import {

inline constexpr int kRaceCardRunnerLength = 743;
inline constexpr int kTrainingRecordLength = 117;

struct TrainingRecord {
    QString rider;                    // 1, 8
    QString date;                     // 9, 8
    QString place;                    // 17, 6
    QString course;                   // 23, 2
    QString going;                    // 25, 2
    std::array<QString, 7> furlongs;  // 27.. 6 each: 8F, 7F, 6F, 5F, 4F, 3F, 1F
    QString position;                 // 69, 1
    QString wayOfGoing;               // 70, 6
    QString trend;                    // 76, 1
    QString remark;                   // 77, 40
};

// The block at `offset` of a record that holds it whole.
TrainingRecord DecodeTrainingRecord(QByteArrayView record, int offset);

struct RaceCardRunnerRecord {
    QString racecourse;                      // 0, 2
    QString raceNumber;                      // 10, 2
    QString date;                            // 12, 8
    QString bracket;                         // 22, 1
    QString horseNumber;                     // 23, 2
    QString horseCode;                       // 25, 7
    QString horseName;                       // 32, 30
    QString sex;                             // 64, 1
    QString blinker;                         // 147, 1
    QString weight;                          // 148, 3
    QString jockeyCode;                      // 151, 5
    QString jockeyName;                      // 156, 32
    QString eastWest;                        // 196, 1
    QString apprentice;                      // 204, 1
    QString trainerCode;                     // 206, 5
    QString trainerName;                     // 211, 32
    QString cardMark;                        // 254, 1
    std::array<TrainingRecord, 3> training;  // 255, 372, 489
    QString partnerFlag;                     // 606, 1
    QString partnerText;                     // 607, 86
};

// nullopt for a record shorter than the layout.
std::optional<RaceCardRunnerRecord> DecodeRaceCardRunner(QByteArrayView record);

// One 調教状態 row's fields; an empty optional is not written (an existing row keeps it).
struct TrainingRow {
    std::optional<QString> rider, place, course, going, wayOfGoing, remark;
    std::array<std::optional<QString>, 7> furlongs;
    std::optional<int> date, position, trend;
};
TrainingRow TrainingRowFrom(const TrainingRecord& record);

// The card-entry fields of one 競走成績 row and what the registrations need.
struct CardRunnerRow {
    int32_t date = 0;
    uint8_t venue = 0;  // the venue conversion's result as it stands (255 for an unknown code)
    uint8_t raceNo = 0;
    uint8_t horseNo = 0;
    int32_t horseCode = 0;
    std::optional<int> bracket;
    std::optional<double> weight;
    std::optional<int32_t> jockeyCode;
    std::optional<int32_t> trainerCode;
    int blinker = 2;
    std::optional<int> apprentice;
    std::optional<int> cardMark;
    QString horseName, jockeyName, trainerName;  // trimmed
    QVariant sexCode;                            // the sex digit plus 1; Null when none
    QString apprenticeChar, eastWestChar;
    std::array<TrainingRow, 3> training;
    std::optional<int> partnerFlag;
    std::optional<QString> partnerText;
};

// The rows of a record, or nullopt for a record that is skipped: a course code that is no
// number, a date, race number or horse number (1..18) that is none, a horse code that is
// no number (shown in a box, as the code reads after the "VS" rule).
std::optional<CardRunnerRow> CardRunnerRowFrom(const RaceCardRunnerRecord& record,
                                               ui::Messages& messages);

// The "VS" rule: a horse code beginning "VS" stands for "00" and its other five characters.
QString HorseCodeText(const QString& field);

}  // namespace ta::import
