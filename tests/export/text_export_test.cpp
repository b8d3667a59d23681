// The text export of a small race made in the test: the file compared byte for byte with
// the lines the record layouts give, the races the command leaves out, and the file left
// untouched when nothing is to be written.
#include "output/export/text_export.h"

#include "core/context/context.h"
#include "output/print/buying_text.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"
#include "sheet_db.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ta::output {
namespace {

using testing::kDate;
using testing::kRace;
using testing::kVenue;

// Answers the export's questions from fields a test sets, and counts how often each was asked. An
// empty path stands for a cancelled dialog; for an existing file, 1 replaces, 2 appends and 3
// cancels.
class Questions : public SaveQuestions {
public:
    QString path;
    // Cancel is the default, so a test that means to change an existing file has to say so.
    int answer = 3;
    int dialogs = 0, questions = 0;
    QString fileName(int, const QString&) override {
        ++dialogs;
        return path;
    }
    int fileExists() override {
        ++questions;
        return answer;
    }
};

// Holds one race, the settings and the scripted answers, made afresh for each test. Tests change
// the members and call run() again, which reads them anew each time.
class TextExportTest : public ::testing::Test {
protected:
    TextExportTest() {
        std::vector<testing::SheetRunner> runners(3);
        // The values show as 60.0, 50.0 and 50.0 in the expected lines, where the two equal
        // runners still rank 2 and 3.
        runners[0].main = 6000, runners[1].main = 5000, runners[2].main = 5000;
        // Only the first runner has an earlier race, so the file shows both a filled past run and
        // the blank columns of a runner without one.
        runners[0].earlier = {{.date = 20240310,
                               .venue = kVenue,
                               .raceNo = 3,
                               .horseNo = 4,
                               .time = 1350,
                               .finish = 2}};
        m_db.race(runners, 10, 1525);
        // With flag 1 the race is exported; the test of races left out sets 0 and 99, which
        // exclude it.
        m_db.setRaceField("更新フラグ", 1);
        // A path in the test database's own folder, where no file exists until a run or writeFile
        // makes one.
        m_questions.path = QDir(m_db.history().path()).filePath(QStringLiteral("テキスト.TXT"));
        m_condition.text = QStringLiteral("\"出馬表\".\"日付\" = ?");
        m_condition.params = {kDate};

        TextLayout& l = m_settings.layout;
        // These six boxes give the six fields of the header line, from the date to the start time.
        for (int box : {0, 1, 2, 3, 11, 12}) l.header[size_t(box)] = true;
        for (int box : {4, 5, 13, 14, 26, 32, 38, 39, 42}) l.detail[size_t(box)] = true;
        // Four boxes for the four past-run columns: date, venue, race number and finish.
        for (int box : {0, 1, 2, 13}) l.pastRun[size_t(box)] = true;
        l.headerSeparator = QStringLiteral(",");
        l.detailSeparator = QStringLiteral("|");
        // Only the detail lines are padded; the header keeps its fields at their own length.
        l.detailFixed = true;
        // Widths count CP932 bytes: ウマ1 is five bytes and is filled with spaces to 18.
        l.widths = {18, 18, 18, 18, 10, 10, 18, 18, 4, 4, 6, 20, 22, 16, 6, 22, 6, 18, 0};
        m_settings.heading = QStringLiteral("見出し");
        m_settings.buyingLines = true;
        m_settings.rule = true;
        // A length of 3 stands as four underscores in the expected lines.
        m_settings.ruleLength = QStringLiteral("3");
        m_settings.blankLines = QStringLiteral("1");
        m_settings.firstStartShare = QStringLiteral("20");
    }

    TextExportOutcome run() {
        return ExportRaceText(*core::RaceDb, m_condition, m_settings,
                              QStringLiteral("テキスト.TXT"), m_questions, m_messages);
    }
    // A missing file reads as a marker, so it cannot be taken for an empty one.
    QByteArray file() const {
        QFile f(m_questions.path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Returns void because ASSERT_TRUE needs that; a failure leaves this helper but not the test
    // that called it. The file is closed when f goes out of scope, before the export opens it.
    void writeFile(const QByteArray& bytes) const {
        QFile f(m_questions.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The race block as the layouts of the records give it.
    QByteArray expected() {
        const QString pastRun = QStringLiteral("24/03/10|東京| 3R| 2");
        // The blank columns keep the widths of the filled ones, 8, 4, 3 and 2, so the separators
        // stay in line.
        const QString noRun = QStringLiteral("        |    |   |  ");
        const QStringList lines{
            QStringLiteral("2024/04/07,東京,11R,3頭立,1600ｍ,15:25"),
            QStringLiteral("見出し"),
            QStringLiteral(" 1|ウマ1             |騎手太郎長|55.0|◎| 60.0| 1|20.0|") + pastRun,
            QStringLiteral(" 2|ウマ2             |騎手太郎長|55.0|○| 50.0| 2| 5.0|") + noRun,
            QStringLiteral(" 3|ウマ3             |騎手太郎長|55.0|▲| 50.0| 3| 5.0|") + noRun,
            QStringLiteral("本紙") +
                RaceBuyingText(BuyingMethod::Main, kDate, kVenue, kRace, 0, m_messages),
            QStringLiteral("穴党") + RaceLongshotText(kDate, kVenue, kRace, 0, m_messages),
            QString(),
            QStringLiteral("____"),
        };
        // Each line ends in CR LF, the last one too, so a second block can be appended directly.
        QByteArray bytes;
        for (const QString& line : lines) bytes += text::toCp932(line) + "\r\n";
        return bytes;
    }

    testing::SheetDb m_db;
    ui::ScriptedMessages m_messages;
    Questions m_questions;
    SqlCondition m_condition;
    TextExportSettings m_settings;
};

TEST_F(TextExportTest, TheFileHoldsTheRaceBlockByteForByte) {
    const TextExportOutcome outcome = run();
    EXPECT_EQ(outcome.refusal, std::nullopt);
    EXPECT_EQ(outcome.rememberedName, QStringLiteral("テキスト.TXT"));
    EXPECT_EQ(file(), expected());
    // The file did not exist yet, so the file-exists question must not come up.
    EXPECT_EQ(m_questions.questions, 0);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'/').toStdString();
}

// 馬齢 as JRA counts it from 2001: born 2020, 4 in 2024 (the old count gave 5).
TEST_F(TextExportTest, TheAgeIsThePlainDifferenceOfTheYears) {
    TextLayout& l = m_settings.layout;
    // Clears the fixture's ticks first, leaving horse number and age as the only columns.
    l.detail = {};
    l.detail[4] = l.detail[7] = true;
    l.detailFixed = false;
    const QStringList lines = RaceTextLines(RaceKey{kDate, kVenue, kRace}, m_settings, m_messages);
    // contains compares whole lines, so an extra column or an age of 5 would fail. The age keeps
    // two places even without fixed widths.
    for (const char* runner : {"1| 4", "2| 4", "3| 4"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(runner)))
            << runner << " in " << lines.join(u'/').toStdString();
}

// The runs build on one another: answer 2 puts the block after the old line, then answer 1
// replaces both with a single block. Answer 3 leaves the rewritten old file alone and is not a
// refusal.
TEST_F(TextExportTest, AnExistingFileIsReplacedOrExtended) {
    writeFile("old\r\n");
    m_questions.answer = 2;
    EXPECT_EQ(run().refusal, std::nullopt);
    EXPECT_EQ(file(), "old\r\n" + expected());
    m_questions.answer = 1;
    EXPECT_EQ(run().refusal, std::nullopt);
    EXPECT_EQ(file(), expected());
    m_questions.answer = 3;
    writeFile("old\r\n");
    EXPECT_EQ(run().refusal, std::nullopt);
    EXPECT_EQ(file(), "old\r\n");
}

// The name chosen in the dialog is remembered before the file is opened, so answering
// キャンセル to the file-exists question keeps it; only a cancelled dialog keeps the old one.
TEST_F(TextExportTest, TheChosenNameIsRememberedWhateverTheQuestionAnswers) {
    // Taken before the loop, since the cases overwrite the path and the last one empties it.
    const QString folder = QFileInfo(m_questions.path).absolutePath();
    const struct {
        const char* what;
        const char* name;  // chosen in the dialog; empty: cancelled
        bool exists;
        int answer;
        const char* remembered;  // empty: nothing remembered
    } cases[] = {
        {"a new file", "新名.TXT", false, 3, "新名.TXT"},
        {"an existing file, キャンセル", "既存.TXT", true, 3, "既存.TXT"},
        {"an existing file, 追記", "追記.TXT", true, 2, "追記.TXT"},
        {"the dialog cancelled", "", false, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromUtf8(c.name);
        m_questions.path = name.isEmpty() ? QString() : QDir(folder).filePath(name);
        m_questions.answer = c.answer;
        // Has to follow the setting of the path, because writeFile writes to wherever the path
        // points.
        if (c.exists) writeFile("old\r\n");
        const TextExportOutcome outcome = run();
        EXPECT_EQ(outcome.refusal, std::nullopt);
        const QString remembered = QString::fromUtf8(c.remembered);
        // No value means that nothing new is to be remembered, which differs from an empty name.
        EXPECT_EQ(outcome.rememberedName,
                  remembered.isEmpty() ? std::nullopt : std::optional<QString>(remembered));
        if (c.exists && c.answer == 3) {
            EXPECT_EQ(file(), "old\r\n");
        }
    }
}

// Each case changes the flag or the share box so that no race remains, and the export must then
// refuse before it asks for a file name.
TEST_F(TextExportTest, RacesLeftOutLeaveTheFileUntouched) {
    struct Case {
        const char* what;
        int flag;
        const char* share;
    };
    const std::vector<Case> cases{
        {"share above the box", 1, "9"},
        {"share box without a number", 1, "x"},
        {"re-timed race", 99, "20"},
        {"race not analysed", 0, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("old\r\n");
        m_db.setRaceField("更新フラグ", c.flag);
        m_settings.firstStartShare = QString::fromUtf8(c.share);
        // Reset for each case, so that the zero expected below speaks for this run alone.
        m_questions.dialogs = 0;
        const TextExportOutcome outcome = run();
        // Must hold before the message is read, as outcome.refusal may be empty.
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->message, QStringLiteral("対象のデータはありません"));
        EXPECT_EQ(m_questions.dialogs, 0);
        EXPECT_EQ(file(), "old\r\n");
    }
    // Flag 155 is let in where 99 was not. The old file is still there and the answer is still 3,
    // so this run ends in a cancel: the single dialog shows that the race was selected.
    m_db.setRaceField("更新フラグ", 155);
    m_settings.firstStartShare = QStringLiteral("10");  // a share equal to the box is in
    EXPECT_EQ(run().refusal, std::nullopt);
    EXPECT_EQ(m_questions.dialogs, 1);
}

// A count that is no number is refused with the focus on its box before the dialog opens. An
// unwritable path shows itself only after the dialog, and its message names the file.
TEST_F(TextExportTest, BadCountsAndUnwritableFilesAreReported) {
    m_settings.blankLines = QStringLiteral("x");
    TextExportOutcome outcome = run();
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->focus, QStringLiteral("KAIGYOU"));
    EXPECT_EQ(m_questions.dialogs, 0);
    // Zero blank lines is a valid count, so the second run gets as far as the file.
    m_settings.blankLines = QStringLiteral("0");
    // The folders no/such do not exist, so the file cannot be opened for writing.
    m_questions.path = QDir(m_db.history().path()).filePath(QStringLiteral("no/such/a.txt"));
    outcome = run();
    ASSERT_TRUE(outcome.refusal);
    EXPECT_TRUE(outcome.refusal->message.contains(m_questions.path));
}

}  // namespace
}  // namespace ta::output
