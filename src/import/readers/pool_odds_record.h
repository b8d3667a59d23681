#pragma once
// QRV_KOD.QD2 (final odds) and QRV_ODS.QD2 (interim odds), one 1504-byte record per race:
// the record's fields (bytes to fields) and the odds of the race's rows of 票数1 and 票数3
// (fields to rows: the key, the runners' win odds, the "*" sentinels). Every odds value is
// the odds times ten.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ta::ui {
class Messages;
}

namespace ta::import {

inline constexpr int kOddsRecordLength = 1504;
inline constexpr int kWinFields = 18;
inline constexpr int kBracketPairs = 36;    // 1-1, 1-2, … 1-8, 2-2, … 8-8
inline constexpr int kQuinellaPairs = 153;  // 1-2, 1-3, … 1-18, 2-3, … 17-18

struct OddsRecord {
    QString racecourse;                            // 0, 2
    QString raceNumber;                            // 10, 2
    QString date;                                  // 12, 8
    QString runners;                               // 109, 2
    std::array<QString, kWinFields> win;           // 161, 18 × 5
    std::array<QString, kBracketPairs> bracket;    // 251, 36 × 5
    std::array<QString, kQuinellaPairs> quinella;  // 431, 153 × 7
};

// nullopt for a record shorter than the layout (a file that ends inside it).
std::optional<OddsRecord> DecodeOddsRecord(QByteArrayView record);

struct OddsRows {
    int32_t date = 0;
    uint8_t venue = 0;
    uint8_t raceNo = 0;
    // 単勝票数1 … : one value per runner, 18 at most; the fields beyond are not written.
    std::vector<int32_t> win;
    std::array<int32_t, kBracketPairs> bracket{};
    std::array<int32_t, kQuinellaPairs> quinella{};
    // Quinella fields that held a number; with none the record leaves 票数3 alone.
    int quinellaNumbers = 0;
};

// The racecourse codes of the odds files' races: "00" to "10" as texts compare.
bool IsCentralOddsRacecourse(QStringView code);

enum class OddsKind { Win, BracketQuinella, Quinella };

// A field as stored: its number; "*" followed by blanks 9999 for a win field and 99999
// otherwise; anything else 0.
int32_t OddsValue(QStringView field, OddsKind kind);

// The rows of a record, or nullopt for a record that is skipped: a racecourse code outside
// "00".."10" (silently), a date, race number or runner count that is no number. A code inside
// the range that names no racecourse is reported by the conversion and stored under 255.
std::optional<OddsRows> OddsRowsFrom(const OddsRecord& record, ui::Messages& messages);

// Field names in record order: 枠連票数11 … 枠連票数88, 馬番連勝票数0102 … 馬番連勝票数1718.
const std::array<QString, kBracketPairs>& BracketFieldNames();
const std::array<QString, kQuinellaPairs>& QuinellaFieldNames();

}  // namespace ta::import
