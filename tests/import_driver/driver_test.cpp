/*
 * Runs the import driver over small archives and checks which files it reads and in what order,
 * what it undoes, what it tells the user and which files remain. A test writes archives into
 * m_down, registers stub readers by kind, calls run() with the archive names and optionally the
 * delete flag, then compares the results. m_log takes reads, compaction, re-timing and analysis in
 * one sequence, so their relative order can be checked. Readers and service hooks must be in place
 * before run(). Rows written by writeRows() are looked up with weatherRow() and votesRow() to tell
 * kept work from undone work.
 */
#include "import_fixture.h"

#include "import/record_file.h"
#include "platform/db/database.h"

#include <sys/stat.h>
#include <QFileInfo>
#include <QThread>
#include <stdexcept>

namespace ta::import::test {
namespace {

// The message is the file name with this text directly behind it.
const QString kUnsupported = QStringLiteral("はｻﾎﾟｰﾄされていないﾌｧｲﾙ名です。読み飛ばします");

// Turns file names into the entries m_log holds for them: COMB.DAT becomes "read:COMB.DAT". The
// readers passed in by the tests do not write these entries themselves.
QStringList reads(const QStringList& names) {
    QStringList out;
    for (const QString& name : names) out << QStringLiteral("read:") + name;
    return out;
}

using DriverTest = ImportFixture;

TEST_F(DriverTest, FilesAreReadInTheOrderOfKinds) {
    // More than eleven files, shuffled, in mixed case.
    makeArchive("day.lzh", {"time.dat",        "KYC240101.TXT", "QRV_SEI2.QD2", "qrv_sei1.qd2",
                            "JracOds0101.txt", "Umaban.dat",    "COMB.DAT",     "fuka.dat",
                            "GRID.DAT",        "KAKURITU.DAT",  "QRV_DEN2.QD2", "QRV_DEN1.QD2",
                            "QRV_KIS.QD2",     "QRV_KOD.QD2",   "QRV_KYU.QD2",  "QRV_ODS.QD2",
                            "QRV_UMA.QD2",     "kyb240101.txt", "RENSYOU.DAT",  "TENKAI.DAT"});
    // The unpacked file must exist while its reader runs; the empty Work folder checked below
    // shows that it is removed afterwards.
    registerAll([this](const ReaderContext& c) {
        EXPECT_TRUE(QFile::exists(c.path)) << c.name.toStdString();
        return ReadResult::good();
    });
    const ImportReport report = run({"day.lzh"}, true);

    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    // Twenty files went in and nineteen come out: JracOds0101.txt is passed over without a
    // message. The stored order does not matter, as time.dat is packed first but read last but
    // one, and QRV_SEI2.QD2 is packed before qrv_sei1.qd2 but read after it. The analysis comes
    // once, after the last file.
    EXPECT_EQ(m_log,
              reads({"COMB.DAT", "fuka.dat", "GRID.DAT", "KAKURITU.DAT", "QRV_DEN1.QD2",
                     "QRV_DEN2.QD2", "QRV_KIS.QD2", "QRV_KOD.QD2", "QRV_KYU.QD2", "QRV_ODS.QD2",
                     "qrv_sei1.qd2", "QRV_SEI2.QD2", "QRV_UMA.QD2", "kyb240101.txt",
                     "KYC240101.TXT", "RENSYOU.DAT", "TENKAI.DAT", "time.dat", "Umaban.dat"}) +
                  QStringList{"AnalyseRaces"});
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join('|').toStdString();
    EXPECT_TRUE(workFiles().isEmpty()) << workFiles().join(',').toStdString();
    EXPECT_FALSE(inDown("day.lzh"));  // the delete box was ticked
    EXPECT_EQ(report.analysisTrigger, 2);

    const auto progress = m_messages.lastProgress();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->options.caption, QStringLiteral("実行中"));
    EXPECT_TRUE(progress->options.cancellable);
    EXPECT_EQ(progress->texts, QStringList{QStringLiteral("day.lzhを登録中です")});
    // The range counts archives, not files.
    EXPECT_EQ(progress->maximum, 1);
    EXPECT_TRUE(progress->closed);
    // The nineteen small files bring no yields of their own; the test on long files relies on
    // this.
    EXPECT_EQ(m_messages.yields(), 1);
}

TEST_F(DriverTest, ArchivesAreTakenInListOrderAndKeptWithoutTheDeleteBox) {
    makeArchive("a.lzh", {"GRID.DAT"});
    makeArchive("b.lzh", {"COMB.DAT"});
    registerAll();
    run({"a.lzh", "b.lzh"});
    // Within one archive COMB.DAT would be read before GRID.DAT, as the test above shows. The
    // order of kinds therefore applies inside an archive, and the order of the list between
    // archives.
    EXPECT_EQ(m_log, reads({"GRID.DAT", "COMB.DAT"}));
    EXPECT_TRUE(inDown("a.lzh"));
    EXPECT_TRUE(inDown("b.lzh"));
    EXPECT_EQ(m_messages.lastProgress()->texts, QStringList({QStringLiteral("a.lzhを登録中です"),
                                                             QStringLiteral("b.lzhを登録中です")}));
    // The value is the position of the current archive, counted from 1.
    EXPECT_EQ(m_messages.lastProgress()->values, std::vector<int>({1, 2}));
}

// A quote in the download folder's name made every archive "コマンドが正しくありません".
TEST_F(DriverTest, AFolderNameWithQuotesIsReadLikeAnyOther) {
    registerAll();
    // A quote at the end, quoted parts with a space, text that looks like an option between
    // quotes, and nothing but quotes. Each would change meaning if the path were split like a
    // command line.
    for (const char* folder : {"Down\"", "\"Down\" \"x", "a\" e -n \"b", "\"\""}) {
        SCOPED_TRACE(folder);
        // makeArchive(), run() and inDown() follow m_down, so changing it moves the whole
        // scenario.
        m_down = QDir(m_context.path()).filePath(QString::fromUtf8(folder));
        ASSERT_TRUE(QDir().mkpath(m_down));
        makeArchive("day.lzh", {"GRID.DAT"});
        // The fixture is shared by the passes of this loop, so the log must be emptied between
        // them.
        m_log.clear();
        run({"day.lzh"}, true);
        EXPECT_EQ(m_log, reads({"GRID.DAT"}));
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join('|').toStdString();
        EXPECT_FALSE(inDown("day.lzh"));
    }
}

// The storage's refusal reached the user in English ("UNIQUE constraint failed").
TEST_F(DriverTest, AKeyStoredTwiceIsReportedInJapanese) {
    makeArchive("day.lzh", {"COMB.DAT"});
    // The second call repeats the key of the first. The storage's refusal decides the result, not
    // the good() after it.
    registerKind(FileKind::CodeTables, [](const ReaderContext&) {
        writeRows(1);
        writeRows(1);
        return ReadResult::good();
    });
    run({"day.lzh"}, true);
    ASSERT_EQ(m_messages.texts().size(), 1);
    // Only the text up to the bracket is compared, because what follows is detail supplied by the
    // storage.
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral(
        "COMB.DATは読み込めませんでした。読み飛ばします\n同じキーのデータがすでにあります（")))
        << m_messages.texts()[0].toStdString();
    // A file that could not be read keeps its archive even with the delete flag set.
    EXPECT_TRUE(inDown("day.lzh"));
}

// A Work folder the user removed comes back as its owner's alone, whatever the umask.
TEST_F(DriverTest, WorkComesBackForItsOwnerAlone) {
    const QString work = QDir(m_context.path()).filePath(QStringLiteral("Work"));
    ASSERT_TRUE(QDir(work).removeRecursively());
    makeArchive("day.lzh", {"GRID.DAT"});
    registerAll();
    // With a umask of 0 nothing is masked out, so a folder made with default rights would be open
    // to others. Only a deliberate restriction can give 0700 here. The umask belongs to the
    // process and is put back straight after the run.
    const mode_t before = ::umask(0);
    run({"day.lzh"});
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(work).constData(), &st), 0);
    // st_mode also carries the file type; the mask leaves the permission bits, and 0700 is read,
    // write and enter for the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DriverTest, NothingSelected) {
    bool started = false;
    // The hook must stay silent: an empty selection is turned down before the import counts as
    // started.
    m_services.started = [&] { started = true; };
    const ImportReport report = run({});
    EXPECT_EQ(report.outcome, ImportOutcome::NothingSelected);
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("読み込みﾌｧｲﾙを選択してください")});
    EXPECT_FALSE(started);
    EXPECT_TRUE(m_messages.progresses().empty());
}

TEST_F(DriverTest, UnsupportedNameIsReportedAndKeepsTheArchive) {
    // The two names that differ only in case are the point. JRACODS1.TXT is reported while
    // JracOds1.txt is skipped silently, so this prefix is matched by case, unlike the names of the
    // kinds, where qrv_sei1.qd2 is accepted.
    makeArchive("odd.lzh", {"QRV_DEN1.QD2", "README.TXT", "JRACODS1.TXT", "JracOds1.txt"});
    makeArchive("ods.lzh", {"JracOds1.txt", "JracOds2.txt"});
    registerAll();
    const ImportReport report = run({"odd.lzh", "ods.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    EXPECT_EQ(m_log, reads({"QRV_DEN1.QD2"}) + QStringList{"AnalyseRaces"});
    // One message for each unsupported file, in name order rather than the order in which they
    // were packed.
    EXPECT_EQ(m_messages.texts(),
              QStringList({"JRACODS1.TXT" + kUnsupported, "README.TXT" + kUnsupported}));
    EXPECT_TRUE(inDown("odd.lzh"));
    EXPECT_FALSE(inDown("ods.lzh"));  // "JracOds" files only: skipped silently, deleted
    EXPECT_TRUE(workFiles().isEmpty());
    // The global flag does not stay set after the import, although odd.lzh held unsupported files.
    EXPECT_EQ(core::UnsupportedFileSeen, 0);
}

TEST_F(DriverTest, KindWithoutReaderIsUnsupported) {
    makeArchive("r.lzh", {"QRV_SEI1.QD2", "QRV_SEI2.QD2"});
    // Only the reader for QRV_SEI1.QD2 is registered. QRV_SEI2.QD2 has a known name but no reader,
    // and is treated just like an unknown name: reported, and its archive kept.
    registerKind(FileKind::RaceResults);
    run({"r.lzh"}, true);
    EXPECT_EQ(m_log, reads({"QRV_SEI1.QD2"}) + QStringList{"AnalyseRaces"});
    EXPECT_EQ(m_messages.texts(), QStringList{"QRV_SEI2.QD2" + kUnsupported});
    EXPECT_TRUE(inDown("r.lzh"));
}

TEST_F(DriverTest, ArchiveThatCannotBeDeletedIsReported) {
    makeArchive("a.lzh", {"GRID.DAT"});
    makeArchive("b.lzh", {"COMB.DAT"});
    registerAll([this](const ReaderContext& c) {
        // While it is read, the archive's name comes to stand for a folder: no file to delete.
        if (c.name == u"GRID.DAT") {
            // By now the archive has been unpacked into Work, so taking it away does not disturb
            // the reading, only the deletion that follows.
            QFile::remove(m_down + QStringLiteral("/a.lzh"));
            QDir().mkpath(m_down + QStringLiteral("/a.lzh"));
        }
        return ReadResult::good();
    });
    const ImportReport report = run({"a.lzh", "b.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    EXPECT_EQ(m_log, reads({"GRID.DAT", "COMB.DAT"}));  // the import went on
    // The failed deletion costs one message. The outcome stays Finished and b.lzh is still read
    // and deleted.
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("a.lzhが削除できません")});
    EXPECT_FALSE(inDown("b.lzh"));
}

// ---- The end of an import: the re-timing file and the analysis pass ----

struct TriggerCase {
    // Also the source of the test's name, so it must remain unique after the name generator has
    // replaced its punctuation.
    const char* what;
    // One list of file names for each archive, in the order of import. Inside a list the order has
    // no effect, since the driver sorts by kind.
    std::vector<QStringList> archives;
    bool timeMarker;  // a "Time.DAT" lies in the data folder
    // Expected values of the report; they also decide which entries must end m_log.
    bool retimed;
    bool analysed;
};

// Adds a parameter to the driver fixture, so one test body runs once for each TriggerCase.
class TriggerTest : public ImportFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, AnalysisAndRetiming) {
    const TriggerCase& c = GetParam();
    if (c.timeMarker) {
        // Left empty, since the cases vary only whether it is there. Its spelling differs in case
        // from the comment in TriggerCase, so finding it must not depend on case.
        QFile marker(QDir(m_context.path()).filePath(QStringLiteral("time.DAT")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QStringList names;
    for (size_t i = 0; i < c.archives.size(); ++i) {
        names << QStringLiteral("a%1.lzh").arg(i);
        makeArchive(names.back(), c.archives[i]);
    }
    registerAll();
    // This reader is set apart from the kinds and is given a file in the data folder, not one
    // unpacked into Work. It makes its own log entry.
    m_services.readers.setRetimingReader([this](const ReaderContext& r) {
        m_log << QStringLiteral("retime:") + r.name;
        EXPECT_EQ(r.path, QDir(m_context.path()).filePath(QStringLiteral("TIMEFILE.DDD")));
        return ReadResult::good();
    });
    const ImportReport report = run(names);
    EXPECT_EQ(report.retimed, c.retimed);
    EXPECT_EQ(report.analysed, c.analysed);
    // Re-timing must come before the analysis, and both after the last file read.
    QStringList tail;
    if (c.retimed) tail << QStringLiteral("retime:TIMEFILE.DDD");
    if (c.analysed) tail << QStringLiteral("AnalyseRaces");
    // With an empty tail this compares two empty lists and proves nothing by itself.
    EXPECT_EQ(m_log.mid(m_log.size() - tail.size()), tail);
    // Counts these entries over the whole log, so one too many or one too early fails as well. For
    // "runners only" this is the check that matters, with an expected count of 0.
    EXPECT_EQ(m_log.filter("retime:").size() + m_log.filter("AnalyseRaces").size(), tail.size());
}

// The cases draw these rules. Re-timing needs the marker and a QRV_SEI1.QD2 with no TIME.DAT read
// after it. {"TIME.DAT", "QRV_SEI1.QD2"} in one archive is read results first, so re-timing is
// dropped; with TIME.DAT in an earlier archive the results come last and it happens. A later race
// card does not cancel it. The analysis needs a QRV_DEN1.QD2 or QRV_SEI1.QD2; parameter files or
// runners alone do not start it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTest,
    ::testing::Values(
        TriggerCase{"race card", {{"QRV_DEN1.QD2"}}, true, false, true},
        TriggerCase{"results with the marker", {{"QRV_SEI1.QD2"}}, true, true, true},
        TriggerCase{"results without the marker", {{"QRV_SEI1.QD2"}}, false, false, true},
        TriggerCase{"card then results", {{"QRV_SEI1.QD2", "QRV_DEN1.QD2"}}, true, true, true},
        TriggerCase{
            "results then standard times", {{"TIME.DAT", "QRV_SEI1.QD2"}}, true, false, true},
        TriggerCase{"standard times in a later archive",
                    {{"QRV_SEI1.QD2"}, {"TIME.DAT"}},
                    true,
                    false,
                    true},
        TriggerCase{
            "results in a later archive", {{"TIME.DAT"}, {"QRV_SEI1.QD2"}}, true, true, true},
        TriggerCase{
            "race card in a later archive", {{"QRV_SEI1.QD2"}, {"QRV_DEN1.QD2"}}, true, true, true},
        TriggerCase{"parameter files only",
                    {{"KAKURITU.DAT", "GRID.DAT", "UMABAN.DAT"}},
                    true,
                    false,
                    false},
        TriggerCase{"runners only", {{"QRV_SEI2.QD2", "QRV_DEN2.QD2"}}, true, false, false}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "race card" becomes
        // "race_card". The cast matters because isalnum() is undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// ---- 中断 ----

TEST_F(DriverTest, CancelInsideAFileUndoesItAndEndsTheImport) {
    makeArchive("a.lzh", {"QRV_DEN1.QD2", "QRV_DEN2.QD2"});
    makeArchive("b.lzh", {"QRV_SEI1.QD2"});
    // These kinds get readers so that their absence from the log can only mean the import stopped,
    // not that the files were unsupported.
    registerKind(FileKind::CardRunners);
    registerKind(FileKind::RaceResults);
    registerKind(FileKind::RaceCard, [this](const ReaderContext&) {
        // Written before the cancel and followed by good(), so the rows would be kept if the
        // driver did not look at the cancel state after the reader returns.
        writeRows(7);
        m_messages.lastProgress()->cancelled = true;  // 中断 while a message box was up
        return ReadResult::good();
    });
    const ImportReport report = run({"a.lzh", "b.lzh"}, true);

    EXPECT_EQ(report.outcome, ImportOutcome::Cancelled);
    EXPECT_EQ(m_log, reads({"QRV_DEN1.QD2"}));  // no analysis, nothing after it
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("処理は中断されました")});
    // writeRows() leaves one row for each of these two lookups; both must be gone.
    EXPECT_FALSE(weatherRow(7));
    EXPECT_FALSE(votesRow(7));
    EXPECT_TRUE(inDown("a.lzh"));
    EXPECT_TRUE(inDown("b.lzh"));
    // A cancelled import leaves its unpacked files in Work, while a finished one empties it.
    EXPECT_EQ(workFiles(), QStringList({"QRV_DEN1.QD2", "QRV_DEN2.QD2"}));
    EXPECT_TRUE(m_messages.lastProgress()->closed);
    // The window is closed exactly once, even though cancelling and the end of the import could
    // both close it.
    EXPECT_EQ(m_messages.log().filter("progress-close").size(), 1);
}

TEST_F(DriverTest, CancelDuringABadFileEndsTheImportAfterIt) {
    makeArchive("a.lzh", {"QRV_DEN1.QD2", "QRV_DEN2.QD2"});
    registerKind(FileKind::CardRunners);
    registerKind(FileKind::RaceCard, [this](const ReaderContext&) {
        // Cancel and a bad result arrive together. The driver must report both, the file first and
        // the interruption second, and must not go on to QRV_DEN2.QD2 as it would after a bad file
        // alone.
        m_messages.lastProgress()->cancelled = true;
        return ReadResult::bad(QStringLiteral("短い"));
    });
    const ImportReport report = run({"a.lzh"}, true);

    EXPECT_EQ(report.outcome, ImportOutcome::Cancelled);
    EXPECT_EQ(m_log, reads({"QRV_DEN1.QD2"}));  // not the next file, no analysis
    EXPECT_EQ(
        m_messages.texts(),
        QStringList({QStringLiteral("QRV_DEN1.QD2は読み込めませんでした。読み飛ばします\n短い"),
                     QStringLiteral("処理は中断されました")}));
    EXPECT_TRUE(inDown("a.lzh"));
    // The bad file is still there too, since the cancelled import does not clear Work.
    EXPECT_EQ(workFiles(), QStringList({"QRV_DEN1.QD2", "QRV_DEN2.QD2"}));
}

TEST_F(DriverTest, CancelAtTheEndOfAnArchiveKeepsWhatWasRead) {
    makeArchive("a.lzh", {"GRID.DAT", "QRV_DEN1.QD2"});
    makeArchive("b.lzh", {"COMB.DAT"});
    registerAll([](const ReaderContext& c) {
        // GRID.DAT writes key 1 and QRV_DEN1.QD2 key 2, so the two files can be told apart in the
        // storage.
        writeRows(c.kind == FileKind::GridLayout ? 1 : 2);
        return ReadResult::good();
    });
    // The third check, made once a.lzh is complete, is the first to see the cancel, and b.lzh is
    // never begun.
    m_messages.cancelNextProgressAfter(2);  // the checks after the two files pass
    const ImportReport report = run({"a.lzh", "b.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Cancelled);
    // No analysis follows, although the race card was read and its rows are kept.
    EXPECT_EQ(m_log, reads({"GRID.DAT", "QRV_DEN1.QD2"}));
    EXPECT_TRUE(weatherRow(1));
    EXPECT_TRUE(weatherRow(2));
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("処理は中断されました")});
    EXPECT_FALSE(inDown("a.lzh"));  // read to its end before the check
    EXPECT_TRUE(inDown("b.lzh"));
}

TEST_F(DriverTest, CancelRequestedIsResetWhenTheImportStarts) {
    // Left over from an earlier import. Without the reset, the new one would end as cancelled.
    core::CancelRequested = 1;
    makeArchive("a.lzh", {"GRID.DAT"});
    registerAll();
    EXPECT_EQ(run({"a.lzh"}).outcome, ImportOutcome::Finished);
    EXPECT_EQ(m_log, reads({"GRID.DAT"}));
}

// ---- Each file is one unit ----

TEST_F(DriverTest, BadFileLeavesNothingAndTheImportGoesOn) {
    // One way for a reader to fail, and the text the user should see for it.
    struct Case {
        const char* what;
        // Called inside the reader after it has written rows, so the failure always has something
        // to undo.
        std::function<ReadResult()> fail;
        // Second line of the message; the first is the same for the three cases.
        QString why;
    };
    // A reason given by the reader is shown as it stands. A database error and another exception
    // are each wrapped in a Japanese sentence with the original text in brackets.
    const Case cases[] = {
        {"returns bad", [] { return ReadResult::bad(QStringLiteral("3件目が短すぎます")); },
         QStringLiteral("3件目が短すぎます")},
        {"throws a database error",
         []() -> ReadResult { throw db::Error(QStringLiteral("disk I/O error")); },
         QStringLiteral("データベースの処理に失敗しました（disk I/O error）")},
        {"throws", []() -> ReadResult { throw std::runtime_error("out of range"); },
         QStringLiteral("処理中にエラーが発生しました（out of range）")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        // The good rows stay in the storage from pass to pass, so each pass needs its own keys: 10
        // and 11, then 12 and 13, then 14 and 15.
        const int bad = 10 + 2 * n;
        const int good = bad + 1;
        const QString archive = QStringLiteral("x%1.lzh").arg(n++);
        makeArchive(archive, {"QRV_DEN1.QD2", "QRV_DEN2.QD2"});
        // Registered anew in each pass, because the reader refers to variables of that pass.
        registerKind(FileKind::RaceCard, [&](const ReaderContext&) {
            writeRows(bad);
            core::HorseTable->setIndex(QStringLiteral("馬名キー"));  // left switched
            core::JockeyTable->addNew();                             // left pending
            return c.fail();
        });
        registerKind(FileKind::CardRunners, [&](const ReaderContext&) {
            // The undo covers more than rows. The next file finds the horse table back on its
            // primary key and no edit pending on the jockey table; otherwise it would search by
            // the wrong index or inherit a half-made record.
            EXPECT_EQ(core::HorseTable->index(), QStringLiteral("主キー"));
            EXPECT_FALSE(core::JockeyTable->editPending());
            writeRows(good);
            return ReadResult::good();
        });
        // Messages add up over the passes, so the new ones are counted from here.
        const int shown = int(m_messages.shown().size());
        const ImportReport report = run({archive}, true);
        EXPECT_EQ(report.outcome, ImportOutcome::Finished);
        // The analysis still runs. QRV_DEN1.QD2 sets it off even though its rows were undone;
        // QRV_DEN2.QD2 alone would not, as TriggerTest shows.
        EXPECT_EQ(m_log, reads({"QRV_DEN1.QD2", "QRV_DEN2.QD2"}) + QStringList{"AnalyseRaces"});
        EXPECT_FALSE(weatherRow(bad));
        EXPECT_FALSE(votesRow(bad));
        EXPECT_TRUE(weatherRow(good));
        EXPECT_TRUE(votesRow(good));
        ASSERT_EQ(int(m_messages.shown().size()), shown + 1);
        EXPECT_EQ(m_messages.shown().back().text,
                  QStringLiteral("QRV_DEN1.QD2は読み込めませんでした。読み飛ばします\n") + c.why);
        EXPECT_TRUE(inDown(archive));  // nothing of the bad file was kept: keep its archive
        EXPECT_TRUE(workFiles().isEmpty());
    }
}

// The files before a bad or cancelled one in its archive keep what they wrote, once, and
// say what they had to say once; the bad one leaves nothing.
TEST_F(DriverTest, FilesBeforeABadOneInItsArchiveAreKept) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "bad");
        // Separate key ranges, 30 to 33 and 40 to 43, because rows kept by the first pass are
        // still stored in the second.
        const int base = cancel ? 40 : 30;
        const QString archive = cancel ? QStringLiteral("c.lzh") : QStringLiteral("b.lzh");
        m_log.clear();
        makeArchive(archive, {"GRID.DAT", "QRV_DEN1.QD2", "QRV_DEN2.QD2", "QRV_SEI1.QD2"});
        registerKind(FileKind::GridLayout, [&](const ReaderContext& c) {
            writeRows(base);
            // Shown from inside the reader, so repeating it to the user would put the text in the
            // list below twice.
            c.messages.show(QStringLiteral("一件目"));
            return ReadResult::good();
        });
        registerKind(FileKind::RaceCard, [&](const ReaderContext&) {
            writeRows(base + 1);
            return ReadResult::good();
        });
        registerKind(FileKind::CardRunners, [&](const ReaderContext&) {
            // The third of four files is the one to be undone, so there is kept work before it and
            // a file waiting behind it.
            writeRows(base + 2);
            if (cancel) m_messages.lastProgress()->cancelled = true;
            // In the cancelled pass the reader itself succeeds; the cancel alone must undo its
            // rows.
            return cancel ? ReadResult::good() : ReadResult::bad(QStringLiteral("短い"));
        });
        registerKind(FileKind::RaceResults, [&](const ReaderContext&) {
            writeRows(base + 3);
            return ReadResult::good();
        });
        const int shown = int(m_messages.shown().size());
        const ImportReport report = run({archive}, true);

        EXPECT_EQ(report.outcome, cancel ? ImportOutcome::Cancelled : ImportOutcome::Finished);
        EXPECT_TRUE(weatherRow(base));
        EXPECT_TRUE(votesRow(base));
        EXPECT_TRUE(weatherRow(base + 1));
        EXPECT_FALSE(weatherRow(base + 2));
        EXPECT_FALSE(votesRow(base + 2));
        // The file behind a bad one is still read, the one behind a cancelled one is not.
        EXPECT_EQ(weatherRow(base + 3), !cancel);
        QStringList texts;
        // Takes only the messages of this pass.
        for (size_t k = size_t(shown); k < m_messages.shown().size(); ++k)
            texts << m_messages.shown()[k].text;
        EXPECT_EQ(texts, QStringList({QStringLiteral("一件目"),
                                      cancel ? QStringLiteral("処理は中断されました")
                                             : QStringLiteral("QRV_DEN2.QD2は読み込めませんで"
                                                              "した。読み飛ばします\n短い")}));
        EXPECT_TRUE(inDown(archive));
        // Neither way out may leave a transaction open, or the next archive would be nested inside
        // it.
        EXPECT_EQ(core::RaceDb->transactionDepth(), 0);
    }
}

TEST_F(DriverTest, ReaderSeesItsOwnWritesAndTheyAreCommitted) {
    makeArchive("a.lzh", {"COMB.DAT"});
    registerKind(FileKind::CodeTables, [](const ReaderContext&) {
        writeRows(3);
        // Not committed yet, but visible to the reader that wrote it.
        EXPECT_TRUE(weatherRow(3));
        // The archive's transaction; the file has no savepoint of its own.
        EXPECT_EQ(core::RaceDb->transactionDepth(), 1);
        return ReadResult::good();
    });
    run({"a.lzh"});
    EXPECT_EQ(core::RaceDb->transactionDepth(), 0);
    EXPECT_EQ(core::VotesDb->transactionDepth(), 0);
    // Looked up after both transactions have ended, so the rows were committed and not merely
    // visible from inside.
    EXPECT_TRUE(weatherRow(3));
    EXPECT_TRUE(votesRow(3));
}

// ---- Compaction ----

TEST_F(DriverTest, CompactionFollowsThe201stResultsFile) {
    QStringList names;
    // Archive 201 holds a second file, so the compaction can be seen to fall between two files of
    // one archive and not just between archives.
    for (int i = 1; i <= 203; ++i) {
        // Padded to three digits, from s001.lzh to s203.lzh.
        names << QStringLiteral("s%1.lzh").arg(i, 3, 10, QChar(u'0'));
        makeArchive(names.back(), i == 201 ? QStringList{"QRV_SEI1.QD2", "QRV_SEI2.QD2"}
                                           : QStringList{"QRV_SEI1.QD2"});
    }
    registerAll();
    run(names);
    // Results files 202 and 203 do not bring a second compaction.
    ASSERT_EQ(m_log.count(QStringLiteral("compact")), 1);
    const qsizetype at = m_log.indexOf(QStringLiteral("compact"));
    // Compaction comes after the 201st results file has been read, not before it.
    EXPECT_EQ(m_log.mid(0, at).count(QStringLiteral("read:QRV_SEI1.QD2")), 201);
    EXPECT_EQ(m_log.value(at - 1), QStringLiteral("read:QRV_SEI1.QD2"));
    EXPECT_EQ(m_log.value(at + 1), QStringLiteral("read:QRV_SEI2.QD2"));
}

TEST_F(DriverTest, RealCompactionReopensTheCursorsForTheNextFile) {
    // Clears the fixture's hook, which only logs, so that the driver's own compaction runs.
    m_services.compact = {};
    QStringList names;
    for (int i = 1; i <= 201; ++i) {
        // The 201st results file sets off the compaction, and QRV_SEI2.QD2 of the same archive is
        // then read straight after it.
        names << QStringLiteral("s%1.lzh").arg(i, 3, 10, QChar(u'0'));
        makeArchive(names.back(), i == 201 ? QStringList{"QRV_SEI1.QD2", "QRV_SEI2.QD2"}
                                           : QStringList{"QRV_SEI1.QD2"});
    }
    registerKind(FileKind::RaceResults, [](const ReaderContext&) {
        static int n = 0;
        // Only the first of the 201 calls writes, since a repeated key would be refused.
        if (++n == 1) writeRows(1);
        return ReadResult::good();
    });
    registerKind(FileKind::RunnerResults, [](const ReaderContext&) {
        // Runs after the compaction, so it succeeds only if the tables can be used again.
        writeRows(2);
        return ReadResult::good();
    });
    const ImportReport report = run(names);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    // Written before the compaction, so this shows that existing rows survive it.
    EXPECT_TRUE(weatherRow(1));
    EXPECT_TRUE(weatherRow(2));
    EXPECT_TRUE(votesRow(2));
    EXPECT_FALSE(QFile::exists(QDir(m_context.path()).filePath(QStringLiteral("mmm1.mdb"))));
}

}  // namespace
}  // namespace ta::import::test

namespace ta::import::test {
namespace {

// ---- Entries that are not read ----

// Every entry of an archive is read or reported; an archive with an entry that was not read
// is kept, and Work is empty afterwards.
TEST_F(DriverTest, EntriesThatAreNotReadAreReportedAndKeepTheArchive) {
    struct Case {
        const char* what;
        // Raw bytes, so that separators and dots reach the archive unchanged.
        QByteArray entry;  // stored name
        QString reported;  // the name in the message
    };
    // A leading dot keeps the second name from matching its kind. The doubled backslashes are C++
    // escapes for one separator; the last two names leave no usable file name behind it. The
    // message repeats the stored name in full.
    const Case cases[] = {
        {"dot-named file", ".hidden.dat", ".hidden.dat"},
        {"dot-named file of a kind's name", ".QRV_SEI2.QD2", ".QRV_SEI2.QD2"},
        {"a name ending in a separator", "tail\\", "tail\\"},
        {"a name that is a parent folder", "sub\\..", "sub\\.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        const int shown = int(m_messages.shown().size());
        // A normal race card goes in first, to show that the odd entry does not stop its
        // neighbours from being read.
        ASSERT_TRUE(ta::test::writeLh0Archive(
            m_down + QStringLiteral("/odd.lzh"),
            {ta::test::lhaEntry(QStringLiteral("QRV_DEN1.QD2"), "card"), {c.entry, "odd", {}}}));
        registerAll();
        const ImportReport report = run({"odd.lzh"}, true);
        EXPECT_EQ(report.outcome, ImportOutcome::Finished);
        // The filter drops the analysis entry that the race card brings.
        EXPECT_EQ(m_log.filter("read:"), reads({"QRV_DEN1.QD2"}));
        EXPECT_EQ(m_messages.texts().mid(shown), QStringList{c.reported + kUnsupported});
        EXPECT_TRUE(inDown("odd.lzh"));
        EXPECT_TRUE(workFiles().isEmpty()) << workFiles().join(',').toStdString();
    }
}

// A reader that stops on purpose keeps what it read and keeps the archive.
TEST_F(DriverTest, FileLeftUnreadOnPurposeKeepsTheArchive) {
    makeArchive("j.lzh", {"KYB240101.TXT"});
    // partly() differs from bad() in that nothing is shown, and from good() in that the archive
    // survives the delete flag.
    registerKind(FileKind::JrdbKyb, [](const ReaderContext&) { return ReadResult::partly(); });
    const ImportReport report = run({"j.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    EXPECT_TRUE(inDown("j.lzh"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
    EXPECT_EQ(core::UnsupportedFileSeen, 0);
}

// A record file that lost its alignment: rolled back, reported, and its archive kept.
TEST_F(DriverTest, MisalignedRecordFileIsReportedAndKeepsTheArchive) {
    // One record is eight bytes and a line end, ten bytes in all, which is the length given to
    // RecordFile below.
    const QByteArray good = QByteArray(8, 'a') + "\r\n";
    // The second record lacks its line end, so the file is 10 + 8 + 10 + 10 = 38 bytes. Bytes 11
    // to 20 are then ten letters, with "aa" where the line end belongs.
    ta::test::writeLh0Archive(
        m_down + QStringLiteral("/r.lzh"),
        {ta::test::lhaEntry(QStringLiteral("QRV_SEI2.QD2"), good + good.left(8) + good + good)});
    registerKind(FileKind::RunnerResults, [](const ReaderContext& c) {
        writeRows(9);
        RecordFile file(c, 10);
        // The loop just ends at the broken record. The reason is carried by result(), so a reader
        // must return that and not good().
        while (file.next()) {
        }
        return file.result();
    });
    const ImportReport report = run({"r.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(
        QStringLiteral("QRV_SEI2.QD2は読み込めませんでした。読み飛ばします\n")))
        << m_messages.texts()[0].toStdString();
    EXPECT_FALSE(weatherRow(9));
    EXPECT_TRUE(inDown("r.lzh"));
    EXPECT_TRUE(workFiles().isEmpty());
}

// Two entries of one final name: the archive is reported and kept, none of its files read.
TEST_F(DriverTest, EntriesOfOneFinalNameKeepTheArchive) {
    // The two entries lie in different folders, but both end in QRV_SEI2.QD2, the name they would
    // have in Work.
    ta::test::writeLh0Archive(m_down + QStringLiteral("/twice.lzh"),
                              {ta::test::lhaEntry(QStringLiteral("QRV_DEN1.QD2"), "card"),
                               {"a\\QRV_SEI2.QD2", "first", {}},
                               {"b\\QRV_SEI2.QD2", "second", {}}});
    makeArchive("next.lzh", {"GRID.DAT"});
    registerAll();
    const ImportReport report = run({"twice.lzh", "next.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    // The race card in twice.lzh is sound but is not read either: the archive is refused as a
    // whole, and the import moves on to next.lzh.
    EXPECT_EQ(m_log.filter("read:"), reads({"GRID.DAT"}));
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(
        QStringLiteral("twice.lzhを展開できません。読み飛ばします\n")))
        << m_messages.texts()[0].toStdString();
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("QRV_SEI2.QD2")));
    EXPECT_TRUE(inDown("twice.lzh"));
    EXPECT_FALSE(inDown("next.lzh"));
    EXPECT_TRUE(workFiles().isEmpty()) << workFiles().join(',').toStdString();
}

// ---- Yields inside a long file ----

// 中断 pressed while a long file is read stops it within the file: it is rolled back and
// the import ends.
TEST_F(DriverTest, CancelInsideALongFileStopsItThere) {
    // 20000 records of ten bytes; number 7 is "00000007" and a line end.
    QByteArray records;
    for (int i = 0; i < 20000; ++i)
        records += QByteArray::number(i).rightJustified(8, '0') + "\r\n";
    ta::test::writeLh0Archive(m_down + QStringLiteral("/long.lzh"),
                              {ta::test::lhaEntry(QStringLiteral("QRV_SEI2.QD2"), records),
                               ta::test::lhaEntry(QStringLiteral("QRV_UMA.QD2"), "x")});
    int read = 0;
    // Registered so that QRV_UMA.QD2 missing from the log means it was not reached.
    registerKind(FileKind::HorseMaster);
    registerKind(FileKind::RunnerResults, [&read](const ReaderContext& c) {
        writeRows(8);
        RecordFile file(c, 10);
        while (file.next()) {
            // Sleeps slightly longer than the pacing interval once in each block of kStepsPerCheck
            // records, at its first record. The next time check then finds the interval over and
            // yields, however fast the machine is.
            if (++read % int(Pacer::kStepsPerCheck) == 1) QThread::msleep(Pacer::kIntervalMs + 5);
        }
        return file.result();
    });
    m_messages.setOnYield([this] {
        // An archive of short files yields once, as the first test shows, so waiting for the
        // second yield places the cancel inside this long file.
        if (m_messages.yields() >= 2) m_messages.lastProgress()->cancelled = true;
    });
    const ImportReport report = run({"long.lzh"}, true);
    EXPECT_EQ(report.outcome, ImportOutcome::Cancelled);
    // The reading loop ended early: next() itself stops on a cancel, with no check in the reader.
    EXPECT_LT(read, 20000);
    EXPECT_GE(m_messages.yields(), 2);
    EXPECT_EQ(m_log, reads({"QRV_SEI2.QD2"}));
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("処理は中断されました")});
    EXPECT_FALSE(weatherRow(8));
    EXPECT_TRUE(inDown("long.lzh"));
    // The file stopped half-way is gone; the one not yet read stays.
    EXPECT_EQ(workFiles(), QStringList{"QRV_UMA.QD2"});
}

}  // namespace
}  // namespace ta::import::test
