#pragma once
// The shape of a schema declaration: files, tables, fields and named indexes.
// Domain code declares its tables with these; the storage layer creates, registers
// and upgrades from the same declaration.

#include <QString>
#include <QVariant>
#include <vector>

namespace ta::db {

enum class FieldType {
    Byte,    // 0..255
    Int16,   // Integer
    Int32,   // Long
    Single,  // float
    Double,
    Text,      // Text(n): size holds n; compared without regard to case, as the old engine did
    LongText,  // Memo
    Boolean,
    Date,       // day count from 30 December 1899, stored as a double
    AutoNumber  // 32-bit, assigned on add-new
};

struct FieldDecl {
    QString name;
    FieldType type = FieldType::Int32;
    int size = 0;             // Text(n) only
    QVariant defaultValue{};  // null QVariant: the field starts Null
};

struct IndexColumn {
    QString field{};
    bool descending = false;
};

struct IndexDecl {
    QString name;  // logical name, e.g. 主キー; unique per table, not per file
    std::vector<IndexColumn> columns{};
    bool primary = false;
    bool unique = false;
};

struct TableDecl {
    QString name;
    std::vector<FieldDecl> fields{};
    std::vector<IndexDecl> indexes{};
};

struct DatabaseDecl {
    QString fileName;  // e.g. qmm.mdb
    std::vector<TableDecl> tables{};
};

}  // namespace ta::db
