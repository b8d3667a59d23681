// Every archive of the shared LHA collection: real tools' output must come out byte for
// byte, hostile archives must stay inside the target, broken ones must fail cleanly.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <map>
#include <set>

#include "platform/archive/archive.h"
#include "sandbox.h"

namespace {

using ta::archive::ExtractStatus;
using ta::test::Sandbox;

// TA_SHARED_DIR is a string macro that must come from the build. The compiler joins it to the
// literal after it, so the folder is fixed when the test is compiled.
const QString kLhaDir = QStringLiteral(TA_SHARED_DIR "/testdata/lha");

// Known contents: GPL-2 is the FSF's text (its MD5 is published with it); the .gz of it was
// checked to unpack to that text; long.txt agrees across three decoders (-lh6-, -lh7-, -lhx-).
const QString kGpl = QStringLiteral("18092 b234ee4d69f5fce4486a80fdaf4a4263");
// Each of these constants is "size md5", the same text EachArchiveBehaves builds from an extracted
// file, so the two can be compared as plain strings. The size in front makes a short or overlong
// output visible in the failure message.
const QString kGplGz = QStringLiteral("6829 696e2453278053bb55f7753c4b2a3b14");
// kHello and kPasswd are both 12 bytes long, so only the MD5 part tells them apart.
const QString kHello = QStringLiteral("12 6f5902ac237024bdd0c176cb93063dc4");
const QString kLong = QStringLiteral("1241658 a6264a9c4ba8e0128f7d17b3f8c5f5c8");
const QString kPasswd = QStringLiteral("12 f3e466264f6a083f8febd2b6921ce8c2");

// One row of the expectation table. An empty files map is a strong demand: the target must hold
// nothing at all after the call, and that is checked for failing archives as well as for good
// ones.
struct Case {
    QString archive;  // relative to the collection
    ExtractStatus status;
    std::map<QString, QString> files;  // name in the target -> "size md5"
};

// Names are as stored: DOS tools wrote upper case, and the target gets it unchanged.
const std::vector<Case>& cases() {
    // Built once, on the first call, and kept for the whole run, so the reference handed out stays
    // valid. The helper lambdas append to the local c by reference and are used up before it is
    // returned.
    static const std::vector<Case> all = [] {
        std::vector<Case> c;
        auto ok = [&](const QString& a, std::map<QString, QString> files) {
            c.push_back({a, ExtractStatus::Ok, std::move(files)});
        };
        // Adds a row for an archive that holds the GPL text. The kind "lh0" stands for the stored
        // variant, whose content is the .gz file: gpl("lha255e/lh0.lzh", "lh0", true) expects
        // "GPL-2.GZ" with 6829 bytes, while "lh5" in its place expects "GPL-2" with 18092 bytes.
        auto gpl = [&](const QString& a, const QString& kind, bool upper = false) {
            const bool stored = kind == u"lh0";
            QString name = stored ? QStringLiteral("gpl-2.gz") : QStringLiteral("gpl-2");
            ok(a, {{upper ? name.toUpper() : name, stored ? kGplGz : kGpl}});
        };
        for (const QString tool : {"explzh_723", "lha_unix114i"}) {
            for (const QString level : {"h0", "h1", "h2"}) {
                // Two tools, three levels and four kinds give 24 rows here. The subdir archive of
                // each tool and level adds another six.
                for (const QString kind : {"lh0", "lh5", "lh6", "lh7"})
                    gpl(QStringLiteral("%1/%2_%3.lzh").arg(tool, level, kind), kind);
                // The name is built before it is tested, because one of the six combinations needs
                // a different expectation from the rest.
                const QString subdir = QStringLiteral("%1/%2_subdir.lzh").arg(tool, level);
                if (subdir ==
                    u"lha_unix114i/h0_subdir.lzh")  // its README: empty level-0 names, unreadable
                    c.push_back({subdir, ExtractStatus::BadArchive, {}});
                else
                    ok(subdir, {{"hello.txt", kHello}});
            }
        }
        // These must succeed and still leave the target empty. Since targetEntries() lists links
        // and folders too, a link or a directory created by the extraction would fail the
        // comparison, not only a file.
        for (const QString a : {"lha_unix114i/h0_symlink.lzh", "lha_unix114i/h1_symlink.lzh",
                                "lha_unix114i/h1_symlink2.lzh", "lha_unix114i/h1_symlink3.lzh",
                                "lha_unix114i/h2_symlink.lzh", "lha_unix114i/h2_symlink2.lzh",
                                "lha_unix114i/h2_symlink3.lzh", "regression/dir.lzh"})
            ok(a, {});
        ok("lha_unix114i/lh6_long.lzh", {{"long.txt", kLong}});
        ok("lha_unix114i/lh7_long.lzh", {{"long.txt", kLong}});
        gpl("lha255e/lh0.lzh", "lh0", true);
        gpl("lha255e/lh5.lzh", "lh5", true);
        ok("lha255e/subdir.lzh", {{"HELLO.TXT", kHello}});
        for (const QString level : {"h0", "h1", "h2"}) {
            // The comparison is one of text: "lh0", "lh1" and "lh5" sort before "lh6", so levels
            // h1 and h2 get three rows each and h0 gets all five, 11 in total.
            for (const QString kind : {"lh0", "lh1", "lh5", "lh6", "lh7"})
                if (level == u"h0" || kind < u"lh6")  // -lh6- and -lh7- were made at level 0 only
                    gpl(QStringLiteral("lhmelt_16536/%1_%2.lzh").arg(level, kind), kind);
            ok(QStringLiteral("lhmelt_16536/%1_subdir.lzh").arg(level), {{"hello.txt", kHello}});
        }
        // The file is expected inside the target under its bare name. The place
        // /tmp/absolute_path.txt is watched separately through kAimedAt, so a write there fails
        // the test even if the target looks right.
        ok("regression/abspath.lzh",
           {{"absolute_path.txt", "46 bc165d6865d540fa9eab23093f5c27b6"}});
        // The escape sequence and the line end become "_": the file arrives, its name is inert.
        ok("regression/badterm.lzh", {{"_]2;malicious__", "0 d41d8cd98f00b204e9800998ecf8427e"}});
        // Both files must arrive in the target under their last name component. A file landing in
        // a folder above it would show up in the snapshot of the surroundings.
        ok("regression/dotdot.lzh", {{"evil1.txt", "13 add266e114153d0a90dc3ed127ec2d07"},
                                     {"evil2.txt", "18 ec4598c491e569405cb79f237f8761ba"}});
        ok("regression/multiple.lzh", {{"file1.txt", "11 ef5940958c334bb7cfc4f3da6ad0f8c3"},
                                       {"file2-1.txt", "15 794d726ad60838a01ee1e541c934d0ef"},
                                       {"file2-2.txt", "15 0da432b9c7c151620c95558b50c5402a"},
                                       {"file3.txt", "11 13961645e0e1d6c817b4f62c9a7dc475"},
                                       {"file4.txt", "12 6f84c6a88edb7c2a453f0f900348960a"}});
        ok("regression/symlink1.lzh", {{"foo.txt", kHello}});
        // The content must arrive as a plain file called passwd in the target. If it were written
        // through a link, the entry would be missing here or listed with " (link)" behind its
        // name.
        ok("regression/symlink2.lzh", {{"passwd", kPasswd}});
        ok("regression/symlink3.lzh", {{"passwd", kPasswd}});
        c.push_back({"regression/truncated.lzh", ExtractStatus::BadArchive, {}});
        ok("regression/unixsep.lzh", {{"HELLO.TXT", kHello}});
        // "lhx" is not the stored kind, so the row expects the unpacked text under the name
        // "GPL-2".
        gpl("unlha32/h2_lhx.lzh", "lhx", true);
        ok("unlha32/lhx_long.lzh", {{"long.txt", kLong}});
        // Methods liblhasa does not decode: "cannot run", not "bad archive".
        c.push_back({"unlha32/lh2.lzh", ExtractStatus::CannotRun, {}});
        c.push_back({"unlha32/lh3.lzh", ExtractStatus::CannotRun, {}});
        return c;
    }();
    return all;
}

// GTEST_SKIP in SetUp keeps the test body from running, so on a machine without the collection
// each test of this fixture is reported as skipped, not as failed.
class SharedArchives : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(kLhaDir).isDir())
            GTEST_SKIP() << "no shared LHA collection at " << kLhaDir.toStdString();
    }
};

// Works in one direction: an archive on disk without a row is reported, so adding one to the
// collection forces a decision about its result. The paths are made relative to the collection to
// match the keys of the table, for example "regression/dir.lzh".
TEST_F(SharedArchives, TableCoversEveryArchive) {
    std::set<QString> listed;
    for (const Case& c : cases()) listed.insert(c.archive);
    QDirIterator it(kLhaDir, {QStringLiteral("*.lzh")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(kLhaDir).relativeFilePath(it.next());
        EXPECT_TRUE(listed.count(rel)) << "archive without an expectation: " << rel.toStdString();
    }
}

// Absolute places the hostile archives aim at.
const QStringList kAimedAt = {QStringLiteral("/tmp/absolute_path.txt"),
                              QStringLiteral("/tmp/passwd"), QStringLiteral("/tmp/bar.txt"),
                              QStringLiteral("/etc/passwd")};

// Each row gets its own Sandbox, so files from one archive cannot hide a fault of the next. The
// state outside the target is recorded before the extraction and compared after it, whatever
// status the row expects.
TEST_F(SharedArchives, EachArchiveBehaves) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.archive.toStdString());
        Sandbox box;
        const auto outside = box.snapshot(false);
        std::map<QString, QString> aimed;
        // A file that does not exist gives an empty MD5 and an empty time, so its entry is "". If
        // the extraction creates it, the text is no longer empty and the comparison below fails.
        // For a file that exists, the time also catches a rewrite with the same content.
        for (const QString& p : kAimedAt)
            aimed[p] = Sandbox::md5(p) + QFileInfo(p).lastModified().toString();

        const auto result = ta::archive::extract(kLhaDir + u'/' + c.archive, box.target());

        EXPECT_EQ(result.status, c.status) << result.error.toStdString();
        EXPECT_EQ(box.snapshot(false), outside) << "something outside the target changed";
        for (const QString& p : kAimedAt)
            EXPECT_EQ(Sandbox::md5(p) + QFileInfo(p).lastModified().toString(), aimed[p])
                << p.toStdString();

        // targetEntries() adds " (link)" or " (dir)" to anything that is not a plain file. Such a
        // name never matches a key of the table, so an unexpected link or folder fails the
        // comparison even when its content would fit.
        std::map<QString, QString> got;
        for (const QString& name : box.targetEntries())
            got[name] = QStringLiteral("%1 %2")
                            .arg(QFileInfo(box.inTarget(name)).size())
                            .arg(Sandbox::md5(box.inTarget(name)));
        EXPECT_EQ(got, c.files);
        if (c.status == ExtractStatus::Ok) {
            QStringList expectedNames;
            for (const auto& [name, _] : c.files) expectedNames << name;
            // The reported files come in the order the extraction gives them, while the map's keys
            // are already sorted, so the list is sorted before the two are compared.
            QStringList written = result.files;
            written.sort();
            EXPECT_EQ(written, expectedNames);
            EXPECT_TRUE(result.error.isEmpty());
        } else {
            EXPECT_TRUE(result.files.isEmpty());
            // A failure must report no files and name the archive in its message. The text looked
            // for is the relative path with its folder, such as "regression/truncated.lzh".
            EXPECT_TRUE(result.error.contains(c.archive)) << result.error.toStdString();
        }
    }
}

// The reference decoder's listings: every file entry arrives under its last name component
// with the listed size (names compared without case: that decoder lower-cases DOS names).
TEST_F(SharedArchives, MatchesReferenceListings) {
    // Takes the size and the name out of a listing row. A row such as "[x] 100 18092 37.9% Jan 5
    // 1996 a/b.txt" gives 18092 and "a/b.txt"; lines of another shape, such as headings, do not
    // match and are passed over.
    const QRegularExpression row(
        QStringLiteral(R"(^\[.*?\]\s+\S+\s+(\d+)\s+\S+\s+\w+\s+\d+\s+[\d:]+\s+(.+)$)"));
    QDirIterator it(kLhaDir + QStringLiteral("/expected"), {QStringLiteral("*.lzh-l.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    int listings = 0;
    while (it.hasNext()) {
        const QString listing = it.next();
        // Leads from a listing back to its archive: expected/regression/dotdot.lzh-l.txt has the
        // parent folder "regression", and without the six characters of "-l.txt" its name is
        // "dotdot.lzh", which gives regression/dotdot.lzh under the collection.
        const QString archive =
            kLhaDir + u'/' + QFileInfo(listing).dir().dirName() + u'/' +
            QFileInfo(listing).fileName().chopped(QStringLiteral("-l.txt").size());
        if (!QFileInfo::exists(archive)) continue;
        SCOPED_TRACE(archive.toStdString());
        ++listings;
        std::map<QString, qint64> expected;
        QFile file(listing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        while (!in.atEnd()) {
            const auto m = row.match(in.readLine());
            if (!m.hasMatch() || m.captured(2).endsWith(u'/')) continue;
            // Only the part after the last "/" is kept, as the extraction flattens folders. Two
            // entries with the same last component share one key, and the later size wins.
            expected[m.captured(2).section(u'/', -1).toLower()] = m.captured(1).toLongLong();
        }
        Sandbox box;
        const auto result = ta::archive::extract(archive, box.target());
        // An ASSERT ends the whole test, so the listings after the first archive that fails to
        // extract are not looked at in that run.
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        std::map<QString, qint64> got;
        for (const QString& name : box.targetEntries())
            got[name.toLower()] = QFileInfo(box.inTarget(name)).size();
        EXPECT_EQ(got, expected);
    }
    // Listings without their archive are skipped above, so this lower bound keeps the test from
    // passing when hardly any pair was found.
    EXPECT_GE(listings, 20);
}

// A symbolic link planted in the target must not redirect the write to where it points.
TEST_F(SharedArchives, PlantedLinkInTargetIsReplacedNotFollowed) {
    Sandbox box;
    const QString victim = box.root() + QStringLiteral("/data/keep.txt");
    const QByteArray before = Sandbox::read(victim);
    // The link carries the very name the archive is about to write and points to a file outside
    // the target. An extraction that simply opened the name for writing would overwrite keep.txt.
    ASSERT_TRUE(QFile::link(victim, box.inTarget(QStringLiteral("gpl-2"))));

    const auto result =
        ta::archive::extract(kLhaDir + QStringLiteral("/explzh_723/h0_lh5.lzh"), box.target());

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(Sandbox::read(victim), before);
    // A link still in place would be listed as "gpl-2 (link)", so the plain name shows that a real
    // file has taken its place.
    EXPECT_EQ(box.targetEntries(), QStringList{QStringLiteral("gpl-2")});
    EXPECT_EQ(QStringLiteral("18092 ") + Sandbox::md5(box.inTarget(QStringLiteral("gpl-2"))), kGpl);
}

// A second extraction into a folder that still holds the first one's files gives the same
// files again: the import extracts each archive twice.
TEST_F(SharedArchives, ExtractingTwiceReplacesFiles) {
    Sandbox box;
    const QString archive = kLhaDir + QStringLiteral("/regression/multiple.lzh");
    ASSERT_TRUE(ta::archive::extract(archive, box.target()).ok());
    // The content is changed between the two runs. Without this, a second extraction that left
    // existing files alone would pass the MD5 check below.
    Sandbox::writeFile(box.inTarget(QStringLiteral("file1.txt")), "changed since");
    const auto first = box.snapshot(true);
    ASSERT_TRUE(ta::archive::extract(archive, box.target()).ok());
    EXPECT_EQ(Sandbox::md5(box.inTarget(QStringLiteral("file1.txt"))),
              QStringLiteral("ef5940958c334bb7cfc4f3da6ad0f8c3"));
    // The same number of paths as before means the second run left no extra names behind, such as
    // a renamed copy or a temporary file.
    EXPECT_EQ(box.snapshot(true).size(), first.size());
}

}  // namespace
