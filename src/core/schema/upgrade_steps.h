#pragma once
// The schema upgrade of an existing installation as a list of idempotent steps, in the
// order in which they run. Added fields, indexes and created tables are taken from the
// declaration (schema.h), so the upgrade brings a file exactly to the declared layout;
// dropped fields carry the type older files gave them, so that tests can build such a file.

#include "platform/db/schema_decl.h"

#include <QString>
#include <vector>

namespace ta::core::schema {

enum class StepKind {
    AddField,     // only when the table lacks it
    AddIndex,     // only when the table lacks an index of that name
    DropField,    // only when present, by rebuilding the table with its rows
    DropTable,    // only when present
    CreateTable,  // only when missing; its indexes are added also to an existing table
};

struct UpgradeStep {
    StepKind kind;
    QString fileName;  // qss.mdb, qmm.mdb or qhh.mdb
    QString table;
    db::FieldDecl field;  // AddField: as declared; DropField: as older files held it
    db::IndexDecl index;  // AddIndex
};

// Every step of the upgrade; a table that gains several fields takes one step per field.
const std::vector<UpgradeStep>& UpgradeSteps();

// An older layout of a table, as a file from before the upgrade holds it: without the fields
// and indexes that the upgrade adds, with the fields that it drops (appended at the end).
db::TableDecl OlderLayout(const QString& fileName, const db::TableDecl& current);
// Tables of older files that the upgrade drops, each with one field to hold a row.
std::vector<db::TableDecl> ObsoleteTables(const QString& fileName);

}  // namespace ta::core::schema
