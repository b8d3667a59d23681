// An import into a nearly full file system ends with a message and databases that pass the
// integrity check; an archive that cannot be read is reported and the import goes on.

#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "platform/ui/scripted_messages.h"
#include "small_disk.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace ta::season {
namespace {

QString Joined(const ui::ScriptedMessages& m) {
    return m.texts().join(u'\n');
}

int Races(int32_t date) {
    return core::RaceDb
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM \"出馬表\" WHERE \"日付\" = ?"), {date})
        .toInt();
}

TEST(FullDisk, AnImportThatFillsTheDiskEndsWithAMessageAndSoundDatabases) {
    QTemporaryDir dir;
    // 2 MB: the new databases fit, a weekend of races does not.
    ta::test::SmallDisk disk(2048);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const QString mountPoint = disk.path();

    const QString archives = dir.filePath(QStringLiteral("archives"));
    const Season season = GenerateSeason({2, 31, 20240106});
    const QStringList names = WriteSeasonArchives(season, archives);
    ui::ScriptedMessages messages;
    {
        season_run::OpenedDataFolder folder(mountPoint + QStringLiteral("/data"));
        const season_run::SeasonImport r = season_run::ImportArchives(archives, names, messages);
        // The user learns that the disk is full, from the extraction or from the database.
        EXPECT_TRUE(Joined(messages).contains(QStringLiteral("ディスクの空き容量が足りません")))
            << Joined(messages).toStdString();
        std::fprintf(stderr, "messages of the full disk (%lld):\n%s\n",
                     (long long)messages.texts().size(),
                     qPrintable(messages.texts().mid(0, 8).join(u'\n')));
        EXPECT_NE(r.report.outcome, import::ImportOutcome::NothingSelected);
    }
    // Room again: the databases open and pass the check.
    QFile::remove(mountPoint + QStringLiteral("/data/Work/QRV_SEI2.QD2"));
    for (const QString& f : QDir(mountPoint + QStringLiteral("/data/Work")).entryList(QDir::Files))
        QFile::remove(mountPoint + QStringLiteral("/data/Work/") + f);
    season_run::OpenedDataFolder folder(mountPoint + QStringLiteral("/data"));
    EXPECT_TRUE(season_run::IntegrityProblems().isEmpty())
        << season_run::IntegrityProblems().join(u'\n').toStdString();
    // Whatever races went in went in whole.
    for (const RaceDay& day : season.days) {
        const int n = Races(day.date);
        EXPECT_TRUE(n == 0 || n == int(day.races.size())) << day.date << ": " << n;
    }
}

TEST(UnreadableArchives, AreReportedAndTheImportGoesOn) {
    QTemporaryDir dir;
    const QString archives = dir.filePath(QStringLiteral("archives"));
    const Season season = GenerateSeason({2, 41, 20240106});
    QStringList names = WriteSeasonArchives(season, archives);
    // A damaged archive before the first day's results, and (when permissions bind us) one
    // that cannot be opened at all.
    QFile broken(QDir(archives).filePath(QStringLiteral("QRV_20240106_1a.lzh")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("\x20\x00-lh0-", 7) + QByteArray(200, '\x7f'));
    broken.close();
    const bool root = geteuid() == 0;
    const QString locked = QDir(archives).filePath(QStringLiteral("QRV_20240106_1b.lzh"));
    QFile::copy(QDir(archives).filePath(season::CardArchiveName(20240106)), locked);
    if (!root) QFile::setPermissions(locked, QFileDevice::Permissions());
    names = season_run::ArchivesIn(archives);

    ui::ScriptedMessages messages;
    season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("data")));
    const season_run::SeasonImport r = season_run::ImportArchives(archives, names, messages);
    EXPECT_EQ(r.report.outcome, import::ImportOutcome::Finished);
    EXPECT_TRUE(Joined(messages).contains(QStringLiteral("QRV_20240106_1a.lzh")))
        << Joined(messages).toStdString();
    if (!root) {
        EXPECT_TRUE(Joined(messages).contains(QStringLiteral("QRV_20240106_1b.lzh")))
            << Joined(messages).toStdString();
    }
    // Every race of both days is there and analysed.
    for (const RaceDay& day : season.days) EXPECT_EQ(Races(day.date), int(day.races.size()));
    EXPECT_EQ(r.analysis.analysed, season.races());
}

}  // namespace
}  // namespace ta::season
