#pragma once
// The payout, prize-money and popularity lines above and below the results window's tabs,
// from the race's 出馬表 row. The payout lines are laid out in blanks for a fixed-pitch font
// in which a full-width character takes two columns, so numbers stand in columns.

#include <QString>
#include <QVariant>
#include <array>

namespace ta::screens::results {

// The 出馬表 fields the lines read; an absent entry (no dead heat, a kind not sold) is 0.
struct PayoutFields {
    int venueCode = 0;
    std::array<int, 3> winNumber{}, win{};             // 単勝馬番n, 単勝n
    std::array<int, 5> placeNumber{}, place{};         // 複勝馬番n, 複勝n
    std::array<int, 3> bracketPair{}, bracket{};       // 枠連枠番n (two digits), 枠連n
    std::array<std::array<int, 2>, 3> quinellaPair{};  // 馬連馬番n1, 馬連馬番n2
    std::array<int, 3> quinella{};                     // 馬連n
    std::array<std::array<int, 2>, 5> widePair{};      // 拡連馬番n1, 拡連馬番n2
    std::array<int, 5> wide{};                         // 拡連n
    std::array<double, 6> prize{};                     // 本賞金n, thousands of yen
    std::array<int, 4> addedMoney{};                   // 付加金n, thousands of yen
    int runners = 0;                                   // 出走頭数
    int quinellaPopularity = 0;                        // 馬連人気1
    int bracketPopularity = 0;                         // 枠連人気1
};

struct PayoutLines {
    QString win;                   // TANSYOU
    std::array<QString, 3> place;  // FUKUSYOU1..3
    QString bracket;               // WAKUREN
    QString quinella;              // UMAREN
    std::array<QString, 3> wide;   // W_haitou1..3
};

struct PrizeLines {
    std::array<QString, 6> amount;        // tyaku1..6, units of ten thousand yen
    QString sixthCaption;                 // L_syoukin6
    QString addedHeading, addedUnit;      // L_fukakin, senen
    std::array<QString, 4> addedAmount;   // fuka1..4, thousands of yen
    std::array<QString, 4> addedCaption;  // L_fukakin1..4
};

struct PopularityLine {
    QString kind;   // LBL_RENSYOU
    QString value;  // RENSYOU
};

// Every line is written in every case: empty where a case asks for nothing, so nothing of
// the race shown before survives. A local race (venue 11 and above) has no payout lines.
PayoutLines BuildPayoutLines(const PayoutFields& f);
PrizeLines BuildPrizeLines(const PayoutFields& f);
PopularityLine BuildPopularityLine(const PayoutFields& f);

// Number texts of the lines: the signed form (" 250", "-3", " 93.5") and right-aligned in a
// width of columns.
QString SignedText(double value);
QString RightAligned(double value, int width);

// Reads the fields from a row given by name (Null reads as 0).
template <typename Row>
PayoutFields PayoutFieldsFromRow(const Row& row);

}  // namespace ta::screens::results

#include "screens/results/payout_fields_row.h"
