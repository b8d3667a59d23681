// Files written whole or not at all: a full disk leaves the old file as it was (and no new
// one, no leftover beside it) and says why; a device or a pipe is never replaced by a file.
#include "platform/files/whole_file.h"

#include "small_disk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

namespace ta::files {
namespace {

const QString kDiskFull = QStringLiteral("ディスクの空き容量が足りません");
const QString kNotRegular = QStringLiteral("通常のファイルではありません");

QByteArray Bytes(qsizetype size, char c) {
    return QByteArray(size, c);
}

std::optional<QByteArray> Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What the file system holds at a path, links not followed.
mode_t TypeAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & S_IFMT;
}

// 24 KiB written where the disk gives out part way.
struct FailedWrite {
    const char* name;
    qsizetype oldSize;  // 0: no file there yet
    Placing how;
};
const std::vector<FailedWrite> kFailedWrites{
    {"a new export", 0, Placing::Replace},
    {"上書き of a text export", 24576, Placing::Replace},
    {"上書き of a buying list", 17000, Placing::Replace},
    {"追記 to a buying list", 17000, Placing::Append},
};
const QByteArray kNew = Bytes(24576, 'n');

// The bytes written whole (piece 0) or by a writer in pieces of that size; what the write said.
std::optional<QString> Written(const QString& path, const QByteArray& bytes, Placing how,
                               qsizetype piece) {
    if (piece == 0) return WriteWholeFile(path, bytes, how);
    WholeFileWriter file(path, how);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        if (auto error =
                file.write(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at))))
            return error;
    return file.finish();
}
constexpr qsizetype kPieces[] = {0, 1000, 4096};

// The old bytes, or no file where there was none, and nothing half-written beside it.
void ExpectKept(const QString& path, const QByteArray& old, int othersBeside) {
    if (old.isEmpty())
        EXPECT_FALSE(QFile::exists(path));
    else
        EXPECT_EQ(Read(path), old);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(),
              othersBeside + (old.isEmpty() ? 0 : 1));
}

TEST(WholeFileOnAFullDisk, LeavesTheOldFileWholeAndSaysWhy) {
    for (const qsizetype piece : kPieces)
        for (const FailedWrite& c : kFailedWrites) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            ta::test::SmallDisk disk(128);
            if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
            const QString path = disk.filePath(QStringLiteral("出力.TXT"));
            const QByteArray old = Bytes(c.oldSize, 'o');
            if (c.oldSize > 0) Write(path, old);
            ASSERT_TRUE(disk.fill());

            EXPECT_EQ(Written(path, kNew, c.how, piece), kDiskFull);
            ExpectKept(path, old, 1);  // the filler
            // With room again the same write goes through.
            disk.makeRoom();
            EXPECT_EQ(Written(path, kNew, c.how, piece), std::nullopt);
            EXPECT_EQ(Read(path), (c.how == Placing::Append ? old : QByteArray()) + kNew);
        }
}

// The same faults without root: a file size limit makes the writes fail part way.
TEST(WholeFileOverTheSizeLimit, LeavesTheOldFileWholeAndSaysWhy) {
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    for (const qsizetype piece : kPieces)
        for (const FailedWrite& c : kFailedWrites) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("出力.TXT"));
            const QByteArray old = Bytes(c.oldSize, 'o');
            if (c.oldSize > 0) Write(path, old);
            rlimit limit = before;
            limit.rlim_cur = 20000;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            const auto error = Written(path, kNew, c.how, piece);
            ::setrlimit(RLIMIT_FSIZE, &before);

            EXPECT_EQ(error, QStringLiteral("ファイルが大きすぎます"));
            ExpectKept(path, old, 0);
        }
    std::signal(SIGXFSZ, ignored);
}

// A writer dropped before its end, or asked again after a failed piece, leaves the old file
// as it was and nothing beside it; finished, the file holds its pieces in turn.
TEST(WholeFileInPieces, UnfinishedLeavesTheOldFileAndFinishedHoldsThePieces) {
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    for (const FailedWrite& c : kFailedWrites) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("出力.TXT"));
        const QByteArray old = Bytes(c.oldSize, 'o');
        if (c.oldSize > 0) Write(path, old);
        {
            WholeFileWriter file(path, c.how);
            EXPECT_EQ(file.write(kNew), std::nullopt);
            EXPECT_EQ(file.write("more"), std::nullopt);
        }
        ExpectKept(path, old, 0);

        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        {
            WholeFileWriter file(path, c.how);
            rlimit limit = before;
            // Room for a hundred new bytes: after the old end, or in the file beside it.
            limit.rlim_cur = rlim_t(c.how == Placing::Append ? c.oldSize : 0) + 100;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            const auto error = file.write(kNew);
            ::setrlimit(RLIMIT_FSIZE, &before);
            EXPECT_EQ(error, QStringLiteral("ファイルが大きすぎます"));
            EXPECT_EQ(file.write("more"), error);
            EXPECT_EQ(file.finish(), error);
        }
        ExpectKept(path, old, 0);

        WholeFileWriter file(path, c.how);
        EXPECT_EQ(file.failed(), std::nullopt);
        for (const QByteArray& piece : {QByteArray("ab"), QByteArray(), QByteArray("cde")})
            EXPECT_EQ(file.write(piece), std::nullopt);
        EXPECT_EQ(file.finish(), std::nullopt);
        EXPECT_EQ(Read(path), (c.how == Placing::Append ? old : QByteArray()) + "abcde");
    }
    std::signal(SIGXFSZ, ignored);
}

TEST(WholeFileTargets, ThatAreNotRegularFilesAreRefusedAndKept) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A device of our own: the null device's numbers, so nothing real is at stake.
    const QString device = dir.filePath(QStringLiteral("device"));
    const bool haveDevice =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const QString toFifo = dir.filePath(QStringLiteral("link-to-pipe"));
    const QString toDevice = dir.filePath(QStringLiteral("link-to-device"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    ASSERT_TRUE(QFile::link(device, toDevice));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Case {
        const char* name;
        QString path;
        bool needsDevice;
    };
    const std::vector<Case> cases{
        {"a pipe", fifo, false},     {"a link to a pipe", toFifo, false},
        {"a device", device, true},  {"a link to a device", toDevice, true},
        {"a folder", folder, false},
    };
    for (const Case& c : cases) {
        if (c.needsDevice && !haveDevice) continue;
        for (const Placing how : {Placing::Replace, Placing::Append}) {
            SCOPED_TRACE(std::string(c.name) + (how == Placing::Append ? " 追記" : " 上書き"));
            const mode_t before = TypeAt(c.path);
            EXPECT_EQ(WriteWholeFile(c.path, "lines\r\n", how), kNotRegular);
            EXPECT_EQ(TypeAt(c.path), before);
            // A writer in pieces knows it before its first piece.
            EXPECT_EQ(WholeFileWriter(c.path, how).failed(), kNotRegular);
        }
    }
    EXPECT_EQ(TypeAt(fifo), mode_t(S_IFIFO));
    // Nothing was left beside them either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
              haveDevice ? 4 : 3);
}

TEST(WholeFileTargets, ALinkToAFileIsWrittenThroughAndTheFileKeepsItsMode) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("本紙.TXT"));
    const QString link = dir.filePath(QStringLiteral("link.TXT"));
    Write(file, "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(file, link));

    EXPECT_EQ(WriteWholeFile(link, "new\r\n", Placing::Replace), std::nullopt);

    EXPECT_EQ(TypeAt(link), mode_t(S_IFLNK));
    EXPECT_EQ(Read(file), QByteArray("new\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
}

}  // namespace
}  // namespace ta::files
