// A generated month imported and analysed as the program does it, then the prediction sheet
// of every analysed race built into a fresh print database: one race row per race, one runner
// row per runner, in every print format.

#include "season_run.h"

#include "core/context/context.h"
#include "core/schema/schema.h"
#include "output/print/sheet_builder.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <memory>

namespace ta::output {
namespace {

// The season is imported once for the whole suite and shared through a static pointer. It has to
// exist before a test reads core::RaceDb or asks for a file path, and it is released when the
// suite ends rather than at program exit.
class SeasonSheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_season = std::make_unique<season_run::ImportedSeason>(30, 5); }
    static void TearDownTestSuite() { s_season.reset(); }
    static inline std::unique_ptr<season_run::ImportedSeason> s_season;
};

TEST_F(SeasonSheets, EveryAnalysedRaceFillsThePrintDatabase) {
    struct Race {
        int32_t date;
        int venue;
        int raceNo;
        int runners;
    };
    // The races are copied out first, and the inner block ends the query before any sheet is
    // built. The runner count read here later serves as the expected number of runner rows.
    std::vector<Race> races;
    {
        auto q = core::RaceDb->query(QStringLiteral(
            "SELECT \"日付\", \"場コード\", \"レースＮＯ\", \"出走頭数\" FROM \"出馬表\" "
            "ORDER BY \"日付\", \"場コード\", \"レースＮＯ\""));
        while (q.next())
            races.push_back(
                {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    }
    // Without races the row counts below would agree at 0 = 0, so the test stops here instead.
    ASSERT_GE(races.size(), 36u);
    const QString formats[] = {QStringLiteral("標準型"), QStringLiteral("簡易型"),
                               QStringLiteral("簡易SYS"), QStringLiteral("指数型（標）"),
                               QStringLiteral("指数型（簡）")};
    // Each format gets a database file of its own, qyy0.mdb to qyy4.mdb. Building the same race
    // twice into one print database fails, so the formats can't share one.
    int f = 0;
    for (const QString& format : formats) {
        SCOPED_TRACE(format.toStdString());
        db::Database print;
        print.open(s_season->filePath(QStringLiteral("qyy%1.mdb").arg(f++)), QString(),
                   db::OpenMode::ReadWrite, {.create = true});
        // The tables must exist before the first build writes its rows.
        print.createSchema(core::schema::PrintSchema());
        ui::ScriptedMessages messages;
        int runners = 0;
        for (const Race& r : races) {
            SheetArguments a;
            // The first two formats ask for 3 past runs, the other three for 10.
            a.pastRunCount = format == formats[0] || format == formats[1] ? 3 : 10;
            a.raceDate = r.date;
            a.venueCode = r.venue;
            a.raceNo = r.raceNo;
            a.allPoints = 1;
            a.printFormat = format;
            a.buyingChoice = QStringLiteral("全て出力");
            a.indexChoice = QStringLiteral("総合指数");
            a.indexSource = QStringLiteral("TFM指数");
            const SheetBuild b = BuildPredictionSheet(a, print, messages);
            // A race that fails is reported with its date, venue and number, and the loop goes on
            // to the next.
            EXPECT_TRUE(b.built) << r.date << " " << r.venue << " " << r.raceNo;
            // The count is added even if the build failed, so missing runner rows also show up in
            // the total below.
            runners += r.runners;
        }
        // Equal totals rule out both missing and surplus race rows.
        EXPECT_EQ(print.scalar(QStringLiteral("SELECT COUNT(*) FROM \"予想紙\"")).toInt(),
                  static_cast<int>(races.size()));
        EXPECT_EQ(print.scalar(QStringLiteral("SELECT COUNT(*) FROM \"出走馬\"")).toInt(), runners);
        // Running style, horse name and jockey name must be filled for every runner, whatever the
        // format.
        EXPECT_EQ(
            print
                .scalar(QStringLiteral("SELECT COUNT(*) FROM \"出走馬\" WHERE \"脚質\" IS NULL "
                                       "OR \"馬名\" IS NULL OR \"騎手名\" IS NULL"))
                .toInt(),
            0);
        // Races with few first starters get their marks, runners with earlier runs their texts.
        EXPECT_GT(
            print.scalar(QStringLiteral("SELECT COUNT(*) FROM \"出走馬\" WHERE \"印\" IS NOT NULL"))
                .toInt(),
            0);
        EXPECT_GT(print
                      .scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM \"出走馬\" WHERE \"詳細1\" IS NOT NULL"))
                      .toInt(),
                  0);
        // The full formats carry the buying sections of the races with few first starters.
        const bool full = format == formats[0] || format == formats[3];
        // The comparison works both ways: a full format needs at least one race with buying text,
        // and for the other three a single such race fails the test.
        EXPECT_EQ(print.scalar(QStringLiteral(
                                   "SELECT COUNT(*) FROM \"予想紙\" WHERE \"買い目\" IS NOT NULL"))
                          .toInt() > 0,
                  full);
        // A message from any race of this format fails the check; the output is limited to the
        // first five texts.
        EXPECT_TRUE(messages.texts().isEmpty())
            << messages.texts().mid(0, 5).join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace ta::output
