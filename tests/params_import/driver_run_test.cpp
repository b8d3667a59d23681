// The readers as the import dialog runs them: an archive through the driver with the
// program's own registry.

#include "reader_fixture.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "core_data.h"
#include "import/driver.h"
#include "lha_writer.h"
#include "platform/text/text.h"

#include <QDir>
#include <QFile>

namespace ta::import::test {
namespace {

using ta::test::AddRow;

class MakerArchiveTest : public ReaderFixture {
protected:
    MakerArchiveTest() : m_down(QDir(m_context.path()).filePath(QStringLiteral("Down"))) {
        QDir().mkpath(m_down);
        m_services.messages = &m_messages;
        m_services.readers = StandardReaders();
        m_services.analyseRaces = [this] { ++m_analyses; };
        m_services.compact = [] {};
    }
    void archive(const std::vector<std::pair<QString, QString>>& files) {
        std::vector<ta::test::LhaEntry> entries;
        for (const auto& [name, text] : files)
            entries.push_back(ta::test::lhaEntry(name, text::toCp932(text)));
        ASSERT_TRUE(ta::test::writeLh0Archive(m_down + QStringLiteral("/maker.lzh"), entries));
    }
    ImportReport run() {
        return JRAデータ_read({m_down, {QStringLiteral("maker.lzh")}, false}, m_services);
    }

    QString m_down;
    ImportServices m_services;
    int m_analyses = 0;
};

TEST_F(MakerArchiveTest, BadParameterFileIsReportedAndTheOthersLoad) {
    AddRow(core::MainPickProbabilityTable,
           {{"条件区分", 9}, {"頭数区分", 9}, {"レース区分", 9}, {"出目", 9}});
    // "Time.DAT" lies in the data folder, TIMEFILE.DDD does not.
    QFile marker(QDir(m_context.path()).filePath(QStringLiteral("Time.DAT")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    archive({{QStringLiteral("tenkai.dat"), QStringLiteral("1,11,1200,1,50\r\n")},
             {QStringLiteral("KAKURITU.DAT"), QStringLiteral("1,2,3,4,5,6,7,8,9,10\r\n")},
             {QStringLiteral("COMB.DAT"), QStringLiteral("競馬場,5,東京\r\n")},
             {QStringLiteral("FUKA.DAT"), QStringLiteral("20240512,5,11,3,-2\r\n")},
             {QStringLiteral("QRV_SEI1.QD2"), QString()}});
    const ImportReport report = run();
    EXPECT_EQ(report.outcome, ImportOutcome::Finished);
    EXPECT_TRUE(report.retimed);
    EXPECT_EQ(m_analyses, 1);
    EXPECT_EQ(field(core::VenueTable, {5}, "競馬場"), QVariant(QStringLiteral("東京")));
    EXPECT_EQ(field(core::RaceFlowTable, {1, 11, 1200, 1}, "展開値"), QVariant(50));
    EXPECT_EQ(field(core::AddedTimeTable, {20240512, 5, 11, 3}, "付加タイム"), QVariant(-2));
    EXPECT_EQ(rowCount(core::MainPickProbabilityTable), 1);
    ASSERT_FALSE(m_messages.texts().isEmpty());
    EXPECT_TRUE(
        m_messages.texts().front().startsWith(QStringLiteral("KAKURITU.DATは読み込めませんでした")))
        << m_messages.texts().front().toStdString();
    EXPECT_EQ(m_messages.texts().filter(QStringLiteral("KAKURITU")).size(), 1);
}

}  // namespace
}  // namespace ta::import::test
