// One import of a generated season, or its limit, in this process alone: for profilers
// (perf record -g, valgrind --tool=callgrind), which see nothing else of the benchmark.
// The archives are generated into the folder given and kept there for the next run.
// --analyse imports without the pass and then runs the pass alone, timed by itself.
// --pass and --floor import once into <folder>/imported (kept for the next run) and time the
// pass or its floor alone on a fresh copy of it; --open only opens the copy (the base of their
// peaks, for /usr/bin/time -v or massif).
//   season_import <folder> [days] [--limit | --analyse | --pass | --floor | --open] [--seed N]

#include "season_archives.h"
#include "season_limits.h"
#include "season_run.h"
#include "unrecorded_messages.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using namespace ta;

// The pass or its floor alone, on a copy of a kept import.
enum class Analysis { Pass, Floor, None };

int AnalyseCopy(const QString& root, const QString& archives, const QStringList& names,
                const QString& data, Analysis what) {
    const QString imported = root + QStringLiteral("/imported");
    bench::UnrecordedMessages messages;
    if (!QDir(imported).exists()) {
        season_run::OpenedDataFolder folder(imported);
        const auto r = season_run::ImportArchives(archives, names, messages, false);
        if (r.report.outcome != import::ImportOutcome::Finished) {
            std::fprintf(stderr, "season_import: the import did not finish\n");
            QDir(imported).removeRecursively();  // not kept for the next run
            return 1;
        }
    }
    season_run::CopyDataFiles(imported, data);
    ::sync();  // the copy's writes are not the timed work's
    QElapsedTimer timer;
    timer.start();
    {
        season_run::OpenedDataFolder folder(data);
        if (what == Analysis::Floor) {
            bench::AnalysisLimit();
        } else if (what == Analysis::Pass) {
            const auto a = analysis::AnalyseRaces(messages);
            if (a.failed || a.analysed != a.selected) {
                std::fprintf(stderr, "season_import: the pass failed\n");
                return 1;
            }
        }
    }
    std::printf("%s: %.2f s\n",
                what == Analysis::Floor  ? "analysis floor"
                : what == Analysis::Pass ? "analysis pass"
                                         : "opened",
                timer.elapsed() / 1000.0);
    QDir(data).removeRecursively();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ta;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool limit = args.removeAll(QStringLiteral("--limit")) > 0;
    const bool analyse = args.removeAll(QStringLiteral("--analyse")) > 0;
    const bool passOnly = args.removeAll(QStringLiteral("--pass")) > 0;
    const bool floorOnly = args.removeAll(QStringLiteral("--floor")) > 0;
    const bool openOnly = args.removeAll(QStringLiteral("--open")) > 0;
    uint32_t seed = 1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--seed"));
        at >= 0 && at + 1 < args.size()) {
        seed = args[at + 1].toUInt();
        args.remove(at, 2);
    }
    if (args.isEmpty()) {
        std::fprintf(
            stderr,
            "season_import <folder> [days] [--limit | --analyse | --pass | --floor | --open] "
            "[--seed N]\n");
        return 2;
    }
    const QString root = args[0];
    const int days = args.size() > 1 ? args[1].toInt() : 30;
    const QString archives = root + QStringLiteral("/archives");
    if (!QDir(archives).exists())
        season::WriteSeasonArchives(season::GenerateSeason({days, seed, 20240106}), archives);
    const QStringList names = season_run::ArchivesIn(archives);
    const QString data = root + (limit ? QStringLiteral("/limit") : QStringLiteral("/data"));
    QDir(data).removeRecursively();
    if (passOnly || floorOnly || openOnly)
        return AnalyseCopy(root, archives, names, data,
                           floorOnly  ? Analysis::Floor
                           : openOnly ? Analysis::None
                                      : Analysis::Pass);
    QElapsedTimer timer;
    timer.start();
    {
        season_run::OpenedDataFolder folder(data);
        if (limit) {
            bench::ImportLimit(archives, names, data + QStringLiteral("/Work"));
        } else {
            bench::UnrecordedMessages messages;
            const auto r = season_run::ImportArchives(archives, names, messages, false);
            if (r.report.outcome != import::ImportOutcome::Finished) {
                std::fprintf(stderr, "season_import: the import did not finish\n");
                return 1;
            }
            if (analyse) {
                std::printf("import: %.2f s\n", timer.elapsed() / 1000.0);
                timer.restart();
                const auto a = analysis::AnalyseRaces(messages);
                if (a.failed || a.analysed != a.selected) {
                    std::fprintf(stderr, "season_import: the pass failed\n");
                    return 1;
                }
            }
        }
    }
    std::printf("%s: %.2f s\n",
                limit     ? "limit"
                : analyse ? "analysis pass"
                          : "import",
                timer.elapsed() / 1000.0);
    QDir(data).removeRecursively();
    return 0;
}
