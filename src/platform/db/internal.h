#pragma once
// Pieces shared by the storage layer's own sources; not for use outside src/platform/db.

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "database.h"

#include <QCollator>
#include <QHash>
#include <memory>
#include <vector>

namespace ta::db::detail {

// Column kinds for reading: a FieldType, or Untyped for expressions.
constexpr int Untyped = -1;

// Declared column type of each field type, as written into CREATE TABLE.
QString declaredType(const FieldDecl& field);
// Column definition: quoted name, type, collation, default.
QString columnDefinition(const FieldDecl& field);
// A declared type back to a field type; Untyped for anything we do not write.
int kindFromDeclared(const char* declared, int* size = nullptr);

void bind(sqlite3_stmt* stmt, int position, const QVariant& value, bool copyText = true);
// column() is declared with Statement, which reads through it inline.
// The same as column() into a variant that held the column's value of an earlier row.
void columnInto(QVariant& out, sqlite3_stmt* stmt, int column, int kind);
// The value as the field stores it, or Error when it does not fit the field.
QVariant checked(const QString& table, const FieldDecl& field, const QVariant& value);

// A checked value without a QVariant: the cursor's edit buffer holds one per field, reused
// from row to row, so that setting a number allocates nothing and binding needs no type test.
struct Cell {
    enum Kind : unsigned char { Null, Int, Float, Double, Bool, Text };
    Kind kind = Null;
    qint64 i = 0;                // Int, Bool
    double d = 0;                // Float (a float's value), Double
    QString s;                   // Text
    QVariant toVariant() const;  // what checked() gives for the same value
};
// As checked(), into a cell; the typed forms skip the QVariant.
void store(Cell& out, const QString& table, const FieldDecl& field, const QVariant& value);
void store(Cell& out, const QString& table, const FieldDecl& field, int value);
void store(Cell& out, const QString& table, const FieldDecl& field, double value);
void store(Cell& out, const QString& table, const FieldDecl& field, const QString& value);
// The same kind and value (numbers bit for bit).
bool sameValue(const Cell& a, const Cell& b);
// Text is bound without a copy: the cell must stay unchanged until the step.
void bind(sqlite3_stmt* stmt, int position, const Cell& value);
bool isNull(const QVariant& value);

[[noreturn]] void fail(sqlite3* db, const QString& what);
void check(sqlite3* db, int rc, const QString& what);
sqlite3_stmt* prepare(sqlite3* db, const QString& sql);
void run(sqlite3* db, const QString& sql);  // one statement without parameters or rows

// State of the collations of one connection (the Japanese collator).
struct Collations {
    QCollator japanese;
    Collations();
};

// Creates `path` empty and readable by its owner only, unless it exists. SQLite gives a
// database's -wal and -shm files the mode of the database, so they stay owner-only too.
void createOwnerOnly(const QString& path);

// A raw connection with the key applied and the collations registered; throws Error. A file
// that CREATE brings into being is owner-only.
sqlite3* openConnection(const QString& path, const QString& password, int flags,
                        std::unique_ptr<Collations>& collations);
// isnumeric, cint, iif, strconv and instr_nocase for the query texts (sql_functions.cpp).
void registerSqlFunctions(sqlite3* db);

}  // namespace ta::db::detail

namespace ta::db {

struct Database::Impl {
    sqlite3* db = nullptr;
    std::unique_ptr<detail::Collations> collations;
    QString path;
    bool readOnly = false;
    int depth = 0;
    quint64 schemaGeneration = 1;
    quint64 opening = 0;       // see Database::opening()
    quint64 readSnapshot = 0;  // see Database::readSnapshot()
    QHash<QString, std::shared_ptr<Statement::Cached>> cache;
    std::vector<TableCursor*> cursors;
    // Cursors whose current row is still read from its stepped statement (WAL files only:
    // there a reader left open blocks no writer). settleRows() finishes them.
    std::vector<TableCursor*> pendingRows;
    bool lazyRows = false;
    void settleRows();
    // Before a statement's first step: a write, a transaction or schema statement, or any
    // statement outside a transaction needs the cursors' rows finished.
    void settleBefore(sqlite3_stmt* stmt);
    QHash<QString, std::vector<IndexInfo>> registry;  // by case-folded table name
    QHash<QString, bool> primaries;                   // "table\nindex" folded, from declarations

    void loadRegistry();
    void schemaChanged();
    void clearCache();
};

}  // namespace ta::db
