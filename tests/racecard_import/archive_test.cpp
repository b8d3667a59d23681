// Both race-card files from one archive through the import driver: the race file is read
// first whatever the archive's order, so every runner finds its race.

#include "card_fixture.h"
#include "import/driver.h"
#include "lha_writer.h"

#include <QDir>

namespace ta::test {
namespace {

using records::CardRace;
using records::CardRunner;

// Packs two races with three runners each into an archive, runs the import on it and counts the
// rows in the tables. The fixture class supplies the tables, the temporary folder and the message
// recorder, and the codes the records refer to have to be added before the import.
class RaceCardArchive : public CardImportTest {};

TEST_F(RaceCardArchive, RunnersBeforeRacesInTheArchiveStillFindTheirRaces) {
    addDefaultCodes();
    QByteArray races, runners;
    // Every record's bytes are appended to one buffer per kind, giving 2 race records and 6 runner
    // records.
    for (int raceNo = 1; raceNo <= 2; ++raceNo) {
        races += CardRace({.raceNumber = raceNo}).bytes();
        for (int h = 1; h <= 3; ++h) runners += CardRunner({.raceNumber = raceNo}, h).bytes();
    }
    const QString down = QDir(context.path()).filePath(QStringLiteral("Down"));
    ASSERT_TRUE(QDir().mkpath(down));
    // The runner file is deliberately the first entry.
    ASSERT_TRUE(writeLh0Archive(down + QStringLiteral("/card.lzh"),
                                {lhaEntry(QStringLiteral("QRV_DEN2.QD2"), runners),
                                 lhaEntry(QStringLiteral("QRV_DEN1.QD2"), races)}));

    import::ImportServices services;
    services.messages = &messages;
    services.readers = import::StandardReaders();
    bool analysed = false;
    services.analyseRaces = [&analysed] { analysed = true; };
    const import::ImportReport report =
        import::JRAデータ_read({down, {QStringLiteral("card.lzh")}, false}, services);

    EXPECT_EQ(report.outcome, import::ImportOutcome::Finished);
    EXPECT_TRUE(analysed);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(core::RaceCardTable->recordCount(), 2);
    EXPECT_EQ(core::ResultTable->recordCount(), 6);
    // Each of the 6 runners brings 3 training rows.
    EXPECT_EQ(core::TrainingStateTable->recordCount(), 18);
    // The last runner of the last race, so the whole runner file was read.
    EXPECT_EQ(resultField(20240106, 6, 2, 3, "騎手コード").toInt(), 1003);
}

}  // namespace
}  // namespace ta::test
