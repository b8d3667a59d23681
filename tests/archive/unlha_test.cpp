// The command text the import passes, the name rules, and the command-text entry point.

#include <gtest/gtest.h>

#include <QDir>

#include "lha_writer.h"
#include "platform/archive/archive.h"
#include "platform/archive/entry_name.h"
#include "sandbox.h"

namespace {

using ta::archive::ExtractStatus;
using ta::archive::parseUnlhaCommand;
using ta::test::Sandbox;

// For a refused text the target is nullptr as well, but only archive is looked at to decide which
// result is expected.
struct CommandCase {
    const char* text;
    const char* archive;  // nullptr: the text is refused
    const char* target;
};

// The accepted rows show that command and switch may be in either case, that "-n" may be left out,
// and that quotation marks are needed only when a path holds blanks.
TEST(UnlhaCommand, Parses) {
    const CommandCase cases[] = {
        {R"(e -n "/data/in.lzh" "/data/WORK/")", "/data/in.lzh", "/data/WORK/"},
        {R"(e -n "/my data/レース 1.lzh" "/my data/WORK/")", "/my data/レース 1.lzh",
         "/my data/WORK/"},
        {R"(E -N "a.lzh"   "b")", "a.lzh", "b"},
        {"e -n a.lzh work", "a.lzh", "work"},
        {R"(e "a.lzh" "b")", "a.lzh", "b"},
        {R"(  e -n "a.lzh" "b"  )", "a.lzh", "b"},
        {R"(e -n "a.lzh" "b)", nullptr, nullptr},       // unclosed quotation mark
        {R"(e -n "a.lzh""b")", nullptr, nullptr},       // no blank between the paths
        {R"(e -n "a.lzh")", nullptr, nullptr},          // no target
        {R"(e -n "a.lzh" "b" "c")", nullptr, nullptr},  // a file list is not used
        {R"(e -n "" "b")", nullptr, nullptr},
        {R"(x -n "a.lzh" "b")", nullptr, nullptr},  // only extraction
        {R"(e -x "a.lzh" "b")", nullptr, nullptr},  // unknown switch
        {"", nullptr, nullptr},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const auto parsed = parseUnlhaCommand(QString::fromUtf8(c.text), &error);
        // A refused text must also give a reason. The continue is needed because parsed is empty
        // here and must not be dereferenced below.
        if (!c.archive) {
            EXPECT_FALSE(parsed.has_value());
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << error.toStdString();
        EXPECT_EQ(parsed->archivePath, QString::fromUtf8(c.archive));
        EXPECT_EQ(parsed->targetDir, QString::fromUtf8(c.target));
    }
}

// Stored names are Shift_JIS bytes, where the second byte of a character can be 0x5C, the same
// value as "\". The split has to walk characters, not bytes: in "dir\" followed by 83 5C 83 67,
// the first "\" separates and the second belongs to the character begun by 83.
TEST(EntryName, LastComponent) {
    // Literals such as "a\xff" "b\xff" are split on purpose: a hex escape takes in every hex digit
    // that follows, so "\xffb" would be read as one number too large for a char.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"QRV_DEN1.QD2", "QRV_DEN1.QD2"},
        {"a/b/c.txt", "c.txt"},
        {"a\\b\\c.txt", "c.txt"},
        {"a\xff"
         "b\xff"
         "c.txt",
         "c.txt"},
        {"\x95\\.txt", "\x95\\.txt"},                 // "表.txt": the "\" is a trail byte
        {"dir\\\x83\\\x83g.dat", "\x83\\\x83g.dat"},  // "ソト"
        {"\x83", "\x83"},                             // a lone lead byte at the end
        {"a\\", ""},
        {"", ""},
    };
    for (const auto& [stored, last] : cases)
        EXPECT_EQ(ta::archive::lastComponent(stored), last) << stored.toStdString();
}

// Covers the step from stored bytes to a usable name: the last component is taken, control
// characters become "_" and the bytes are decoded from Shift_JIS. The first case holds 8F6F, 946E
// and 955C, the three characters of 出馬表. What remains must not be empty, "." or "..", so "x\.." is
// refused too.
TEST(EntryName, SafeFileName) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"\x8f\x6f\x94\x6e\x95\\.txt", "出馬表.txt"},
        {"..\\..\\x.dat", "x.dat"},
        {"a\tb\x7f"
         "c",
         "a_b_c"},
        {"\x1b[31mred", "_[31mred"},
        {"..", nullptr},
        {".", nullptr},
        {"x\\..", nullptr},
        {"", nullptr},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.toStdString());
        QString why;
        const auto name = ta::archive::safeFileName(stored, &why);
        // nullptr marks a name that must be refused, and the refusal must come with a reason for
        // the user.
        if (!expected) {
            EXPECT_FALSE(name.has_value());
            EXPECT_FALSE(why.isEmpty());
        } else {
            ASSERT_TRUE(name.has_value());
            EXPECT_EQ(*name, QString::fromUtf8(expected));
        }
    }
}

// The import's own call: quoted paths with blanks, and "WORK" naming the folder "Work".
TEST(Unlha, ExtractsThroughTheCommandText) {
    Sandbox box;
    const QString folder = box.root() + QStringLiteral("/受信 データ");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(ta::test::writeLh0Archive(
        folder + QStringLiteral("/0105 JRA.lzh"),
        {ta::test::lhaEntry("QRV_DEN1.QD2", "card"), ta::test::lhaEntry("COMB.DAT", "codes")}));
    // Both paths go into one arg() call, which fills the places in a single pass. With two calls
    // in a row, a "%2" inside the first path would be replaced as well.
    const QString command = QStringLiteral("e -n \"%1\" \"%2\"")
                                .arg(folder + QStringLiteral("/0105 JRA.lzh"),
                                     box.root() + QStringLiteral("/data/WORK/"));

    const auto result = ta::archive::Unlha(command);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The list is sorted by name, so COMB.DAT comes first although it was written to the archive
    // second.
    EXPECT_EQ(box.targetEntries(), (QStringList{"COMB.DAT", "QRV_DEN1.QD2"}));
    // The Sandbox made "Work" and the command says "WORK". On a file system that tells case apart,
    // creating the folder as written would leave two folders here.
    EXPECT_EQ(
        QDir(box.root() + QStringLiteral("/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList{"Work"});
}

// A text that cannot be parsed and an archive that does not exist must stay distinguishable. The
// missing file counts as a bad archive, not as a decoder that cannot run, and it leaves nothing in
// the target.
TEST(Unlha, ReportsEachKindOfFailure) {
    Sandbox box;
    EXPECT_EQ(ta::archive::Unlha(u"e -n \"unclosed").status, ExtractStatus::BadCommand);
    const auto missing =
        ta::archive::Unlha(QStringLiteral("e -n \"%1\" \"%2\"")
                               .arg(box.root() + QStringLiteral("/none.lzh"), box.target()));
    EXPECT_EQ(missing.status, ExtractStatus::BadArchive);
    EXPECT_FALSE(missing.cannotRun());
    EXPECT_TRUE(box.targetEntries().isEmpty());
}

}  // namespace
