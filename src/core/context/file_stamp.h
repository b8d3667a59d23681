#pragma once
// What a file's contents are known by between two screens' builds: while its stamp stays the
// same, so do its rows. A write on the connection counts in total_changes at once (committed
// or not), another connection's commit in data_version, a changed table or index in
// schema_version, and a file closed or reopened in the connection's opening.

#include "platform/db/database.h"

namespace ta::core {

struct FileStamp {
    quint64 opening = 0;
    qlonglong changes = 0;
    qlonglong dataVersion = 0;
    qlonglong schemaVersion = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Two small statements on the file and the connection's own count of changes. Inside a read
// snapshot the statements are asked once: there no other connection's commit can show, and
// the rows this one writes count in its changes (a build changes no table's shape).
FileStamp StampOf(db::Database& file);

}  // namespace ta::core
