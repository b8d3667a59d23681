/*
 * Installs an SQLite statement trace on each shared database that is open and collects the SQL of
 * reads run in autocommit mode. A database opened after construction is not traced.
 */
#include "reads_outside.h"

#include "core/context/context.h"

#include <sqlcipher/sqlite3.h>

namespace ta::test {
namespace {

int Traced(unsigned, void* context, void* statement, void* sql) {
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const QString text = QString::fromUtf8(static_cast<const char*>(sql)).trimmed();
    // BEGIN is traced while autocommit is still on, and SQLite counts a plain BEGIN as read-only,
    // so it has to be dropped by its text.
    if (!sqlite3_get_autocommit(sqlite3_db_handle(stmt)) || !sqlite3_stmt_readonly(stmt) ||
        text.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive))
        return 0;
    static_cast<QStringList*>(context)->append(text);
    return 0;
}

template <class Each>
void ForEachFile(const Each& each) {
    for (const auto* file : {&core::SystemDb, &core::RaceDb, &core::VotesDb})
        if (*file && (*file)->isOpen()) each((*file)->handle());
}

}  // namespace

ReadsOutsideSnapshot::ReadsOutsideSnapshot() {
    ForEachFile(
        [this](sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, Traced, &m_statements); });
}

ReadsOutsideSnapshot::~ReadsOutsideSnapshot() {
    // The trace holds a pointer to m_statements, so it must be removed before that list dies.
    ForEachFile([](sqlite3* db) { sqlite3_trace_v2(db, 0, nullptr, nullptr); });
}

}  // namespace ta::test
