#pragma once
// The header of the horse window: the horse's names, pedigree and people as of the
// reference date, read from 競走馬 and the name tables.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace ta::screens::profiles {

struct HorseProfile {
    QString uma;       // 馬名
    QString syurui;    // breed, sex, age and coat colour
    QString seinen;    // birth date ####/##/##
    QString seisan;    // breeder
    QString genzai;    // the reference date ####/##/##
    QString titi;      // sire
    QString hahatiti;  // dam's sire
    QString santi;     // breeding area
    QString trainerName;
    QString banusi;        // owner
    QString haha;          // dam
    QString hahahaha;      // dam's dam
    bool retired = false;  // 現役 1
    int32_t trainerCode = 0;
};

// The age in the reference date's year.
int HorseAge(int32_t birthYmd, int32_t referenceYmd);
// "サラ 牡 5 鹿毛": breed, sex, the age with its sign blank, coat colour.
QString HorseKindLine(const QString& breed, const QString& sex, int age, const QString& coat);

// Nothing when the horse is not in 競走馬. Moves HorseTable and the name tables' cursors.
std::optional<HorseProfile> LoadHorseProfile(int32_t horseCode, int32_t referenceYmd);

inline const QString kHorseMissingMessage = QStringLiteral("競走成績データは読み込まれていません");

}  // namespace ta::screens::profiles
