/*
 * Opens the data folder's databases through one workspace and binds the shared table cursors to
 * them. The system database has to be open first; OpenDatabases then opens the other two, makes a
 * cursor for each row of the shared list and sets its index, undoing its own work if a step
 * throws. Closing drops the cursors before the databases they read. Lists and searches go through
 * a separate read-only connection, which is opened again on demand.
 */
#include "context.h"

#include "core/state/state.h"

namespace ta::core {

Workspace DefaultWorkspace;
// The databases come before the cursors, so at exit the cursors go first.
std::unique_ptr<db::Database> SystemDb;
std::unique_ptr<db::Database> RaceDb;
std::unique_ptr<db::Database> VotesDb;
ReadOnlyConnection AdoConnectionString;

#define TA_DEFINE_CURSOR(name, table, file, index) std::unique_ptr<db::TableCursor> name;
TA_SHARED_CURSORS(TA_DEFINE_CURSOR)
#undef TA_DEFINE_CURSOR

// ---- Workspace ----

void Workspace::configure(const QString& dataDirectory,
                          const std::array<QString, 4>& passwordsByFile) {
    m_dataDirectory = dataDirectory;
    m_passwords = passwordsByFile;
    m_configured = true;
}

QString Workspace::path(DbFile file) const {
    return pathOf(DbFileName(file));
}

QString Workspace::pathOf(const QString& name) const {
    return FindInFolder(m_dataDirectory, name);
}

// The enum's numeric value is the index, so the array given to configure must follow the order of
// DbFile; at() throws if a value lies outside the four entries.
const QString& Workspace::password(DbFile file) const {
    return m_passwords.at(static_cast<size_t>(file));
}

std::unique_ptr<db::Database> Workspace::open(DbFile file, db::OpenMode mode) const {
    if (!m_configured) throw db::Error(QStringLiteral("データフォルダが設定されていません"));
    auto database = std::make_unique<db::Database>();
    database->open(path(file), password(file), mode);
    return database;
}

void Workspace::compact(DbFile file, const QString& tempName,
                        const db::CompactOptions& options) const {
    // Works on a copy so the caller's stage hooks are kept, while any tempPath the caller set is
    // replaced.
    db::CompactOptions withTemp = options;
    withTemp.tempPath = pathOf(tempName);
    db::compactFile(path(file), password(file), withTemp);
}

ReadOnlyConnection Workspace::readOnlyConnection(DbFile file) const {
    return ReadOnlyConnection(path(file), password(file));
}

// ---- The read-only connection ----

ReadOnlyConnection::ReadOnlyConnection(QString path, QString password)
    : m_path(std::move(path)), m_password(std::move(password)) {}

std::shared_ptr<db::Database> ReadOnlyConnection::open() const {
    if (!isSet()) throw db::Error(QStringLiteral("読み取り接続が設定されていません"));
    auto database = std::make_shared<db::Database>();
    database->open(m_path, m_password, db::OpenMode::ReadOnly);
    return database;
}

QString ReadOnlyConnection::describe() const {
    return QStringLiteral("Data Source=%1;Mode=Read;Password=***").arg(m_path);
}

QDebug operator<<(QDebug debug, const ReadOnlyConnection& connection) {
    QDebugStateSaver saver(debug);
    debug.nospace() << "ReadOnlyConnection(" << connection.describe() << ')';
    return debug;
}

// ---- The shared cursors ----

const std::array<SharedCursor, 47>& SharedCursors() {
// Each row stores the address of the global pointer, not of the cursor, so it stays valid when the
// cursor is reset or replaced. For ResultTable the row holds the name "ResultTable" and
// &ResultTable.
#define TA_LIST_CURSOR(name, table, file, index) \
    SharedCursor{#name, QStringLiteral(table), DbFile::file, QStringLiteral(index), &name},
    // The size must match the macro list: an extra entry fails to compile, and a shortfall would
    // leave rows with a null cursor address that closeCursors dereferences.
    static const std::array<SharedCursor, 47> list = {TA_SHARED_CURSORS(TA_LIST_CURSOR)};
#undef TA_LIST_CURSOR
    return list;
}

namespace {

db::Database& databaseFor(DbFile file) {
    std::unique_ptr<db::Database>* handle = nullptr;
    switch (file) {
        case DbFile::System:
            handle = &SystemDb;
            break;
        case DbFile::Race:
            handle = &RaceDb;
            break;
        case DbFile::Votes:
            handle = &VotesDb;
            break;
        // No run-long database exists for this file, so the handle stays null and the check below
        // throws.
        case DbFile::Print:
            break;
    }
    if (!handle || !*handle || !(*handle)->isOpen())
        throw db::Error(QStringLiteral("%1が開かれていません").arg(DbFileName(file)));
    return **handle;
}

void closeCursors() {
    for (const SharedCursor& c : SharedCursors()) c.cursor->reset();
}

// A null pointer is accepted, so closing twice does no harm.
void closeDatabase(std::unique_ptr<db::Database>& database) {
    if (database) database->close();
    database.reset();
}

std::unique_ptr<db::TableCursor> openCursor(const SharedCursor& c) {
    auto cursor = std::make_unique<db::TableCursor>(databaseFor(c.file), c.table);
    cursor->setIndex(c.index);
    return cursor;
}

}  // namespace

// ---- Operations ----

void OpenSystemDatabase() {
    SystemDb = DefaultWorkspace.open(DbFile::System);
}

void OpenDatabases() {
    // Called only for its throw. It runs before closeCursors, so a missing system database leaves
    // the present cursors untouched.
    databaseFor(DbFile::System);  // required open
    closeCursors();
    try {
        RaceDb = DefaultWorkspace.open(DbFile::Race);
        VotesDb = DefaultWorkspace.open(DbFile::Votes);
        for (const SharedCursor& c : SharedCursors())
            *c.cursor = std::make_unique<db::TableCursor>(databaseFor(c.file), c.table);
        for (const SharedCursor& c : SharedCursors()) (*c.cursor)->setIndex(c.index);
    } catch (...) {
        // Also covers a partial start: if the votes file fails to open, the race database just
        // opened is closed again. SystemDb stays open, since the caller opened it.
        closeCursors();
        closeDatabase(RaceDb);
        closeDatabase(VotesDb);
        throw;
    }
}

void CloseDatabases() {
    closeCursors();
    closeDatabase(RaceDb);
    closeDatabase(SystemDb);
    closeDatabase(VotesDb);
}

void ReopenRaceCursors() {
    for (const SharedCursor& c : SharedCursors()) {
        // Rows are matched by the address of their global, so the names and tables in the list
        // play no part.
        if (c.cursor == &ResultTable || c.cursor == &RaceCardTable) {
            // The old cursor is released before its successor is opened; if that opening throws,
            // the global stays null.
            c.cursor->reset();
            *c.cursor = openCursor(c);
        }
    }
}

void BuildAdoConnectionString() {
    // Only the context opens files with their passwords; the connection borrows qmm.mdb's.
    AdoConnectionString = DefaultWorkspace.readOnlyConnection(DbFile::Race);
}

db::Database& SearchConnectionOpen() {
    // A connection that was closed but is still referenced counts as unusable too. Assigning
    // changes only this global, so another holder of the old shared pointer keeps the old object.
    if (!SearchConnection || !SearchConnection->isOpen())
        SearchConnection = AdoConnectionString.open();
    return *SearchConnection;
}

}  // namespace ta::core
