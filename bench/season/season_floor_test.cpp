// The import's floor must write what the import writes, and no more: after a generated
// fortnight each table holds as many rows, and each column as many values, in both folders,
// while the floor writes no table's rows more often than the import does and commits no more
// often. A floor that leaves a table or a column out measures less work than the import has to
// do; one that writes a row again or commits more often measures more.

#include "season_archives.h"
#include "season_limits.h"
#include "season_run.h"

#include "core/context/context.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ta::bench {
namespace {

// "file/table" → its row count, and "file/table.column" → the values stored in the column.
using Counts = std::map<QString, qlonglong>;

std::array<std::pair<const char*, db::Database*>, 3> OpenFiles() {
    return {
        {{"qss", core::SystemDb.get()}, {"qmm", core::RaceDb.get()}, {"qhh", core::VotesDb.get()}}};
}

Counts CountsOfOpenDatabases() {
    Counts counts;
    for (const auto& [file, d] : OpenFiles())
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

// What `work` did to the open databases: "file/table" → rows added, changed or deleted, and
// "file" → transactions committed.
struct Tally {
    QString file;
    Counts* counts;
};

Counts WritesOf(const std::function<void()>& work) {
    Counts writes;
    std::vector<std::unique_ptr<Tally>> tallies;
    for (const auto& [file, d] : OpenFiles()) {
        tallies.push_back(std::make_unique<Tally>(Tally{QString::fromLatin1(file), &writes}));
        sqlite3_update_hook(
            d->handle(),
            [](void* at, int, const char*, const char* table, sqlite3_int64) {
                const Tally& t = *static_cast<Tally*>(at);
                ++(*t.counts)[t.file + u'/' + QString::fromUtf8(table)];
            },
            tallies.back().get());
        sqlite3_commit_hook(
            d->handle(),
            [](void* at) {
                const Tally& t = *static_cast<Tally*>(at);
                ++(*t.counts)[t.file];
                return 0;
            },
            tallies.back().get());
    }
    work();
    for (const auto& [file, d] : OpenFiles()) {
        sqlite3_update_hook(d->handle(), nullptr, nullptr);
        sqlite3_commit_hook(d->handle(), nullptr, nullptr);
    }
    return writes;
}

// One generated fortnight imported and written by the floor, each into a folder of its own.
class SeasonFloor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        const QString archives = s_dir->filePath(QStringLiteral("archives"));
        const QStringList names =
            season::WriteSeasonArchives(season::GenerateSeason({14, 3, 20240106}), archives);
        {
            season_run::OpenedDataFolder folder(s_dir->filePath(QStringLiteral("data")));
            ui::ScriptedMessages messages;
            s_importWrites = WritesOf([&] {
                const auto r = season_run::ImportArchives(archives, names, messages, false);
                s_finished = r.report.outcome == import::ImportOutcome::Finished;
            });
            s_imported = CountsOfOpenDatabases();
        }
        {
            season_run::OpenedDataFolder folder(s_dir->filePath(QStringLiteral("floor")));
            s_floorWrites = WritesOf([&] {
                ImportLimit(archives, names, s_dir->filePath(QStringLiteral("floor/Work")));
            });
            s_floor = CountsOfOpenDatabases();
        }
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static inline QTemporaryDir* s_dir = nullptr;
    static inline bool s_finished = false;
    static inline Counts s_imported, s_floor, s_importWrites, s_floorWrites;
};

TEST_F(SeasonFloor, WritesEveryRowAndColumnTheImportWrites) {
    ASSERT_TRUE(s_finished);
    ASSERT_GT(s_imported.at(QStringLiteral("qmm/競走成績")), 1000);
    QStringList differing;
    for (const auto& [what, n] : s_imported)
        if (const auto f = s_floor.find(what); f == s_floor.end() || f->second != n)
            differing << QStringLiteral("%1: import %2, floor %3")
                             .arg(what)
                             .arg(n)
                             .arg(f == s_floor.end() ? -1 : f->second);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

TEST_F(SeasonFloor, WritesNoRowAgainAndCommitsNoMoreOftenThanTheImport) {
    ASSERT_TRUE(s_finished);
    ASSERT_GT(s_importWrites.at(QStringLiteral("qss/調教状態")), 1000);
    QStringList more;
    for (const auto& [what, n] : s_floorWrites) {
        const auto i = s_importWrites.find(what);
        const qlonglong imported = i == s_importWrites.end() ? 0 : i->second;
        if (n > imported)
            more << QStringLiteral("%1: import %2, floor %3").arg(what).arg(imported).arg(n);
    }
    EXPECT_TRUE(more.isEmpty()) << more.join(u'\n').toStdString();
}

}  // namespace
}  // namespace ta::bench
