// The whole import and the analysis pass over a generated season, each against its limit in
// the same run (season_limits.h), for a month and for the season asked for (a year by
// default): wall time, the ratios and the peak memory of each step. Each step runs in a
// process of its own, so that its peak resident size is its own.
//   season_bench [days] [seed]

#include "season_archives.h"
#include "season_limits.h"
#include "season_run.h"

#include "platform/ui/scripted_messages.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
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
    const Step made = InChild([&] {
        season::WriteSeasonArchives(season::GenerateSeason({days, seed, 20240106}), archives);
    });
    const QStringList names = season_run::ArchivesIn(archives);
    std::printf("%d days: %d races, %lld runners, %lld archives\n", days, races, runners,
                (long long)names.size());
    Print("generating the archives", made);

    const Step limit = InChild([&] {
        season_run::OpenedDataFolder folder(root + QStringLiteral("/limit"));
        bench::ImportLimit(archives, names, root + QStringLiteral("/limit/Work"));
    });
    const Step imported = InChild([&] {
        ui::ScriptedMessages messages;
        season_run::OpenedDataFolder folder(root + QStringLiteral("/data"));
        const auto r = season_run::ImportArchives(archives, names, messages, false);
        if (r.report.outcome != import::ImportOutcome::Finished)
            throw std::runtime_error("import did not finish");
    });
    const Step readLimit = InChild([&] {
        season_run::OpenedDataFolder folder(root + QStringLiteral("/data"));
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
    Print("analysis limit (indexed reads)", readLimit);
    Print("analysis pass", analysed);
    std::printf("  import / limit   = %.2f   (aim: within 2)\n", imported.seconds / limit.seconds);
    std::printf("  analysis / limit = %.2f   (aim: within 3)\n",
                analysed.seconds / readLimit.seconds);
    std::printf("  import   %.0f runners/s, analysis %.0f races/s\n\n", runners / imported.seconds,
                races / analysed.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int days = argc > 1 ? std::atoi(argv[1]) : 365;
    const uint32_t seed = argc > 2 ? uint32_t(std::atoi(argv[2])) : 1;
    for (int size : {30, days}) {
        QTemporaryDir root;
        Measure(size, seed, root.path());
        if (size == days) break;
    }
    return 0;
}
