#pragma once
// The rows of one race's results as the results window reads them: its finishers (a
// finishing position other than 0), in finishing order and on a dead heat by horse number,
// and its non-finishers by horse number. Both join the code tables with inner joins, so a
// runner whose abnormality, trainer, jockey, horse or margin has no row there is in neither.

#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

namespace ta::db {
class Database;
}

namespace ta::screens::results {

struct FinisherRow {
    QVariant finish;                  // 確定着順
    QVariant bracket;                 // 枠番
    QVariant horseNo;                 // 馬番
    QVariant horseName;               // 馬名
    QVariant jockeyName;              // 騎手名
    QVariant weight;                  // 斤量
    QVariant time;                    // タイム, M SS T
    QVariant margin;                  // 着差 (the name from 着差)
    QVariant bodyWeight;              // 馬体重
    QVariant weightChange;            // 増減
    QVariant trainerName;             // 調教師名
    std::array<QVariant, 4> corners;  // コーナー1..4
    QVariant last3f;                  // ３ハロン
    QVariant odds;                    // 単勝オッズ as text "##0.0"
    QVariant popularity;              // 単勝人気
    QVariant abnormality;             // 異常区分 (the name)
    QVariant jockeyCode, horseCode, trainerCode;
    QVariant timeIndex;       // タイム指数, index × 100
    QVariant cardMark;        // 出馬表印
    QVariant serviceMark;     // 本紙
    QVariant cornerPosition;  // ４角位値取り
    QVariant first3f;         // 前３ハロン
    QVariant recordIndex;     // レコード指数
};

struct NonFinisherRow {
    QVariant bracket, horseNo, horseName, jockeyName, weight, bodyWeight, weightChange, trainerName;
    std::array<QVariant, 4> corners;
    QVariant last3f, odds, popularity, abnormality, jockeyCode, horseCode, trainerCode;
};

struct RaceResultRows {
    std::vector<FinisherRow> finishers;
    std::vector<NonFinisherRow> nonFinishers;
};

// Both queries on the race database, the key bound as parameters.
RaceResultRows LoadRaceResultRows(db::Database& raceDb, int32_t date, int venueCode, int raceNo);

}  // namespace ta::screens::results
