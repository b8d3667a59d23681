#pragma once
// A horse's career in a few lines, on a data folder made from the schema: each RaceRun adds its
// race row (once per race) and the horse's result row, with designated initializers for the
// fields that matter to a case, e.g.
//     db.career(7, {{.date = 20240407, .horseNo = 3},
//                   {.date = 20240310, .time = 1350, .index = 6200, .arrival = 1}});
// Defaults: a turf mile (track 11, 1600 m) maiden race (kind 12, condition 703) of 16 runners
// at racecourse 5, no special name, symbol "000", 55 kg, and no results (time 0).

#include "core_data.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace ta::test {

struct RaceRun {
    int32_t date = 0;
    int venue = 5;
    int raceNo = 1;
    int horseNo = 1;
    int bracket = 1;
    // The race row
    int track = 11;
    int distance = 1600;
    int condition = 703;
    int kind = 12;
    int grade = 0;
    const char* symbol = "000";
    QVariant name{};  // 特別競走名; Null for none
    int weightRule = 0;
    int going = 1;
    int fieldSize = 16;
    double pace = 50;
    int32_t winner = 0;
    int32_t second = 0;
    // The result row
    int32_t time = 0;   // タイム as a time code; 0 no results
    int32_t index = 0;  // タイム指数 as stored
    double weight = 55;
    int finish = 0;
    int arrival = -1;  // 入線着順; −1 takes the finish
    int popularity = 0;
    int32_t odds = 0;  // ten times the odds
    int abnormal = 0;
    int32_t jockey = 0;
    int32_t trainer = 0;
    double style = 0;   // 脚質
    int styleCode = 0;  // 脚質2
    int margin = 0;     // 着差 in tenths
    int32_t recordIndex = 0;
    int bodyWeight = 0;
    int last3Furlongs = 0;
    std::array<int, 4> corners{};
    int blinkers = 0;
    int mainMark = 0;
    int cardMark = 0;
};

class HistoryDb {
public:
    // Opens the context; the race symbol "000" is there with symbol class 0.
    HistoryDb();

    // The run of the horse: its race row when the race has none yet, then its result row.
    void run(int32_t horseCode, const RaceRun& run);
    // Runs of one horse, in any order.
    void career(int32_t horseCode, std::initializer_list<RaceRun> runs);

    void raceSymbol(const QString& code, const QVariant& name, int symbolClass);
    void paceValue(int venue, int track, int distance, int group, int value);
    void gateValue(int venue, int track, int distance, int horseNo, int value);
    void addedTime(int32_t date, int venue, int raceNo, int horseNo, int points);
    // The cached win rate of the jockey for the rate day of the race date.
    void jockeyRate(int32_t jockeyCode, int32_t raceDate, int rate);

    QString path() const { return m_context.path(); }

private:
    OpenedContext m_context;
};

}  // namespace ta::test
