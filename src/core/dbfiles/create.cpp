#include "create.h"

#include "core/schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ta::core {
namespace {

// Adds the row when no row has the key (the first field).
void AddRow(db::Database& database, const QString& table, const QStringList& fields,
            const QVariantList& values) {
    const QString q = db::Database::quoted(table);
    if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                            .arg(q, db::Database::quoted(fields.first())),
                        {values.first()})
            .toLongLong() > 0)
        return;
    QStringList columns;
    QStringList marks;
    for (const QString& f : fields) {
        columns << db::Database::quoted(f);
        marks << QStringLiteral("?");
    }
    database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(q, columns.join(u", "), marks.join(u", ")),
                  values);
}

}  // namespace

void AddInstalledRows(DbFile file, db::Database& database) {
    if (file == DbFile::Race) {
        const QStringList f = {QStringLiteral("東西コード"), QStringLiteral("東西")};
        AddRow(database, QStringLiteral("東西"), f, {1, QStringLiteral("美浦")});
        AddRow(database, QStringLiteral("東西"), f, {2, QStringLiteral("栗東")});
        AddRow(database, QStringLiteral("東西"), f, {3, QStringLiteral("招待")});
    } else if (file == DbFile::System) {
        // A normal placement at the top left of the main window's client area, in twips.
        const QStringList f = {QStringLiteral("画面ID"), QStringLiteral("ＴＯＰ"),
                               QStringLiteral("ＬＥＦＴ"), QStringLiteral("縦"), QStringLiteral("横")};
        for (int screen : {1, 2, 3, 4, 5, 6, 7, 10, 11})
            AddRow(database, QStringLiteral("画面サイズ"), f, {screen, 0.0, 0.0, 8400.0, 12000.0});
    }
}

void CreateDatabaseFile(DbFile file, const QString& path, const QString& password) {
    const db::DatabaseDecl* decl = schema::SchemaForFile(DbFileName(file));
    db::Database database;
    db::OpenOptions options;
    options.create = true;
    database.open(path, password, db::OpenMode::ReadWrite, options);
    db::Transaction tx(database);
    database.createSchema(*decl);
    AddInstalledRows(file, database);
    tx.commit();
    database.close();
}

std::vector<DbFile> CreateMissingDatabaseFiles(const QString& dataDirectory,
                                               const DatabasePasswords& passwords) {
    std::vector<DbFile> created;
    for (DbFile f : {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print}) {
        const QString name = DbFileName(f);
        if (QFileInfo::exists(FindInFolder(dataDirectory, name)))
            continue;
        const QString target = QDir(dataDirectory).filePath(name);
        const QString temp = target + QStringLiteral(".creating");
        for (const QString& stale : {temp, temp + QStringLiteral("-wal"), temp + QStringLiteral("-shm")})
            QFile::remove(stale);
        try {
            CreateDatabaseFile(f, temp, passwords.of(f));
        } catch (...) {
            QFile::remove(temp);
            throw;
        }
        if (!QFile::rename(temp, target)) {
            QFile::remove(temp);
            throw db::Error(target + QStringLiteral(": the new database file could not be put in place"));
        }
        created.push_back(f);
    }
    return created;
}

}  // namespace ta::core
