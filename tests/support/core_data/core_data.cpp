/*
 * Creates the database files from their schemas in a fresh temporary folder, then points the
 * core's global data directory and workspace at it and opens the shared cursors. That state is
 * global, so a second context alive at the same time would redirect the first one.
 */
#include "core_data.h"

#include "core/schema/schema.h"
#include "core/state/state.h"

#include <QDir>
#include <stdexcept>

namespace ta::test {
namespace {

const std::array<QString, 4> kPasswords = {QStringLiteral("testss1234"), QStringLiteral("tst123"),
                                           QStringLiteral("tst456"), QStringLiteral("testyy1")};

}  // namespace

OpenedContext::OpenedContext() {
    if (!m_outer.isValid()) throw std::runtime_error("no temporary folder");
    m_path = m_outer.filePath(QStringLiteral("data"));
    if (!QDir().mkpath(m_path)) throw std::runtime_error("no data folder");
    const std::pair<core::DbFile, const db::DatabaseDecl*> files[] = {
        {core::DbFile::System, &core::schema::SystemSchema()},
        {core::DbFile::Race, &core::schema::RaceSchema()},
        {core::DbFile::Votes, &core::schema::VotesSchema()},
    };
    for (const auto& [file, decl] : files) {
        db::Database database;
        db::OpenOptions create;
        create.create = true;
        // The password is picked by the numeric value of the DbFile, so the order of kPasswords
        // has to follow that enum.
        database.open(QDir(path()).filePath(core::DbFileName(file)), kPasswords[size_t(file)],
                      db::OpenMode::ReadWrite, create);
        database.createSchema(*decl);
        database.close();
    }
    core::DataDirectory = path();
    core::DefaultWorkspace.configure(path(), kPasswords);
    core::OpenSystemDatabase();
    core::OpenDatabases();
}

OpenedContext::~OpenedContext() {
    // A destructor's body runs before its members are destroyed, so this close comes before
    // QTemporaryDir removes the folder.
    core::CloseDatabases();
}

void AddRow(const std::unique_ptr<db::TableCursor>& cursor, Fields fields) {
    cursor->addNew();
    for (const auto& [name, value] : fields) cursor->set(QString::fromUtf8(name), value);
    cursor->update();
}

}  // namespace ta::test
