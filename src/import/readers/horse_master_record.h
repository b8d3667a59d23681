#pragma once
// QRV_UMA.QD2, one 5166-byte record per horse: the record's fields (bytes to fields) and
// what it writes into the horse's row of 競走馬 (fields to row: clean-ups and checks). The
// names of breeder, owner and pedigree become codes of the name tables when stored.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace ta::import {

inline constexpr int kHorseMasterLength = 5166;

// The fields that the reader takes, as CP932 text with their blanks.
struct HorseMasterRecord {
    QString code;           // 0, 7
    QString name;           // 7, 30
    QString birthYear;      // 77, 4
    QString birthMonthDay;  // 81, 4 (mmdd)
    QString coat;           // 85, 2
    QString breed;          // 87, 2
    QString symbol;         // 92, 2
    QString sex;            // 94, 1
    QString sire;           // 104, 34
    QString dam;            // 145, 34
    QString damSire;        // 186, 34
    QString damDam;         // 227, 34
    QString owner;          // 343, 40
    QString breeder;        // 463, 20
    QString trainer;        // 488, 5
    QString retired;        // 544, 1
};

// nullopt for a record shorter than the layout (a file that ends inside it).
std::optional<HorseMasterRecord> DecodeHorseMaster(QByteArrayView record);

// What one record writes. An empty optional is a field that is not written: a number field
// whose text is no number leaves the stored value (a new row: the table's default).
struct HorseRow {
    int32_t code = 0;
    QString name;
    std::optional<int> trainer;
    // Looked up (or added) in 生産者, 馬主, 父名, 母名 when the row is stored: blanks at
    // either end gone, so a name differing from a stored one only by them finds it.
    QString breeder;
    QString owner;
    std::optional<int> breed;
    std::optional<int> sex;  // the record's digit plus 1
    std::optional<int> coat;
    std::optional<int> birthDate;  // year × 10000 + mmdd
    std::optional<int> symbol;
    QString sire;
    QString damSire;
    QString dam;
    QString damDam;
    bool retired = false;  // 現役 ← 1; a record never makes a horse active again
};

// The row of a record, or nullopt for a record whose horse code is no number (skipped
// without a message, and no name rows are added for it).
std::optional<HorseRow> HorseRowFrom(const HorseMasterRecord& record);

}  // namespace ta::import
