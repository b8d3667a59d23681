#include "core/context/file_stamp.h"

#include "core/context/context.h"

namespace ta::core {

FileStamp StampOf(db::Database& file) {
    FileStamp stamp;
    stamp.generation = DatabasesGeneration();
    stamp.changes = file.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    stamp.dataVersion = file.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    stamp.schemaVersion = file.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    return stamp;
}

}  // namespace ta::core
