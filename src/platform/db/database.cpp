// Database: open with the key, pragmas, cached statements, transactions.
#include "cursor.h"
#include "internal.h"

#include <algorithm>

namespace ta::db {

using namespace detail;

// ---- Statement ----

// Out of the readers' way: their common path stays a few instructions.
__attribute__((cold, noinline)) void detail::noResultColumn(qsizetype c) {
    throw Error(QStringLiteral("No result column %1").arg(c));
}

// query() fills one of the two: a share of a cache entry that it has marked busy, or a private
// statement that this object alone must finalize.
Statement::Statement(std::shared_ptr<Cached> cached, sqlite3_stmt* owned)
    : m_cached(std::move(cached)), m_owned(owned) {}

// The resolved-kinds pair is not taken over. m_kindsReady may point at the source's own m_kinds
// vector, so the new object has to resolve its kinds again on the first read.
Statement::Statement(Statement&& o) noexcept
    : m_cached(std::move(o.m_cached)),
      m_owned(o.m_owned),
      m_kinds(std::move(o.m_kinds)),
      m_names(std::move(o.m_names)),
      m_owner(o.m_owner) {
    o.m_owned = nullptr;
    o.m_kindsOf = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        // The statement held so far is finalized or handed back to the cache before the members
        // are overwritten; otherwise its entry would stay busy for good.
        release();
        m_cached = std::move(o.m_cached);
        m_owned = o.m_owned;
        m_kinds = std::move(o.m_kinds);
        m_names = std::move(o.m_names);
        m_owner = o.m_owner;
        m_kindsOf = nullptr;
        o.m_owned = nullptr;
        o.m_kindsOf = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    release();
}

// Ends the use of the statement, and may be called twice. A private statement is finalized. A
// cached one is reset, which also ends a read left half-way, loses its bindings so that no old
// parameter reaches the next user, and only then stops being busy, which lets query() hand it out
// again.
void Statement::release() {
    m_kindsOf = nullptr;
    if (m_owned) {
        sqlite3_finalize(m_owned);
        m_owned = nullptr;
    }
    if (m_cached) {
        // Null after Database::close(), which finalizes busy statements too; the shared entry
        // itself outlives the close for as long as this object holds it.
        if (m_cached->stmt) {
            sqlite3_reset(m_cached->stmt);
            sqlite3_clear_bindings(m_cached->stmt);
        }
        m_cached->busy = false;
        m_cached.reset();
    }
}

sqlite3_stmt* Statement::stmt() const {
    sqlite3_stmt* s = live();
    if (!s) throw Error(QStringLiteral("The statement is closed"));
    return s;
}

bool Statement::next() {
    sqlite3_stmt* s = stmt();
    // A statement is busy in SQLite's sense from its first step until it finishes or is reset, so
    // cursor rows are settled once per run and not for each row.
    if (m_owner && !m_owner->d->pendingRows.empty() && !sqlite3_stmt_busy(s))
        m_owner->d->settleBefore(s);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(sqlite3_db_handle(s),
         QStringLiteral("SQL error in \"%1\"").arg(QString::fromUtf8(sqlite3_sql(s))));
}

int Statement::resolvedColumnCount() const {
    return sqlite3_column_count(stmt());
}

QString Statement::columnName(int c) const {
    return QString::fromUtf8(sqlite3_column_name(stmt(), c));
}

int Statement::columnIndex(const QString& name) const {
    sqlite3_stmt* s = stmt();
    // The names decoded once for the statement; a name of another length cannot match (the
    // comparison folds case letter by letter).
    std::vector<QString>& names = m_cached ? m_cached->names : m_names;
    const int n = sqlite3_column_count(s);
    // The size doubles as the "already decoded" mark: a new entry has no names, so it differs from
    // the column count and is filled here. With duplicate column names the first one wins.
    if (int(names.size()) != n) {
        names.resize(size_t(n));
        for (int c = 0; c < n; ++c) names[size_t(c)] = QString::fromUtf8(sqlite3_column_name(s, c));
    }
    for (int c = 0; c < n; ++c) {
        const QString& known = names[size_t(c)];
        if (known.size() == name.size() && known.compare(name, Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
}

const std::vector<int>& Statement::kinds(sqlite3_stmt* s) const {
    // Resolved once for this statement: a row loop reads every column of every row.
    if (m_kindsOf == s) return *m_kindsReady;
    // For a cached statement the kinds live in the cache entry and so survive from one query() of
    // the same SQL to the next; a private statement keeps them in this object.
    std::vector<int>& kinds = m_cached ? m_cached->kinds : m_kinds;
    const int n = sqlite3_column_count(s);
    if (int(kinds.size()) != n) {
        kinds.resize(n);
        for (int i = 0; i < n; ++i) kinds[i] = kindFromDeclared(sqlite3_column_decltype(s, i));
    }
    m_kindsOf = s;
    m_kindsReady = &kinds;
    return kinds;
}

int Statement::kind(int c) const {
    const std::vector<int>& k = kinds(stmt());
    // Out of range gives Untyped here, where the value readers throw.
    return c >= 0 && c < int(k.size()) ? k[c] : Untyped;
}

QVariant Statement::firstValue(int c) const {
    sqlite3_stmt* s = stmt();
    const std::vector<int>& kindsOf = kinds(s);
    // A negative index becomes a huge size_t, so this one comparison covers both ends of the
    // range.
    if (size_t(c) >= kindsOf.size()) detail::noResultColumn(c);
    return column(s, c, kindsOf[size_t(c)]);
}

void Statement::values(std::span<QVariant> into) const {
    sqlite3_stmt* s = stmt();
    // One look at the statement for the whole row: a tab reads every column of every row.
    const std::vector<int>& kindsOf = kinds(s);
    // The span may be shorter than the row, which reads the leading columns only. Five wanted from
    // three columns reports column 3, the first one missing.
    if (into.size() > kindsOf.size()) detail::noResultColumn(qsizetype(kindsOf.size()));
    for (size_t c = 0; c < into.size(); ++c) columnInto(into[c], s, int(c), kindsOf[c]);
}

namespace {

bool integralKind(int k) {
    return k == int(FieldType::Byte) || k == int(FieldType::Int16) || k == int(FieldType::Int32) ||
           k == int(FieldType::AutoNumber);
}

// A typed read's column kind: the kinds' count is the column count.
int typedKind(const std::vector<int>& kinds, int c) {
    if (c < 0 || c >= int(kinds.size())) detail::noResultColumn(c);
    return kinds[size_t(c)];
}

// A whole-number field's integer as it is, Null as 0, anything else as value(column) gives it
// to `convert`.
template <class T, class Convert>
T wholeColumn(sqlite3_stmt* s, int c, int kind, const Convert& convert) {
    // The fast path needs both an integer in storage and a whole-number field: 7 in an Int16
    // column is returned directly, while 7 in a Double column goes through column() and `convert`.
    // SQLite does not force the storage type to match the declaration, so both are looked at.
    sqlite3_value* v = sqlite3_column_value(s, c);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER && integralKind(kind)) return T(sqlite3_value_int(v));
    if (type == SQLITE_NULL) return T(0);
    return convert(column(s, c, kind));
}

}  // namespace

namespace detail {

// Null reads as 0; anything else as value(column).toInt(), toFloat() or toDouble() give it.
int intColumn(sqlite3_stmt* s, int c, int kind) {
    return wholeColumn<int>(s, c, kind, [](const QVariant& v) { return v.toInt(); });
}

float floatColumn(sqlite3_stmt* s, int c, int kind) {
    sqlite3_value* v = sqlite3_column_value(s, c);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return 0;
    // A Single is narrowed straight from SQLite's double without a QVariant; an integer stored in
    // such a column is converted by SQLite on the way.
    if (kind == int(FieldType::Single)) return float(sqlite3_value_double(v));
    return column(s, c, kind).toFloat();
}

double doubleColumn(sqlite3_stmt* s, int c, int kind) {
    return wholeColumn<double>(s, c, kind, [](const QVariant& v) { return v.toDouble(); });
}

}  // namespace detail

RowColumns Statement::columns() const {
    sqlite3_stmt* s = stmt();
    return {s, kinds(s)};
}

int Statement::firstIntValue(int c) const {
    sqlite3_stmt* s = stmt();
    return detail::intColumn(s, c, typedKind(kinds(s), c));
}

float Statement::firstFloatValue(int c) const {
    sqlite3_stmt* s = stmt();
    return detail::floatColumn(s, c, typedKind(kinds(s), c));
}

double Statement::firstDoubleValue(int c) const {
    sqlite3_stmt* s = stmt();
    return detail::doubleColumn(s, c, typedKind(kinds(s), c));
}

QString Statement::textValue(int c) const {
    sqlite3_stmt* s = stmt();
    // Checked before any column call, because SQLite leaves the result of an out-of-range column
    // undefined.
    if (c < 0 || c >= sqlite3_column_count(s)) detail::noResultColumn(c);
    const int type = sqlite3_column_type(s, c);
    if (type == SQLITE_NULL) return QString();
    const int k = kind(c);
    if (type == SQLITE_TEXT &&
        (k == int(FieldType::Text) || k == int(FieldType::LongText) || k == Untyped)) {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        // The byte count is asked after the text, so it is the length of the UTF-8 form just
        // fetched.
        return QString::fromUtf8(p, sqlite3_column_bytes(s, c));
    }
    return column(s, c, k).toString();
}

QVariant Statement::value(const QString& name) const {
    const int c = columnIndex(name);
    if (c < 0) throw Error(QStringLiteral("No result column named %1").arg(name));
    return value(c);
}

// ---- Database ----

namespace {

bool isWal(sqlite3* db) {
    sqlite3_stmt* s = prepare(db, QStringLiteral("PRAGMA journal_mode"));
    const bool wal = sqlite3_step(s) == SQLITE_ROW &&
                     qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal") == 0;
    sqlite3_finalize(s);
    return wal;
}

}  // namespace

void Database::Impl::settleBefore(sqlite3_stmt* stmt) {
    // Unread cursor rows may stay pending only while a transaction is open and the statement is a
    // pure read with result columns. The column count matters because SQLite counts COMMIT,
    // RELEASE and ROLLBACK as read-only, yet they end or undo what the pending rows stand on.
    if (sqlite3_get_autocommit(db) || !sqlite3_stmt_readonly(stmt) ||
        sqlite3_column_count(stmt) == 0)
        settleRows();
}

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database() {
    close();
}

void Database::open(const QString& path, const QString& password, OpenMode mode,
                    const OpenOptions& options) {
    // Reopening closes the old connection first, so if openConnection() throws, the object is left
    // closed.
    close();
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // `create` counts only for ReadWrite; a read-only open of an absent file fails.
    if (mode == OpenMode::ReadWrite && options.create) flags |= SQLITE_OPEN_CREATE;
    d->db = openConnection(path, password, flags, d->collations);
    d->path = path;
    d->readOnly = mode == OpenMode::ReadOnly;
    // Shared by all Database objects, so two openings in the process get different numbers, even
    // of the same file.
    static quint64 openings = 0;
    d->opening = ++openings;
    try {
        if (!d->readOnly) {
            run(d->db, QStringLiteral("PRAGMA journal_mode = WAL"));
            run(d->db, QStringLiteral("PRAGMA synchronous = NORMAL"));
        } else {
            run(d->db, QStringLiteral("PRAGMA query_only = 1"));
        }
        run(d->db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        run(d->db, QStringLiteral("PRAGMA temp_store = MEMORY"));
        // A negative cache_size is in KiB, a positive one would be in pages. The floor is 2 MiB:
        // 500 asked gives -2048, 8192 gives -8192.
        run(d->db, QStringLiteral("PRAGMA cache_size = -%1").arg(std::max(2048, options.cacheKiB)));
        d->loadRegistry();
        d->lazyRows = !d->readOnly && isWal(d->db);
    } catch (const Error& e) {
        // The connection already exists at this point; closing it keeps isOpen() from reporting a
        // half-prepared database.
        close();
        throw Error(QStringLiteral("Cannot open %1: %2").arg(path, e.message()), e.code());
    }
}

void Database::close() {
    if (!d->db) return;
    // Cursors are detached while the connection is still open, and from a copy of the list, so
    // that a change to the list during the loop cannot upset the iteration.
    for (TableCursor* c : std::vector<TableCursor*>(d->cursors)) c->detach();
    d->cursors.clear();
    d->pendingRows.clear();
    d->lazyRows = false;
    d->clearCache();
    for (auto& c : d->cache) {  // statements still in use elsewhere
        sqlite3_finalize(c->stmt);
        // The null tells the Statement still holding this entry that it is gone: its release()
        // then skips the reset.
        c->stmt = nullptr;
    }
    d->cache.clear();
    // The v2 form accepts private statements that are not finalized yet; SQLite frees the
    // connection when the last of them goes.
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    d->depth = 0;
    d->readSnapshot = 0;
    d->registry.clear();
    d->collations.reset();
    // A generation remembered before the close no longer matches, so whatever was derived from the
    // old schema can be recognised as stale.
    ++d->schemaGeneration;
}

bool Database::isOpen() const {
    return d->db != nullptr;
}
bool Database::isReadOnly() const {
    return d->readOnly;
}
QString Database::path() const {
    return d->path;
}
sqlite3* Database::handle() const {
    return d->db;
}
quint64 Database::schemaGeneration() const {
    return d->schemaGeneration;
}
quint64 Database::opening() const {
    return d->opening;
}
quint64 Database::readSnapshot() const {
    return d->readSnapshot;
}
int Database::transactionDepth() const {
    return d->depth;
}
qint64 Database::lastInsertRowid() const {
    return d->db ? sqlite3_last_insert_rowid(d->db) : 0;
}
qint64 Database::totalChanges() const {
    return d->db ? sqlite3_total_changes(d->db) : 0;
}

QString Database::quoted(const QString& identifier) {
    // Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b".
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Drops the idle statements only. A busy one is in the hands of a Statement that may be in the
// middle of its rows; it stays in the cache and becomes reusable on release.
void Database::Impl::clearCache() {
    for (auto it = cache.begin(); it != cache.end();) {
        if (!it.value()->busy) {
            sqlite3_finalize(it.value()->stmt);
            it.value()->stmt = nullptr;
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

Statement Database::query(const QString& sql, const QVariantList& params) {
    if (!d->db) throw Error(QStringLiteral("The database is not open"));
    std::shared_ptr<Statement::Cached> cached;
    sqlite3_stmt* owned = nullptr;
    auto it = d->cache.constFind(sql);
    // The key is the exact SQL text, so values belong in params: each text with a value written
    // into it would take an entry of its own.
    if (it != d->cache.cend() && !it.value()->busy) {
        cached = it.value();
    } else if (it == d->cache.cend()) {
        // A full cache loses all its idle entries at once; if every one is busy, it grows past
        // 256.
        if (d->cache.size() >= 256) d->clearCache();
        cached = std::make_shared<Statement::Cached>();
        cached->stmt = prepare(d->db, sql);
        d->cache.insert(sql, cached);
    } else {
        owned = prepare(d->db, sql);  // the cached one is being stepped by an outer loop
    }
    if (cached) cached->busy = true;
    // From here on `st` owns the busy mark or the private statement, so a throw below, for a wrong
    // parameter count or a failed bind, still gives it back.
    Statement st(cached, owned);
    st.m_owner = this;
    sqlite3_stmt* s = st.stmt();
    const int n = sqlite3_bind_parameter_count(s);
    if (n != params.size())
        throw Error(QStringLiteral("\"%1\" takes %2 parameters, %3 given")
                        .arg(sql)
                        .arg(n)
                        .arg(params.size()));
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < n; ++i) bind(s, i + 1, params.at(i));
    return st;
}

int Database::exec(const QString& sql, const QVariantList& params) {
    Statement st = query(sql, params);
    while (st.next()) {
    }
    // SQLite leaves this count untouched by statements other than INSERT, UPDATE and DELETE, so
    // after a BEGIN or a CREATE it still tells of an earlier write.
    const int changes = sqlite3_changes(d->db);
    const QStringView head = QStringView(sql).trimmed();
    if (head.startsWith(u"CREATE", Qt::CaseInsensitive) ||
        head.startsWith(u"DROP", Qt::CaseInsensitive) ||
        head.startsWith(u"ALTER", Qt::CaseInsensitive)) {
        // Given back first, so that this statement is idle again when schemaChanged() runs.
        st.release();
        d->schemaChanged();
    }
    return changes;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    Statement st = query(sql, params);
    // No row gives an invalid QVariant. Further rows are never stepped; the destructor resets the
    // statement.
    return st.next() ? st.value(0) : QVariant();
}

QStringList Database::integrityCheck() {
    QStringList problems;
    Statement st = query(QStringLiteral("PRAGMA integrity_check"));
    while (st.next()) {
        const QString line = st.value(0).toString();
        // A sound database answers with the single row "ok", so an empty list means no problem was
        // found.
        if (line != u"ok") problems << line;
    }
    return problems;
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : m_db(db), m_level(db.d->depth) {
    // The outermost level takes the write lock at once, so a competing writer shows up here and
    // not at the first write half-way through. A read-only connection cannot take that lock.
    // Deeper levels are savepoints named by their depth: the first nested one is ta_sp1.
    if (m_level == 0)
        db.exec(db.isReadOnly() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        db.exec(QStringLiteral("SAVEPOINT ta_sp%1").arg(m_level));
    // Raised only after the SQL succeeded: if BEGIN throws, the destructor does not run and
    // nothing would lower the depth again.
    ++db.d->depth;
}

Transaction::~Transaction() {
    if (m_done) return;
    try {
        rollback();
    } catch (...) {
        // A guard unwinding must not throw; the connection reports the fault on its next use.
    }
}

void Transaction::commit() {
    if (m_done) throw Error(QStringLiteral("The transaction is already finished"));
    // Transactions must finish innermost first. With an outer (level 0) and an inner one open the
    // depth is 2, so the outer commit, which wants 1, throws and leaves the outer one unfinished.
    if (m_db.d->depth != m_level + 1)
        throw Error(QStringLiteral("An inner transaction is still open"));
    try {
        if (m_level == 0)
            m_db.exec(QStringLiteral("COMMIT"));
        else
            m_db.exec(QStringLiteral("RELEASE ta_sp%1").arg(m_level));
    } catch (...) {
        // A COMMIT that fails (a full disk, a deferred constraint) may leave the transaction
        // open: undo it here, so that the connection is not left inside it.
        try {
            rollback();
        } catch (...) {
        }
        throw;
    }
    m_done = true;
    --m_db.d->depth;
}

void Transaction::rollback() {
    if (m_done) return;
    // Marked finished and the depth restored before any SQL runs, so a failing ROLLBACK is not
    // tried again by the destructor and the depth stays right.
    m_done = true;
    m_db.d->depth = m_level;
    if (!m_db.d->db) return;
    if (m_level == 0) {
        // SQLite rolls back by itself after some errors, such as a full disk; a second ROLLBACK
        // would then fail for want of a transaction.
        if (!sqlite3_get_autocommit(m_db.d->db)) m_db.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the changes but keeps the savepoint on the stack; the RELEASE after
        // it takes it off.
        m_db.exec(QStringLiteral("ROLLBACK TO ta_sp%1").arg(m_level));
        m_db.exec(QStringLiteral("RELEASE ta_sp%1").arg(m_level));
    }
    m_db.d->schemaChanged();  // a rolled-back schema step must not stay in the registry
}

// ---- ReadTransaction ----

ReadTransaction::ReadTransaction(Database& db) {
    // Inside a transaction, or on a closed database, the guard stays inactive: m_db is not set and
    // the destructor leaves the outer transaction alone.
    if (!db.d->db || db.d->depth > 0 || !sqlite3_get_autocommit(db.d->db)) return;
    // A plain BEGIN is deferred: SQLite fixes the snapshot at the first read after it, not here.
    db.exec(QStringLiteral("BEGIN"));
    m_db = &db;
    // A Transaction started under this guard thus sees depth 1 and becomes a savepoint instead of
    // a second BEGIN.
    ++db.d->depth;
    static quint64 snapshots = 0;
    // Numbers start at 1, so 0 is free to mean that no read snapshot is open.
    db.d->readSnapshot = ++snapshots;
}

ReadTransaction::~ReadTransaction() {
    if (!m_db) return;
    Database::Impl& d = *m_db->d;
    d.depth = 0;
    d.readSnapshot = 0;
    // Nothing to end when the database was closed meanwhile or the transaction is already over.
    if (!d.db || sqlite3_get_autocommit(d.db)) return;
    try {
        m_db->exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A guard unwinding must not throw: leave the connection outside the transaction.
        try {
            m_db->exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

}  // namespace ta::db
