// TableCursor: positioned reads along an index through small cached range queries.
//
// A move or seek along an index with columns c0..cn-1 is a sequence of "LIMIT 1" queries,
// deepest level first: rows equal on c0..cL-1 and after the key on cL, in index order; the
// rowid is the last level so that equal keys keep a stable order. Every query is an index
// range scan, prepared once per cursor. SQLite puts Null first in ascending order and last
// in descending order; a move toward the Null end takes the Null rows of a level before
// leaving it.
#include "cursor.h"
#include "internal.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace ta::db {

using namespace detail;

// The list named all owns the statements; the other pointers here and those cached in the index
// states only borrow from it. A statement therefore has to come from TableCursor::prepare, which
// enters it there, and must not be finalized anywhere else.
struct TableCursor::Statements {
    sqlite3* db = nullptr;
    sqlite3_stmt* byRowid = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> updates;  // by the mask of changed fields
    std::vector<sqlite3_stmt*> all;
    ~Statements() {
        for (sqlite3_stmt* s : all) sqlite3_finalize(s);
    }
};

// What the cursor keeps for one index it has used: its order in both directions and its prepared
// queries. The state outlives a switch to another index, so switching back prepares nothing again;
// a reload of the table drops it.
struct TableCursor::IndexState {
    IndexInfo info;         // empty columns: rowid order
    std::vector<int> cols;  // field positions of the index columns
    QString order[2];       // forward, backward
    // Keyed by stmtKey; borrowed from Statements::all, so the map must be dropped whenever those
    // statements are finalized.
    std::unordered_map<quint64, sqlite3_stmt*> stmts;
    // The last row an equality seek found on this index had its values read: the next seek
    // reads the row with its key at once instead of finding its rowid and reading it again.
    bool seeksRead = false;
};

namespace {

// The kinds of query cached for an index: Range and NullRows serve seekFrom, Equal serves seek,
// End serves moveFirst and moveLast. The values must stay below 4, since stmtKey gives them two
// bits.
enum Step : quint64 { Range = 0, NullRows = 1, Equal = 2, End = 3 };

// Only where the row's value tells its stored value exactly; anything else is written.
bool holdsAlready(const Cell& c, const QVariant& stored) {
    switch (c.kind) {
        case Cell::Null:
            return !stored.isValid();
        case Cell::Int:
            return stored.typeId() == QMetaType::Int &&
                   *static_cast<const int*>(stored.constData()) == c.i;
        // Compared bit for bit, so 0.0 and -0.0 count as different and the field is written.
        case Cell::Double:
            return stored.typeId() == QMetaType::Double &&
                   std::memcmp(stored.constData(), &c.d, sizeof c.d) == 0;
        case Cell::Text:
            return stored.typeId() == QMetaType::QString &&
                   *static_cast<const QString*>(stored.constData()) == c.s;
        case Cell::Float:
        case Cell::Bool:
            return false;  // the row's value is narrowed on reading
    }
    return false;
}

// Packs what shapes the SQL of a query into one number: step in bits 0 and 1, direction in bit 2,
// inclusive in bit 3, level from bit 4, Null mask from bit 16. A backward exclusive Range at level
// 2 whose first key is Null gives 4 + 32 + 65536 = 65572. The level must stay below 4096 or it
// would run into the mask.
quint64 stmtKey(Step step, bool backwards, bool inclusive, int level, quint32 nullMask) {
    return quint64(step) | quint64(backwards) << 2 | quint64(inclusive) << 3 | quint64(level) << 4 |
           quint64(nullMask) << 16;
}

}  // namespace

// Settling takes a cursor off the list whether its row is still there or found gone, so the loop
// ends.
void Database::Impl::settleRows() {
    while (!pendingRows.empty()) pendingRows.back()->settle();
}

// The cursor registers itself last: if loadTable throws, no destructor runs, and an entry made
// earlier would point at a dead object.
TableCursor::TableCursor(Database& db, const QString& table) : m_db(&db), m_table(table) {
    if (!db.isOpen()) throw Error(QStringLiteral("The database is not open"));
    loadTable();
    db.d->cursors.push_back(this);
}

// After detach there is no database to sign off from. Otherwise the cursor must leave both lists
// of the database, pending rows first, since they hold plain pointers to it.
TableCursor::~TableCursor() {
    if (m_db) {
        releaseRow();
        auto& list = m_db->d->cursors;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Cuts the cursor off from its database. The statements are finalized with m_stmts, so the
// pointers into them and into the index states go too. From then on checkOpen throws, and the
// destructor does nothing with the database.
void TableCursor::detach() {
    m_pending = nullptr;  // finalized with the statements
    m_deferred = false;
    m_soughtBy = nullptr;
    m_indexStates.clear();
    m_stmts.reset();
    m_db = nullptr;
    m_hasRow = m_positioned = false;
    m_mode = Mode::None;
}

namespace {

[[noreturn]] __attribute__((cold, noinline)) void closedCursor(const QString& table) {
    throw Error(QStringLiteral("The cursor on %1 is closed").arg(table));
}

}  // namespace

void TableCursor::checkOpen() const {
    if (!m_db) closedCursor(m_table);
}

// Rebuilds all that depends on the table's columns: name lookups, select list, statements, row
// buffers and defaults. The cursor ends without a row and without an edit in progress. The row is
// released first because its statement is about to be finalized.
void TableCursor::loadTable() {
    releaseRow();
    m_fields = m_db->fields(m_table);
    m_fieldByName.clear();
    m_nameCache.fill({});
    m_handleList = nullptr;
    m_handleColumns.clear();
    // The rowid is result column 0, so field i is result column i + 1; rowValue and fetch count on
    // this shift.
    QStringList list{QStringLiteral("rowid")};
    for (int i = 0; i < int(m_fields.size()); ++i) {
        m_fieldByName.insert(m_fields[i].name, i);
        list << Database::quoted(m_fields[i].name);
    }
    m_selectList = list.join(u", ");
    // This finalizes the old statements. The index states still point at them until they are
    // cleared below, and in between only the index's name is read from there.
    m_stmts = std::make_unique<Statements>();
    m_stmts->db = m_db->handle();
    const QString index = m_index >= 0 ? m_indexStates[m_index]->info.name : QString();
    m_indexStates.clear();
    m_index = -1;
    m_row.assign(m_fields.size(), QVariant());
    // Marked as loaded, so that reading a value does not look for a statement. Only a row left on
    // its statement or a deferred one resets these marks to 0.
    m_loaded.assign(m_fields.size(), 1);
    m_buffer.assign(m_fields.size(), Cell());
    m_dirty.assign(m_fields.size(), 0);
    // Defaults are converted once here, so that adding a record can bind them without converting
    // them each time.
    m_defaults.assign(m_fields.size(), Cell());
    for (size_t i = 0; i < m_fields.size(); ++i)
        store(m_defaults[i], m_table, m_fields[i], m_fields[i].defaultValue);
    m_insertBound.assign(m_fields.size(), Cell());
    // The insert statement will be a new one with nothing bound, so the record of what it holds
    // must not be believed.
    m_insertBoundValid = false;
    m_hasRow = m_positioned = false;
    m_mode = Mode::None;
    // Taken over before setIndex is called, which would otherwise see an outdated generation and
    // load the table a second time.
    m_schemaGeneration = m_db->schemaGeneration();
    if (!index.isEmpty()) setIndex(index);
}

// A reload loses the row and any edit begun. A cursor that stood on a row when the schema changed
// therefore throws on the next moveNext, edit, update or remove and has to be positioned again.
void TableCursor::refreshIfSchemaChanged() {
    checkOpen();
    if (m_schemaGeneration != m_db->schemaGeneration()) loadTable();
}

sqlite3_stmt* TableCursor::prepare(const QString& sql) {
    sqlite3_stmt* s = detail::prepare(m_stmts->db, sql);
    m_stmts->all.push_back(s);
    return s;
}

void TableCursor::setIndex(const QString& name) {
    checkOpen();
    if (m_schemaGeneration != m_db->schemaGeneration()) {
        // Keeps loadTable from restoring the former index, which is about to be replaced and may
        // no longer exist.
        m_index = -1;
        loadTable();
    }
    const IndexInfo* info = m_db->index(m_table, name);
    if (!info) throw Error(QStringLiteral("The table %1 has no index %2").arg(m_table, name));
    // The position is lost even when the index chosen is the one already in use.
    clearPosition(false, false);
    m_noMatch = false;
    // Matched by physical name, so two names for the same index share one state and its
    // statements.
    for (int i = 0; i < int(m_indexStates.size()); ++i)
        if (m_indexStates[i]->info.physicalName == info->physicalName) {
            m_index = i;
            return;
        }
    auto state = std::make_unique<IndexState>();
    state->info = *info;
    QStringList fwd, bwd;
    for (const IndexColumn& c : info->columns) {
        const int f = fieldIndex(c.field);
        if (f < 0)
            throw Error(
                QStringLiteral("The index %1 of %2 names no field %3").arg(name, m_table, c.field));
        // The state joins the list only when complete: an unknown field throws before anything of
        // it is kept, and m_index stays as it was.
        state->cols.push_back(f);
        fwd << Database::quoted(m_fields[f].name) +
                   (c.descending ? QStringLiteral(" DESC") : QString());
        bwd << Database::quoted(m_fields[f].name) +
                   (c.descending ? QString() : QStringLiteral(" DESC"));
    }
    // For columns a and b DESC the forward order is a, b DESC, rowid and the backward order is a
    // DESC, b, rowid DESC. Each is the exact reverse of the other, rowid included; otherwise
    // moving back among equal keys would skip or repeat rows.
    state->order[0] = (fwd << QStringLiteral("rowid")).join(u", ");
    state->order[1] = (bwd << QStringLiteral("rowid DESC")).join(u", ");
    m_indexStates.push_back(std::move(state));
    m_index = int(m_indexStates.size()) - 1;
}

QString TableCursor::index() const {
    return m_index >= 0 ? m_indexStates[m_index]->info.name : QString();
}

// The pointer returned stays good while more states are added, since the vector holds them by
// unique_ptr; only a reload or detach ends it.
TableCursor::IndexState* TableCursor::currentIndex() {
    if (m_index >= 0) return m_indexStates[m_index].get();
    // Without an index: rowid order, kept as a state without columns.
    for (auto& s : m_indexStates)
        if (s->info.columns.empty()) return s.get();
    auto state = std::make_unique<IndexState>();
    state->order[0] = QStringLiteral("rowid");
    state->order[1] = QStringLiteral("rowid DESC");
    m_indexStates.push_back(std::move(state));
    return m_indexStates.back().get();
}

int TableCursor::fieldIndex(const QString& name) const {
    // Cached by the address of the text, so a name passed again from the same place needs no
    // hashing of its characters. The top byte of the product picks an even place and its
    // neighbour: a top byte of 43 gives places 42 and 43. The cache therefore needs 256 places.
    const QChar* data = name.constData();
    // Two places for each text, so that two names that fall on one place do not evict each other.
    const size_t h = size_t((quintptr(data) * 0x9E3779B97F4A7C15ull) >> 56) & ~size_t(1);
    for (size_t k = h; k <= h + 1; ++k) {
        const NameSlot& slot = m_nameCache[k];
        if (slot.data != data || slot.field < 0) continue;
        // The text may have been freed and its place reused: compare the contents too.
        const QString& known = m_fields[slot.field].name;
        const qsizetype n = name.size();
        if (known.size() != n) continue;
        const QChar* a = known.constData();
        qsizetype i = 0;
        while (i < n && a[i] == data[i]) ++i;
        if (i == n) return slot.field;
    }
    // A name that differs from the field's in case or width fails the exact comparison above and
    // comes here on every call. A name that is not found is not cached either.
    const int found = findField(name);
    if (found >= 0) {
        m_nameCache[h + 1] = m_nameCache[h];  // the older of the two goes
        m_nameCache[h] = {data, found};
    }
    return found;
}

// An exact match wins over a folded one. Among fields that differ only in case or width, the first
// declared is taken. Returns -1 when nothing matches.
int TableCursor::findField(QStringView name) const {
    auto it = m_fieldByName.constFind(name.toString());
    if (it != m_fieldByName.cend()) return it.value();
    // The old engine matched column names without regard to case or to the width of letters
    // and katakana, and installed files store レースＮＯ or レースNO as they were made.
    const QString wanted = name.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i].name.normalized(QString::NormalizationForm_KC).toCaseFolded() == wanted)
            return i;
    return -1;
}

int TableCursor::fieldIndex(Field field) const {
    checkOpen();
    // One pointer comparison decides: the column numbers are kept for the last handle list used,
    // so a cursor alternating between two lists binds them again at each change. The result is -1
    // for a field the table lacks.
    return field.list == m_handleList ? m_handleColumns[size_t(field.slot)] : bindHandles(field);
}

// Looks up all names of the list at once. A name the table lacks is stored as -1 and does not
// throw here, so a list may hold fields that this table does not have as long as they are not
// used. loadTable forgets the binding, as column positions may have changed.
int TableCursor::bindHandles(Field field) const {
    checkOpen();
    const FieldList& list = *field.list;
    if (list.table().compare(m_table, Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("The field %1 of %2 is used on a cursor on %3")
                        .arg(field.name(), list.table(), m_table));
    m_handleColumns.resize(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i)
        m_handleColumns[size_t(i)] = findField(list.names()[size_t(i)]);
    m_handleList = &list;
    return m_handleColumns[size_t(field.slot)];
}

// Does not return normally; the int lets the call stand where a column number is expected.
int TableCursor::missingField(Field field) const {
    throw Error(QStringLiteral("The table %1 has no field %2").arg(m_table, field.name()));
}

// Both flags set mean an empty table, eof alone past the last row, bof alone before the first.
// With neither, the cursor is nowhere and moveNext and movePrevious throw. Only flags change here:
// a statement left on its row stays so until releaseRow.
void TableCursor::clearPosition(bool eof, bool bof) {
    m_hasRow = false;
    m_positioned = false;
    m_eof = eof;
    m_bof = bof;
}

// Lets go of the row without copying it: values not yet read are lost. Whoever calls this must
// step to another row, drop the position, or have read all fields first as settle does.
void TableCursor::releaseRow() {
    // Done before the early return below, because a deferred row that was found gone has neither a
    // statement nor a deferral left and its seek must still be accounted for.
    if (m_soughtBy) {
        m_soughtBy->seeksRead = m_rowRead && !m_deferred;
        m_soughtBy = nullptr;
    }
    if (!m_pending && !m_deferred) return;
    if (m_pending) sqlite3_reset(m_pending);
    m_pending = nullptr;
    m_deferred = false;
    auto& list = m_db->d->pendingRows;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Copies the whole row out of its statement and then resets it, so that the row stays readable
// with no statement left stepped. A deferred row is first read by its rowid; if it is gone,
// loadDeferred has already taken the cursor off the list.
void TableCursor::settle() {
    // Read for the row's sake, not the caller's: what the next seek expects stays.
    const bool read = m_rowRead;
    if (m_deferred) loadDeferred();
    if (!m_pending) return;
    for (int i = 0; i < int(m_fields.size()); ++i) rowValue(i);
    m_rowRead = read;
    releaseRow();
}

// Must run before parameters are bound: the statement to be used may be the one still standing on
// the current row, and SQLite refuses to bind to a statement that was stepped and not reset.
// Anything needed from the current row must be copied before this call.
void TableCursor::beforeStep() {
    releaseRow();
    // Outside a transaction a statement left stepped would keep this connection on an old
    // snapshot of the file: finish the other cursors' rows first.
    if (!m_db->d->pendingRows.empty() && sqlite3_get_autocommit(m_stmts->db)) m_db->d->settleRows();
}

void TableCursor::beforeWrite() {
    // Outside a transaction the write commits only once no statement is left stepped.
    if (m_db->d->pendingRows.empty()) return;
    // Within a transaction stepped statements may stay. A deferred row is different: all it has is
    // a rowid, and looking that up after the write would give the changed row or none.
    if (sqlite3_get_autocommit(m_stmts->db))
        m_db->d->settleRows();
    else
        settleDeferredOf(m_table);
}

// A row known by its rowid is stepped onto before its table changes, so that it reads as it
// was found.
void TableCursor::settleDeferredOf(const QString& table) {
    auto& list = m_db->d->pendingRows;
    // Backwards by index, because loadDeferred may erase its cursor from the list: the entries
    // that move down have been visited already.
    for (size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a row found gone leaves the list
        TableCursor* c = list[i];
        if (c->m_deferred && c->m_table.compare(table, Qt::CaseInsensitive) == 0) c->loadDeferred();
    }
}

void TableCursor::loadDeferred() const {
    // Cleared before the read, so a read that fails is not tried again by the next value asked
    // for.
    m_deferred = false;
    auto* self = const_cast<TableCursor*>(this);
    sqlite3_stmt*& s = self->m_stmts->byRowid;
    if (!s)
        s = self->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                              .arg(m_selectList, Database::quoted(m_table)));
    sqlite3_bind_int64(s, 1, m_rowid);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        m_pending = s;  // still on the list of pending rows
        return;
    }
    sqlite3_reset(s);
    auto& list = m_db->d->pendingRows;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (rc != SQLITE_DONE) fail(m_stmts->db, QStringLiteral("Reading %1").arg(m_table));
    // The row is gone: its fields become invalid values and count as loaded, so later reads do not
    // query again.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_row[i] = QVariant();
        m_loaded[i] = 1;
    }
}

// Copies a field from the statement the first time it is asked for and answers from m_row
// afterwards. A read that has to load also sets m_rowRead, which tells the next seek that this
// row's values were wanted. The field number must have been checked by the caller.
const QVariant& TableCursor::rowValue(int field) const {
    if (!m_loaded[field]) {
        m_rowRead = true;
        if (m_deferred) loadDeferred();
        if (m_pending) columnInto(m_row[field], m_pending, field + 1, int(m_fields[field].type));
        m_loaded[field] = 1;
    }
    return m_row[field];
}

// Steps a bound query and takes over its row. Without a row the position flags stay as they were,
// so the callers clear them according to the direction they moved in. beforeStep must have run, or
// the cursor could be entered twice among the pending rows.
bool TableCursor::fetch(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        m_rowid = sqlite3_column_int64(s, 0);
        m_hasRow = m_positioned = true;
        m_eof = m_bof = false;
        if (m_db->d->lazyRows) {
            // The statement stays on the row and the fields are copied on demand; the list lets
            // writes and other cursors' steps find it and finish it in time.
            m_pending = s;
            m_db->d->pendingRows.push_back(this);
            std::fill(m_loaded.begin(), m_loaded.end(), 0);
        } else {
            for (int i = 0; i < int(m_fields.size()); ++i)
                columnInto(m_row[i], s, i + 1, int(m_fields[i].type));
            sqlite3_reset(s);
        }
        return true;
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) fail(m_stmts->db, QStringLiteral("Reading %1").arg(m_table));
    return false;
}

// One level of a move: see the file comment. Returns false when the level can hold no row.
bool TableCursor::seekFrom(std::span<const QVariant> key, bool inclusive, bool withRowid,
                           qint64 rowid, bool backwards) {
    // With an index on a and b, moving forward from a = 1, b = 5, rowid 9 tries in turn: a = 1 and
    // b = 5 and rowid > 9; then a = 1 and b > 5; then a > 1. The first query that finds a row
    // gives the nearest one, since the deeper levels lie closer to the key.
    IndexState* st = currentIndex();
    const int n = int(st->cols.size());
    const int m = int(key.size());
    if (m > n)
        throw Error(QStringLiteral("Too many key values for the index %1 of %2")
                        .arg(st->info.name, m_table));
    // Bit j is set when key j is Null. Such a column needs IS NULL in the SQL, as a comparison
    // with = matches no Null, so the mask is part of the statement's key.
    quint32 nulls = 0;
    for (int j = 0; j < m; ++j)
        if (isNull(key[j])) nulls |= 1u << j;

    auto attempt = [&](Step step, int level, bool incl) -> bool {
        // Keeps the bits of the columns this level uses. At level 1 of three columns (2 << 1) - 1
        // = 3 keeps bits 0 and 1; at level 3, the rowid, (1 << 3) - 1 = 7 keeps all three. Without
        // the cut, a Null further down would prepare the same SQL again under another key.
        const quint32 mask = nulls & ((level >= n ? (1u << n) : (2u << level)) - 1);
        const quint64 k = stmtKey(step, backwards, incl, level, mask);
        sqlite3_stmt*& s = st->stmts[k];
        // Nulls lie ahead when going backwards on an ascending column or forwards on a descending
        // one.
        const bool towardNulls = level < n && (backwards != st->info.columns[level].descending);
        if (!s) {
            QStringList where;
            for (int j = 0; j < level && j < n; ++j)
                where << Database::quoted(m_fields[st->cols[j]].name) +
                             ((mask >> j & 1) ? QStringLiteral(" IS NULL")
                                              : QStringLiteral(" = ?"));
            if (level == n) {
                where << (backwards ? QStringLiteral("rowid < ?") : QStringLiteral("rowid > ?"));
            } else {
                const QString c = Database::quoted(m_fields[st->cols[level]].name);
                if (step == NullRows) {
                    where << c + QStringLiteral(" IS NULL");
                } else if (mask >> level & 1) {
                    // From a Null: toward the Null end only the Nulls themselves remain.
                    if (towardNulls) {
                        // Nothing sorts beyond Null in this direction. No statement is prepared,
                        // so the slot stays null and this is decided anew next time.
                        if (!incl) return false;
                        where << c + QStringLiteral(" IS NULL");
                    } else if (!incl) {
                        where << c + QStringLiteral(" IS NOT NULL");
                    }
                } else {
                    // Forwards on an ascending column and backwards on a descending one, the rows
                    // still to come have larger values; in the other two cases, smaller ones.
                    const bool greater = backwards == st->info.columns[level].descending;
                    where << c + (greater
                                      ? (incl ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"))
                                      : (incl ? QStringLiteral(" <= ?") : QStringLiteral(" < ?")));
                }
            }
            QString sql =
                QStringLiteral("SELECT %1 FROM %2").arg(m_selectList, Database::quoted(m_table));
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
            sql += QStringLiteral(" ORDER BY ") + st->order[backwards ? 1 : 0] +
                   QStringLiteral(" LIMIT 1");
            s = prepare(sql);
        }
        beforeStep();
        int p = 1;
        // Binds in the order the question marks were written and must skip the same places the SQL
        // did: Null keys, and the level's own column when only its Null rows are wanted.
        for (int j = 0; j <= level && j < m; ++j) {
            if (mask >> j & 1) continue;
            if (j == level && step == NullRows) continue;
            bind(s, p++, key[j], false);
        }
        if (level == n) sqlite3_bind_int64(s, p, rowid);
        return fetch(s);
    };

    // A move starts at the rowid level, below all columns. A seek has no rowid to start from and
    // begins at the last key given, so it may name just the leading columns.
    const int start = withRowid ? n : m - 1;
    for (int level = start; level >= 0; --level) {
        // Only the deepest level may include equality. For key 1, 5 the queries are a = 1 and b >=
        // 5, then a > 1; with a >= 1 in the second, rows with a = 1 and b below 5 would come back.
        const bool incl = !withRowid && level == m - 1 && inclusive;
        if (attempt(Range, level, incl)) return true;
        // A comparison such as b < 5 leaves out Null rows although they sort before 5, so going
        // backwards they need a query of their own before the level is left. When the key itself
        // is Null, the Range query has dealt with them.
        const bool towardNulls = level < n && (backwards != st->info.columns[level].descending);
        if (towardNulls && level < m && !isNull(key[level]) && attempt(NullRows, level, false))
            return true;
    }
    return false;
}

// Finds the first row, in index order, whose leading columns equal the key. The old position and
// any edit begun are dropped even when nothing is found. A Null in the key matches no row and is
// answered without a query.
bool TableCursor::seek(std::span<const QVariant> key) {
    refreshIfSchemaChanged();
    if (m_index < 0) throw Error(QStringLiteral("No index is set on %1").arg(m_table));
    IndexState* st = m_indexStates[m_index].get();
    const int m = int(key.size());
    if (m == 0 || m > int(st->cols.size()))
        throw Error(QStringLiteral("Wrong number of key values for the index %1 of %2")
                        .arg(st->info.name, m_table));
    m_mode = Mode::None;
    clearPosition(false, false);
    m_noMatch = true;
    for (const QVariant& v : key)
        if (isNull(v)) return false;
    // Most seeks only ask whether the key is there: the index alone answers. Only within a
    // transaction, which holds the file's state until the row is read.
    releaseRow();  // what the last row's seek found out decides this one
    const bool inTransaction = m_db->d->lazyRows && !sqlite3_get_autocommit(m_stmts->db);
    if (inTransaction && !st->seeksRead) {
        // Here the inclusive flag only tells two cached queries apart: false for the one that
        // reads just the rowid, true for the one further down that reads the whole row.
        sqlite3_stmt*& k = st->stmts[stmtKey(Equal, false, false, m, 0)];
        if (!k) {
            QStringList where;
            for (int j = 0; j < m; ++j)
                where << Database::quoted(m_fields[st->cols[j]].name) + QStringLiteral(" = ?");
            k = prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                            .arg(Database::quoted(m_table), where.join(QStringLiteral(" AND ")),
                                 st->order[0]));
        }
        beforeStep();
        for (int j = 0; j < m; ++j) bind(k, j + 1, key[j], false);
        const int rc = sqlite3_step(k);
        if (rc == SQLITE_ROW) m_rowid = sqlite3_column_int64(k, 0);
        sqlite3_reset(k);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) fail(m_stmts->db, QStringLiteral("Reading %1").arg(m_table));
            return false;
        }
        m_hasRow = m_positioned = true;
        m_eof = m_bof = false;
        m_noMatch = false;
        // Only the rowid is known so far. The first value read, or a write to this table, makes
        // loadDeferred fetch the row; if neither comes, the table itself is not read for this
        // seek.
        m_deferred = true;
        m_rowRead = false;
        m_soughtBy = st;
        m_db->d->pendingRows.push_back(this);
        std::fill(m_loaded.begin(), m_loaded.end(), 0);
        return true;
    }
    sqlite3_stmt*& s = st->stmts[stmtKey(Equal, false, true, m, 0)];
    if (!s) {
        QStringList where;
        for (int j = 0; j < m; ++j)
            where << Database::quoted(m_fields[st->cols[j]].name) + QStringLiteral(" = ?");
        s = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                        .arg(m_selectList, Database::quoted(m_table),
                             where.join(QStringLiteral(" AND ")), st->order[0]));
    }
    beforeStep();
    for (int j = 0; j < m; ++j) bind(s, j + 1, key[j], false);
    m_noMatch = !fetch(s);
    // Watched again for this row: if its values go unread, releaseRow clears seeksRead and the
    // next seek on this index goes back to asking for the rowid alone. Set after fetch, because
    // beforeStep has just closed the account of the previous row.
    if (inTransaction && !m_noMatch) {
        m_rowRead = false;
        m_soughtBy = st;
    }
    return !m_noMatch;
}

// Finds the first row at or after the key in index order, so on a descending column that means
// equal or smaller values. Unlike seek it accepts Null keys. After a miss neither eof nor bof is
// set, so a moveNext throws.
bool TableCursor::seekAtOrAfter(std::span<const QVariant> key) {
    refreshIfSchemaChanged();
    if (m_index < 0) throw Error(QStringLiteral("No index is set on %1").arg(m_table));
    if (key.empty()) throw Error(QStringLiteral("A seek on %1 needs a key").arg(m_table));
    m_mode = Mode::None;
    clearPosition(false, false);
    m_noMatch = !seekFrom(key, true, false, 0, false);
    return !m_noMatch;
}

// Passes over all rows that share the given leading values: key 1 on an index of a and b finds the
// first row with a > 1, whatever b is.
bool TableCursor::seekAfter(std::span<const QVariant> key) {
    refreshIfSchemaChanged();
    if (m_index < 0) throw Error(QStringLiteral("No index is set on %1").arg(m_table));
    if (key.empty()) throw Error(QStringLiteral("A seek on %1 needs a key").arg(m_table));
    m_mode = Mode::None;
    clearPosition(false, false);
    m_noMatch = !seekFrom(key, false, false, 0, false);
    return !m_noMatch;
}

// Takes the first row of the current index, or of the rowid order when none is set. An empty table
// sets both eof and bof; a later moveNext then comes back here and finds rows added since.
bool TableCursor::moveFirst() {
    refreshIfSchemaChanged();
    m_mode = Mode::None;
    IndexState* st = currentIndex();
    sqlite3_stmt*& s = st->stmts[stmtKey(End, false, false, 0, 0)];
    if (!s)
        s = prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                        .arg(m_selectList, Database::quoted(m_table), st->order[0]));
    beforeStep();
    if (fetch(s)) return true;
    clearPosition(true, true);
    return false;
}

bool TableCursor::moveLast() {
    refreshIfSchemaChanged();
    m_mode = Mode::None;
    IndexState* st = currentIndex();
    sqlite3_stmt*& s = st->stmts[stmtKey(End, true, false, 0, 0)];
    if (!s)
        s = prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                        .arg(m_selectList, Database::quoted(m_table), st->order[1]));
    beforeStep();
    if (fetch(s)) return true;
    clearPosition(true, true);
    return false;
}

// Reads through rowValue, so a deferred row is fetched here and counts as read. Empty without an
// index, which leaves the rowid alone to move by. It also works after remove, which keeps the
// row's values.
std::vector<QVariant> TableCursor::currentKey() const {
    std::vector<QVariant> key;
    if (m_index < 0) return key;
    const IndexState& st = *m_indexStates[m_index];
    key.reserve(st.cols.size());
    for (int c : st.cols) key.push_back(rowValue(c));
    return key;
}

bool TableCursor::moveNext() {
    refreshIfSchemaChanged();
    m_mode = Mode::None;
    // Standing before the first row, the next one is the first. On an empty table this is tested
    // ahead of eof, so the table is asked again.
    if (m_bof && !m_positioned) return moveFirst();
    if (m_eof) return false;
    if (!m_positioned) throw Error(QStringLiteral("No current record in %1").arg(m_table));
    // Copied before seekFrom, whose first step releases the row these values come from.
    const std::vector<QVariant> key = currentKey();
    // The search goes by key and rowid and does not need the row itself to exist, so a loop may
    // remove the current record and move on.
    if (seekFrom(key, false, true, m_rowid, false)) return true;
    clearPosition(true, false);
    return false;
}

bool TableCursor::movePrevious() {
    refreshIfSchemaChanged();
    m_mode = Mode::None;
    if (m_eof && !m_positioned) return moveLast();
    if (m_bof) return false;
    if (!m_positioned) throw Error(QStringLiteral("No current record in %1").arg(m_table));
    const std::vector<QVariant> key = currentKey();
    if (seekFrom(key, false, true, m_rowid, true)) return true;
    clearPosition(false, true);
    return false;
}

// The index in use stays in force: moves from here follow its order, starting at this row's key.
// When the rowid does not exist the position is lost, with neither eof nor bof set.
bool TableCursor::moveTo(qint64 rowid) {
    refreshIfSchemaChanged();
    m_mode = Mode::None;
    if (!m_stmts->byRowid)
        m_stmts->byRowid = prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                       .arg(m_selectList, Database::quoted(m_table)));
    beforeStep();
    sqlite3_bind_int64(m_stmts->byRowid, 1, rowid);
    if (fetch(m_stmts->byRowid)) return true;
    clearPosition(false, false);
    return false;
}

qint64 TableCursor::rowid() const {
    // Throws after remove as well, although m_rowid is still kept for moving on.
    if (!m_hasRow) throw Error(QStringLiteral("No current record in %1").arg(m_table));
    return m_rowid;
}

namespace {

// Out of the readers' way: their common path stays a few instructions.
[[noreturn]] __attribute__((cold, noinline)) void noFieldNumber(const QString& table, int field) {
    throw Error(QStringLiteral("The table %1 has no field number %2").arg(table).arg(field));
}
[[noreturn]] __attribute__((cold, noinline)) void noCurrentRecord(const QString& table) {
    throw Error(QStringLiteral("No current record in %1").arg(table));
}

}  // namespace

QVariant TableCursor::checkedValue(int field) const {
    checkOpen();
    // The cast turns a negative number into a very large one, so a single comparison catches both
    // ends.
    if (size_t(field) >= m_fields.size()) noFieldNumber(m_table, field);
    // While an edit is open, the values set so far are seen first. For a new record the other
    // fields show their defaults; for an edited one they show the current row.
    if (m_mode != Mode::None) {
        if (m_dirty[field]) return m_buffer[field].toVariant();
        if (m_mode == Mode::Add) return m_fields[field].defaultValue;
    }
    if (!m_hasRow) noCurrentRecord(m_table);
    return rowValue(field);
}

QVariant TableCursor::value(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw Error(QStringLiteral("The table %1 has no field %2").arg(m_table, field));
    return value(i);
}

// Only the marks are cleared; old cells in m_buffer do not matter, as a cell counts only while its
// mark is set. The current row stays where it is, also after the update: the new record is known
// by m_lastModified.
void TableCursor::addNew() {
    refreshIfSchemaChanged();
    std::fill(m_dirty.begin(), m_dirty.end(), 0);
    m_mode = Mode::Add;
}

void TableCursor::edit() {
    refreshIfSchemaChanged();
    if (!m_hasRow) throw Error(QStringLiteral("No current record in %1 to edit").arg(m_table));
    std::fill(m_dirty.begin(), m_dirty.end(), 0);
    m_mode = Mode::Edit;
}

// Gives the cell to be filled after checking that an edit is open and the field may be set. An
// AutoNumber field can be given a value in a new record but not changed in an existing one.
Cell& TableCursor::pendingCell(int field) {
    checkOpen();
    if (m_mode == Mode::None)
        throw Error(QStringLiteral("%1: set without add-new or edit").arg(m_table));
    if (field < 0 || field >= int(m_fields.size()))
        throw Error(QStringLiteral("The table %1 has no field number %2").arg(m_table).arg(field));
    const FieldDecl& f = m_fields[field];
    if (f.type == FieldType::AutoNumber && m_mode == Mode::Edit)
        throw Error(
            QStringLiteral("The AutoNumber field %1 of %2 cannot be changed").arg(f.name, m_table));
    return m_buffer[field];
}

int TableCursor::existingField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw Error(QStringLiteral("The table %1 has no field %2").arg(m_table, name));
    return i;
}

// The field is marked only once the value has passed its checks.
void TableCursor::set(int field, const QVariant& value) {
    store(pendingCell(field), m_table, m_fields[field], value);
    m_dirty[field] = 1;
}

void TableCursor::setField(int field, int value) {
    store(pendingCell(field), m_table, m_fields[field], value);
    m_dirty[field] = 1;
}

void TableCursor::setField(int field, double value) {
    store(pendingCell(field), m_table, m_fields[field], value);
    m_dirty[field] = 1;
}

void TableCursor::setField(int field, const QString& value) {
    store(pendingCell(field), m_table, m_fields[field], value);
    m_dirty[field] = 1;
}

void TableCursor::set(const QString& field, const QVariant& value) {
    set(existingField(field), value);
}

// The buffer and its marks may stay: reads ignore them without a mode, and addNew and edit clear
// the marks.
void TableCursor::cancelUpdate() {
    m_mode = Mode::None;
}

void TableCursor::update() {
    refreshIfSchemaChanged();
    if (m_mode != Mode::None) beforeWrite();
    const int n = int(m_fields.size());
    if (m_mode == Mode::Add) {
        // Names all the fields, so one statement serves every new record whichever fields were
        // set; the rest get their defaults.
        sqlite3_stmt*& s = m_stmts->insert;
        if (!s) {
            QStringList names, marks;
            for (const FieldDecl& f : m_fields) {
                names << Database::quoted(f.name);
                marks << QStringLiteral("?");
            }
            s = prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(Database::quoted(m_table), names.join(u", "), marks.join(u", ")));
        }
        for (int i = 0; i < n; ++i) {
            const Cell& c = m_dirty[i] ? m_buffer[i] : m_defaults[i];
            // SQLite keeps bound values over a reset. In a run of similar records only the fields
            // that differ from the previous record are bound again.
            if (m_insertBoundValid && sameValue(c, m_insertBound[i])) continue;
            bind(s, i + 1, c);
            m_insertBound[i] = c;
        }
        // Set after the whole loop: had a binding failed on the first record, the cells behind it
        // would not yet match the statement.
        m_insertBoundValid = true;
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            fail(m_stmts->db, QStringLiteral("Cannot add the record to %1").arg(m_table));
        m_lastModified = sqlite3_last_insert_rowid(m_stmts->db);
        m_mode = Mode::None;
        return;
    }
    if (m_mode != Mode::Edit)
        throw Error(QStringLiteral("%1: update without add-new or edit").arg(m_table));
    // A field set to the value it holds is not written: an UPDATE naming an index's columns
    // rewrites that index's entries even when nothing in them changed.
    for (int i = 0; i < n; ++i)
        if (m_dirty[i] && holdsAlready(m_buffer[i], rowValue(i))) m_dirty[i] = 0;
    // One bit for each field, so the same set of changed fields finds the same prepared UPDATE.
    // With ten fields, of which 1 and 9 changed, the mask is two bytes, each of value 2.
    std::string mask((n + 7) / 8, '\0');
    bool any = false;
    for (int i = 0; i < n; ++i)
        if (m_dirty[i]) {
            mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
            any = true;
        }
    if (any) {
        sqlite3_stmt*& s = m_stmts->updates[mask];
        if (!s) {
            QStringList sets;
            for (int i = 0; i < n; ++i)
                if (m_dirty[i]) sets << Database::quoted(m_fields[i].name) + QStringLiteral(" = ?");
            // One row: a failed check has changed nothing yet, so FAIL is ABORT without the
            // statement journal that ABORT opens (and encrypts) for every UPDATE.
            s = prepare(QStringLiteral("UPDATE OR FAIL %1 SET %2 WHERE rowid = ?")
                            .arg(Database::quoted(m_table), sets.join(u", ")));
        }
        // Bound in ascending field order, as the SET list was written, with the rowid last.
        int p = 1;
        for (int i = 0; i < n; ++i)
            if (m_dirty[i]) bind(s, p++, m_buffer[i]);
        sqlite3_bind_int64(s, p, m_rowid);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            fail(m_stmts->db, QStringLiteral("Cannot update the record of %1").arg(m_table));
    }
    // The row shown takes over the new values, and marking them loaded keeps a statement still on
    // the old row from overwriting them. If a column of the index changed, the next move starts
    // from the new key.
    for (int i = 0; i < n; ++i)
        if (m_dirty[i]) {
            m_row[i] = m_buffer[i].toVariant();
            m_loaded[i] = 1;
        }
    m_lastModified = m_rowid;
    m_mode = Mode::None;
}

// Ends any edit and deletes the current row. Reading values then throws, but m_positioned stays
// true, so moveNext and movePrevious go on from where the row was.
void TableCursor::remove() {
    refreshIfSchemaChanged();
    if (!m_hasRow) throw Error(QStringLiteral("No current record in %1 to delete").arg(m_table));
    m_mode = Mode::None;
    // Besides letting the delete commit, this fetches a row known only by its rowid, whose key
    // values a later move needs and could not read once it is deleted.
    beforeWrite();
    if (!m_stmts->remove)
        m_stmts->remove = prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Database::quoted(m_table)));
    sqlite3_bind_int64(m_stmts->remove, 1, m_rowid);
    const int rc = sqlite3_step(m_stmts->remove);
    sqlite3_reset(m_stmts->remove);
    if (rc != SQLITE_DONE)
        fail(m_stmts->db, QStringLiteral("Cannot delete the record of %1").arg(m_table));
    m_hasRow = false;  // m_row and m_rowid stay as the place to move on from
}

// Counted by a query on every call, so a loop should keep the result and not ask again at each
// turn.
qint64 TableCursor::recordCount() const {
    checkOpen();
    return m_db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoted(m_table)))
        .toLongLong();
}

}  // namespace ta::db
