#pragma once
// QRV_KIS.QD2 (jockeys, 1729-byte records) and QRV_KYU.QD2 (trainers, 1248-byte records):
// the fields of one person's record (bytes to fields) and what the record writes into the
// person's row of 騎手 or 調教師 (fields to row: clean-ups, region and number checks).

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace ta::ui {
class Messages;
}

namespace ta::import {

inline constexpr int kJockeyMasterLength = 1729;
inline constexpr int kTrainerMasterLength = 1248;

// The fields both files share, and the jockey's own, as CP932 text with their blanks.
struct PersonMasterRecord {
    QString code;           // 0, 5
    QString name;           // 5, 32
    QString reading;        // 45, 48
    QString birthDate;      // 93, 8
    QString licenceYear;    // 101, 4
    QString region;         // 105, 1
    QString retired;        // trainer 109, 1; jockey 158, 1
    QString stableTrainer;  // jockey only: 110, 5
};

// nullopt for a record shorter than its layout (a file that ends inside it).
std::optional<PersonMasterRecord> DecodeJockeyMaster(QByteArrayView record);
std::optional<PersonMasterRecord> DecodeTrainerMaster(QByteArrayView record);

// What one record writes. An empty optional is a field that is not written, so an existing
// row keeps it and a new row has the table's default.
struct PersonRow {
    int32_t code = 0;
    std::optional<QString> name;
    std::optional<QString> reading;
    std::optional<int> birthDate;
    std::optional<int> licenceYear;
    std::optional<int> eastWest;
    std::optional<int> stableTrainer;
    bool retired = false;  // 現役 ← 1; a record never makes a person active again
};

// The row of a jockey record, or nullopt for a record whose code is no number (skipped
// without a message). A blank name or reading is not written (the stored one stays); a jockey
// whose row then has no reading gets ReadingFromName of its name. A region flag other than "1", "2"
// and "3" shows "err" and leaves 東西コード alone.
std::optional<PersonRow> JockeyRowFrom(const PersonMasterRecord& record, ui::Messages& messages);

// The row of a trainer record, or nullopt for a code that is no number. Name and reading are
// always written, the reading from the name when the record's is blank; a region flag other than
// "1" and "2" is 招待 (3). A birth date or licence year that is no number is not written (the
// stored value stays).
std::optional<PersonRow> TrainerRowFrom(const PersonMasterRecord& record);

// The reading a name gives when the service sends none: its narrow form, full-width
// katakana, letters and digits half-width, kanji and hiragana as they are.
QString ReadingFromName(const QString& name);

// The service's region flag as 東西コード: "1" 栗東 (2), "2" 美浦 (1), "3" 招待 (3).
std::optional<int> EastWestFromRegion(QStringView flag);

}  // namespace ta::import
