#pragma once
// The header of the jockey and trainer windows: the person's names, birth date and age at
// the window's reference date, licence year, stable and retired flag, read from 騎手 or
// 調教師; and the one field the windows write back, 現役.

#include <QString>
#include <cstdint>
#include <optional>

namespace ta::screens::profiles {

enum class PersonKind { Jockey, Trainer };

struct PersonHeader {
    QString name;          // K_NAME
    QString reading;       // YOMI
    QString birth;         // SEINEN ####/##/##, empty without a birth date
    QString age;           // NENREI
    QString licence;       // MENKYO
    QString affiliation;   // syozoku: 美浦 / 栗東
    bool retired = false;  // INTAI (現役 1)
    int licenceYear = 0;   // 0 when the field is 0 or empty
};

// The age on the reference date; the birthday itself counts as reached.
int PersonAge(int32_t birthYmd, int32_t referenceYmd);
// "美浦" for 1, "栗東" for 2, empty for any other code.
QString AffiliationText(int eastWestCode);
// ####/##/## of a yyyymmdd number.
QString YmdText(int32_t ymd);

// Nothing when the person is not in its table. Moves JockeyTable or TrainerTable.
std::optional<PersonHeader> LoadPersonHeader(PersonKind kind, int32_t code, int32_t referenceYmd);

// 現役 = 1 for retired, 0 for active; only when the box changed since the window read it, so
// a later change made elsewhere (the active/retired processing) is not undone on close.
// Nothing for a person missing from its table.
void SavePersonRetired(PersonKind kind, int32_t code, bool retired, bool loaded);

inline const QString kTrainerMissingName = QStringLiteral("－－－－－－－");
inline const QString kJockeyMissingMessage = QStringLiteral("err");

}  // namespace ta::screens::profiles
