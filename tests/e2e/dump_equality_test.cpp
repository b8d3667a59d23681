// A generated month imported and analysed must leave exactly the table contents that the
// recorded digests describe: every value with its storage class, reals to the last bit.
// The digests were taken from the import and pass before their speed-ups; any change of
// content, however small, shows here with the tables it touched.
//   TA_DUMP_DIGESTS_OUT=<file>: write the digests of this run there instead of comparing.
//   TA_DUMP_YEAR=1: the same for a generated year (slow; digests under the "year" heading).

#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <map>

namespace ta::season {
namespace {

struct TableDigest {
    qsizetype rows = 0;
    QString sha;
    bool operator==(const TableDigest&) const = default;
};
using Digests = std::map<QString, TableDigest>;

// One text per row; reals printed with 17 digits (enough to tell any two doubles apart).
QStringList ExactRows(db::Database& d, const QString& table) {
    QStringList columns;
    for (const db::FieldDecl& f : d.fields(table)) {
        const QString c = db::Database::quoted(f.name);
        columns << QStringLiteral(
                       "CASE typeof(%1) WHEN 'real' THEN 'r' || printf('%!.17g', %1) "
                       "ELSE quote(%1) END")
                       .arg(c);
    }
    QStringList rows;
    if (columns.isEmpty()) return rows;
    db::Statement q = d.query(QStringLiteral("SELECT ") + columns.join(u',') +
                              QStringLiteral(" FROM ") + db::Database::quoted(table));
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.columnCount(); ++c) values << q.value(c).toString();
        rows << values.join(u'\x1f');
    }
    rows.sort();
    return rows;
}

Digests DigestsOfOpenDatabases() {
    const std::pair<const char*, db::Database*> files[] = {
        {"qss", core::SystemDb.get()}, {"qmm", core::RaceDb.get()}, {"qhh", core::VotesDb.get()}};
    Digests digests;
    for (const auto& [file, d] : files)
        for (const QString& table : d->tables()) {
            const QStringList rows = ExactRows(*d, table);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (const QString& row : rows) {
                hash.addData(row.toUtf8());
                hash.addData(QByteArrayView("\n"));
            }
            digests[QString::fromLatin1(file) + u'/' + table] = {
                rows.size(), QString::fromLatin1(hash.result().toHex())};
        }
    return digests;
}

Digests ImportedAndAnalysed(int days, uint32_t seed) {
    QTemporaryDir dir;
    const Season season = GenerateSeason({days, seed, 20240106});
    const QString down = dir.filePath(QStringLiteral("data/Down"));
    const QStringList names = WriteSeasonArchives(season, down);
    season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("data")));
    ui::ScriptedMessages messages;
    const season_run::SeasonImport result = season_run::ImportArchives(down, names, messages);
    EXPECT_EQ(result.report.outcome, import::ImportOutcome::Finished);
    EXPECT_TRUE(result.report.analysed);
    EXPECT_EQ(result.analysis.analysed, season.races());
    return DigestsOfOpenDatabases();
}

// The file: "[heading]" lines, then "table<TAB>rows<TAB>sha256" lines.
std::map<QString, Digests> ReadDigestFile(const QString& path) {
    std::map<QString, Digests> all;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return all;
    QTextStream in(&file);
    QString heading;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            heading = line.mid(1, line.size() - 2);
            continue;
        }
        const QStringList parts = line.split(u'\t');
        if (parts.size() == 3) all[heading][parts[0]] = {parts[1].toLongLong(), parts[2]};
    }
    return all;
}

void AppendDigests(const QString& path, const QString& heading, const Digests& digests) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
    QTextStream out(&file);
    out << u'[' << heading << "]\n";
    for (const auto& [table, d] : digests)
        out << table << u'\t' << d.rows << u'\t' << d.sha << u'\n';
}

void ExpectSameAsRecorded(const QString& heading, const Digests& now) {
    if (const QByteArray out = qgetenv("TA_DUMP_DIGESTS_OUT"); !out.isEmpty()) {
        AppendDigests(QString::fromLocal8Bit(out), heading, now);
        return;
    }
    const auto recorded = ReadDigestFile(QStringLiteral(TA_DUMP_DIGESTS));
    const auto it = recorded.find(heading);
    ASSERT_NE(it, recorded.end()) << "no digests recorded for " << heading.toStdString();
    const Digests& before = it->second;
    QStringList differing;
    for (const auto& [table, d] : before) {
        const auto n = now.find(table);
        if (n == now.end())
            differing << table + QStringLiteral(" (gone)");
        else if (!(n->second == d))
            differing << QStringLiteral("%1 (%2 rows, recorded %3)")
                             .arg(table)
                             .arg(n->second.rows)
                             .arg(d.rows);
    }
    for (const auto& [table, d] : now)
        if (!before.contains(table)) differing << table + QStringLiteral(" (new)");
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
    // A dump of nothing would match nothing recorded: the month must fill the main tables.
    EXPECT_GT(now.at(QStringLiteral("qmm/競走成績")).rows, 1000);
}

TEST(DumpEquality, AGeneratedMonthLeavesTheRecordedContents) {
    ExpectSameAsRecorded(QStringLiteral("month"), ImportedAndAnalysed(30, 5));
}

TEST(DumpEquality, AGeneratedYearLeavesTheRecordedContents) {
    if (qgetenv("TA_DUMP_YEAR") != "1") GTEST_SKIP() << "TA_DUMP_YEAR=1 runs the year";
    ExpectSameAsRecorded(QStringLiteral("year"), ImportedAndAnalysed(365, 1));
}

}  // namespace
}  // namespace ta::season
