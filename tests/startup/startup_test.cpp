// The start-up sequence in a fresh data folder and in a prepared one, its order, its failures,
// the splash wait, the real windows, and the single-instance test.

#include "core/housekeeping/startup.h"
#include "core/context/context.h"
#include "core/state/state.h"
#include "core/windows/MDI_MAIN.h"
#include "core/windows/startup_screens.h"
#include "platform/ui/scripted_messages.h"
#include "single_instance.h"
#include "small_disk.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <functional>

using namespace ta;
using namespace ta::core;

namespace {

// The windows of the start-up as a log, with a clock that moves one second per reading.
class ScriptedStartup : public StartupWindows {
public:
    // Logs before it answers, so a start that is refused because another instance runs still shows
    // this call in the log. anotherRuns decides the answer.
    bool activateRunningInstance() override {
        log << "activate";
        return anotherRuns;
    }
    void showSplash() override { log << "splash"; }
    void showDatabaseCreating() override { log << "creating"; }
    void closeSplash() override { log << "close-splash"; }
    void showMainWindow() override { log << "main"; }
    // Counted apart from the log, so that the log holds just the order of the windows however many
    // passes the splash wait takes.
    void processEvents() override { ++events; }
    // Adds before it returns, so the first reading is 50001.0. Because time moves with the
    // readings, the splash wait ends after a few passes without any real waiting.
    double clockSeconds() override { return now += 1.0; }

    bool anotherRuns = false;
    QStringList log;
    int events = 0;
    double now = 50000.0;
};

QVariant Field(db::Database& database, const char* table, const char* field, const char* keyField,
               const QVariant& key) {
    // SQL can bind the key but not table or field names, so those go in through quoted(). The
    // names are UTF-8 literals with Japanese text, hence fromUtf8.
    return database.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(db::Database::quoted(QString::fromUtf8(field)),
                                    db::Database::quoted(QString::fromUtf8(table)),
                                    db::Database::quoted(QString::fromUtf8(keyField))),
                           {key});
}

qint64 Rows(db::Database& database, const char* table) {
    return database
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                    .arg(db::Database::quoted(QString::fromUtf8(table))))
        .toLongLong();
}

// One start of the folder and its end, as a user leaves the folder between two sessions.
StartupResult StartAndClose(const QString& folder) {
    ScriptedStartup windows;
    ui::ScriptedMessages messages;
    // The databases opened by a start are globals that stay open after RunStartup returns. They
    // are closed here so that a test can damage the files and the next start has to open them
    // again.
    const StartupResult result = RunStartup(folder, windows, messages);
    CloseDatabases();
    return result;
}

// The text with `folder`, file names and parenthesised parts taken out holds no English word.
bool IsJapanese(QString text, const QString& folder) {
    // The folder goes first, because a temporary path contains Latin words of its own.
    text.remove(folder);
    // Example: from "/installation.iniを読み込めませんでした（フォルダです）" this takes out the file name and the
    // next line the part in full-width parentheses, leaving "を読み込めませんでした".
    text.remove(QRegularExpression(QStringLiteral("/?[A-Za-z0-9_.-]+\\.(mdb|ini)")));
    text.remove(QRegularExpression(QStringLiteral("（[^（）]*）")));
    // A single Latin letter is allowed, two in a row are not. A text with nothing left also fails,
    // so a message made up of just a path does not pass.
    return !text.isEmpty() && !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

// Rewrites the value of lines that begin with the key and keeps the others. QVERIFY returns from
// this helper alone, so the calling test goes on after a failure here, though it is recorded as
// failed.
void ReplaceLine(const QString& path, const QString& key, const QString& value) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    // The "=" belongs to the match, so a longer key that merely begins with the same letters is
    // left as it is.
    for (QString& line : lines)
        if (line.startsWith(key + u'=')) line = key + u'=' + value;
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join(u'\n').toUtf8());
}

// Uses lstat, so for a link it reports the link itself and not its target. The mask drops the file
// type and keeps the permission bits; a path that cannot be read gives 0.
mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A data folder whose start fails, made ready for one start.
struct FailingFolder {
    // Passed to RunStartup, and also cut out of the message by IsJapanese.
    QString folder;
    QString expected;               // the one message of the start
    QString skipped;                // why the case cannot be made here
    std::function<void()> restore;  // after the start
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests use a temporary folder of their own, but the open databases are
// globals, so every test has to leave them closed.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed one, so a
    // test that returns early does not hand its open databases to the next.
    void cleanup() {
        CloseDatabases();
        SearchConnection.reset();
    }

    void firstRunPreparesTheFolder() {
        QTemporaryDir dir;
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Started);
        // The log is compared whole, so an extra, missing or misplaced window call fails. The
        // "creating" notice appears while the splash is up, and the main window comes after the
        // splash has closed.
        QCOMPARE(windows.log,
                 (QStringList{"activate", "splash", "creating", "close-splash", "main"}));
        QCOMPARE(messages.texts(), QStringList{});
        for (const char* folder : {"Work", "Out", "Down"})
            QVERIFY(QDir(dir.filePath(QString::fromLatin1(folder))).exists());
        QCOMPARE(DataDirectory, dir.path());
        QCOMPARE(Rows(*SystemDb, "レジストリ"), 1);
        // Output field 100 is what tells the settings completion whether it has run, so a value
        // here shows that the start called it.
        QVERIFY(!Field(*SystemDb, "レジストリ", "出力100", "ROWID", 1).isNull());
        // Jockey and trainer code 0 are the placeholder rows; a start has to provide both with
        // this name.
        QCOMPARE(Field(*RaceDb, "騎手", "騎手名", "騎手コード", 0).toString(),
                 QStringLiteral("？？"));
        QCOMPARE(Field(*RaceDb, "調教師", "調教師名", "調教師コード", 0).toString(),
                 QStringLiteral("？？"));
        QCOMPARE(Field(*SystemDb, "画面サイズ", "ＴＯＰ", "画面ID", 0).toInt(), 2);
        QCOMPARE(Field(*RaceDb, "競走条件", "競走条件", "競走条件コード", 19).toString(),
                 QStringLiteral("１９００万円以下"));
        QCOMPARE(Field(*RaceDb, "競走条件", "競走条件", "競走条件コード", 20).toString(),
                 QStringLiteral("２０００万円以下"));
        QCOMPARE(Field(*RaceDb, "トラック", "トラック", "トラックコード", 10).toString(),
                 QStringLiteral("芝 直線"));
        QCOMPARE(Field(*RaceDb, "トラック", "トラック", "トラックコード", 29).toString(),
                 QStringLiteral("ダート 直線"));
        QVERIFY(AdoConnectionString.isSet());
        // The splash wait ran on the clock: a few passes, far from the pass limit.
        QVERIFY(windows.events > 1 && windows.events < 10);
    }

    // Changes rows that a start maintains, closes the folder and starts again. Some changes must
    // be undone and others must survive, so the test fixes which values a later start may
    // overwrite.
    void laterRunFixesTheMasterRows() {
        QTemporaryDir dir;
        {
            ScriptedStartup windows;
            ui::ScriptedMessages messages;
            QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Started);
        }
        // The databases of the first start are still open, so the changes go through the same
        // globals the program uses.
        RaceDb->exec(QStringLiteral("UPDATE \"騎手\" SET \"騎手名\" = ? WHERE \"騎手コード\" = 0"),
                     {"誰か"});
        RaceDb->exec(QStringLiteral("DELETE FROM \"調教師\" WHERE \"調教師コード\" = 0"));
        RaceDb->exec(QStringLiteral("DELETE FROM \"着差\""));
        // The code starts with a space, which is part of the key. The start is expected to replace
        // the half-width "3/4" with the full-width wording.
        RaceDb->exec(
            QStringLiteral("INSERT INTO \"着差\" (\"着差コード\", \"着差\") VALUES (?, ?)"),
            {" 34", "3/4"});
        // An existing row under another name: the later start must keep 別名 here, unlike the
        // placeholder name of jockey 0.
        RaceDb->exec(QStringLiteral(
                         "UPDATE \"競走条件\" SET \"競走条件\" = ? WHERE \"競走条件コード\" = 19"),
                     {"別名"});
        RaceDb->exec(QStringLiteral("DELETE FROM \"産地\""));
        RaceDb->exec(
            QStringLiteral("INSERT INTO \"産地\" (\"産地コード\", \"産地\") VALUES (228, ?)"),
            {"外国"});
        SystemDb->exec(QStringLiteral("DELETE FROM \"グリッド\""));
        // The values lie on both sides of a limit: 0 and 15 are expected to become 620, 16 to
        // stay, and null to stay null. The count of 5 must become 23.
        SystemDb->exec(QStringLiteral(
            "INSERT INTO \"グリッド\" (\"一覧ID\", \"グリッド数\", \"カラム18\", "
            "\"カラム19\", \"カラム20\", \"カラム21\") VALUES (11, 5, NULL, 0, 15, 16)"));
        // Column 36 is empty in row 12 and gets 100, while the 0 in row 3 below is a value and
        // stays. The expected counts differ too: 36 for row 12 and 27 for row 3.
        SystemDb->exec(QStringLiteral(
            "INSERT INTO \"グリッド\" (\"一覧ID\", \"カラム36\") VALUES (12, NULL)"));
        SystemDb->exec(
            QStringLiteral("INSERT INTO \"グリッド\" (\"一覧ID\", \"カラム36\") VALUES (3, 0)"));
        SystemDb->exec(QStringLiteral("DELETE FROM \"画面サイズ\" WHERE \"画面ID\" = 0"));
        // Closed so that the second start opens the files and reads the changed rows from them.
        CloseDatabases();

        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Started);
        // The files exist already, so the notice about creating databases must not appear.
        QVERIFY(!windows.log.contains("creating"));
        // The second start must find the settings row and not add another one.
        QCOMPARE(Rows(*SystemDb, "レジストリ"), 1);
        QCOMPARE(Field(*RaceDb, "騎手", "騎手名", "騎手コード", 0).toString(),
                 QStringLiteral("？？"));
        QCOMPARE(Field(*RaceDb, "調教師", "調教師名", "調教師コード", 0).toString(),
                 QStringLiteral("？？"));
        QCOMPARE(Field(*RaceDb, "着差", "着差", "着差コード", " 34").toString(),
                 QStringLiteral("３／４ 馬 身"));
        QCOMPARE(Field(*RaceDb, "競走条件", "競走条件", "競走条件コード", 19).toString(),
                 QStringLiteral("別名"));
        QCOMPARE(Field(*RaceDb, "産地", "産地", "産地コード", 228).toString(),
                 QStringLiteral("　"));
        QCOMPARE(Field(*SystemDb, "グリッド", "グリッド数", "一覧ID", 11).toInt(), 23);
        QVERIFY(Field(*SystemDb, "グリッド", "カラム18", "一覧ID", 11).isNull());
        QCOMPARE(Field(*SystemDb, "グリッド", "カラム19", "一覧ID", 11).toInt(), 620);
        QCOMPARE(Field(*SystemDb, "グリッド", "カラム20", "一覧ID", 11).toInt(), 620);
        QCOMPARE(Field(*SystemDb, "グリッド", "カラム21", "一覧ID", 11).toInt(), 16);
        QCOMPARE(Field(*SystemDb, "グリッド", "グリッド数", "一覧ID", 12).toInt(), 36);
        QCOMPARE(Field(*SystemDb, "グリッド", "カラム36", "一覧ID", 12).toInt(), 100);
        QCOMPARE(Field(*SystemDb, "グリッド", "グリッド数", "一覧ID", 3).toInt(), 27);
        QCOMPARE(Field(*SystemDb, "グリッド", "カラム36", "一覧ID", 3).toInt(), 0);
        QCOMPARE(Rows(*SystemDb, "グリッド"), 3);  // rows 8 stays missing
        QCOMPARE(Field(*SystemDb, "画面サイズ", "ＴＯＰ", "画面ID", 0).toInt(), 2);
    }

    // The question whether another instance runs comes before anything is created: no splash, and
    // the folder is still empty afterwards.
    void anotherInstanceTouchesNothing() {
        QTemporaryDir dir;
        ScriptedStartup windows;
        windows.anotherRuns = true;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::AnotherInstance);
        QCOMPARE(windows.log, QStringList{"activate"});
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    void failureShowsItsMessageAndEnds() {
        QTemporaryDir dir;
        QFile stray(dir.filePath(QStringLiteral("qss.mdb")));  // a database without its passwords
        QVERIFY(stray.open(QIODevice::WriteOnly));
        // The content plays no part in the expected message: a database file beside a missing
        // installation.ini is enough to stop the start.
        stray.write("not a database");
        stray.close();
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Failed);
        // The splash is closed on the failure path as well, and neither "creating" nor "main" may
        // appear.
        QCOMPARE(windows.log, (QStringList{"activate", "splash", "close-splash"}));
        QCOMPARE(messages.texts().size(), 1);
        // In Japanese, naming the file that is missing.
        QCOMPARE(messages.texts().front(),
                 dir.filePath(QStringLiteral("installation.ini")) +
                     QStringLiteral("がありません（データベースファイルはあります）"));
    }

    // A data folder that no longer starts: each case leaves the folder so that the fault is
    // gone once the user mends it, and the message names the file.
    void damagedDataFolder_data() {
        // The two flags pick the damage: an empty file is filled again without a message, a
        // read-only one stops the start.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("empty qss.mdb") << QStringLiteral("qss.mdb") << true << false;
        QTest::newRow("empty qmm.mdb") << QStringLiteral("qmm.mdb") << true << false;
        QTest::newRow("read-only qmm.mdb") << QStringLiteral("qmm.mdb") << false << true;
        QTest::newRow("read-only qss.mdb") << QStringLiteral("qss.mdb") << false << true;
    }
    void damagedDataFolder() {
        QFETCH(QString, file);
        QFETCH(bool, empty);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        // One complete start first, so the folder holds valid files and just the one named by the
        // row is damaged.
        QCOMPARE(StartAndClose(dir.path()), StartupResult::Started);
        const QString path = dir.filePath(file);
        if (empty) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        // Setting ReadOwner alone takes the owner's write permission away along with the rights of
        // everyone else.
        if (readOnly) QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        const StartupResult result = RunStartup(dir.path(), windows, messages);
        if (empty) {
            // Created whole, as a missing file would be.
            QCOMPARE(result, StartupResult::Started);
            QCOMPARE(messages.texts(), QStringList{});
            QVERIFY(QFileInfo(path).size() > 0);
            return;
        }
        QCOMPARE(result, StartupResult::Failed);
        QCOMPARE(messages.texts().size(), 1);
        // The full path must be in the message, so the user knows which of the files to mend.
        QVERIFY2(messages.texts().front().contains(path), qPrintable(messages.texts().front()));
        QVERIFY(messages.texts().front().contains(QStringLiteral("書き込みできません")));
        // The connections have to be closed before the check, since SQLite may keep -wal and -shm
        // files beside a database while it is open. After the close none may be left next to the
        // read-only file.
        CloseDatabases();
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
        // Mended, the folder starts again.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // A new message object, because the first still holds the failure text and this start must
        // show none.
        ui::ScriptedMessages again;
        QCOMPARE(RunStartup(dir.path(), windows, again), StartupResult::Started);
        QCOMPARE(again.texts(), QStringList{});
    }

    // A file of a database's name that is no database: created whole when it holds nothing
    // (SQLite takes a file shorter than its header for a new one), else named, and in neither
    // case does a start write part of a schema into it.
    void fileThatIsNoDatabase_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        // Separates content that a start may replace with a new database from content it must keep
        // and report.
        QTest::addColumn<bool>("holdsNothing");
        QTest::newRow("one byte") << QStringLiteral("qss.mdb") << QByteArray("x") << true;
        QTest::newRow("one NUL") << QStringLiteral("qmm.mdb") << QByteArray(1, '\0') << true;
        QTest::newRow("a line of text")
            << QStringLiteral("qss.mdb") << QByteArray("not a database\r\n") << false;
        QTest::newRow("two pages of noise")
            << QStringLiteral("qyy.mdb") << QByteArray(8192, '\x5a') << false;
    }
    void fileThatIsNoDatabase() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, holdsNothing);
        QTemporaryDir dir;
        QCOMPARE(StartAndClose(dir.path()), StartupResult::Started);
        const QString path = dir.filePath(file);
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(bytes);
        // Closed before the start, so the bytes have left the QFile buffer and are in the file.
        written.close();
        // Two runs, because the first must not change the outcome of the second. A refused file
        // has to be refused again with the same bytes, and a file created anew has to open as an
        // ordinary database.
        for (int run = 0; run < 2; ++run) {
            ScriptedStartup windows;
            ui::ScriptedMessages messages;
            const StartupResult result = RunStartup(dir.path(), windows, messages);
            CloseDatabases();
            if (holdsNothing) {
                QCOMPARE(result, StartupResult::Started);
                QCOMPARE(messages.texts(), QStringList{});
                // Larger than what was written, so the file now has real content.
                QVERIFY(QFileInfo(path).size() > bytes.size());
                continue;
            }
            // Named, and left as it was, on every start until the user mends it.
            QCOMPARE(result, StartupResult::Failed);
            QCOMPARE(messages.texts().size(), 1);
            QVERIFY2(messages.texts().front().contains(path), qPrintable(messages.texts().front()));
            // 表「 would introduce the name of a table; the message has to be about the file as a
            // whole.
            QVERIFY2(!messages.texts().front().contains(QStringLiteral("表「")),
                     qPrintable(messages.texts().front()));
            QFile again(path);
            QVERIFY(again.open(QIODevice::ReadOnly));
            // Byte for byte the same, which shows that the refused start wrote nothing into the
            // file.
            QCOMPARE(again.readAll(), bytes);
        }
        if (holdsNothing) return;
        // Removed, the file is created anew.
        QVERIFY(QFile::remove(path));
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Started);
    }

    // What SQLite keeps beside a file, left behind in a state it cannot use: the message names
    // that file and why, and once it is mended the folder starts.
    void leftoverFileBesideADatabase_data() {
        QTest::addColumn<QString>("file");
        // True puts a folder in the place of the side file, false an empty file that can only be
        // read.
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only qss.mdb-shm") << QStringLiteral("qss.mdb-shm") << false;
        QTest::newRow("read-only qmm.mdb-wal") << QStringLiteral("qmm.mdb-wal") << false;
        QTest::newRow("read-only qyy.mdb-shm") << QStringLiteral("qyy.mdb-shm") << false;
        QTest::newRow("folder qhh.mdb-shm") << QStringLiteral("qhh.mdb-shm") << true;
    }
    void leftoverFileBesideADatabase() {
        QFETCH(QString, file);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        // StartAndClose leaves the databases closed, so the side file made below is not one that
        // SQLite is using.
        QCOMPARE(StartAndClose(dir.path()), StartupResult::Started);
        const QString path = dir.filePath(file);
        if (folder) {
            QVERIFY(QDir(dir.path()).mkdir(file));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // Done after closing, as the file had to be writable to be created.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        }
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Failed);
        CloseDatabases();
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts().front().contains(path), qPrintable(messages.texts().front()));
        // "unable to open" is the wording of SQLite's own English error, which must not reach the
        // user.
        QVERIFY2(!messages.texts().front().contains(QStringLiteral("unable to open")),
                 qPrintable(messages.texts().front()));
        // Here mending means removing the obstacle. QFile::remove does not delete a folder, so
        // that case needs its own call.
        if (folder)
            QVERIFY(QDir(path).removeRecursively());
        else
            QVERIFY(QFile::remove(path));
        ui::ScriptedMessages again;
        QCOMPARE(RunStartup(dir.path(), windows, again), StartupResult::Started);
        QCOMPARE(again.texts(), QStringList{});
    }

    // Files an older program made readable to others are this user's alone after a start.
    void looseModesAreNarrowed() {
        QTemporaryDir dir;
        QCOMPARE(StartAndClose(dir.path()), StartupResult::Started);
        // The four modes open the file in different ways: 0644 to group and others for reading,
        // 0666 also for writing, 0640 to the group alone and 0604 to others alone.
        const struct {
            const char* name;
            mode_t mode;
        } files[] = {{"qss.mdb", 0644}, {"qmm.mdb", 0666}, {"qhh.mdb", 0640}, {"qyy.mdb", 0604}};
        for (const auto& f : files)
            QCOMPARE(::chmod(QFile::encodeName(dir.filePath(f.name)).constData(), f.mode), 0);
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Started);
        QCOMPARE(messages.texts(), QStringList{});
        for (const auto& f : files) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(dir.filePath(f.name)).constData(), &st), 0);
            // Exactly read and write for the owner: a file narrowed too far, such as 0400, fails
            // as well. The name tells which of the four it was.
            QVERIFY2((st.st_mode & 0777) == 0600, f.name);
        }
    }

    // Another program holding the data folder keeps a second one out, whatever the socket
    // check found; the folder is left untouched.
    void folderInUseRefusesTheStart() {
        QTemporaryDir dir;
        // A flock lock belongs to the open file description, so a second open of the same folder
        // conflicts with it even inside one process. That lets the test play the other program
        // itself.
        const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ScriptedStartup windows;
        ui::ScriptedMessages messages;
        QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Failed);
        ::close(fd);
        // The lock is tried after the question to a running instance and before the splash, so
        // "activate" is the one entry.
        QCOMPARE(windows.log, QStringList{"activate"});
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts().front().contains(dir.path()),
                 qPrintable(messages.texts().front()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
    }

    // After a print the print database is in WAL mode; the next session's start leaves no
    // file beside it, and its compaction (each session's first print) works.
    void printDatabaseInASecondSession() {
        QTemporaryDir dir;
        // The second pass starts on what the first left behind, which is the case under test. The
        // same checks run in the first pass as well.
        for (int session = 1; session <= 2; ++session) {
            ScriptedStartup windows;
            ui::ScriptedMessages messages;
            QCOMPARE(RunStartup(dir.path(), windows, messages), StartupResult::Started);
            // Checked right after the start and before the print database is used in this session.
            for (const char* suffix : {"-wal", "-shm"})
                QVERIFY2(
                    !QFile::exists(dir.filePath(QStringLiteral("qyy.mdb") + QLatin1String(suffix))),
                    suffix);
            DefaultWorkspace.compact(DbFile::Print, QStringLiteral("qyy1.mdb"), {});
            {
                // The inner block closes this connection before CloseDatabases runs, so the
                // session ends with no connection of the test left open.
                std::unique_ptr<db::Database> print = DefaultWorkspace.open(DbFile::Print);
                print->exec(QStringLiteral("DELETE FROM \"出走馬\""));
            }
            CloseDatabases();
        }
    }

    // Each failure says what is wrong in Japanese and what to do about it.
    void failingStartSaysWhy() {
        QTemporaryDir outer;
        ta::test::SmallDisk disk(4096);
        // A folder of its own, because this case changes the owner and mode of the folder itself
        // and would disturb the cases that live under outer.
        QTemporaryDir unwritable;
        // Declared out here because one case opens it and its restore function closes it after
        // that case has returned.
        int lock = -1;
        // A folder that has already had one good start, so the one fault added afterwards is the
        // reason for the failure.
        const auto started = [&](const QString& name) {
            const QString folder = outer.filePath(name);
            QDir().mkpath(folder);
            StartAndClose(folder);
            return folder;
        };
        // The cases are functions and not finished folders, so a fault is made when its turn comes
        // and undone before the next one. A changed user id or a read-only disk would otherwise
        // spoil the cases around it.
        const std::vector<std::pair<const char*, std::function<FailingFolder()>>> cases{
            {"a wrong password",
             [&]() -> FailingFolder {
                 const QString folder = started(QStringLiteral("password"));
                 // In installation.ini the password of a database is kept under the file's name,
                 // so this changes the one for qss.mdb and leaves the other lines alone.
                 ReplaceLine(QDir(folder).filePath(QStringLiteral("installation.ini")),
                             QStringLiteral("qss.mdb"),
                             QStringLiteral("wrgeb9nnzoyjrp0sfagq7kpfg"));
                 return {folder,
                         QStringLiteral("データベースファイル%1/qss.mdbを開けません\n"
                                        "データベースファイルが壊れているか、パスワードが違います")
                             .arg(folder),
                         {},
                         {}};
             }},
            {"a data folder that cannot be written",
             [&]() -> FailingFolder {
                 const QString folder = unwritable.path();
                 // The good start comes first, since it has to write into the folder that is then
                 // closed to writing.
                 StartAndClose(folder);
                 // The restore function takes this by copy, as it runs after this lambda has
                 // returned.
                 const QByteArray name = QFile::encodeName(folder);
                 // Root writes any folder: the start runs with a plain user's rights on files.
                 const bool root = ::geteuid() == 0;
                 constexpr uid_t kNobody = 65534;
                 if (root) {
                     // Entries and folder are handed to the plain user while the test still has
                     // root's rights; after setfsuid these calls would be refused.
                     for (const QString& entry :
                          QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                         ::chown(QFile::encodeName(QDir(folder).filePath(entry)).constData(),
                                 kNobody, kNobody);
                     ::chown(name.constData(), kNobody, kNobody);
                 }
                 ::chmod(name.constData(), 0500);
                 // On Linux setfsuid changes just the id used for file access, and just for this
                 // thread. The process remains root otherwise, so the restore function can switch
                 // back.
                 if (root) ::setfsuid(kNobody);
                 return {folder,
                         QStringLiteral("データフォルダ%1は書き込みできません。フォルダの属性を"
                                        "書き込みできるようにしてください")
                             .arg(folder),
                         {},
                         [name, root] {
                             // File access goes back to root first, then the folder becomes
                             // writable again, which QTemporaryDir needs in order to delete it.
                             if (root) ::setfsuid(0);
                             ::chmod(name.constData(), 0700);
                         }};
             }},
            {"a read-only file system",
             [&]() -> FailingFolder {
                 // Without a mounted disk the case cannot be made, so the reason goes into the
                 // skipped field and the loop passes over it.
                 if (!disk.mounted()) return {{}, {}, disk.why(), {}};
                 const QString folder = disk.filePath(QStringLiteral("data"));
                 QDir().mkpath(folder);
                 // The folder is prepared while the disk is still writable; the switch to
                 // read-only comes after the databases are closed.
                 StartAndClose(folder);
                 if (!disk.setReadOnly(true))
                     return {{}, {}, QStringLiteral("the disk cannot be mounted read-only"), {}};
                 return {folder,
                         QStringLiteral("データフォルダ%1は読み取り専用のファイルシステムにあるため"
                                        "、書き込みできません。書き込みできるファイルシステムに"
                                        "データフォルダを置いてください")
                             .arg(folder),
                         {},
                         [&] { disk.setReadOnly(false); }};
             }},
            {"a folder named installation.ini",
             [&]() -> FailingFolder {
                 const QString folder = outer.filePath(QStringLiteral("settings"));
                 // mkpath makes a folder under the name of the settings file, so the name exists
                 // but cannot be read as a file.
                 QDir().mkpath(folder + QStringLiteral("/installation.ini"));
                 return {folder,
                         QStringLiteral("%1/installation.iniを読み込めませんでした（フォルダです）")
                             .arg(folder),
                         {},
                         {}};
             }},
            {"a lock that another process holds",
             [&]() -> FailingFolder {
                 const QString folder = outer.filePath(QStringLiteral("locked"));
                 QDir().mkpath(folder);
                 // The descriptor stays open after this lambda returns, because closing it would
                 // release the lock before the start is tried.
                 lock = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
                 ::flock(lock, LOCK_EX | LOCK_NB);
                 return {folder,
                         QStringLiteral("データフォルダ%1はほかのプロセスがロックしています。"
                                        "そのプロセスを終了してから起動してください")
                             .arg(folder),
                         {},
                         [&] { ::close(lock); }};
             }},
        };
        for (const auto& [name, make] : cases) {
            const FailingFolder made = make();
            if (!made.skipped.isEmpty()) {
                // Logged and passed over instead of using QSKIP, which would end the whole
                // function and drop the remaining cases.
                qInfo("%s: not made here (%s)", name, qPrintable(made.skipped));
                continue;
            }
            ScriptedStartup windows;
            ui::ScriptedMessages messages;
            const StartupResult result = RunStartup(made.folder, windows, messages);
            // Restored before any check, because a failed check returns from the function at once
            // and would leave a changed user id, a held lock or a read-only disk behind.
            if (made.restore) made.restore();
            CloseDatabases();
            QVERIFY2(result == StartupResult::Failed, name);
            // Compares the whole list, so a second message fails as much as a wrong one.
            QCOMPARE(messages.texts(), QStringList{made.expected});
            QVERIFY2(IsJapanese(messages.texts().front(), made.folder), name);
        }
    }

    // The settings file may be a link to one kept elsewhere: it is read through the link, and
    // the file it leads to keeps its mode.
    void linkedSettingsFileIsNotNarrowed() {
        QTemporaryDir dir;
        // A folder one level down, so that kept.ini can lie outside the data folder but still be
        // deleted with the temporary one.
        const QString folder = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        QCOMPARE(StartAndClose(folder), StartupResult::Started);
        const QString kept = dir.filePath(QStringLiteral("kept.ini"));
        // Moved, not copied, so the link made below can take the old name and lead to the one real
        // settings file.
        QVERIFY(QFile::rename(QDir(folder).filePath(QStringLiteral("installation.ini")), kept));
        QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0644), 0);
        QVERIFY(QFile::link(kept, QDir(folder).filePath(QStringLiteral("installation.ini"))));
        QCOMPARE(StartAndClose(folder), StartupResult::Started);
        // ModeOf does not follow links, but kept is the real file, so this is the mode of the
        // target and must still be what chmod gave it.
        QCOMPARE(int(ModeOf(kept)), 0644);
    }

    // A compaction killed halfway leaves its copies, each as large as its database: the next
    // start removes them.
    void leftoverCompactionCopiesAreRemoved() {
        QTemporaryDir dir;
        QCOMPARE(StartAndClose(dir.path()), StartupResult::Started);
        // The list covers more than plain names: a -journal file beside a copy, and a name in
        // capitals, which must be recognised too.
        const QStringList leftovers{"mmm1.mdb", "sss1.mdb", "sss1.mdb-journal", "HHH1.MDB"};
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("qmm.mdb")), dir.filePath(leftovers[0])));
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("qss.mdb")), dir.filePath(leftovers[1])));
        // The first two are copies of real databases; the rest are filled with plain bytes, so
        // removal must not depend on the content being a database.
        for (const QString& name : leftovers.mid(2)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        QCOMPARE(StartAndClose(dir.path()), StartupResult::Started);
        for (const QString& name : leftovers)
            QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    }

    // The import unpacks into Work: its owner's alone whatever the umask.
    void workFolderIsTheOwnersAlone() {
        QTemporaryDir dir;
        // With a umask of 0 nothing is masked from new files and folders, so 0700 can only come
        // from the program itself. The old value is put back before the checks, since a failed
        // check would return first and leave 0 for later tests.
        const mode_t before = ::umask(0);
        const StartupResult result = StartAndClose(dir.path());
        ::umask(before);
        QCOMPARE(result, StartupResult::Started);
        QCOMPARE(int(ModeOf(dir.filePath(QStringLiteral("Work")))), 0700);
    }

    void splashWaitOnTheRoundedClock_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<QList<double>>("readings");
        QTest::addColumn<int>("passes");
        // The reading is rounded before it is compared. From 100.2, 103.4 rounds to 103 and does
        // not end the wait, while 103.5 rounds to 104 and does, on the fourth pass.
        QTest::newRow("ends after 103.5")
            << 100.2 << QList<double>{100.9, 102.0, 103.4, 103.5} << 4;
        QTest::newRow("103.4 rounds to 103") << 100.2 << QList<double>{103.4, 103.4, 104.6} << 3;
        // 104.5 rounds to the even 104, which does not end a wait begun at 101.2; 105.0 does, on
        // the second pass. Rounding halves up would give 105 at once and one pass.
        QTest::newRow("a half goes to the even second")
            << 101.2 << QList<double>{104.5, 105.0} << 2;
        QTest::newRow("first pass never ends it") << 0.0 << QList<double>{50.0} << 1;
        // As when the clock passes midnight: 0.2 stays below 86399.0, so time cannot end the wait
        // and the limit on passes does.
        QTest::newRow("clock falling back runs the passes out")
            << 86399.0 << QList<double>{0.2} << 40001;
    }
    void splashWaitOnTheRoundedClock() {
        QFETCH(double, start);
        QFETCH(QList<double>, readings);
        QFETCH(int, passes);
        int read = 0;
        int loops = 0;
        const auto clock = [&] {
            // Hands out the readings in turn and then repeats the last one, so a single reading
            // can serve thousands of passes without going past the end of the list.
            return readings[std::min<qsizetype>(read++, readings.size() - 1)];
        };
        QCOMPARE(HoldSplash(start, clock, [&] { ++loops; }), passes);
        // The returned number must match the calls really made, so the callback runs once for each
        // pass that is counted.
        QCOMPARE(loops, passes);
    }

    void realWindowsStartAndWriteBack() {
        QTemporaryDir dir;
        ui::ScriptedMessages messages;
        // The function passed in stands for the check for a running instance; false lets the start
        // go on.
        windows::StartupScreens screens(messages, [] { return false; });
        QCOMPARE(RunStartup(dir.path(), screens, messages), StartupResult::Started);
        QVERIFY(!screens.splash());
        windows::MDI_MAIN* main = screens.mainWindow();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Turfalmanac"));
        QVERIFY(main->isMaximized());  // the first run's placement row holds ＴＯＰ 2
        QCOMPARE(main->menuBar()->actions().size(), 5);
        QVERIFY(!main->Toolbar1()->isHidden());
        // The toolbar was visible, so one toggle hides it. Closing the window is what writes the
        // new state to the settings row.
        main->toggleToolbar();
        QVERIFY(main->close());
        // The databases are still open after the window has closed, so the stored row can be read
        // through the global. The toolbar field holds text.
        QCOMPARE(Field(*SystemDb, "レジストリ", "ツールバー", "ROWID", 1).toString(),
                 QStringLiteral("1"));
        QCOMPARE(Field(*SystemDb, "画面サイズ", "ＴＯＰ", "画面ID", 0).toInt(), 2);
        // Forces the next start to read the toolbar state from the file and not from an open
        // connection.
        CloseDatabases();

        // The next start shows the toolbar hidden.
        windows::StartupScreens again(messages, [] { return false; });
        QCOMPARE(RunStartup(dir.path(), again, messages), StartupResult::Started);
        QVERIFY(again.mainWindow()->Toolbar1()->isHidden());
        // With the toolbar hidden, the menu item has to offer to show it.
        QCOMPARE(again.mainWindow()->item(QStringLiteral("M_TOOL"))->text(),
                 QStringLiteral("ツールバーを表示する(&B)"));
        // Both starts share this object, so the check covers the two of them.
        QCOMPARE(messages.texts(), QStringList{});
    }

    void secondInstanceAsksTheFirstToComeForward() {
        // The process id in the key keeps test runs that happen at the same time from finding each
        // other's socket.
        const QString key =
            QStringLiteral("turfalmanac-test-%1").arg(QCoreApplication::applicationPid());
        ta::app::SingleInstance first(key);
        // With nobody to call forward it returns false, and this object becomes the listener that
        // the second one will find.
        QVERIFY(!first.activateRunning());
        QVERIFY(first.isListening());
        QSignalSpy forward(&first, &ta::app::SingleInstance::activationRequested);
        ta::app::SingleInstance second(key);
        QVERIFY(second.activateRunning());
        // The request arrives through the event loop, so the test has to wait for the signal, for
        // at most five seconds.
        QVERIFY(forward.wait(5000));
        // The second instance handed over its request and must not become a listener as well.
        QVERIFY(!second.isListening());
    }

    void staleSocketDoesNotBlock() {
        const QString key =
            QStringLiteral("turfalmanac-stale-%1").arg(QCoreApplication::applicationPid());
        // Used just to learn the socket's path. It does not call activateRunning, so it is not
        // listening when the next object tries.
        ta::app::SingleInstance probe(key);
        // What a crashed run leaves: the socket's file with nobody listening.
        QFile stale(QDir(QDir::tempPath()).filePath(probe.serverName()));
        // Opening for writing creates an ordinary file at the socket's path, so the name is taken
        // and no connection to it can succeed.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        ta::app::SingleInstance next(key);
        // False means that no running program was found, and the check below shows that the
        // leftover file did not stop the new listener.
        QVERIFY(!next.activateRunning());
        QVERIFY(next.isListening());
    }

    // Anyone may listen in the shared temporary folder: a listener there under the name the
    // socket once had is not this program, and never keeps it from starting.
    void listenerInTheSharedFolderIsIgnored() {
        const QString key =
            QStringLiteral("turfalmanac-squat-%1").arg(QCoreApplication::applicationPid());
        // The name is made of the key and the user id, directly in the temporary folder.
        const QString shared =
            QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2").arg(key).arg(::getuid()));
        QLocalServer squatter;
        // Clears a socket file that an interrupted run may have left, which would make the listen
        // below fail.
        QLocalServer::removeServer(shared);
        QVERIFY(squatter.listen(shared));
        ta::app::SingleInstance instance(key);
        QVERIFY(!instance.activateRunning());
        // Both can listen at the same time, which shows that the instance uses a different path.
        QVERIFY(instance.isListening());
        QVERIFY(!squatter.hasPendingConnections());
    }

    // The socket's folder is this user's and closed to every other.
    void socketLivesInAnOwnerOnlyFolder() {
        ta::app::SingleInstance instance(QStringLiteral("turfalmanac-folder"));
        // serverName is a full path here, so the folder that holds the socket can be taken from
        // it.
        const QFileInfo socket(instance.serverName());
        QVERIFY(socket.isAbsolute());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(socket.absolutePath()).constData(), &st), 0);
        QCOMPARE(st.st_uid, ::getuid());
        // The mask 077 keeps the bits for group and others, and none of them may be set.
        QCOMPARE(int(st.st_mode & 077), 0);
        // The shared temporary folder itself does not count, even if its mode happened to pass the
        // checks above.
        QVERIFY(socket.absolutePath() != QDir(QDir::tempPath()).absolutePath());
    }
};

// Supplies main() with the application object that the real windows need, and runs the slots. The
// moc file is included below because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
