#pragma once
// Runs one reader of the import on a file of test-made records, as the driver hands it over:
// the file in the Work folder of the data folder, its name, its kind and the messages.

#include "import/reader.h"
#include "record_builder.h"

#include <QString>
#include <vector>

namespace ta::test::records {

// Writes `records` into DataDirectory/Work/<name>, replacing what was there; its path.
QString WriteWorkFile(const QString& name, const std::vector<QByteArray>& records);
QString WriteWorkFile(const QString& name, const std::vector<Record>& records);

// Writes the work file and calls the reader on it.
import::ReadResult RunReader(const import::Reader& reader, import::FileKind kind,
                             const QString& name, const std::vector<Record>& records,
                             ui::Messages& messages);
// The same with raw record bytes (short records, broken tails).
import::ReadResult RunReader(const import::Reader& reader, import::FileKind kind,
                             const QString& name, const std::vector<QByteArray>& records,
                             ui::Messages& messages);

}  // namespace ta::test::records
