#include "import_fixture.h"

#include <QDirIterator>
#include <QFileInfo>

namespace ta::import::test {
namespace {

const QString kRegression = QStringLiteral(TA_SHARED_DIR "/testdata/lha/regression");

// Every path under `root` (recursively) with its size: what an import must not change.
QStringList tree(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << path + u' ' + QString::number(QFileInfo(path).size());
    }
    out.sort();
    return out;
}

using HostileArchives = ImportFixture;

TEST_F(HostileArchives, NothingLandsOutsideWork) {
    if (!QFileInfo(kRegression).isDir()) GTEST_SKIP() << "no shared LHA archives";
    const QStringList archives = QDir(kRegression).entryList({"*.lzh"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(archives.isEmpty());
    registerAll();
    const QString parent = QFileInfo(m_context.path()).absolutePath();
    const QStringList sharedBefore = tree(kRegression);
    const QStringList parentBefore = QDir(parent).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList dataBefore = tree(m_context.path());

    for (const QString& archive : archives) {
        SCOPED_TRACE(archive.toStdString());
        const int shown = int(m_messages.shown().size());
        // The shared folder is only read: never tick the delete box on it.
        const ImportReport report = JRAデータ_read({kRegression, {archive}, false}, m_services);
        EXPECT_EQ(report.outcome, ImportOutcome::Finished);
        EXPECT_TRUE(workFiles().isEmpty()) << workFiles().join(',').toStdString();
        QStringList texts = m_messages.texts().mid(shown);
        for (const QString& text : texts) {
            // Names of no kind are reported as such; each a plain name inside Work.
            const QString name = text.section(QStringLiteral("はｻﾎﾟｰﾄ"), 0, 0);
            if (name != text) {
                EXPECT_FALSE(name.contains(u'/')) << text.toStdString();
                EXPECT_FALSE(name.contains(QChar(0x1b))) << text.toStdString();
            }
        }
        if (archive == u"truncated.lzh") {
            ASSERT_EQ(texts.size(), 1);
            EXPECT_TRUE(texts[0].startsWith(
                QStringLiteral("truncated.lzhを展開できません。読み飛ばします")))
                << texts[0].toStdString();
        }
        if (archive == u"dotdot.lzh") {
            EXPECT_EQ(texts.filter(QStringLiteral("evil")).size(), 2)
                << texts.join('|').toStdString();
        }
    }
    EXPECT_EQ(tree(kRegression), sharedBefore);
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden), parentBefore);
    EXPECT_EQ(tree(m_context.path()).filter(u"/Work/"), QStringList());
    EXPECT_EQ(tree(m_context.path()).size(), dataBefore.size());
}

TEST_F(HostileArchives, MissingExtractorEndsTheImport) {
    makeArchive("a.lzh", {"QRV_DEN1.QD2"});
    // An entry of a method the extractor cannot run: the old library's "not there".
    QByteArray bytes = ta::test::makeLh0Archive({ta::test::lhaEntry("QRV_SEI1.QD2", "x")});
    bytes.replace("-lh0-", "-lh9-");
    unsigned sum = 0;  // the level-0 header checksum over the header after its first two bytes
    for (int i = 2; i < 2 + static_cast<unsigned char>(bytes[0]); ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    bytes[1] = static_cast<char>(sum);
    writeDownFile(QStringLiteral("b.lzh"), bytes);
    makeArchive("c.lzh", {"TIME.DAT"});
    registerAll();

    const ImportReport report = run({"a.lzh", "b.lzh", "c.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::ExtractorMissing);
    EXPECT_EQ(m_log, QStringList{"read:QRV_DEN1.QD2"});  // no analysis, c.lzh untouched
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("UNLHA.DLLがありません")});
    EXPECT_TRUE(m_messages.lastProgress()->closed);
    EXPECT_FALSE(inDown("a.lzh"));
    EXPECT_TRUE(inDown("b.lzh"));
    EXPECT_TRUE(inDown("c.lzh"));
}

TEST_F(HostileArchives, BrokenArchiveIsReportedAndKept) {
    makeArchive("a.lzh", {"QRV_DEN1.QD2"});
    QByteArray bytes = ta::test::makeLh0Archive({ta::test::lhaEntry("QRV_SEI1.QD2", "abcdef")});
    bytes.chop(8);  // cut inside the data
    writeDownFile(QStringLiteral("b.lzh"), bytes);
    makeArchive("c.lzh", {"QRV_SEI2.QD2"});
    registerAll();
    const ImportReport report = run({"a.lzh", "b.lzh", "c.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    EXPECT_EQ(m_log, QStringList({"read:QRV_DEN1.QD2", "read:QRV_SEI2.QD2", "AnalyseRaces"}));
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(
        QStringLiteral("b.lzhを展開できません。読み飛ばします\n")));
    EXPECT_TRUE(inDown("b.lzh"));
    EXPECT_FALSE(inDown("c.lzh"));
}

TEST_F(HostileArchives, LeftoversOfACancelledImport) {
    // A cancelled import left files in Work: the .DAT ones go before the next archive, the
    // others are handed to their readers with that archive's files and then removed.
    for (const char* name : {"GRID.DAT", "QRV_KIS.QD2", "NOTE.TXT"}) {
        QFile leftover(QDir(work()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    makeArchive("a.lzh", {"QRV_DEN1.QD2"});
    registerAll([](const ReaderContext& c) {
        EXPECT_EQ(QFile::exists(c.path), c.name != u"QRV_KIS.QD2") << c.name.toStdString();
        return ReadResult::good();
    });
    run({"a.lzh"}, true);
    EXPECT_EQ(m_log, QStringList({"read:QRV_DEN1.QD2", "read:QRV_KIS.QD2", "AnalyseRaces"}));
    EXPECT_EQ(m_messages.texts(),
              QStringList{"NOTE.TXTはｻﾎﾟｰﾄされていないﾌｧｲﾙ名です。読み飛ばします"});
    EXPECT_TRUE(inDown("a.lzh"));
    EXPECT_TRUE(workFiles().isEmpty());
}

}  // namespace
}  // namespace ta::import::test
