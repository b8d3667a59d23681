#pragma once
// ImportAddedTimes: FUKA.DAT, the user's added-time corrections as the output screen exports
// them (date, racecourse, race number, horse number, correction), added to 付加タイム or
// replacing the stored correction. A correction of 0 is passed over: it neither adds a row
// nor clears one. The table is not emptied first. A malformed file (an item that is not a
// number, a number out of range, a file that ends inside a record) is a bad file.

#include "import/reader.h"

namespace ta::import {

ReadResult ImportAddedTimes(const ReaderContext& context);

}  // namespace ta::import
