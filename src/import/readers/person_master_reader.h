#pragma once
// ImportJockeyMaster and ImportTrainerMaster: QRV_KIS.QD2 into 騎手 and QRV_KYU.QD2 into
// 調教師, one row per person found by its code (a placeholder row of a race reader is
// completed, a new person added).

#include "import/reader.h"
#include "import/readers/person_master_record.h"

namespace ta::import {

// Writes one record's fields through JockeyTable / TrainerTable.
void StoreJockeyRow(const PersonRow& row);
void StoreTrainerRow(const PersonRow& row);

// The readers of the kinds JockeyMaster and TrainerMaster. Records whose code is no number
// and a short last record are skipped; the file is read to its end.
ReadResult ImportJockeyMaster(const ReaderContext& context);
ReadResult ImportTrainerMaster(const ReaderContext& context);

}  // namespace ta::import
