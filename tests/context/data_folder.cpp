/*
 * Builds a temporary folder of database files and points the global workspace at it for the
 * lifetime of one object. The constructor creates and renames the files before configuring the
 * workspace, and the destructor closes the connections before the folder itself is removed. Later
 * lookups go through one name map.
 */
#include "data_folder.h"

#include "core/dbfiles/create.h"
#include "core/state/state.h"

#include <QDir>
#include <QFile>

namespace ta::test {

using core::DbFile;

DataFolder::DataFolder(const std::map<DbFile, QString>& names) : m_names(names) {
    m_passwords.byFile = {QStringLiteral("abcdef1234"), QStringLiteral("abc123"),
                          QStringLiteral("def456"), QStringLiteral("abcdef1")};
    core::CreateMissingDatabaseFiles(path(), m_passwords);
    for (DbFile f : {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print}) {
        const QString installed = QDir(path()).filePath(core::DbFileName(f));
        // Files without a given name enter the map under their default one, so filePath finds
        // them; the others are renamed on disk.
        if (!m_names.count(f))
            m_names[f] = core::DbFileName(f);
        else
            QFile::rename(installed, filePath(f));
    }
    core::DataDirectory = path();
    core::DefaultWorkspace.configure(path(), m_passwords.byFile);
}

DataFolder::~DataFolder() {
    core::CloseDatabases();
    core::SearchConnection.reset();
}

QString DataFolder::filePath(DbFile file) const {
    return QDir(path()).filePath(m_names.at(file));
}

std::map<DbFile, QByteArray> DataFolder::contents() const {
    std::map<DbFile, QByteArray> bytes;
    for (DbFile f : {DbFile::System, DbFile::Race, DbFile::Votes}) {
        QFile file(filePath(f));
        // An unreadable file gets no entry, so comparing two results also reveals a missing file.
        if (file.open(QIODevice::ReadOnly)) bytes[f] = file.readAll();
    }
    return bytes;
}

QStringList DataFolder::entries() const {
    return QDir(path()).entryList(QDir::Files, QDir::Name);
}

}  // namespace ta::test
