// Compaction into a temporary file and the integrity check of a closed file.
#include "internal.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace ta::db {

using namespace detail;

namespace {

void syncPath(const QString& path, bool directory) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) throw Error(QStringLiteral("Cannot open %1 to flush it").arg(path));
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0 && !directory) throw Error(QStringLiteral("Cannot flush %1 to disk").arg(path));
}

struct Connection {
    sqlite3* db = nullptr;
    std::unique_ptr<Collations> collations;
    ~Connection() {
        if (db) sqlite3_close_v2(db);
    }
};

}  // namespace

void removeWithCompanions(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

void compactFile(const QString& path, const QString& password, const CompactOptions& options) {
    const QString temp =
        options.tempPath.isEmpty() ? path + QStringLiteral(".compact") : options.tempPath;
    auto stage = [&](CompactStage s) {
        if (options.beforeStage) options.beforeStage(s);
    };
    if (!QFileInfo::exists(path))
        throw Error(QStringLiteral("The database file %1 does not exist").arg(path),
                    SQLITE_CANTOPEN);
    // A log beside the file may be one that a reader left (a read-only connection cannot
    // remove it) or one that a connection still writes to. A look of our own settles it: the
    // last connection to close takes the log away, so a log still there is an open file's.
    if (QFileInfo::exists(path + QStringLiteral("-wal"))) {
        Connection look;
        look.db = openConnection(path, password, SQLITE_OPEN_READWRITE, look.collations);
        run(look.db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        throw Error(QStringLiteral("Cannot compact %1: the file is still open").arg(path));
    removeWithCompanions(temp);  // left over from an aborted run: it is ours
    createOwnerOnly(temp);       // the copy replaces the file: owner-only like it
    try {
        {
            // The source is opened without changing its journal mode, so it stays byte for byte.
            Connection src;
            // CREATE lets the attached temporary file come into being.
            src.db = openConnection(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                    src.collations);
            stage(CompactStage::Export);
            sqlite3_stmt* attach =
                prepare(src.db, QStringLiteral("ATTACH DATABASE ? AS ta_compact KEY ?"));
            bind(attach, 1, temp);
            bind(attach, 2, password);
            const int rc = sqlite3_step(attach);
            sqlite3_finalize(attach);
            if (rc != SQLITE_DONE) fail(src.db, QStringLiteral("Cannot create %1").arg(temp));
            run(src.db, password.isEmpty()
                            ? QStringLiteral("PRAGMA ta_compact.page_size = 4096")
                            : QStringLiteral("PRAGMA ta_compact.cipher_page_size = 4096"));
            // The copy is thrown away on any failure, so it needs no journal. The export reads
            // the original once from end to end, so its cache stays the default; the copy's
            // cache holds the index pages the rows land on (the default makes it several times
            // slower), but no more: a long import compacts files of hundreds of megabytes.
            run(src.db, QStringLiteral("PRAGMA ta_compact.cache_size = -16384"));
            run(src.db, QStringLiteral("PRAGMA ta_compact.journal_mode = OFF"));
            run(src.db, QStringLiteral("SELECT sqlcipher_export('ta_compact')"));
            // Every table must hold as many rows as the original.
            sqlite3_stmt* names =
                prepare(src.db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = "
                                               "'table' AND name NOT LIKE 'sqlite_%'"));
            QStringList tables;
            while (sqlite3_step(names) == SQLITE_ROW)
                tables << column(names, 0, Untyped).toString();
            sqlite3_finalize(names);
            for (const QString& t : tables) {
                const QString sql = QStringLiteral(
                                        "SELECT (SELECT count(*) FROM main.%1) = (SELECT count(*) "
                                        "FROM ta_compact.%1)")
                                        .arg(Database::quoted(t));
                sqlite3_stmt* s = prepare(src.db, sql);
                const bool same = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1;
                sqlite3_finalize(s);
                if (!same)
                    throw Error(
                        QStringLiteral("The compacted copy of %1 lost rows of %2").arg(path, t));
            }
            run(src.db, QStringLiteral("DETACH DATABASE ta_compact"));
        }
        stage(CompactStage::Flush);
        syncPath(temp, false);
        stage(CompactStage::Verify);
        {
            Connection copy;
            copy.db = openConnection(temp, password, SQLITE_OPEN_READWRITE, copy.collations);
            run(copy.db, QStringLiteral("PRAGMA journal_mode = WAL"));
            sqlite3_stmt* s = prepare(copy.db, QStringLiteral("PRAGMA quick_check"));
            const bool ok =
                sqlite3_step(s) == SQLITE_ROW && column(s, 0, Untyped).toString() == u"ok";
            sqlite3_finalize(s);
            if (!ok)
                throw Error(QStringLiteral("The compacted copy of %1 fails its check").arg(path));
        }
        syncPath(temp, false);
        stage(CompactStage::Replace);
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) !=
            0)
            throw Error(QStringLiteral("Cannot replace %1 by its compacted copy").arg(path));
        syncPath(QFileInfo(path).absolutePath(), true);
    } catch (...) {
        removeWithCompanions(temp);
        throw;
    }
}

IntegrityReport checkFile(const QString& path, const QString& password) {
    IntegrityReport report;
    try {
        Connection c;
        c.db = openConnection(path, password, SQLITE_OPEN_READWRITE, c.collations);
        sqlite3_stmt* s = prepare(c.db, QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString line = column(s, 0, Untyped).toString();
            if (line != u"ok" && problems.size() < 10) problems << line;
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) problems << QString::fromUtf8(sqlite3_errmsg(c.db));
        report.ok = problems.isEmpty();
        report.message = problems.join(u'\n');
    } catch (const Error& e) {
        report.ok = false;
        report.message = e.message();
    }
    return report;
}

}  // namespace ta::db
