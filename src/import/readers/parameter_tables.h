#pragma once
// The maker's five parameter files, each replacing the whole of one parameter table of
// qss.mdb: KAKURITU.DAT 確率本紙, RENSYOU.DAT 馬連買目, GRID.DAT グリッド, TENKAI.DAT 展開,
// UMABAN.DAT 馬番順.
//
// The table is emptied and loaded in one transaction: a malformed file (an item that is not
// a number where one is needed, a number outside its column, a file that ends inside a
// record, a key given twice) is a bad file and leaves the table as it was. A file that
// cannot be opened leaves the table alone too.

#include "import/reader.h"

namespace ta::import {

ReadResult LoadProbabilityTable(const ReaderContext& context);      // KAKURITU.DAT
ReadResult LoadQuinellaPatternTable(const ReaderContext& context);  // RENSYOU.DAT
ReadResult LoadGridLayoutTable(const ReaderContext& context);       // GRID.DAT
ReadResult LoadPaceTable(const ReaderContext& context);             // TENKAI.DAT
ReadResult LoadPostPositionTable(const ReaderContext& context);     // UMABAN.DAT

}  // namespace ta::import
