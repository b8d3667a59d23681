// What a user reads when a file or the storage fails is Japanese: the system's own words
// only inside parentheses. These failures used to show "Permission denied", "Existing file
// … is not writable" or SQLite's "UNIQUE constraint failed" as they came.
#include "core/dbfiles/passwords.h"
#include "core_data.h"
#include "output/export/text_file.h"
#include "platform/db/database.h"
#include "small_disk.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

namespace ta {
namespace {

// The text with its paths and parenthesised parts taken out holds no English word.
bool IsJapanese(QString text, const QStringList& paths) {
    // The paths go first, because a folder name in Latin letters would otherwise count as English.
    // Only full-width parentheses are cut, and a pair with others nested inside loses just its
    // inner part.
    for (const QString& path : paths) text.remove(path);
    text.remove(QRegularExpression(QStringLiteral("（[^（）]*）")));
    // A text with nothing left fails too, so an empty message is not taken for Japanese. Two
    // letters in a row make a word; a lone one, as in "1R", passes.
    return !text.isEmpty() && !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

// ASSERT_TRUE leaves only this helper, so after a failed open the calling test still runs on. The
// file is flushed and closed when it goes out of scope, before the caller uses it.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives the user's text of the two error types the storage and settings code throws here; another
// exception passes through to the test runner. Without a throw the result is empty, which
// IsJapanese then rejects.
QString ThrownBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const core::InstallSettingsError& error) {
        return error.message();
    } catch (const db::Error& error) {
        return error.userText();
    }
    return {};
}

TEST(JapaneseMessages, FilesThatCannotBeWritten) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    Write(plain, "x");
    ta::test::SmallDisk disk(64);
    struct Case {
        const char* name;
        QString path;
        std::function<bool()> prepare;  // false: the case cannot be made here
        const char* reason;
    };
    // The last two cases share one disk, so their order matters: it has to be filled while it can
    // still be written, and only then is it made read-only.
    const std::vector<Case> cases{
        {"a missing folder", dir.filePath(QStringLiteral("none/本紙.TXT")), [] { return true; },
         "ファイルまたはフォルダがありません"},
        {"a file for a folder", plain + QStringLiteral("/本紙.TXT"), [] { return true; },
         "途中の名前がフォルダではありません"},
        {"a full disk", disk.filePath(QStringLiteral("本紙.TXT")), [&] { return disk.fill(); },
         "ディスクの空き容量が足りません"},
        {"a read-only disk", disk.filePath(QStringLiteral("展開.TXT")),
         [&] { return disk.setReadOnly(true); }, "読み取り専用のドライブです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A machine that cannot set up a case skips it without a failure.
        if (!c.prepare()) continue;
        const auto error = output::WriteTextLines(c.path, output::WriteMode::Overwrite, {"1R"});
        ASSERT_TRUE(error);
        // The whole text is compared, reason included, because IsJapanese drops what stands in
        // parentheses and would not notice an English reason there.
        EXPECT_EQ(
            *error,
            c.path +
                QStringLiteral("に書き込めませんでした（%1）").arg(QString::fromUtf8(c.reason)));
        EXPECT_TRUE(IsJapanese(*error, {c.path})) << error->toStdString();
    }
}

TEST(JapaneseMessages, StorageAndSettingsFailures) {
    ta::test::OpenedContext context;
    QTemporaryDir lone;
    // This folder has a database file but no settings file beside it; the next one has a settings
    // file that names a password for qss.mdb alone.
    Write(QDir(lone.path()).filePath(QStringLiteral("qmm.mdb")), {});
    QTemporaryDir partial;
    Write(QDir(partial.path()).filePath(core::kInstallSettingsFile), "qss.mdb=abc\n");
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* expected;  // what the message starts with
        QString path;
    };
    const auto addWeather = [] {
        ta::test::AddRow(core::WeatherTable, {{"天候コード", 7}, {"天候", QStringLiteral("晴")}});
    };
    const std::vector<Case> cases{
        {"a key stored twice",
         [&] {
             // The first call stores weather code 7; the second repeats the key and is the one
             // that must throw.
             addWeather();
             addWeather();
         },
         "同じキーのデータがすでにあります（",
         {}},
        {"databases without their settings file", [&] { core::LoadOrCreatePasswords(lone.path()); },
         "", lone.path()},
        {"a settings file without every password",
         [&] { core::LoadOrCreatePasswords(partial.path()); }, "", partial.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = ThrownBy(c.action);
        // An empty expected text matches whatever comes, so for the two settings cases the real
        // check is IsJapanese below.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.expected))) << message.toStdString();
        // File names are Latin by nature and may stand in the message outside parentheses, so they
        // are taken out along with the folder.
        EXPECT_TRUE(
            IsJapanese(message, {c.path, QStringLiteral("qmm.mdb"), QStringLiteral("qss.mdb"),
                                 QStringLiteral("qyy.mdb"), QStringLiteral("qhh.mdb"),
                                 QString(core::kInstallSettingsFile)}))
            << message.toStdString();
    }
}

}  // namespace
}  // namespace ta
