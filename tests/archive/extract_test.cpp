// Extraction of archives made by the test writer: round trips, names the Windows tools
// produce, hostile names, damaged archives, and the target folder's own hazards.

#include <gtest/gtest.h>
#include <lhasa.h>

#include <QDir>
#include <QFile>

#include "lha_writer.h"
#include "platform/archive/archive.h"
#include "platform/archive/crc16.h"
#include "sandbox.h"

namespace {

using ta::archive::ExtractStatus;
using ta::archive::SkippedEntry;
using ta::test::LhaEntry;
using ta::test::lhaEntry;
using ta::test::LhaLevel;
using ta::test::Sandbox;

class Extract : public ::testing::TestWithParam<LhaLevel> {
protected:
    // Writes the archive beside the data folder and extracts it into the target.
    ta::archive::ExtractResult run(const std::vector<LhaEntry>& entries) {
        return runBytes(ta::test::makeLh0Archive(entries, GetParam()));
    }
    ta::archive::ExtractResult runBytes(const QByteArray& bytes) {
        Sandbox::writeFile(archivePath(), bytes);
        m_outside = box.snapshot(false);
        return ta::archive::extract(archivePath(), box.target());
    }
    QString archivePath() const { return box.root() + QStringLiteral("/in.lzh"); }
    void expectOutsideUntouched() const { EXPECT_EQ(box.snapshot(false), m_outside); }

    Sandbox box;

private:
    std::map<QString, QString> m_outside;
};

INSTANTIATE_TEST_SUITE_P(Levels, Extract, ::testing::Values(LhaLevel::Level0, LhaLevel::Level2),
                         [](const auto& info) {
                             return info.param == LhaLevel::Level0 ? "Level0" : "Level2";
                         });

// liblhasa, on its own and with its own CRC check, accepts what the writer produced.
TEST_P(Extract, LiblhasaReadsWriterOutput) {
    const std::vector<LhaEntry> entries = {lhaEntry(QStringLiteral("QRV_DEN1.QD2"), "card\r\n"),
                                           lhaEntry(QStringLiteral("empty.dat"), {})};
    Sandbox::writeFile(archivePath(), ta::test::makeLh0Archive(entries, GetParam()));
    QByteArray path = QFile::encodeName(archivePath());
    LHAInputStream* stream = lha_input_stream_from(path.data());
    ASSERT_NE(stream, nullptr);
    LHAReader* reader = lha_reader_new(stream);
    int count = 0;
    while (LHAFileHeader* header = lha_reader_next_file(reader)) {
        EXPECT_STREQ(header->compress_method, "-lh0-");
        EXPECT_EQ(header->header_level, GetParam() == LhaLevel::Level0 ? 0 : 2);
        EXPECT_EQ(header->length, static_cast<size_t>(entries[count].data.size()));
        EXPECT_NE(lha_reader_check(reader, nullptr, nullptr), 0);
        ++count;
    }
    EXPECT_EQ(count, 2);
    lha_reader_free(reader);
    lha_input_stream_free(stream);
}

// Names come back exactly as written: upper case kept (liblhasa would lower-case a level-0
// DOS name), and "表" and "ソ", whose second CP932 byte is "\", are not cut there.
TEST_P(Extract, RoundTripKeepsNamesAndBytes) {
    QByteArray binary;
    for (int i = 0; i < 70000; ++i) binary.append(static_cast<char>((i * 7919) & 0xFF));
    const std::vector<LhaEntry> entries = {lhaEntry(QStringLiteral("QRV_SEI1.QD2"), "results"),
                                           lhaEntry(QStringLiteral("出馬表.txt"), "表"),
                                           lhaEntry(QStringLiteral("ソフト①－～.DAT"), binary),
                                           lhaEntry(QStringLiteral("ｶﾅ.dat"), {})};

    const auto result = run(entries);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QStringList names = {QStringLiteral("QRV_SEI1.QD2"), QStringLiteral("出馬表.txt"),
                               QStringLiteral("ソフト①－～.DAT"), QStringLiteral("ｶﾅ.dat")};
    EXPECT_EQ(result.files, names);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(Sandbox::read(box.inTarget(names[i])), entries[i].data) << names[i].toStdString();
    EXPECT_EQ(box.targetEntries().size(), 4);
    expectOutsideUntouched();
}

TEST_P(Extract, EmptyArchiveGivesNoFiles) {
    const auto result = run({});
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(box.targetEntries().isEmpty());
}

// Every path form lands flat in the target under its last component. The paths aim inside
// the sandbox, so that even a faulty extraction cannot touch the machine around it.
TEST_P(Extract, PathsAreFlattened) {
    const std::vector<LhaEntry> entries = {
        {"..\\..\\up.txt", "1", {}},
        {"../../slash.txt", "2", {}},
        {QFile::encodeName(box.root()) + "/abs.txt", "3", {}},
        {"C:\\WINDOWS\\drive.txt", "4", {}},
        {"dir\xff"
         "ff.txt",
         "5",
         {}},
        {"a\\\x95\\b\\\x95\\.txt", "6", {}},
    };
    const auto result = run(entries);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.files, (QStringList{"up.txt", "slash.txt", "abs.txt", "drive.txt", "ff.txt",
                                         QStringLiteral("表.txt")}));
    EXPECT_EQ(box.targetEntries().size(), 6);
    expectOutsideUntouched();
}

TEST(ExtractLevel2, DirectoryExtensionIsDropped) {
    Sandbox box;
    const auto outside = box.snapshot(false);
    ta::test::writeLh0Archive(box.root() + "/in.lzh",
                              {{"KYB0101.TXT", "x",
                                "..\xff..\xff"
                                "etc"}},
                              LhaLevel::Level2);
    const auto result = ta::archive::extract(box.root() + "/in.lzh", box.target());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(box.targetEntries(), QStringList{"KYB0101.TXT"});
    auto after = box.snapshot(false);
    after.erase(box.root() + "/in.lzh");
    EXPECT_EQ(after, outside);
}

// Names that cannot be a file are skipped and said so; control characters are made inert.
TEST_P(Extract, UnusableNamesAreSkippedOrSanitised) {
    const std::vector<LhaEntry> entries = {{".", "d", {}},
                                           {"sub\\..", "dd", {}},
                                           {"tail\\", "t", {}},
                                           {"\x1b]0;title\x07.dat", "esc", {}},
                                           {"ok.dat", "ok", {}}};
    const auto result = run(entries);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.files, (QStringList{"_]0;title_.dat", "ok.dat"}));
    QStringList skipped;
    for (const SkippedEntry& entry : result.skipped) {
        skipped << entry.name;
        EXPECT_FALSE(entry.reason.isEmpty()) << entry.name.toStdString();
    }
    EXPECT_EQ(skipped, (QStringList{".", "sub\\..", "tail\\"}));
    EXPECT_EQ(box.targetEntries(), (QStringList{"_]0;title_.dat", "ok.dat"}));
    expectOutsideUntouched();
}

// liblhasa takes a file header without a name for a broken one: the whole archive is refused.
TEST_P(Extract, EmptyNameIsABrokenArchive) {
    const auto result = run({{"ok.dat", "ok", {}}, {"", "e", {}}});
    EXPECT_EQ(result.status, ExtractStatus::BadArchive);
    EXPECT_TRUE(box.targetEntries().isEmpty());
}

// Two entries that flatten to one name would lose the earlier one: the archive is refused
// and nothing of it lands. Names that differ in case are two files.
TEST_P(Extract, EntriesOfOneFinalNameRefuseTheArchive) {
    const std::vector<std::vector<LhaEntry>> archives = {
        {{"A\\TIME.DAT", "first", {}}, {"B\\TIME.DAT", "second", {}}},
        {{"QRV_SEI2.QD2", "first", {}}, {"ok.dat", "ok", {}}, {"x/QRV_SEI2.QD2", "second", {}}},
    };
    for (const std::vector<LhaEntry>& entries : archives) {
        SCOPED_TRACE(entries.front().name.toStdString());
        const auto result = run(entries);
        EXPECT_EQ(result.status, ExtractStatus::BadArchive);
        EXPECT_TRUE(result.error.contains(entries.front().name.right(8)))
            << result.error.toStdString();
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_TRUE(box.targetEntries().isEmpty()) << box.targetEntries().join(u' ').toStdString();
        expectOutsideUntouched();
    }
    const auto cased = run({{"a\\qrv_uma.qd2", "first", {}}, {"QRV_UMA.QD2", "second", {}}});
    ASSERT_TRUE(cased.ok()) << cased.error.toStdString();
    EXPECT_EQ(cased.files, (QStringList{"qrv_uma.qd2", "QRV_UMA.QD2"}));
}

// A damaged archive leaves nothing behind, not even its good entries or a staging file.
TEST_P(Extract, DamageWritesNothing) {
    const std::vector<LhaEntry> entries = {lhaEntry("good.dat", "good data"),
                                           lhaEntry("bad.dat", "data that will be damaged")};
    const QByteArray whole = ta::test::makeLh0Archive(entries, GetParam());
    const qsizetype at = whole.indexOf("will be");
    struct Damage {
        const char* what;
        QByteArray bytes;
    };
    QByteArray flipped = whole;
    flipped[at] = 'W';
    QByteArray noEnd = whole.chopped(1);
    QByteArray header = whole.left(whole.indexOf("good data") + 9) + QByteArray(30, 'x');
    const std::vector<Damage> damages = {
        {"CRC mismatch", flipped},
        {"cut in the data", whole.left(at)},
        {"cut in a header", whole.left(whole.indexOf("good data") + 9 + 12)},
        {"garbage header", header},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        const auto result = runBytes(d.bytes);
        EXPECT_EQ(result.status, ExtractStatus::BadArchive) << result.error.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_TRUE(box.targetEntries().isEmpty()) << box.targetEntries().join(u' ').toStdString();
        expectOutsideUntouched();
    }
    // Without its end mark an archive is still whole.
    EXPECT_TRUE(runBytes(noEnd).ok());
}

TEST_P(Extract, UnknownMethodCannotRun) {
    QByteArray bytes = ta::test::makeLh0Archive({lhaEntry("x.dat", "abc")}, GetParam());
    bytes.replace("-lh0-", "-lh9-");
    if (GetParam() == LhaLevel::Level0) {  // keep the level-0 header checksum right
        unsigned sum = 0;
        for (int i = 2; i < 2 + static_cast<unsigned char>(bytes[0]); ++i)
            sum += static_cast<unsigned char>(bytes[i]);
        bytes[1] = static_cast<char>(sum);
    } else {  // and the level-2 header CRC
        const int size =
            static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
        bytes[27] = bytes[28] = 0;
        const uint16_t crc = ta::archive::crc16(bytes.constData(), size);
        bytes[27] = static_cast<char>(crc & 0xFF);
        bytes[28] = static_cast<char>(crc >> 8);
    }
    const auto result = runBytes(bytes);
    EXPECT_TRUE(result.cannotRun()) << result.error.toStdString();
    EXPECT_TRUE(box.targetEntries().isEmpty());
}

// A folder already in the way of a file stops the archive before anything is replaced.
TEST_P(Extract, FolderInTheWayStopsEverything) {
    Sandbox::writeFile(box.inTarget("a.dat"), "old");
    ASSERT_TRUE(QDir(box.target()).mkdir("b.dat"));
    const auto result = run({lhaEntry("a.dat", "new"), lhaEntry("b.dat", "x")});
    EXPECT_EQ(result.status, ExtractStatus::TargetError);
    EXPECT_EQ(Sandbox::read(box.inTarget("a.dat")), "old");
    EXPECT_EQ(box.targetEntries(), (QStringList{"a.dat", "b.dat (dir)"}));
}

TEST(ExtractErrors, MissingArchiveOrTarget) {
    Sandbox box;
    auto missingArchive = ta::archive::extract(box.root() + "/none.lzh", box.target());
    EXPECT_EQ(missingArchive.status, ExtractStatus::BadArchive);
    EXPECT_TRUE(missingArchive.error.contains("none.lzh"));

    ta::test::writeLh0Archive(box.root() + "/a.lzh", {lhaEntry("x.dat", "x")});
    auto missingTarget = ta::archive::extract(box.root() + "/a.lzh", box.root() + "/nowhere");
    EXPECT_EQ(missingTarget.status, ExtractStatus::TargetError);
    EXPECT_FALSE(QFileInfo::exists(box.root() + "/nowhere"));

    Sandbox::writeFile(box.root() + "/empty.lzh", {});
    EXPECT_EQ(ta::archive::extract(box.root() + "/empty.lzh", box.target()).status,
              ExtractStatus::BadArchive);
    EXPECT_EQ(ta::archive::extract(box.root(), box.target()).status, ExtractStatus::BadArchive);
}

}  // namespace
