#pragma once
// QRV_DEN1.QD2, one 779-byte record per race: the record's fields (bytes to fields) and the
// 出馬表 row they make (fields to row: the code conversions and the checks).

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::import {

inline constexpr int kRaceCardRaceLength = 779;

// The fields that the reader takes, as CP932 text with their blanks.
struct RaceCardRaceRecord {
    QString racecourse;     // 0, 2
    QString year;           // 2, 4
    QString meeting;        // 6, 2
    QString day;            // 8, 2
    QString raceNumber;     // 10, 2
    QString date;           // 12, 8
    QString grade1;         // 23, 1
    QString jump;           // 24, 1
    QString ordinal;        // 25, 3
    QString specialName;    // 28, 30
    QString shortName;      // 58, 14
    QString grade2;         // 72, 1
    QString weightRule;     // 73, 2
    QString raceSymbol;     // 93, 2
    QString raceType;       // 97, 1
    QString condition;      // 99, 5
    QString courseDigits;   // 104, 3: hundreds, tens, units
    QString courseSetting;  // 107, 1
    QString distance;       // 108, 4
    QString startTime;      // 331, 5
    QString runners;        // 336, 2
    QString estimatedGood;  // 340, 4
    QString estimatedBad;   // 344, 4
};

// nullopt for a record shorter than the layout (a file that ends inside it).
std::optional<RaceCardRaceRecord> DecodeRaceCardRace(QByteArrayView record);

// The card fields of one 出馬表 row. An empty optional is a field that is not written, so
// an existing row keeps what it holds.
struct RaceCardRow {
    int32_t date = 0;
    uint8_t venue = 0;
    uint8_t raceNo = 0;
    bool firstOfDay = false;  // race number "01": the re-analysis check runs first
    std::optional<int> year;
    int month = 0;
    std::optional<int> runners;
    std::optional<int> meeting;
    std::optional<int> day;
    int course = 0;
    int track = 0;
    int raceType = 0;
    QString raceSymbol;
    int condition = 0;
    int weightRule = 0;
    std::optional<int> distance;
    std::optional<QString> specialName;
    std::optional<QString> shortName;
    std::optional<int> ordinal;
    int grade = 0;
    std::optional<int> startTime;
    std::optional<int> estimatedGood;
    std::optional<int> estimatedBad;
};

// The row of a record, or nullopt for a record that is skipped: a racecourse code that is
// no number or that names no racecourse kept (1..99), a date or race number that is no
// number, a condition that neither converts nor reads as a number. The conversions show
// their messages on the way.
std::optional<RaceCardRow> RaceCardRowFrom(const RaceCardRaceRecord& record,
                                           ui::Messages& messages);

// 頭数区分 from 出走頭数.
int FieldSizeClass(int runners);

// 発走時刻 from the 5 characters hh?mm: 950 for " 9:50"; nullopt when blank or unreadable.
std::optional<int> StartTimeFrom(QStringView field);

}  // namespace ta::import
