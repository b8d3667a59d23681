#pragma once
// QRV_SEI2.QD2: one 474-byte record per runner of a finished race. The record as fields and
// the rules that turn its fields into the values of the runner's 競走成績 row.

#include "import/readers/card_runner_record.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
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
