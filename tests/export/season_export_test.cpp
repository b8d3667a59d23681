// A generated month exported as text, delimited and fixed-width with every item ticked: the
// file holds exactly the lines that each race gives on its own, read outside the run's
// transactions and without the names the run keeps from race to race; the run itself reads
// in one snapshot a file.

#include "reads_outside.h"
#include "season_run.h"

#include "core/context/context.h"
#include "output/export/text_export.h"
#include "output/export/text_file.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

namespace ta::output {
namespace {

class FixedPath : public SaveQuestions {
public:
    explicit FixedPath(QString path) : m_path(std::move(path)) {}
    QString fileName(int, const QString&) override { return m_path; }
    int fileExists() override { return 1; }  // replace

private:
    QString m_path;
};

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SeasonExport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_season = std::make_unique<season_run::ImportedSeason>(21, 3); }
    static void TearDownTestSuite() { s_season.reset(); }
    static inline std::unique_ptr<season_run::ImportedSeason> s_season;
};

TEST_F(SeasonExport, TheFileHoldsEachRaceBlockAsTheRaceGivesIt) {
    const SqlCondition month{QStringLiteral("\"出馬表\".\"日付\" BETWEEN ? AND ?"),
                             {20240101, 20241231}};
    // The file's bytes are written record by record, apart from the lines' texts: a layout
    // without a header item writes no header line, and one without a heading no heading.
    const struct {
        const char* what;
        bool fixed, header;
        uint8_t systemKind;
        const char* detailSeparator;
        const char* heading;
    } cases[] = {
        {"delimited", false, true, 0, ",", "出馬表"},
        {"fixed", true, true, 0, ",", "出馬表"},
        {"no header, rank marks after their texts", false, false, 2, "|", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool fixed = c.fixed;
        TextExportSettings s;
        s.layout.header.fill(c.header);
        s.layout.detail.fill(true);
        s.layout.pastRun.fill(true);
        s.layout.headerSeparator = QStringLiteral(",");
        s.layout.detailSeparator = QString::fromUtf8(c.detailSeparator);
        s.layout.headerFixed = s.layout.detailFixed = fixed;
        s.layout.systemKind = c.systemKind;
        s.layout.widths = {18, 18, 18, 18, 10, 10, 18, 18, 4, 4, 6, 20, 22, 16, 6, 22, 6, 18, 0};
        s.heading = QString::fromUtf8(c.heading);
        s.rule = true;
        s.ruleLength = QStringLiteral("80");
        s.blankLines = QStringLiteral("1");
        s.firstStartShare = QStringLiteral("100");

        const std::vector<RaceKey> races = SelectTextRaces(*core::RaceDb, month, s);
        ASSERT_GE(races.size(), 24u);
        ui::ScriptedMessages alone;
        QStringList lines;
        for (const RaceKey& race : races) lines << RaceTextLines(race, s, alone);
        const QString expected = s_season->filePath(QStringLiteral("expected.txt"));
        ASSERT_FALSE(WriteTextLines(expected, WriteMode::Overwrite, lines));

        const QString path = s_season->filePath(QStringLiteral("テキスト.TXT"));
        FixedPath questions(path);
        ui::ScriptedMessages messages;
        const test::ReadsOutsideSnapshot outside;
        const TextExportOutcome done = ExportRaceText(
            *core::RaceDb, month, s, QStringLiteral("テキスト.TXT"), questions, messages);
        ASSERT_FALSE(done.refusal);
        // The run's many reads take each file's lock and snapshot once, not once a statement.
        EXPECT_TRUE(outside.statements().isEmpty())
            << outside.statements().join(u'\n').toStdString();
        EXPECT_EQ(messages.texts(), alone.texts());
        EXPECT_EQ(Bytes(path), Bytes(expected));
        EXPECT_EQ(core::RaceDb->transactionDepth(), 0);
        EXPECT_EQ(core::SystemDb->transactionDepth(), 0);
    }
}

// A month that outgrows what the disk takes: the export says why, the old file is
// as it was and nothing is left beside it.
TEST_F(SeasonExport, AFileTheDiskCannotTakeLeavesTheOldOne) {
    const SqlCondition month{QStringLiteral("\"出馬表\".\"日付\" BETWEEN ? AND ?"),
                             {20240101, 20241231}};
    TextExportSettings s;
    s.layout.detail.fill(true);
    s.layout.pastRun.fill(true);
    s.layout.detailSeparator = QStringLiteral(",");
    s.blankLines = QStringLiteral("1");
    s.firstStartShare = QStringLiteral("100");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("テキスト.TXT"));
    const QByteArray old(5000, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    FixedPath questions(path);
    ui::ScriptedMessages messages;
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limit = before;
    limit.rlim_cur = 20000;  // a few races' text
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const TextExportOutcome done = ExportRaceText(
        *core::RaceDb, month, s, QStringLiteral("テキスト.TXT"), questions, messages);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);

    ASSERT_TRUE(done.refusal);
    EXPECT_EQ(done.refusal->message,
              path + QStringLiteral("に書き込めませんでした（ファイルが大きすぎます）"));
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("テキスト.TXT")});
    EXPECT_EQ(core::RaceDb->transactionDepth(), 0);
}

}  // namespace
}  // namespace ta::output
