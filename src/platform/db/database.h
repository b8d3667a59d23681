#pragma once
// One open database file over SQLCipher: SQL with bound parameters, cached statements,
// transactions, the schema operations the upgrade needs, and the index registry that maps
// a table's named indexes (主キー, 馬キー, …) to the file's own index names.
//
// Errors are thrown as ta::db::Error; nothing here shows a message.
//
// Values are QVariant; a null QVariant is Null. Reading a column of a known field type gives
// Byte/Int16/Int32/AutoNumber as int, Single as float, Double and Date (day count from
// 30 December 1899) as double, Boolean as bool, Text and LongText as QString. Results of
// expressions come back as qlonglong, double or QString.
//
// Text comparison: every Text and LongText column is declared COLLATE TA_NOCASE, which
// compares without regard to case (also full-width letters), so the name indexes and `=`
// on names match as the old engine did. TA_JA sorts in the Japanese order; use it only in
// ORDER BY ("ORDER BY \"騎手名\" COLLATE TA_JA"), no index is built with it.

#include "schema_decl.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ta::db {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int code = 0);
    QString message() const { return m_message; }
    int code() const { return m_code; }  // the SQLite result code, 0 for our own checks
    // The error as a user reads it: what went wrong in Japanese, the storage's own words after
    // it in parentheses; a message of our own already in Japanese stays as it is.
    QString userText() const;
    // What went wrong in Japanese alone, for a message that names the file itself.
    QString reason() const;

private:
    bool isJapanese() const;  // a message of our own, already in Japanese

    QString m_message;
    int m_code;
};

enum class OpenMode { ReadWrite, ReadOnly };

struct OpenOptions {
    bool create = false;  // create the file when it is missing (read-write only)
    // Page cache per connection. The file stays in the system's cache anyway; a bigger one
    // only keeps decrypted pages a run touched once, and raises the import's peak memory.
    int cacheKiB = 8192;
};

// One named index of a table, as registered.
struct IndexInfo {
    QString table;
    QString name;          // logical name: 主キー, 馬キー, PrimaryKey, …
    QString physicalName;  // the file's index name: "<table>:<name>"
    std::vector<IndexColumn> columns;
    bool unique = false;
    bool primary = false;
};

class Database;
class TableCursor;

namespace detail {
// A result column as a variant of its field kind's type (values.cpp).
QVariant column(sqlite3_stmt* stmt, int column, int kind);
// The same column as Statement's typed reads give it (database.cpp).
int intColumn(sqlite3_stmt* stmt, int column, int kind);
float floatColumn(sqlite3_stmt* stmt, int column, int kind);
double doubleColumn(sqlite3_stmt* stmt, int column, int kind);
[[noreturn]] void noResultColumn(qsizetype column);  // throws Error
}  // namespace detail

// The current row of a statement, for a loop that reads dozens of its columns by number:
// the statement and its column kinds are looked up once for the row, not once a column. The
// reads are Statement's typed reads. Valid until the statement steps or goes.
class RowColumns {
public:
    int intAt(int column) const { return detail::intColumn(m_stmt, column, kindAt(column)); }
    float floatAt(int column) const { return detail::floatColumn(m_stmt, column, kindAt(column)); }
    double doubleAt(int column) const {
        return detail::doubleColumn(m_stmt, column, kindAt(column));
    }

private:
    friend class Statement;
    RowColumns(sqlite3_stmt* stmt, const std::vector<int>& kinds)
        : m_stmt(stmt), m_kinds(kinds.data()), m_count(kinds.size()) {}
    int kindAt(int column) const {
        if (size_t(column) >= m_count) detail::noResultColumn(column);
        return m_kinds[size_t(column)];
    }
    sqlite3_stmt* m_stmt;
    const int* m_kinds;
    size_t m_count;
};

// A running query. Move-only; when it goes out of scope a cached statement is reset and
// returned to the cache. Use: auto q = db.query(sql, {a, b}); while (q.next()) q.value(0);
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool next();  // steps to the next row; false at the end
    int columnCount() const {
        // A row loop asks for it at every column: the kinds, once resolved, know it.
        sqlite3_stmt* s = live();
        return s && s == m_kindsOf ? int(m_kindsReady->size()) : resolvedColumnCount();
    }
    QString columnName(int column) const;
    int columnIndex(const QString& name) const;  // -1 when absent; names compare without case
    QVariant value(int column) const {
        // A row loop reads every column of every row: once the statement's kinds are resolved
        // (their count is the column count), a read is a check and the column's own read.
        sqlite3_stmt* s = live();
        if (s && s == m_kindsOf && size_t(column) < m_kindsReady->size())
            return detail::column(s, column, (*m_kindsReady)[size_t(column)]);
        return firstValue(column);
    }
    QVariant value(const QString& name) const;  // throws for an unknown name
    // The first into.size() columns at once, as value() reads each.
    void values(std::span<QVariant> into) const;
    // The same reads without a QVariant on the way: Null is 0 or a null text, anything else
    // what value(column).toInt(), toFloat(), toDouble() or toString() give.
    // A history row reads some forty columns this way: once the kinds are resolved, a read is
    // a check and the column's own read, as value() does.
    int intValue(int column) const {
        if (const int* k = readyKind(column)) return detail::intColumn(live(), column, *k);
        return firstIntValue(column);
    }
    float floatValue(int column) const {
        if (const int* k = readyKind(column)) return detail::floatColumn(live(), column, *k);
        return firstFloatValue(column);
    }
    double doubleValue(int column) const {
        if (const int* k = readyKind(column)) return detail::doubleColumn(live(), column, *k);
        return firstDoubleValue(column);
    }
    QString textValue(int column) const;
    // The current row's columns for many typed reads in turn.
    RowColumns columns() const;

private:
    friend class Database;
    struct Cached {
        sqlite3_stmt* stmt = nullptr;  // null once its database is closed
        bool busy = false;
        // The column kinds, resolved on the first read and kept with the prepared statement.
        std::vector<int> kinds;
        std::vector<QString> names;  // the result columns' names, decoded on the first lookup
    };
    Statement(std::shared_ptr<Cached> cached, sqlite3_stmt* owned);
    sqlite3_stmt* live() const { return m_owned ? m_owned : (m_cached ? m_cached->stmt : nullptr); }
    sqlite3_stmt* stmt() const;  // live(); throws when the statement is closed
    int resolvedColumnCount() const;
    int kind(int column) const;
    QVariant firstValue(int column) const;  // value() before the kinds are resolved
    int firstIntValue(int column) const;    // and the typed reads
    float firstFloatValue(int column) const;
    double firstDoubleValue(int column) const;
    // The column's kind once the kinds are resolved for the live statement; null before, or
    // for a column beyond them.
    const int* readyKind(int column) const {
        sqlite3_stmt* s = live();
        if (!s || s != m_kindsOf || size_t(column) >= m_kindsReady->size()) return nullptr;
        return &(*m_kindsReady)[size_t(column)];
    }
    // The kinds of every column, resolved once for the statement.
    const std::vector<int>& kinds(sqlite3_stmt* s) const;
    void release();
    std::shared_ptr<Cached> m_cached;      // from the cache (reset on release)
    sqlite3_stmt* m_owned = nullptr;       // the cached one was busy: our own, finalized on release
    mutable std::vector<int> m_kinds;      // per column, resolved on first read
    mutable std::vector<QString> m_names;  // per column, decoded on the first lookup by name
    // The statement whose kinds m_kindsReady holds, checked once per statement.
    mutable sqlite3_stmt* m_kindsOf = nullptr;
    mutable const std::vector<int>* m_kindsReady = nullptr;
    Database* m_owner = nullptr;  // to finish the cursors' rows before the first step
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a file with its password as the key; an empty password opens (or creates) an
    // unencrypted file. A wrong password, a damaged file or a missing file throws Error with
    // the path in its text. Read-write opens are shared: another connection may open it too.
    void open(const QString& path, const QString& password, OpenMode mode = OpenMode::ReadWrite,
              const OpenOptions& options = {});
    // Closes the file; the cursors on it are closed with it (they throw on use afterwards).
    void close();
    bool isOpen() const;
    bool isReadOnly() const;
    QString path() const;

    // ---- SQL, always with bound parameters ----
    int exec(const QString& sql, const QVariantList& params = {});  // rows changed
    Statement query(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql,
                    const QVariantList& params = {});  // first column of first row
    qint64 lastInsertRowid() const;
    // The rows changed on this connection since it opened, as SELECT total_changes() counts
    // them, without a statement.
    qint64 totalChanges() const;
    int transactionDepth() const;

    // ---- Schema ----
    // Creates the tables and indexes of the declaration that the file lacks; existing tables
    // keep their fields and rows. Registers every index of the declaration.
    void createSchema(const DatabaseDecl& decl);
    bool createTable(
        const TableDecl& table);           // false when it existed (missing indexes still added)
    bool dropTable(const QString& table);  // false when it was absent
    bool hasTable(const QString& table) const;
    QStringList tables() const;
    std::vector<FieldDecl> fields(
        const QString& table) const;  // in column order; throws when absent
    bool hasField(const QString& table, const QString& field) const;
    // Adds the field only when missing; false when it was there already.
    bool addField(const QString& table, const FieldDecl& field);
    // Drops the field only when present, by rebuilding the table with its rows, rowids and
    // indexes in one transaction; false when it was absent. A field used by an index is
    // refused with Error, as the old engine refused it.
    bool dropField(const QString& table, const QString& field);
    bool addIndex(const QString& table, const IndexDecl& index);  // false when the name exists
    bool dropIndex(const QString& table, const QString& index);   // false when absent

    // ---- Index registry: (table, logical name) -> physical index ----
    // Filled from the file on open and by every schema call above. Lookups ignore case.
    const IndexInfo* index(const QString& table, const QString& name) const;
    std::vector<IndexInfo> indexes(const QString& table) const;

    // Runs PRAGMA integrity_check; an empty list means the file is sound.
    QStringList integrityCheck();

    // Quotes an identifier for SQL text ("名前" with inner quotes doubled).
    static QString quoted(const QString& identifier);

    sqlite3* handle() const;
    // Changes whenever the schema changes through this object; cursors refresh on it.
    quint64 schemaGeneration() const;
    // Which opening of a file in this process the connection is: no two share a number, so
    // what was read on one is not taken for another's (a reopened file may be another file).
    quint64 opening() const;
    // Which read transaction a ReadTransaction began on the connection, while it lasts: no two
    // share a number; 0 outside one (and within one that began nothing).
    quint64 readSnapshot() const;

private:
    friend class Statement;
    friend class Transaction;
    friend class ReadTransaction;
    friend class TableCursor;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// RAII transaction: the outermost guard is BEGIN IMMEDIATE … COMMIT, nested guards are
// savepoints. A guard destroyed without commit() rolls back its part; a commit() that fails
// rolls back too before it throws.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Database& m_db;
    int m_level;
    bool m_done = false;
};

// RAII read transaction: BEGIN (deferred) … COMMIT, so that a run of reads takes the file's
// lock and its snapshot once, not once per statement. Within another transaction it begins
// nothing. A Transaction inside it is a savepoint, and its committed writes are kept.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database* m_db = nullptr;  // null when it began nothing
};

// ---- Whole-file operations (the file must not be open elsewhere) ----

enum class CompactStage { Export, Flush, Verify, Replace };

struct CompactOptions {
    // Temporary file beside the original; empty: path + ".compact". A stale one is removed.
    QString tempPath;
    // Called before each stage; throwing from it aborts the compaction (tests use this).
    std::function<void(CompactStage)> beforeStage;
};

// Writes a compacted copy with the same key into the temporary file, flushes it to disk,
// checks it and renames it over the original. On any failure the original is left as it
// was and the temporary file is removed; the Error goes to the caller.
void compactFile(const QString& path, const QString& password, const CompactOptions& options = {});

// Deletes the database file and what SQLite keeps beside it (its journal, log and shared
// memory); what is not there is skipped.
void removeWithCompanions(const QString& path);

struct IntegrityReport {
    bool ok = false;
    QString message;  // the first problems found, or why the file could not be opened
};
// Opens the file and runs the integrity check; never throws.
IntegrityReport checkFile(const QString& path, const QString& password);

}  // namespace ta::db
