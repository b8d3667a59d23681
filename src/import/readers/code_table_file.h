#pragma once
// ImportCodeTables: COMB.DAT, entries that add and rename rows of the code tables of
// qmm.mdb. An entry is "競走記号", code, name, symbol class; "着差", code, name; or a table
// name, code, name. Only the code tables (and 産地) are written: an entry naming any other
// table is a format error like a code that is not a number. A format error shows
// "Format ERR" followed by the offending item and ends the file; the entries before it stay.

#include "import/reader.h"

#include <QString>

namespace ta::import {

// The tables that COMB.DAT may write.
bool IsCodeTableName(const QString& table);

// The stored 着差 code of a COMB.DAT code: empty stands for "   ", "@34" for " 34".
QString MarginCodeFromItem(const QString& item);

ReadResult ImportCodeTables(const ReaderContext& context);

}  // namespace ta::import
