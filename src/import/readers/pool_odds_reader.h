#pragma once
// ImportPoolVotes: QRV_KOD.QD2 (final odds) and QRV_ODS.QD2 (interim odds) into 票数1 and
// 票数3 of qhh.mdb, one row of each per race. A race whose stored odds are final is never
// changed again.

#include "import/reader.h"
#include "import/readers/pool_odds_record.h"

namespace ta::import {

// Writes one race's odds through Votes1Table and Votes3Table with the total fields set to
// `finalFlag` (1 final, 0 interim). Returns false, touching nothing, when the race's 票数1
// row already holds final odds.
bool StorePoolVotes(const OddsRows& rows, int finalFlag);

// The reader of the kinds FinalOdds (finalFlag 1) and InterimOdds (0). A race with final
// odds stored is passed over and the file read on: the races after it still get theirs.
ReadResult ImportPoolVotes(int finalFlag, const ReaderContext& context);

}  // namespace ta::import
