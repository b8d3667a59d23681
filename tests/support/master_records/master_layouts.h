#pragma once
// The layouts of the service's master files QRV_KIS.QD2 (jockeys), QRV_KYU.QD2 (trainers),
// QRV_UMA.QD2 (horses) and of the pool odds files QRV_KOD.QD2 / QRV_ODS.QD2, with records of
// a plausible person, horse and race to start a test from.

#include "record_builder.h"

#include <QString>

namespace ta::test::records {

// 1729 bytes. Fields: code, name, reading, birth_date, licence_year, region, trainer_flag
// (109, the trainer file's retirement flag, not a jockey's), stable_trainer, retired.
const Layout& JockeyMasterLayout();
// 1248 bytes. Fields: code, name, reading, birth_date, licence_year, region, retired.
const Layout& TrainerMasterLayout();
// 5166 bytes. Fields: code, name, birth_year, birth_month_day, coat, breed, symbol, sex,
// sire, dam, dam_sire, dam_dam, owner, breeder, trainer, retired.
const Layout& HorseMasterLayout();
// 1504 bytes. Fields: racecourse, year, meeting, day, race_number, date, runners,
// win1 … win18, bracket11 … bracket88 (a ≤ b), quinella0102 … quinella1718 (a < b).
const Layout& OddsLayout();

// A jockey (or trainer) with every read field filled: active, region "1".
Record JockeyMaster(int code, const QString& name);
Record TrainerMaster(int code, const QString& name);
// A horse with every read field filled.
Record HorseMaster(int code, const QString& name);

// A race of `runners` runners: win odds 10 × horse number + 5 for the runners (blanks above),
// bracket odds 100 + pair index, quinella odds 1000 + pair index (pair index from 0 in record
// order).
Record OddsRace(const QString& racecourse, int date, int raceNumber, int runners);

// Writes a text into a field of the layout as it stands, left-aligned whatever the field's
// fill ("*" sentinels, letters in a number field).
void PutText(Record& record, const Layout& layout, QStringView name, QStringView text);

// Name in the odds layout of the quinella field of horses a < b ("quinella0102").
QString QuinellaFieldName(int a, int b);

}  // namespace ta::test::records
