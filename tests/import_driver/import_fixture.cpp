/*
 * Sets up a headless import and records what it does: archives go into Down, the driver is run on
 * them, and the stub readers and service hooks append to one log, so a test can compare the whole
 * sequence at once. Readers have to be registered before run(), which passes the fixture's
 * services to the driver.
 */
#include "import_fixture.h"

namespace ta::import::test {

ImportFixture::ImportFixture() {
    m_down = QDir(m_context.path()).filePath(QStringLiteral("Down"));
    QDir().mkpath(m_down);
    QDir().mkpath(QDir(m_context.path()).filePath(QStringLiteral("Work")));
    m_services.messages = &m_messages;
    // Both hooks write to the same log as the readers, which is what lets a test see that analysis
    // came after the reads. They hold `this`, so the services must not outlive the fixture.
    m_services.analyseRaces = [this] { m_log << QStringLiteral("AnalyseRaces"); };
    m_services.compact = [this] { m_log << QStringLiteral("compact"); };
}

// An ASSERT here leaves only this helper; the calling test goes on after the failure is recorded.
void ImportFixture::makeArchive(const QString& archive, const QStringList& files) {
    std::vector<ta::test::LhaEntry> entries;
    for (const QString& name : files) entries.push_back(ta::test::lhaEntry(name, name.toUtf8()));
    ASSERT_TRUE(ta::test::writeLh0Archive(m_down + u'/' + archive, entries));
}

void ImportFixture::writeDownFile(const QString& name, const QByteArray& bytes) {
    QFile file(m_down + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void ImportFixture::registerKind(FileKind kind,
                                 std::function<ReadResult(const ReaderContext&)> extra) {
    // `extra` is copied into the reader, so a temporary passed by the test stays usable during the
    // import.
    m_services.readers.add(kind, [this, extra](const ReaderContext& c) {
        m_log << QStringLiteral("read:") + c.name;
        EXPECT_EQ(core::ImportFileName, c.name);
        EXPECT_EQ(c.path, QDir(work()).filePath(c.name));
        EXPECT_EQ(KindOfName(c.name), c.kind);
        return extra ? extra(c) : ReadResult::good();
    });
}

void ImportFixture::registerAll(std::function<ReadResult(const ReaderContext&)> extra) {
    // Relies on the kinds being numbered without gaps from CodeTables up to Unsupported. JracOds
    // is left without a reader.
    for (int k = int(FileKind::CodeTables); k < int(FileKind::Unsupported); ++k)
        if (FileKind(k) != FileKind::JracOds) registerKind(FileKind(k), extra);
}

ImportReport ImportFixture::run(const QStringList& archives, bool deleteArchives) {
    ImportRequest request{m_down, archives, deleteArchives};
    return JRAデータ_read(request, m_services);
}

// `code` doubles as the race number of the votes row, under a fixed date and course, so
// weatherRow() and votesRow() can find both rows from that one number.
void ImportFixture::writeRows(int code) {
    ta::test::AddRow(core::WeatherTable, {{"天候コード", code}, {"天候", QStringLiteral("晴")}});
    ta::test::AddRow(core::Votes1Table, {{"日付", 20240101}, {"場コード", 5}, {"レースNO", code}});
}

bool ImportFixture::weatherRow(int code) {
    return core::WeatherTable->seek({code});
}

bool ImportFixture::votesRow(int code) {
    return core::Votes1Table->seek({20240101, 5, code});
}

}  // namespace ta::import::test
