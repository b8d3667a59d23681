#pragma once
// QRV_SEI2.QD2: one 474-byte record per runner of a finished race. The record as fields and
// the rules that turn its fields into the values of the runner's 競走成績 row.

#include "import/readers/card_runner_record.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>

namespace ta::import {

inline constexpr int kResultRunnerRecordLength = 474;
inline constexpr int kResultRunnerTrainingOffset = 307;

struct ResultRunnerRecord {
    QString courseCode, raceNo, date, bracket, horseNo, horseCode, horseName, sex;
    QString blinker, weight, bodyWeight, weightChange, serviceIndex;
    QString jockeyCode, jockeyName, jockeyRegion, apprentice, trainerCode, trainerName;
    QString cardMark, mainMark, popularity, odds, officialPlacing, abnormalSub, arrival;
    QString abnormalClass, time, marginCode, marginSub, firstFurlongs, lastFurlongs;
    std::array<QString, 4> corners;
    QString fourthCornerPlace;
    TrainingRecord training;  // the latest workout
};

// nullopt for a record shorter than the layout (a file that ends inside it).
std::optional<ResultRunnerRecord> DecodeResultRunner(QByteArrayView bytes);

// 入線着順 and 確定着順: a number that, compared as text, is not above "28"; "99" and blanks
// are no placing.
std::optional<int> PlacingValue(QStringView field);

// 増減: a number other than "000" as it stands, "000" as "  0", anything else three blanks.
QString WeightChangeText(const QString& field);

// 出馬表印, 本紙: a blank is 0, a digit d is d + 1; nullopt for any other character.
std::optional<int> MarkValue(QStringView field);

// 斤量 in kilograms from the tenths ("575" is 57.5); nullopt when it is not a number.
std::optional<float> WeightCarried(QStringView field);

// One corner field: nullopt when it is not a position number (the column keeps its value);
// otherwise the position, 0 for the no-position codes 31..40, and whether the runner met
// interference there (the codes above 40).
struct CornerValue {
    int position = 0;
    bool interference = false;
};
std::optional<CornerValue> CornerRule(QStringView field);
// The same rule on a stored corner value.
CornerValue CornerRule(int stored);

// 脚質 and 脚質2 from the first of the first three corner positions that is not 0, the field
// size, the distance, the race's ペース and the class factor. No position (or no field size
// or distance to work with) gives 0 and 0. The value is worked as the column holds it: each
// step multiplies the single-precision value stored before.
struct RunningStyle {
    float value = 0;
    int quarter = 0;
};
RunningStyle RunningStyleOf(int position, int runners, int distance, float pace, float classFactor);

// The class factor of the running style from the race's class base value.
float ClassFactor(int classBaseValue);

}  // namespace ta::import

namespace ta::ui {
class Messages;
}

namespace ta::import {

// Which runner of which race a record is about; nullopt for a record that is skipped
// without a message: a course code, date, race number or horse number (1..18) that is none.
struct RunnerKey {
    int32_t date = 0;
    uint8_t venue = 0;  // the venue conversion's result (255 for an unknown code)
    uint8_t raceNo = 0;
    uint8_t horseNo = 0;
    bool opensRace = false;  // the horse number reads "01"
};
std::optional<RunnerKey> RunnerKeyFrom(const ResultRunnerRecord& record, ui::Messages& messages);

// The result fields of one 競走成績 row; an empty optional is not written, so the row keeps
// what it holds. The margin and abnormal conversions show their messages on the way.
struct ResultRunnerRow {
    std::optional<int> bracket, arrival, officialPlacing;
    int16_t abnormal = 0;
    std::optional<int32_t> time;
    std::optional<int32_t> serviceIndex;  // may be below 0: reported and stored as 0
    std::optional<QString> marginCode;    // always written: nothing means an empty 着差コード
    std::optional<float> weight;
    std::optional<int> bodyWeight, popularity;
    std::optional<int32_t> odds, jockeyCode, trainerCode;
    QString weightChange;
    int blinker = 2;
    std::optional<int> apprentice;
    std::array<std::optional<CornerValue>, 4> corners;
    std::optional<int> lastFurlongs, firstFurlongs, cardMark, mainMark, fourthCornerPlace;
    QString horseName, jockeyName, trainerName;  // trimmed
    QVariant sexCode;                            // the sex digit plus 1; Null when none
    TrainingRow training;
};
ResultRunnerRow ResultRunnerRowFrom(const ResultRunnerRecord& record, ui::Messages& messages);

}  // namespace ta::import
