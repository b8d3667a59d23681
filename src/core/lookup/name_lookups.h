#pragma once
// Codes to names and names to codes on the shared cursors of the database context.
//
// Code to name: a seek on the table's resting index 主キー. The cursor stays on the found row,
// so callers read further fields of it right after the call (a caller may read the horse's
// pedigree codes from HorseTable after HorseNameFromCode). After a miss the cursor has no
// current row. A code that is Null or not a number is not found. The large tables' names
// (父名, 母名, 馬主, 生産者: a card shows a dozen of each) are read alone by a statement, the
// first row of the code as the seek would find it, and leave their cursors where they are.
//
// Name to code: a seek on the name index with the name exactly as given (bound, never part
// of SQL text); 主キー is set back on every path, errors included. The cursor's position
// afterwards is not defined.
//
// While a NameMemo is alive, a code-to-name lookup other than the horse's answers a code it
// has answered before from memory and leaves the cursor where it is; the memo holds what the
// seek found, so every rule of the lookups holds as without it. The small code tables (産地,
// 毛色, 性別, 馬記号, the race's and the run's codes), the jockeys and the trainers keep
// their answers from one memo to the next while the race file is unchanged: not written on
// this connection or committed on another, its tables the same, not closed or reopened.

#include "platform/db/cursor.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

namespace ta::core {

// A field of the row that the last code-to-name lookup on this shared cursor found, read
// right after the call; Null after a miss (the cursor then has no current row, and a plain
// read would fail), never a field of another row.
QVariant FoundRowValue(const std::unique_ptr<db::TableCursor>& cursor, const QString& field);
QVariant FoundRowValue(const std::unique_ptr<db::TableCursor>& cursor, db::Field field);

// A screen's build holds one: it reads in one snapshot, writes none of the code tables and
// asks the same few codes (a going, a jockey of earlier runs) again and again.
class NameMemo {
public:
    NameMemo();
    ~NameMemo();
    NameMemo(const NameMemo&) = delete;
    NameMemo& operator=(const NameMemo&) = delete;

    struct Tables;

private:
    std::unique_ptr<Tables> m_tables;
    Tables* m_outer;
};

// ---- Code to name. Not found: "－－", except where noted. ----
QVariant SireNameFromCode(const QVariant& code);  // Null name: ""
QVariant DamNameFromCode(const QVariant& code);   // Null name: Null
QVariant OwnerNameFromCode(const QVariant& code);
QVariant BreederNameFromCode(const QVariant& code);
QVariant BreedingAreaNameFromCode(const QVariant& code);
QVariant CoatColorNameFromCode(const QVariant& code);
QVariant SexNameFromCode(const QVariant& code);
QVariant HorseNameFromCode(const QVariant& code);  // not found: ""
// The same name read alone, HorseTable left where it is: for a build that names many horses
// it reads nothing else of (an export's winners and seconds of earlier runs).
QVariant HorseNameAloneFromCode(const QVariant& code);
// A horse's 競走馬 row by the fields the race card, the sheets and the export show, read by a
// statement of its own (a sought row would be read whole): its first row of the code, as the
// seek on 主キー finds it, HorseTable left where it is. A horse not found: every field Null.
struct HorseRow {
    bool found = false;
    QVariant name, symbolCode, birthDate, ownerCode, breederCode, coatCode, sireCode, damCode,
        damSireCode, sexCode, trainerCode;
};
// Without `pedigree`, only the name, symbol, birth date, owner, breeder and coat are read
// (the simple card); the pedigree, sex and trainer stay Null.
HorseRow HorseRowFromCode(int32_t horseCode, bool pedigree = true);
// Not found: the Boolean false; a Null name: "　". Show it through FieldText
// (core/convert/field_value.h), which shows the false as an empty text.
QVariant HorseSymbolNameFromCode(const QVariant& code);
// A jockey's or trainer's name with the row's 東西コード (Null as 0); not found: " " and no code.
struct PersonName {
    QVariant name;
    std::optional<uint8_t> eastWestCode;
};
PersonName JockeyNameFromCode(const QVariant& code);
PersonName TrainerNameFromCode(const QVariant& code);
// Writes a found person's 東西コード into the shared LastEastWestCode (a miss leaves it): the
// one line a caller that shares it adds after the lookup.
void KeepEastWestCode(const PersonName& found);
QVariant VenueNameFromCode(const QVariant& code);
QVariant TrackNameFromCode(const QVariant& code);
QVariant RaceTypeNameFromCode(const QVariant& code);
QVariant RaceConditionNameFromCode(const QVariant& code);
QVariant RaceSymbolNameFromCode(const QVariant& code);  // Null name: ""
QVariant WeightRuleNameFromCode(const QVariant& code);
QVariant GradeNameFromCode(const QVariant& code);
QVariant WeatherNameFromCode(const QVariant& code);
QVariant GoingNameFromCode(const QVariant& code);
QVariant AbnormalityNameFromCode(const QVariant& code);  // Null name: ""

// ---- Name to code: the stored code, or the integer 0 for a name not found ----
QVariant SireCodeFromName(const QVariant& name);
QVariant DamCodeFromName(const QVariant& name);
QVariant OwnerCodeFromName(const QVariant& name);
QVariant BreederCodeFromName(const QVariant& name);
QVariant BreedingAreaCodeFromName(const QVariant& name);
QVariant CoatColorCodeFromName(const QVariant& name);
QVariant SexCodeFromName(const QVariant& name);
QVariant HorseSymbolCodeFromName(const QVariant& name);
QVariant TrainerCodeFromName(const QVariant& name);
QVariant VenueCodeFromName(const QVariant& name);
QVariant TrackCodeFromName(const QVariant& name);
QVariant RaceTypeCodeFromName(const QVariant& name);
QVariant RaceConditionCodeFromName(const QVariant& name);
QVariant RaceSymbolCodeFromName(const QVariant& name);
QVariant WeightRuleCodeFromName(const QVariant& name);
QVariant GradeCodeFromName(const QVariant& name);
QVariant WeatherCodeFromName(const QVariant& name);
QVariant GoingCodeFromName(const QVariant& name);

// ---- Name to code as text: "", one code, or two codes joined by "," when the record after
// the found one in the name index has exactly the same name (a third is never reported).
// Jockey codes have at least five digits ("00007,00345"); horse codes are plain digits.
QString JockeyCodeFromName(const QVariant& name);
QString HorseCodeFromName(const QVariant& name);

}  // namespace ta::core
