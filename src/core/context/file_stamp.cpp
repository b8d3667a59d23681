#include "core/context/file_stamp.h"

namespace ta::core {

FileStamp StampOf(db::Database& file) {
    FileStamp stamp;
    stamp.opening = file.opening();
    stamp.changes = file.totalChanges();
    stamp.dataVersion = file.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    stamp.schemaVersion = file.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    return stamp;
}

}  // namespace ta::core
