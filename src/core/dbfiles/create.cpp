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
    if (database
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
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

// A file being created that still has its log or shared memory beside it is not whole.
bool HasCompanions(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-wal")) ||
           QFileInfo::exists(path + QStringLiteral("-shm")) ||
           QFileInfo::exists(path + QStringLiteral("-journal"));
}

}  // namespace

bool IsEmptyDatabaseFile(const QString& path) {
    const QFileInfo info(path);
    const QFileInfo log(path + QStringLiteral("-wal"));
    return info.isFile() && info.size() == 0 && !(log.isFile() && log.size() > 0);
}

void LookIntoDatabaseFile(const QString& path, const QString& password,
                          const std::function<void(db::Database&)>& look) {
    QStringList made;
    for (const char* suffix : {"-wal", "-shm"})
        if (!QFileInfo::exists(path + QLatin1String(suffix))) made << path + QLatin1String(suffix);
    auto tidy = [&] {
        // Nothing else has the file open (the data folder is ours alone), so what the look
        // made holds nothing that anyone needs.
        for (const QString& file : made)
            if (QFileInfo::exists(file)) QFile::remove(file);
    };
    try {
        db::Database database;
        database.open(path, password, db::OpenMode::ReadOnly);
        look(database);
        database.close();
    } catch (...) {
        tidy();
        throw;
    }
    tidy();
}

bool HoldsNoDatabase(const QString& path, const QString& password) {
    if (IsEmptyDatabaseFile(path)) return true;
    // A file of a whole page or more holds something; only one cut off before its first page
    // is looked into (each opening costs the key's derivation).
    const QFileInfo info(path);
    if (!info.isFile() || info.size() >= 512) return false;
    bool none = false;
    try {
        LookIntoDatabaseFile(path, password, [&](db::Database& database) {
            none = database.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"))
                       .toLongLong() == 0;
        });
    } catch (const db::Error&) {
        return false;
    }
    return none;
}

void AddInstalledRows(DbFile file, db::Database& database) {
    if (file == DbFile::Race) {
        const QStringList f = {QStringLiteral("東西コード"), QStringLiteral("東西")};
        AddRow(database, QStringLiteral("東西"), f, {1, QStringLiteral("美浦")});
        AddRow(database, QStringLiteral("東西"), f, {2, QStringLiteral("栗東")});
        AddRow(database, QStringLiteral("東西"), f, {3, QStringLiteral("招待")});
        // Code 1 of these stands for a name not imported yet (a horse registered from a race
        // card carries 1 until its own record comes), so imported names are numbered from 2.
        for (const char* table : {"父名", "母名", "馬主", "生産者"}) {
            const QString name = QString::fromUtf8(table);
            const QString code = name + QStringLiteral("コード");
            AddRow(database, name, {code, name}, {1, QString()});
            database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 1")
                              .arg(db::Database::quoted(name), db::Database::quoted(code)));
        }
    } else if (file == DbFile::System) {
        // A normal placement at the top left of the main window's client area, in twips.
        const QStringList f = {QStringLiteral("画面ID"), QStringLiteral("ＴＯＰ"),
                               QStringLiteral("ＬＥＦＴ"), QStringLiteral("縦"),
                               QStringLiteral("横")};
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
    // The committed schema is still in the log: it is written into the file itself and the
    // log given up, so that the file holds everything before it is renamed away from its
    // log. A full disk fails here (the close that would checkpoint reports nothing).
    database.scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString mode = database.scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
    database.close();
    if (mode.compare(u"delete", Qt::CaseInsensitive) != 0 || HasCompanions(path))
        throw db::Error(QStringLiteral("%1の書き込みを終えられませんでした").arg(path));
}

std::vector<DbFile> CreateMissingDatabaseFiles(const QString& dataDirectory,
                                               const DatabasePasswords& passwords) {
    std::vector<DbFile> created;
    for (DbFile f : {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print}) {
        const QString name = DbFileName(f);
        const QString found = FindInFolder(dataDirectory, name);
        // A file that holds no database (a creation cut off before anything was written) is
        // created whole like a missing one, under the name it has.
        if (QFileInfo::exists(found) && !HoldsNoDatabase(found, passwords.of(f))) continue;
        const QString target =
            QFileInfo::exists(found) ? found : QDir(dataDirectory).filePath(name);
        const QString temp = target + QStringLiteral(".creating");
        db::removeWithCompanions(temp);
        try {
            CreateDatabaseFile(f, temp, passwords.of(f));
        } catch (const db::Error& error) {
            db::removeWithCompanions(temp);
            throw db::Error(QStringLiteral("データベースファイル%1を作成できませんでした。"
                                           "作りかけのファイルは削除しました\n%2")
                                .arg(target, error.userText()),
                            error.code());
        }
        if (QFileInfo::exists(target)) db::removeWithCompanions(target);  // the one holding nothing
        if (!QFile::rename(temp, target)) {
            db::removeWithCompanions(temp);
            throw db::Error(QStringLiteral("データベースファイル%1を作成できませんでした。"
                                           "作りかけのファイルは削除しました")
                                .arg(target));
        }
        created.push_back(f);
    }
    return created;
}

}  // namespace ta::core
