/*
 * Turns a horse code into the texts of the profile header. LoadHorseProfile seeks the horse,
 * copies the fields it needs from the row, then resolves the codes into names and composes the
 * line of breed, sex, age and coat with HorseAge and HorseKindLine. One read snapshot is held
 * across all of these lookups.
 */
#include "screens/profiles/horse_profile.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"
#include "platform/text/text.h"
#include "screens/profiles/person_profile.h"

namespace ta::screens::profiles {

// Counts calendar years with the birth year as 1, ignoring month and day: born 20150403 and seen
// on 20190101 gives 2019 - 2015 + 1 = 5.
int HorseAge(int32_t birthYmd, int32_t referenceYmd) {
    return core::YearFromYmd(referenceYmd).toInt() - core::YearFromYmd(birthYmd).toInt() + 1;
}

// No blank is added between sex and age because str already puts one before a positive number;
// another would show as two.
QString HorseKindLine(const QString& breed, const QString& sex, int age, const QString& coat) {
    return breed + u' ' + sex + text::str(age) + u' ' + coat;
}

std::optional<HorseProfile> LoadHorseProfile(int32_t horseCode, int32_t referenceYmd) {
    const core::ReadSnapshot reads;
    if (!core::HorseTable->seek({horseCode})) return std::nullopt;
    // Read every field first: the name lookups below move other cursors only, but keep the
    // row's values together in one place.
    const auto field = [](const char* name) {
        return core::HorseTable->value(QString::fromUtf8(name));
    };
    const QVariant name = field("馬名"), owner = field("馬主コード"),
                   breeder = field("生産者コード"), dam = field("母馬コード"),
                   sire = field("父馬コード"), damSire = field("母父馬コード"),
                   damDam = field("母母馬コード"), active = field("現役"),
                   birth = field("生年月日"), breed = field("品種コード"),
                   sex = field("性別コード"), coat = field("毛色コード"),
                   trainer = field("調教師コード"), area = field("産地コード");

    HorseProfile p;
    p.uma = core::FieldText(name);
    p.banusi = core::FieldText(core::OwnerNameFromCode(owner));
    p.seisan = core::FieldText(core::BreederNameFromCode(breeder));
    p.haha = core::FieldText(core::DamNameFromCode(dam));
    p.titi = core::FieldText(core::SireNameFromCode(sire));
    // The dam's sire and the dam's dam come from codes in the horse's own row, so they are found
    // even when the dam's own code leads to no name.
    p.hahatiti = core::FieldText(core::SireNameFromCode(damSire));
    p.hahahaha = core::FieldText(core::DamNameFromCode(damDam));
    // Any value other than 1, Null included, means still active.
    p.retired = core::WholeNumber(active).value_or(0) == 1;
    const int32_t birthYmd = static_cast<int32_t>(core::WholeNumber(birth).value_or(0));
    // Without a birth date no age can be worked out, so the whole kind line stays empty along with
    // the date, even if breed, sex and coat are known.
    if (birthYmd != 0) {
        p.seinen = YmdText(birthYmd);
        p.syurui = HorseKindLine(
            core::BreedText(breed), core::FieldText(core::SexNameFromCode(sex)),
            HorseAge(birthYmd, referenceYmd), core::FieldText(core::CoatColorNameFromCode(coat)));
    }
    p.trainerCode = static_cast<int32_t>(core::WholeNumber(trainer).value_or(0));
    p.trainerName = core::FieldText(core::TrainerNameFromCode(trainer).name);
    p.genzai = YmdText(referenceYmd);
    p.santi = core::FieldText(core::BreedingAreaNameFromCode(area));
    return p;
}

}  // namespace ta::screens::profiles
