// The added-time export: FUKA.DAT lines as the import reads them, the save sequence with the
// file-exists question, and a file read back by the import giving the same added times.
#include "output/export/added_times_export.h"
#include "output/export/save_sequence.h"

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/added_time_file.h"
#include "platform/text/text.h"
#include "reader_fixture.h"
#include "small_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ta::output {
namespace {

using ta::test::AddRow;

// Both separators count, whatever the platform, and the last one of either kind decides: "a/b\c"
// gives "c". A path without a separator is returned whole, and one that ends in a separator gives
// an empty name.
TEST(FileCut, NameAfterTheLastSeparator) {
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("C:\\Out\\本紙.TXT"), QStringLiteral("本紙.TXT")},
        {QStringLiteral("/home/u/Out/本紙.TXT"), QStringLiteral("本紙.TXT")},
        {QStringLiteral("本紙.TXT"), QStringLiteral("本紙.TXT")},
        {QStringLiteral("C:\\Out\\"), QString()},
        {QStringLiteral("/tmp/"), QString()},
        {QString(), QString()},
        {QStringLiteral("a/b\\c"), QStringLiteral("c")},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(FileCut(path), name) << path.toStdString();
}

// Answers the dialog with a path (empty: cancelled) and the question from a queue.
class ScriptedQuestions : public SaveQuestions {
public:
    QString path;
    // The answers are 1 for 上書き, 2 for 追記 and 3 for キャンセル, taken from the front and used once
    // each.
    std::vector<int> answers;
    // The counters let a test show that a dialog or question did not come up, which the written
    // file alone cannot tell.
    int dialogs = 0, questions = 0;
    int lastFilterKind = 0;
    QString lastProposed;

    QString fileName(int filterKind, const QString& proposedName) override {
        ++dialogs;
        lastFilterKind = filterKind;
        lastProposed = proposedName;
        return path;
    }
    int fileExists() override {
        ++questions;
        // With no answer left the result is 3, the same as キャンセル. A test that forgets to queue an
        // answer therefore leaves an existing file as it was.
        const int answer = answers.empty() ? 3 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return answer;
    }
};

class AddedTimeExportTest : public import::test::ReaderFixture {
protected:
    // The five rows differ in day, race and runner so that a selection has something to leave out:
    // three belong to race 11 on the 10th, one to race 11 on the 17th and one to race 12. The
    // values include a negative one and a 0. m_context belongs to the base class, so the tables
    // are open by the time this runs.
    AddedTimeExportTest() {
        for (auto [day, race, horse, added] : {std::tuple{20010610, 11, 1, 4},
                                               {20010610, 11, 2, -3},
                                               {20010610, 11, 5, 0},
                                               {20010617, 11, 1, 2},
                                               {20010610, 12, 3, 1}}) {
            AddRow(core::AddedTimeTable, {{"日付", day},
                                          {"場コード", 5},
                                          {"レースNO", race},
                                          {"馬番", horse},
                                          {"付加タイム", added}});
        }
        m_questions.path = QDir(m_context.path()).filePath(QStringLiteral("Out/FUKA.DAT"));
        // Only the folder is made. FUKA.DAT itself must not exist yet, or the first export would
        // ask its question.
        QDir(m_context.path()).mkpath(QStringLiteral("Out"));
    }
    // The month is fixed at June 2001, and day and race come as typed text so that bad input can
    // be tried. No value means that the export ended without a complaint, which includes a
    // cancelled dialog. A Refusal carries the message and the name of the entry field at fault.
    std::optional<Refusal> exportDay(const char* day, const char* race = "11") {
        SelectionEntries e;
        e.nen = QStringLiteral("2001"), e.tuki = QStringLiteral("6"),
        e.hi = QString::fromLatin1(day);
        e.race1 = QString::fromLatin1(race);
        e.venue = QStringLiteral("札幌");  // the racecourse plays no part
        return ExportAddedTimes(*core::SystemDb, e, m_questions, m_messages);
    }
    QString written() const {
        QFile file(m_questions.path);
        // The marker keeps a missing file apart from an empty one.
        if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
        return text::fromCp932(file.readAll());
    }
    ScriptedQuestions m_questions;
};

TEST_F(AddedTimeExportTest, WritesOneLinePerRunnerOfTheSelection) {
    EXPECT_EQ(exportDay("10"), std::nullopt);
    // Race 12 of the same day is left out, and the runner with an added time of 0 still gets its
    // line. The lines come in order of horse number and each ends in CR LF, the last one too.
    EXPECT_EQ(written(),
              QStringLiteral("20010610,5,11,1,4\r\n20010610,5,11,2,-3\r\n20010610,5,11,5,0\r\n"));
    EXPECT_EQ(m_questions.lastFilterKind, 3);
    EXPECT_EQ(m_questions.lastProposed, QStringLiteral("FUKA.DAT"));
    EXPECT_EQ(m_questions.questions, 0);  // a new file is written without a question
    EXPECT_TRUE(m_messages.log().contains(QStringLiteral("yield")));
}

TEST_F(AddedTimeExportTest, AnExistingFileIsReplacedExtendedOrLeftAlone) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        QString expected;
    };
    const QString old = QStringLiteral("old\r\n");
    const QString lines = QStringLiteral("20010617,5,11,1,2\r\n");
    const std::vector<Case> cases{
        {"上書き", {1}, lines},
        {"追記", {2}, old + lines},
        {"キャンセル", {3}, old},
        {"closed without an answer", {}, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is put back to its old content for every case, because 上書き and 追記 change it.
        QFile file(m_questions.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(old.toLatin1());
        file.close();
        m_questions.answers = c.answers;
        m_questions.questions = 0;
        EXPECT_EQ(exportDay("17"), std::nullopt);
        // Exactly one question is asked, and a cancelled export still returns no Refusal.
        EXPECT_EQ(m_questions.questions, 1);
        EXPECT_EQ(written(), c.expected);
    }
    // After a キャンセル, a new file name writes without asking.
    m_questions.path = QDir(m_context.path()).filePath(QStringLiteral("Out/new.dat"));
    m_questions.questions = 0;
    EXPECT_EQ(exportDay("17"), std::nullopt);
    EXPECT_EQ(m_questions.questions, 0);
    EXPECT_EQ(written(), lines);
}

// The entries are checked and the rows looked for before the dialog opens, so none of the first
// four exports reaches it. Only the last one does, and there the empty path stops it.
TEST_F(AddedTimeExportTest, NothingIsWrittenWhenThereIsNothingToWrite) {
    // The 11th is a real date without rows. The 31st below does not exist in June, and that
    // refusal names the year field, nen, for the whole date.
    EXPECT_EQ(exportDay("11"), (Refusal{QStringLiteral("出力データは存在しません"), {}}));
    EXPECT_EQ(exportDay("31"),
              (Refusal{QStringLiteral("日付の入力が不正です"), QStringLiteral("nen")}));
    EXPECT_EQ(exportDay("10", "x"),
              (Refusal{QStringLiteral("レースNOの入力が不正です"), QStringLiteral("race1")}));
    // No date at all: the export ends without a word.
    SelectionEntries noDate;
    noDate.race1 = QStringLiteral("11");
    EXPECT_EQ(ExportAddedTimes(*core::SystemDb, noDate, m_questions, m_messages), std::nullopt);
    EXPECT_EQ(m_questions.dialogs, 0);
    m_questions.path.clear();  // the dialog cancelled
    EXPECT_EQ(exportDay("10"), std::nullopt);
    EXPECT_EQ(m_questions.dialogs, 1);
    // The path is built again here because m_questions.path was emptied to play the cancelled
    // dialog.
    EXPECT_FALSE(QFile::exists(QDir(m_context.path()).filePath(QStringLiteral("Out/FUKA.DAT"))));
}

TEST_F(AddedTimeExportTest, AFileThatCannotBeWrittenIsReported) {
    // The folder "missing" does not exist, and the export reports that instead of creating it.
    m_questions.path = QDir(m_context.path()).filePath(QStringLiteral("Out/missing/FUKA.DAT"));
    const auto outcome = exportDay("10");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->message.contains(m_questions.path));
}

// A full disk used to leave an empty FUKA.DAT and no word.
TEST_F(AddedTimeExportTest, AFullDiskWritesNoFileAndSaysWhy) {
    ta::test::SmallDisk disk(128);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    // The disk is filled before the export, so the file's content finds no room. Where no small
    // disk can be mounted the test is skipped, not failed.
    ASSERT_TRUE(disk.fill());
    m_questions.path = disk.filePath(QStringLiteral("FUKA.DAT"));
    const auto outcome = exportDay("10");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->message,
              m_questions.path +
                  QStringLiteral("に書き込めませんでした（ディスクの空き容量が足りません）"));
    // A failed write must not leave an empty or partial file under the chosen name.
    EXPECT_FALSE(QFile::exists(m_questions.path));
}

// 上書き replaced a pipe or a device by a plain file; 追記 to a pipe waited for good.
TEST_F(AddedTimeExportTest, APlaceThatIsNotAFileIsRefusedAndKept) {
    const QString fifo = QDir(m_context.path()).filePath(QStringLiteral("Out/FUKA.DAT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = QDir(m_context.path()).filePath(QStringLiteral("Out/link.DAT"));
    // The link points to the pipe, so the kind of place has to be judged by what the link leads to
    // and not by the link itself.
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& path : {fifo, link}) {
        for (const int answer : {1, 2}) {  // 上書き, 追記
            SCOPED_TRACE(path.toStdString() + " " + std::to_string(answer));
            m_questions.path = path;
            m_questions.answers = {answer};
            // Opening a pipe for writing normally waits until someone reads from it. Nobody does
            // here, so an export that opened it that way before checking would hang the test
            // instead of failing it.
            const auto outcome = exportDay("10");
            ASSERT_TRUE(outcome);
            EXPECT_EQ(
                outcome->message,
                path + QStringLiteral("に書き込めませんでした（通常のファイルではありません）"));
            EXPECT_EQ(QFileInfo(fifo).isFile(), false);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }
    // isFile is also false for a path that is gone, so the earlier check is not enough. This one
    // shows that the pipe is still there and still a pipe.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(AddedTimeExportTest, TheImportReadsTheFileBackToTheSameAddedTimes) {
    // Day and race stay empty, which widens the selection to all five rows of the month.
    SelectionEntries june;
    june.nen = QStringLiteral("2001"), june.tuki = QStringLiteral("6");
    ASSERT_EQ(ExportAddedTimes(*core::SystemDb, june, m_questions, m_messages), std::nullopt);
    const QString before = written();
    ASSERT_EQ(before.count(QStringLiteral("\r\n")), 5);
    // The table is emptied so that the rows of the second export can only come from the import.
    core::SystemDb->exec(QStringLiteral("DELETE FROM \"付加タイム\""));
    ASSERT_TRUE(QFile::copy(m_questions.path, workPath(QStringLiteral("FUKA.DAT"))));
    ASSERT_TRUE(read(import::ImportAddedTimes, QStringLiteral("FUKA.DAT")).ok);
    // The import passes over a correction of 0, so that runner has no row afterwards.
    ASSERT_TRUE(QFile::remove(m_questions.path));
    // The first file had to be removed before this. With it in place the question would come up,
    // the empty queue would answer 3, and the old file would be compared with itself.
    ASSERT_EQ(ExportAddedTimes(*core::SystemDb, june, m_questions, m_messages), std::nullopt);
    QString expected = before;
    // Four of the five lines must come back unchanged, including the negative value.
    expected.remove(QStringLiteral("20010610,5,11,5,0\r\n"));
    EXPECT_EQ(written(), expected);
}

}  // namespace
}  // namespace ta::output
