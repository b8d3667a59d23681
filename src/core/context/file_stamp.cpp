#include "core/context/file_stamp.h"

#include <QHash>

namespace ta::core {

namespace {

// What the two statements gave within a read snapshot: there another connection's commit
// cannot show, and a write of this one counts in total_changes.
struct SnapshotStamp {
    quint64 snapshot = 0;
    FileStamp stamp;
};

}  // namespace

FileStamp StampOf(db::Database& file) {
    FileStamp stamp;
    stamp.opening = file.opening();
    stamp.changes = file.totalChanges();
    static QHash<const db::Database*, SnapshotStamp> lastRead;
    const quint64 snapshot = file.readSnapshot();
    if (snapshot != 0) {
        const auto it = lastRead.constFind(&file);
        if (it != lastRead.cend() && it->snapshot == snapshot &&
            it->stamp.opening == stamp.opening && it->stamp.changes == stamp.changes)
            return it->stamp;
    }
    stamp.dataVersion = file.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    stamp.schemaVersion = file.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    if (snapshot != 0) lastRead.insert(&file, {snapshot, stamp});
    return stamp;
}

}  // namespace ta::core
