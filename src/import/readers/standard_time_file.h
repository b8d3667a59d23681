#pragma once
// ImportStandardTimes: TIME.DAT, the maker's standard and base time of each race it names
// (date, racecourse, race number, standard time, base time). Each race's 基本タイム row takes
// both times, the race goes back to the analysis (更新フラグ 0) and its runners get their
// time indices anew from the base time.
//
// A record is written as one unit: when a runner row of the race is missing the message
// "競走成績データがありません" ends the file and nothing of that record stays (no runner keeps
// an index from its base time); the records before it stay. A malformed file (an item that
// is not a number, a number out of range, a file that ends inside a record) is a bad file.

#include "import/reader.h"

namespace ta::import {

ReadResult ImportStandardTimes(const ReaderContext& context);

}  // namespace ta::import
