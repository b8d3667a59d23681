#include "core/housekeeping/startup.h"

#include "core/context/compaction.h"
#include "core/context/context.h"
#include "core/dbfiles/create.h"
#include "core/dbfiles/passwords.h"
#include "core/dbfiles/upgrade.h"
#include "core/housekeeping/folder_lock.h"
#include "core/schema/fields.h"
#include "core/schema/schema.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "platform/files/owner_only.h"
#include "platform/files/system_reason.h"
#include "platform/text/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace ta::core {

namespace {

constexpr int kMaxSplashPasses = 40000;

// Seeks the row of `key`; when found, `change` edits it and the row is updated.
template <class Change>
bool EditIfFound(db::TableCursor& table, const QVariant& key, Change change) {
    if (!table.seek({key})) return false;
    table.edit();
    change(table);
    table.update();
    return true;
}

// The code row with this name: renamed when found (when `rename`), added when missing.
void EnsureNamedRow(db::TableCursor& table, db::Field codeField, const QVariant& code,
                    db::Field nameField, const QString& name, bool rename) {
    if (table.seek({code})) {
        if (!rename) return;
        table.edit();
    } else {
        table.addNew();
        table.set(codeField, code);
    }
    table.set(nameField, name);
    table.update();
}

void SetGridColumns(db::TableCursor& grid, int lastColumn) {
    grid.set(fields::グリッド::グリッド数, lastColumn);
}

QString Column(int n) {
    return QStringLiteral("カラム%1").arg(n);
}

void CreateWorkFolders(const QString& dataDirectory) {
    // Errors are ignored; an existing folder is left as it is. The import unpacks the
    // service's files into Work: the owner's alone.
    files::CreateOwnerOnlyFolder(QDir(dataDirectory).filePath(QStringLiteral("Work")));
    for (const char* name : {"Out", "Down"}) QDir(dataDirectory).mkdir(QString::fromLatin1(name));
}

constexpr DbFile kDatabaseFiles[] = {DbFile::System, DbFile::Race, DbFile::Votes, DbFile::Print};

// The database file and what SQLite keeps beside it while it is open.
QStringList WithCompanions(const QString& path) {
    QStringList paths{path};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) paths << path + QLatin1String(suffix);
    return paths;
}

// The database files and those beside them are this user's alone, whatever mode an older
// program or a copy from elsewhere gave them.
void NarrowFileModes(const QString& dataDirectory) {
    for (DbFile f : kDatabaseFiles)
        for (const QString& file : WithCompanions(FindInFolder(dataDirectory, DbFileName(f))))
            files::NarrowToOwner(file);
}

// A folder the program may not write stops the start-up before any file is opened: SQLite
// would only say that it cannot open a database, and the files' own modes are not at fault.
void RefuseUnwritableFolder(const QString& dataDirectory) {
    if (::faccessat(AT_FDCWD, QFile::encodeName(dataDirectory).constData(), W_OK, AT_EACCESS) == 0)
        return;
    const int error = errno;
    if (error == EROFS)
        throw db::Error(
            QStringLiteral("データフォルダ%1は読み取り専用のファイルシステムにあるため、"
                           "書き込みできません。書き込みできるファイルシステムに"
                           "データフォルダを置いてください")
                .arg(dataDirectory));
    if (error == EACCES || error == EPERM)
        throw db::Error(QStringLiteral("データフォルダ%1は書き込みできません。フォルダの属性を"
                                       "書き込みできるようにしてください")
                            .arg(dataDirectory));
    throw db::Error(QStringLiteral("データフォルダ%1は書き込みできません（%2）")
                        .arg(dataDirectory, files::SystemReason(error)));
}

// A file the program may not write is refused before SQLite sees it: opened read-write it
// would be taken read-only without a word and leave read-only -wal and -shm files behind.
// The mode is asked, not access(): a file marked read-only is refused for every user. The
// files beside it too: a read-only one left behind would stop the opening with no name.
void RefuseReadOnlyFiles(const QString& dataDirectory) {
    for (DbFile f : kDatabaseFiles) {
        const QString path = FindInFolder(dataDirectory, DbFileName(f));
        for (const QString& file : WithCompanions(path)) {
            const QByteArray name = QFile::encodeName(file);
            struct stat st {};
            if (::lstat(name.constData(), &st) != 0) continue;
            if (file != path && !S_ISREG(st.st_mode))
                throw db::Error(QStringLiteral("データベースファイル%1の作業ファイル%2が"
                                               "通常のファイルではありません。削除してください")
                                    .arg(path, file));
            if (::stat(name.constData(), &st) != 0) continue;
            if ((st.st_mode & S_IWUSR) != 0 && ::access(name.constData(), W_OK) == 0) continue;
            if (file == path)
                throw db::Error(QStringLiteral("データベースファイル%1は書き込みできません。"
                                               "ファイルの属性を書き込みできるようにしてください")
                                    .arg(path));
            throw db::Error(QStringLiteral("データベースファイル%1の作業ファイル%2は書き込み"
                                           "できません。ファイルの属性を書き込みできるように"
                                           "してください")
                                .arg(path, file));
        }
    }
}

// Each file opens with its password and holds every declared table; otherwise the start-up
// ends with a message that names the file.
void CheckDatabaseFiles(const QString& dataDirectory, const DatabasePasswords& passwords) {
    for (DbFile f : kDatabaseFiles) {
        const QString path = FindInFolder(dataDirectory, DbFileName(f));
        QString missing;
        try {
            LookIntoDatabaseFile(path, passwords.of(f), [&](db::Database& database) {
                for (const db::TableDecl& table : schema::SchemaForFile(DbFileName(f))->tables)
                    if (missing.isEmpty() && !database.hasTable(table.name)) missing = table.name;
            });
        } catch (const db::Error& error) {
            throw db::Error(
                QStringLiteral("データベースファイル%1を開けません\n%2").arg(path, error.reason()),
                error.code());
        }
        if (!missing.isEmpty())
            throw db::Error(
                QStringLiteral("データベースファイル%1に表「%2」がありません").arg(path, missing));
    }
}

void ReadyDatabases(const QString& dataDirectory, const DatabasePasswords& passwords) {
    DefaultWorkspace.configure(dataDirectory, passwords.byFile);
    RemoveLeftoverCompactionCopies();
    NarrowFileModes(dataDirectory);
    RefuseReadOnlyFiles(dataDirectory);
    // A new data folder gets its files before the upgrade looks at them.
    CreateMissingDatabaseFiles(dataDirectory, passwords);
    UpgradeDatabaseSchema(dataDirectory, passwords);
    CheckDatabaseFiles(dataDirectory, passwords);
    OpenSystemDatabase();
    OpenDatabases();
    BuildAdoConnectionString();
}

void PrepareFirstRun(const QString& dataDirectory, const DatabasePasswords& passwords,
                     StartupWindows& windows, ui::Messages& messages) {
    windows.showDatabaseCreating();
    CloseDatabases();
    RepairDatabaseFiles(dataDirectory, passwords, messages);
    OpenSystemDatabase();
    OpenDatabases();
    CreateWorkFolders(dataDirectory);
    CreateSettingsRow(*SystemDb);
}

}  // namespace

int HoldSplash(double startReading, const std::function<double()>& clock,
               const std::function<void()>& processEvents) {
    int64_t rounded = 0;
    int passes = 0;
    while (!(startReading + 3 < double(rounded) || passes > kMaxSplashPasses)) {
        processEvents();
        rounded = text::roundHalfEven(clock());
        ++passes;
    }
    return passes;
}

void FixMasterRows() {
    const QString unknown = QStringLiteral("？？");
    EnsureNamedRow(*JockeyTable, fields::騎手::騎手コード, 0, fields::騎手::騎手名, unknown, true);
    EnsureNamedRow(*TrainerTable, fields::調教師::調教師コード, 0, fields::調教師::調教師名,
                   unknown, true);
    EditIfFound(*MarginTable, QStringLiteral(" 34"), [](db::TableCursor& t) {
        t.set(fields::着差::着差, QStringLiteral("３／４ 馬 身"));
    });
    EditIfFound(*GridLayoutTable, 3, [](db::TableCursor& t) { SetGridColumns(t, 27); });
    EditIfFound(*GridLayoutTable, 11, [](db::TableCursor& t) {
        SetGridColumns(t, 23);
        for (int n = 18; n <= 23; ++n) {
            const QVariant width = t.value(Column(n));
            if (!width.isNull() && width.toDouble() < 16) t.set(Column(n), 620);
        }
    });
    EditIfFound(*GridLayoutTable, 12, [](db::TableCursor& t) {
        SetGridColumns(t, 36);
        if (t.value(Column(36)).isNull()) t.set(Column(36), 100);
    });
    EditIfFound(*GridLayoutTable, 8, [](db::TableCursor& t) { SetGridColumns(t, 14); });
    if (!ScreenSizeTable->seek({0})) {
        ScreenSizeTable->addNew();
        ScreenSizeTable->set(fields::画面サイズ::画面ID, 0);
        ScreenSizeTable->set(fields::画面サイズ::ＴＯＰ, 2);
        ScreenSizeTable->update();
    }
}

void FixBreedingArea228() {
    EditIfFound(*BreedingAreaTable, 228,
                [](db::TableCursor& t) { t.set(fields::産地::産地, QStringLiteral("　")); });
}

void AddMissingCodes() {
    using namespace fields;
    EnsureNamedRow(*RaceConditionTable, 競走条件::競走条件コード, 19, 競走条件::競走条件,
                   QStringLiteral("１９００万円以下"), false);
    EnsureNamedRow(*RaceConditionTable, 競走条件::競走条件コード, 20, 競走条件::競走条件,
                   QStringLiteral("２０００万円以下"), false);
    EnsureNamedRow(*TrackTable, トラック::トラックコード, 10, トラック::トラック,
                   QStringLiteral("芝 直線"), false);
    EnsureNamedRow(*TrackTable, トラック::トラックコード, 29, トラック::トラック,
                   QStringLiteral("ダート 直線"), false);
}

StartupResult RunStartup(const QString& dataDirectory, StartupWindows& windows,
                         ui::Messages& messages) {
    if (windows.activateRunningInstance()) return StartupResult::AnotherInstance;
    // The socket above is a courtesy; the folder's lock is what keeps a second copy out.
    QString held;
    if (!HoldDataFolder(dataDirectory, &held)) {
        messages.show(held, ui::Buttons::Ok, ui::Icon::Critical);
        return StartupResult::Failed;
    }
    windows.showSplash();
    windows.processEvents();
    bool splashOpen = true;
    QString failure;
    try {
        DataDirectory = dataDirectory;
        RefuseUnwritableFolder(dataDirectory);
        const DatabasePasswords passwords = LoadOrCreatePasswords(dataDirectory);
        ReadyDatabases(dataDirectory, passwords);
        if (!LoadSettings(*SystemDb)) PrepareFirstRun(dataDirectory, passwords, windows, messages);
        FixMasterRows();
        const double start = windows.clockSeconds();
        CompleteOutputSettings(*SystemDb);
        FixBreedingArea228();
        HoldSplash(
            start, [&] { return windows.clockSeconds(); }, [&] { windows.processEvents(); });
        windows.closeSplash();
        splashOpen = false;
        windows.showMainWindow();
        CompleteFileNameSettings(*SystemDb);
        AddMissingCodes();
        return StartupResult::Started;
    } catch (const db::Error& error) {
        failure = error.userText();
    } catch (const InstallSettingsError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    if (splashOpen) windows.closeSplash();
    messages.show(failure, ui::Buttons::Ok, ui::Icon::Critical);
    return StartupResult::Failed;
}

}  // namespace ta::core
