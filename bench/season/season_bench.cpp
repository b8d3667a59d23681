// The whole import and the analysis pass over a generated season, each against its limit in
// the same run (season_limits.h), for a month and for the season asked for (a year by
// default): wall time, the ratios and the peak memory of each step. Each step runs in a
// process of its own, so that its peak resident size is its own. The generated archives are
// stored; when lha is installed the import runs again on them recompressed (-lh5-), as the
// service sends them. --grown imports a month into a folder that holds five years already,
// against the same month into an empty folder.
//   season_bench [days] [seed]
//   season_bench --grown [seed]

#include "season_archives.h"
#include "season_limits.h"
#include "season_run.h"

#include "platform/archive/archive.h"
#include "platform/ui/scripted_messages.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using namespace ta;

struct Step {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

Step InChild(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int status = 0;
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "season_bench: %s\n", e.what());
            status = 1;
        }
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {timer.elapsed() / 1000.0, usage.ru_maxrss / 1024.0,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

void Print(const char* what, const Step& s) {
    std::printf("  %-34s %8.2f s  peak %7.1f MB%s\n", what, s.seconds, s.peakMb,
                s.ok ? "" : "  (FAILED)");
}

Step Import(const QString& archives, const QStringList& names, const QString& folder) {
    return InChild([&] {
        ui::ScriptedMessages messages;
        season_run::OpenedDataFolder opened(folder);
        const auto r = season_run::ImportArchives(archives, names, messages, false);
        if (r.report.outcome != import::ImportOutcome::Finished)
            throw std::runtime_error("import did not finish");
    });
}

// The files of `from` (not its folders) into `to`.
void CopyFiles(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + u'/' + name, to + u'/' + name))
            throw std::runtime_error("cannot copy the data folder");
}

Step Generate(const season::SeasonOptions& options, const QString& archives) {
    return InChild([&] { season::WriteSeasonArchives(season::GenerateSeason(options), archives); });
}

// Each archive extracted and packed again by lha with its default method, -lh5-; empty when
// lha is not installed or fails.
QString Recompressed(const QString& archives, const QStringList& names, const QString& root) {
    const QString lha = QStandardPaths::findExecutable(QStringLiteral("lha"));
    if (lha.isEmpty()) return {};
    const QString out = root + QStringLiteral("/lh5");
    const QString scratch = root + QStringLiteral("/lh5-files");
    QDir().mkpath(out);
    for (const QString& name : names) {
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch);
        const archive::ExtractResult files = archive::extract(archives + u'/' + name, scratch);
        if (!files.ok()) return {};
        QProcess pack;
        pack.setWorkingDirectory(scratch);
        pack.start(lha, QStringList{QStringLiteral("aq"), out + u'/' + name} + files.files);
        if (!pack.waitForFinished(60000) || pack.exitStatus() != QProcess::NormalExit ||
            pack.exitCode() != 0)
            return {};
    }
    QDir(scratch).removeRecursively();
    return out;
}

void Measure(int days, uint32_t seed, const QString& root) {
    const QString archives = root + QStringLiteral("/archives");
    int races = 0;
    long long runners = 0;
    {
        // The counts are cheap to make again here; the archives are written in a child.
        const season::Season counted = season::GenerateSeason({days, seed, 20240106});
        races = counted.races();
        runners = counted.runners();
    }
    const Step made = Generate({days, seed, 20240106}, archives);
    const QStringList names = season_run::ArchivesIn(archives);
    std::printf("%d days: %d races, %lld runners, %lld archives\n", days, races, runners,
                (long long)names.size());
    Print("generating the archives", made);

    const Step limit = InChild([&] {
        season_run::OpenedDataFolder folder(root + QStringLiteral("/limit"));
        bench::ImportLimit(archives, names, root + QStringLiteral("/limit/Work"));
    });
    const Step imported = Import(archives, names, root + QStringLiteral("/data"));
    // The floor writes what the pass writes: it runs on a copy, so that the pass finds its
    // races still to analyse.
    CopyFiles(root + QStringLiteral("/data"), root + QStringLiteral("/floor"));
    const Step readLimit = InChild([&] {
        season_run::OpenedDataFolder folder(root + QStringLiteral("/floor"));
        bench::AnalysisLimit();
    });
    const Step analysed = InChild([&] {
        ui::ScriptedMessages messages;
        season_run::OpenedDataFolder folder(root + QStringLiteral("/data"));
        const auto a = analysis::AnalyseRaces(messages);
        if (a.failed || a.analysed != a.selected) throw std::runtime_error("analysis failed");
    });
    Print("import limit (extract+decode+insert)", limit);
    Print("import (driver and readers)", imported);
    Print("analysis floor (reads and writes)", readLimit);
    Print("analysis pass", analysed);
    std::printf("  import / limit   = %.2f   (aim: within 1.3)\n",
                imported.seconds / limit.seconds);
    std::printf("  analysis / floor = %.2f   (aim: within 1.5)\n",
                analysed.seconds / readLimit.seconds);
    std::printf("  import   %.0f runners/s, analysis %.0f races/s\n", runners / imported.seconds,
                races / analysed.seconds);

    const QString packed = Recompressed(archives, names, root);
    if (packed.isEmpty()) {
        std::printf("  (lha not installed: no -lh5- run)\n\n");
        return;
    }
    const Step packedLimit = InChild([&] {
        season_run::OpenedDataFolder folder(root + QStringLiteral("/lh5-limit"));
        bench::ImportLimit(packed, names, root + QStringLiteral("/lh5-limit/Work"));
    });
    const Step packedImport = Import(packed, names, root + QStringLiteral("/lh5-data"));
    Print("-lh5- import limit", packedLimit);
    Print("-lh5- import", packedImport);
    std::printf("  -lh5- import / limit = %.2f\n\n", packedImport.seconds / packedLimit.seconds);
}

// A month into an empty folder and the same month into a folder holding the five years before.
void MeasureGrown(uint32_t seed, const QString& root) {
    const QString years = root + QStringLiteral("/years");
    const QString month = root + QStringLiteral("/month");
    // 2019-01-05 and 2024-01-06 are both Saturdays, 1827 days apart.
    const Step madeYears = Generate({1827, seed, 20190105}, years);
    const Step madeMonth = Generate({30, seed + 1, 20240106}, month);
    Print("generating five years", madeYears);
    Print("generating the month", madeMonth);
    const Step filled =
        Import(years, season_run::ArchivesIn(years), root + QStringLiteral("/grown"));
    Print("importing five years", filled);
    const QStringList names = season_run::ArchivesIn(month);
    const Step empty = Import(month, names, root + QStringLiteral("/empty"));
    const Step grown = Import(month, names, root + QStringLiteral("/grown"));
    Print("a month into an empty folder", empty);
    Print("a month into five years", grown);
    std::printf("  five years / empty = %.2f   (aim: within 1.3)\n", grown.seconds / empty.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--grown") == 0) {
        QTemporaryDir root;
        if (!root.isValid()) return 1;
        MeasureGrown(argc > 2 ? uint32_t(std::atoi(argv[2])) : 1, root.path());
        return 0;
    }
    const int days = argc > 1 ? std::atoi(argv[1]) : 365;
    const uint32_t seed = argc > 2 ? uint32_t(std::atoi(argv[2])) : 1;
    for (int size : {30, days}) {
        QTemporaryDir root;
        if (!root.isValid()) {
            std::fprintf(stderr, "season_bench: no temporary folder\n");
            return 1;
        }
        Measure(size, seed, root.path());
        if (size == days) break;
    }
    return 0;
}
