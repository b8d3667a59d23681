// Schema operations and the index registry. Physical index names are "<table>:<index>"
// because SQLite index names are global per file while the system's names (主キー) repeat.
#include "internal.h"

namespace ta::db {

using namespace detail;

namespace {

// Reads and changes tables, fields and indexes through SQL built from the declarations, and
// mirrors the file's indexes in an in-memory registry. A schema change settles the cursors' rows,
// runs its SQL, then calls schemaChanged(), which moves the generation on and rebuilds the
// registry from the file. createSchema() goes through createTable(), which goes through
// addIndex(), so index lookups during a run see what earlier steps made. Which indexes are primary
// is remembered apart from the registry, in primaries, because the file does not record it and a
// reload would lose it.
QString folded(const QString& s) {
    return s.toCaseFolded();
}
QString primaryKey(const QString& table, const QString& index) {
    return folded(table + u'\n' + index);
}

// The table name in front keeps two tables' 主キー apart: 出馬表:主キー and 騎手:主キー can live in one file.
// loadRegistry() strips the same prefix, so the two must change together.
QString physicalName(const QString& table, const QString& index) {
    return table + u':' + index;
}

// A primary index is written as a plain UNIQUE index, so the SQL text does not tell the two apart.
// The names go in through one arg() call, which does not expand a %1 that happens to stand inside
// a name.
QString createIndexSql(const QString& table, const IndexDecl& index) {
    QStringList cols;
    for (const IndexColumn& c : index.columns)
        cols << Database::quoted(c.field) + (c.descending ? QStringLiteral(" DESC") : QString());
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
             Database::quoted(physicalName(table, index.name)), Database::quoted(table),
             cols.join(u", "));
}

// Turns the SQL text of a column's default back into a value of the field's type; no default and
// the word NULL both give a null variant.
QVariant parseDefault(const FieldDecl& f, const QVariant& text) {
    if (isNull(text)) return {};
    QString s = text.toString().trimmed();
    if (s.compare(u"NULL", Qt::CaseInsensitive) == 0) return {};
    // 'it''s' loses its outer quotes and becomes it's. The size test keeps a lone quote, which
    // both starts and ends the text, from counting as a pair.
    if (s.startsWith(u'\'') && s.endsWith(u'\'') && s.size() >= 2)
        return checked(QString(), f,
                       s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    try {
        return checked(QString(), f, s);
    } catch (const Error&) {
        return {};  // an expression default we do not write ourselves
    }
}

}  // namespace

// Must run after the SQL has changed the file, because the registry is read back from there.
void Database::Impl::schemaChanged() {
    ++schemaGeneration;
    // A changed table may give a cached statement other columns when it is prepared again.
    for (auto& c : cache) c->kinds.clear();
    loadRegistry();
}

void Database::Impl::loadRegistry() {
    registry.clear();
    if (!db) return;
    struct Row {
        QString name, table;
    };
    std::vector<Row> rows;
    {
        // Indexes that SQLite makes by itself for constraints have no SQL text, so the NULL test
        // leaves them out.
        sqlite3_stmt* s =
            prepare(db, QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = "
                                       "'index' AND sql IS NOT NULL ORDER BY rowid"));
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.push_back({column(s, 0, Untyped).toString(), column(s, 1, Untyped).toString()});
        sqlite3_finalize(s);
    }
    for (const Row& r : rows) {
        IndexInfo info;
        info.table = r.table;
        info.physicalName = r.name;
        const QString prefix = r.table + u':';
        // On table 馬, the index 馬:主キー gets the logical name 主キー; an index without the prefix keeps
        // its whole name.
        info.name = r.name.startsWith(prefix) ? r.name.mid(prefix.size()) : r.name;
        sqlite3_stmt* s =
            prepare(db, QStringLiteral("PRAGMA index_xinfo(%1)").arg(Database::quoted(r.name)));
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (sqlite3_column_int(s, 5) == 0) continue;  // the rowid entry
            info.columns.push_back(
                {column(s, 2, Untyped).toString(), sqlite3_column_int(s, 3) != 0});
        }
        sqlite3_finalize(s);
        // index_xinfo does not report uniqueness, so it is looked up in the table's index list,
        // where column 1 is the name and column 2 the unique flag.
        s = prepare(db, QStringLiteral("PRAGMA index_list(%1)").arg(Database::quoted(r.table)));
        while (sqlite3_step(s) == SQLITE_ROW)
            if (column(s, 1, Untyped).toString() == r.name)
                info.unique = sqlite3_column_int(s, 2) != 0;
        sqlite3_finalize(s);
        info.primary = primaries.value(primaryKey(r.table, info.name), false);
        registry[folded(r.table)].push_back(std::move(info));
    }
}

// The pointer leads into the registry, so the next schema change leaves it dangling; copy what is
// needed before making one.
const IndexInfo* Database::index(const QString& table, const QString& name) const {
    auto it = d->registry.constFind(folded(table));
    if (it == d->registry.cend()) return nullptr;
    for (const IndexInfo& i : it.value())
        if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// Gives a copy, which stays usable across schema changes; an unknown table gives an empty list.
std::vector<IndexInfo> Database::indexes(const QString& table) const {
    return d->registry.value(folded(table));
}

bool Database::hasTable(const QString& table) const {
    if (!d->db) throw Error(QStringLiteral("The database is not open"));
    sqlite3_stmt* s = prepare(
        d->db, QStringLiteral(
                   "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    bind(s, 1, table);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return found;
}

QStringList Database::tables() const {
    if (!d->db) throw Error(QStringLiteral("The database is not open"));
    QStringList names;
    sqlite3_stmt* s =
        prepare(d->db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                      "name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (sqlite3_step(s) == SQLITE_ROW) names << column(s, 0, Untyped).toString();
    sqlite3_finalize(s);
    return names;
}

std::vector<FieldDecl> Database::fields(const QString& table) const {
    if (!d->db) throw Error(QStringLiteral("The database is not open"));
    std::vector<FieldDecl> out;
    sqlite3_stmt* s = prepare(d->db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    while (sqlite3_step(s) == SQLITE_ROW) {
        FieldDecl f;
        f.name = column(s, 1, Untyped).toString();
        const QByteArray declared = column(s, 2, Untyped).toString().toUtf8();
        int size = 0;
        const int kind = kindFromDeclared(declared.constData(), &size);
        const bool pk = sqlite3_column_int(s, 5) != 0;
        // SQLite reports an AutoNumber as an integer column that is part of the primary key, so
        // the key flag is what separates it from Int32.
        if (pk && kind == int(FieldType::Int32))
            f.type = FieldType::AutoNumber;
        else if (kind != Untyped)
            f.type = FieldType(kind);
        else
            f.type = FieldType::Double;  // a column we did not declare: keep numbers as they are
        f.size = size;
        f.defaultValue = parseDefault(f, column(s, 4, Untyped));
        out.push_back(std::move(f));
    }
    sqlite3_finalize(s);
    if (out.empty()) throw Error(QStringLiteral("The table %1 does not exist").arg(table));
    return out;
}

// Throws for an absent table, through fields(), instead of giving false.
bool Database::hasField(const QString& table, const QString& field) const {
    for (const FieldDecl& f : fields(table))
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The outer transaction makes each createTable() a savepoint, so a failure at a later table also
// undoes the earlier ones in the file.
void Database::createSchema(const DatabaseDecl& decl) {
    Transaction t(*this);
    for (const TableDecl& table : decl.tables) createTable(table);
    t.commit();
}

bool Database::createTable(const TableDecl& table) {
    d->settleRows();  // a schema statement fails while a cursor's statement is stepped
    // Recorded before any index is created, since the reload after each creation takes the primary
    // flag from here.
    for (const IndexDecl& i : table.indexes)
        if (i.primary) d->primaries.insert(primaryKey(table.name, i.name), true);
    const bool exists = hasTable(table.name);
    Transaction t(*this);
    if (!exists) {
        QStringList cols;
        for (const FieldDecl& f : table.fields) cols << columnDefinition(f);
        run(d->db,
            QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), cols.join(u", ")));
        d->schemaChanged();
    }
    // addIndex() passes over names already registered, so an existing table gains just the missing
    // ones. An index of the same name with other columns is left as it is.
    for (const IndexDecl& i : table.indexes) addIndex(table.name, i);
    t.commit();
    return !exists;
}

bool Database::dropTable(const QString& table) {
    d->settleRows();  // a schema statement fails while a cursor's statement is stepped
    if (!hasTable(table)) return false;
    run(d->db, QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    d->schemaChanged();
    return true;
}

bool Database::addField(const QString& table, const FieldDecl& field) {
    d->settleRows();  // a schema statement fails while a cursor's statement is stepped
    if (hasField(table, field.name)) return false;
    // SQLite's ADD COLUMN cannot add a primary key column.
    if (field.type == FieldType::AutoNumber)
        throw Error(QStringLiteral("An AutoNumber field cannot be added to the existing table %1")
                        .arg(table));
    run(d->db,
        QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(table), columnDefinition(field)));
    d->schemaChanged();
    return true;
}

bool Database::dropField(const QString& table, const QString& field) {
    d->settleRows();  // a schema statement fails while a cursor's statement is stepped
    const std::vector<FieldDecl> before = fields(table);
    std::vector<FieldDecl> after;
    for (const FieldDecl& f : before)
        if (f.name.compare(field, Qt::CaseInsensitive) != 0) after.push_back(f);
    if (after.size() == before.size()) return false;
    if (after.empty())
        throw Error(QStringLiteral("The only field of %1 cannot be dropped").arg(table));
    // A copy, needed after DROP TABLE has removed the indexes from the file.
    const std::vector<IndexInfo> kept = indexes(table);
    for (const IndexInfo& i : kept)
        for (const IndexColumn& c : i.columns)
            if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                throw Error(QStringLiteral("The field %1 of %2 is part of the index %3")
                                .arg(field, table, i.name));

    QStringList defs, names;
    bool hasAutoNumber = false;
    for (const FieldDecl& f : after) {
        defs << columnDefinition(f);
        names << quoted(f.name);
        hasAutoNumber |= f.type == FieldType::AutoNumber;
    }
    const QString work = quoted(table + QStringLiteral(":rebuild"));
    const QString list = names.join(u", ");
    // An AutoNumber column is itself the rowid and is copied with the list. Otherwise the rowid is
    // named explicitly, giving (rowid, "a", "b") on both sides, or the rows would be numbered
    // afresh.
    const QString rowid = hasAutoNumber ? QString() : QStringLiteral("rowid, ");
    Transaction t(*this);
    run(d->db, QStringLiteral("CREATE TABLE %1 (%2)").arg(work, defs.join(u", ")));
    run(d->db, QStringLiteral("INSERT INTO %1 (%2%3) SELECT %2%3 FROM %4")
                   .arg(work, rowid, list, quoted(table)));
    // The old table must go before the rename and the index creation, because its name and its
    // indexes' names are taken until then.
    run(d->db, QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    run(d->db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(work, quoted(table)));
    for (const IndexInfo& i : kept) {
        // Uniqueness is carried over from the registry, also for a primary index; the primary flag
        // itself returns from primaries when schemaChanged() reloads.
        IndexDecl decl{i.name, i.columns, false, i.unique};
        run(d->db, createIndexSql(table, decl));
    }
    d->schemaChanged();
    t.commit();
    return true;
}

bool Database::addIndex(const QString& table, const IndexDecl& index) {
    d->settleRows();  // a schema statement fails while a cursor's statement is stepped
    // Existence is judged by the registry, without regard to case; an absent table shows up as an
    // Error from CREATE INDEX.
    if (this->index(table, index.name)) return false;
    if (index.columns.empty())
        throw Error(QStringLiteral("The index %1 of %2 has no fields").arg(index.name, table));
    if (index.primary) d->primaries.insert(primaryKey(table, index.name), true);
    run(d->db, createIndexSql(table, index));
    d->schemaChanged();
    return true;
}

bool Database::dropIndex(const QString& table, const QString& index) {
    d->settleRows();  // a schema statement fails while a cursor's statement is stepped
    const IndexInfo* info = this->index(table, index);
    if (!info) return false;
    // The physical name comes from the file, so an index named without the table prefix can be
    // dropped too. It is read before schemaChanged() rebuilds the registry that info points into.
    run(d->db, QStringLiteral("DROP INDEX %1").arg(quoted(info->physicalName)));
    d->schemaChanged();
    return true;
}

}  // namespace ta::db
