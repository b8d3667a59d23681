/*
 * Finds the declaration of a file, table, field or index by a linear search that returns the first
 * match. The result points into the declaration itself, so it stays valid as long as that does.
 * SchemaForFile searches AllSchemas; the others search what they are handed.
 */
#include "schema.h"

namespace ta::core::schema {

const std::vector<const db::DatabaseDecl*>& AllSchemas() {
    // Keeps addresses only, so each schema function must return an object that lasts, as
    // RaceSchema does with its static.
    static const std::vector<const db::DatabaseDecl*> all = {&SystemSchema(), &RaceSchema(),
                                                             &VotesSchema(), &PrintSchema()};
    return all;
}

const db::DatabaseDecl* SchemaForFile(const QString& fileName) {
    for (const db::DatabaseDecl* d : AllSchemas())
        if (d->fileName.compare(fileName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

const db::TableDecl* FindTable(const db::DatabaseDecl& database, const QString& table) {
    for (const db::TableDecl& t : database.tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

const db::FieldDecl* FindField(const db::TableDecl& table, const QString& field) {
    for (const db::FieldDecl& f : table.fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const db::IndexDecl* FindIndex(const db::TableDecl& table, const QString& index) {
    for (const db::IndexDecl& i : table.indexes)
        if (i.name.compare(index, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

}  // namespace ta::core::schema
