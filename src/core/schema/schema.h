#pragma once
// The one declaration of the four database files: every table with its fields in order,
// their types and defaults, and every named index. Creating a file, registering its indexes
// and upgrading an older file all read this declaration.
//
// Each table keeps its own spelling of shared field names: `レースＮＯ` in 出馬表, 競走成績
// and 競走成績まとめ, `レースNO` in 基本タイム, 付加タイム, 票数1 and the other tables.
// Fields that the schema upgrade adds stand last in their tables, in the upgrade's order,
// as they stand in an installed file after the upgrade.

#include "platform/db/schema_decl.h"

#include <QString>
#include <vector>

namespace ta::core::schema {

const db::DatabaseDecl& SystemSchema();  // qss.mdb
const db::DatabaseDecl& RaceSchema();    // qmm.mdb
const db::DatabaseDecl& VotesSchema();   // qhh.mdb
const db::DatabaseDecl& PrintSchema();   // qyy.mdb

// The four declarations in the order qss, qmm, qhh, qyy.
const std::vector<const db::DatabaseDecl*>& AllSchemas();
// The declaration of a file by its name, matched without regard to case; null when unknown.
const db::DatabaseDecl* SchemaForFile(const QString& fileName);

// Lookups by name, without regard to case; null when absent.
const db::TableDecl* FindTable(const db::DatabaseDecl& database, const QString& table);
const db::FieldDecl* FindField(const db::TableDecl& table, const QString& field);
const db::IndexDecl* FindIndex(const db::TableDecl& table, const QString& index);

}  // namespace ta::core::schema
