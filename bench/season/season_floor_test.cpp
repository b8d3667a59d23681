// The import's floor must write what the import writes: after a generated fortnight each
// table holds as many rows, and each column as many values, in both folders. A floor that
// leaves a table or a column out measures less work than the import has to do.

#include "season_archives.h"
#include "season_limits.h"
#include "season_run.h"

#include "core/context/context.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <map>

namespace ta::bench {
namespace {

// "file/table" → its row count, and "file/table.column" → the values stored in the column.
using Counts = std::map<QString, qlonglong>;

Counts CountsOfOpenDatabases() {
    const std::pair<const char*, db::Database*> files[] = {
        {"qss", core::SystemDb.get()}, {"qmm", core::RaceDb.get()}, {"qhh", core::VotesDb.get()}};
    Counts counts;
    for (const auto& [file, d] : files)
        for (const QString& table : d->tables()) {
            QStringList parts = {QStringLiteral("count(*)")};
            QStringList names;
            for (const db::FieldDecl& f : d->fields(table)) {
                parts << QStringLiteral("count(%1)").arg(db::Database::quoted(f.name));
                names << f.name;
            }
            db::Statement q = d->query(QStringLiteral("SELECT ") + parts.join(u',') +
                                       QStringLiteral(" FROM ") + db::Database::quoted(table));
            if (!q.next()) continue;
            const QString at = QString::fromLatin1(file) + u'/' + table;
            counts[at] = q.value(0).toLongLong();
            for (int c = 0; c < names.size(); ++c)
                counts[at + u'.' + names[c]] = q.value(c + 1).toLongLong();
        }
    return counts;
}

TEST(SeasonFloor, WritesEveryRowAndColumnTheImportWrites) {
    QTemporaryDir dir;
    const QString archives = dir.filePath(QStringLiteral("archives"));
    const QStringList names =
        season::WriteSeasonArchives(season::GenerateSeason({14, 3, 20240106}), archives);
    Counts imported, floor;
    {
        season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("data")));
        ui::ScriptedMessages messages;
        const auto r = season_run::ImportArchives(archives, names, messages, false);
        ASSERT_EQ(r.report.outcome, import::ImportOutcome::Finished);
        imported = CountsOfOpenDatabases();
    }
    {
        season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("floor")));
        ImportLimit(archives, names, dir.filePath(QStringLiteral("floor/Work")));
        floor = CountsOfOpenDatabases();
    }
    ASSERT_GT(imported.at(QStringLiteral("qmm/競走成績")), 1000);
    QStringList differing;
    for (const auto& [what, n] : imported)
        if (const auto f = floor.find(what); f == floor.end() || f->second != n)
            differing << QStringLiteral("%1: import %2, floor %3")
                             .arg(what)
                             .arg(n)
                             .arg(f == floor.end() ? -1 : f->second);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace ta::bench
