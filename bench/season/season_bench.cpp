// The whole import and the analysis pass over a generated season, each against its limit in
// the same run (season_limits.h), for a month and for the season asked for (a year by
// default): wall time, the ratios and the peak memory of each step. Each step runs in a
// process of its own (this program started again, not a fork: a forked child starts with
// the parent's resident pages and heap), so that its peak resident size is its own; the
// time is the step's work as the process measures it. The peaks of the pass and
// its floor are also compared above the peak of the imported folder opened alone. Each
// import and its limit open a folder whose database files were made before the timing
// starts, so that neither pays for creating them. The generated archives are stored; when
// lha is installed the import runs again on them recompressed (-lh5-), as the service sends
// them. --grown imports a month into a folder that holds five years already, against the same
// month into an empty folder. Every figure is the median of three runs, or of --runs N.
//   season_bench [days] [seed] [--runs N]
//   season_bench --grown [seed] [--runs N]

#include "peak_memory.h"
#include "season_archives.h"
#include "season_limits.h"
#include "season_run.h"
#include "unrecorded_messages.h"

#include "platform/archive/archive.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace ta;

struct Step {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// One step, named by its arguments, as the process started for it runs it (RunStep).
Step InProcess(const QStringList& step) {
    // What earlier steps left to write back (an import's files, a copy) is not this step's.
    ::sync();
    QTemporaryFile timeFile;
    if (!timeFile.open()) return {};
    QList<QByteArray> args{QCoreApplication::applicationFilePath().toLocal8Bit(), "--step",
                           timeFile.fileName().toLocal8Bit()};
    for (const QString& a : step) args << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The peak as the process read it: the kernel's figure for a child also counts the pages
    // the fork copied from this process before the program started again.
    const QList<QByteArray> figures = timeFile.readAll().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble(),
            figures.size() == 2 && WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// The work of a step in this process; its time and this process's peak resident size are
// written to `timeFile`.
int RunStep(const QString& timeFile, const QStringList& step) {
    const QString kind = step.value(0);
    const QString folder = step.value(1);
    QElapsedTimer timer;
    timer.start();
    try {
        if (kind == u"generate") {
            season::WriteSeasonArchives(
                season::GenerateSeason(
                    {step.value(2).toInt(), step.value(3).toUInt(), step.value(4).toInt()}),
                folder);
        } else if (kind == u"made" || kind == u"opened") {
            season_run::OpenedDataFolder made(folder);
        } else if (kind == u"import") {
            const QString archives = step.value(2);
            bench::UnrecordedMessages messages;
            season_run::OpenedDataFolder opened(folder);
            const auto r = season_run::ImportArchives(archives, season_run::ArchivesIn(archives),
                                                      messages, false);
            if (r.report.outcome != import::ImportOutcome::Finished)
                throw std::runtime_error("import did not finish");
        } else if (kind == u"limit") {
            const QString archives = step.value(2);
            season_run::OpenedDataFolder opened(folder);
            bench::ImportLimit(archives, season_run::ArchivesIn(archives),
                               folder + QStringLiteral("/Work"));
        } else if (kind == u"floor") {
            season_run::OpenedDataFolder opened(folder);
            bench::AnalysisLimit();
        } else if (kind == u"pass") {
            bench::UnrecordedMessages messages;
            season_run::OpenedDataFolder opened(folder);
            const auto a = analysis::AnalyseRaces(messages);
            if (a.failed || a.analysed != a.selected) throw std::runtime_error("analysis failed");
        } else {
            throw std::runtime_error("no such step: " + kind.toStdString());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "season_bench: %s\n", e.what());
        return 1;
    }
    const double seconds = timer.elapsed() / 1000.0;
    QFile out(timeFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    out.write(QByteArray::number(seconds, 'f', 3) + ' ' +
              QByteArray::number(bench::PeakMb(), 'f', 1));
    return 0;
}

void Print(const char* what, const Step& s) {
    std::printf("  %-34s %8.2f s  peak %7.1f MB%s\n", what, s.seconds, s.peakMb,
                s.ok ? "" : "  (FAILED)");
}

// A data folder's database files made, in a child and untimed, so that the step that opens
// it next does not pay for creating them.
void Made(const QString& folder) {
    InProcess({QStringLiteral("made"), folder});
}

Step Import(const QString& archives, const QString& folder) {
    return InProcess({QStringLiteral("import"), folder, archives});
}

Step Limit(const QString& archives, const QString& folder) {
    return InProcess({QStringLiteral("limit"), folder, archives});
}

Step Generate(const season::SeasonOptions& options, const QString& archives) {
    return InProcess({QStringLiteral("generate"), archives, QString::number(options.days),
                      QString::number(options.seed), QString::number(options.firstDate)});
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

// The median of a figure over the runs.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// One step's figures over the runs: the medians of its time and of its peak.
struct Runs {
    std::vector<Step> steps;
    void add(const Step& s) { steps.push_back(s); }
    Step median() const {
        std::vector<double> seconds, peaks;
        bool ok = !steps.empty();
        for (const Step& s : steps) {
            seconds.push_back(s.seconds);
            peaks.push_back(s.peakMb);
            ok = ok && s.ok;
        }
        return {Median(seconds), Median(peaks), ok};
    }
};

// The median over the runs of a ratio taken within each run.
double MedianRatio(const Runs& a, const Runs& b, double Step::*figure) {
    std::vector<double> ratios;
    for (size_t k = 0; k < a.steps.size() && k < b.steps.size(); ++k)
        ratios.push_back(a.steps[k].*figure / b.steps[k].*figure);
    return Median(ratios);
}

// The same of the peaks above a third step's (an opened folder's), each run's own.
double MedianPeakRatioAbove(const Runs& a, const Runs& b, const Runs& base) {
    std::vector<double> ratios;
    for (size_t k = 0; k < a.steps.size() && k < b.steps.size() && k < base.steps.size(); ++k)
        ratios.push_back((a.steps[k].peakMb - base.steps[k].peakMb) /
                         (b.steps[k].peakMb - base.steps[k].peakMb));
    return Median(ratios);
}

void PrintRatio(const char* what, const Runs& a, const Runs& b, const char* aim) {
    std::printf("  %-26s = %.2f time, %.2f memory   (aim: %s)\n", what,
                MedianRatio(a, b, &Step::seconds), MedianRatio(a, b, &Step::peakMb), aim);
}

void Measure(int days, uint32_t seed, int runs, const QString& root) {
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
    std::printf("%d days: %d races, %lld runners, %lld archives; medians of %d runs\n", days, races,
                runners, (long long)names.size(), runs);
    Print("generating the archives", made);
    const QString packed = Recompressed(archives, names, root);

    Runs limit, imported, opened, floor, analysed, packedLimit, packedImport;
    for (int run = 0; run < runs; ++run) {
        // Each run in folders of its own, gone before the next, so only one run's are on disk.
        const QString at = root + QStringLiteral("/run");
        QDir(at).removeRecursively();
        Made(at + QStringLiteral("/limit"));
        Made(at + QStringLiteral("/data"));
        limit.add(Limit(archives, at + QStringLiteral("/limit")));
        imported.add(Import(archives, at + QStringLiteral("/data")));
        // The floor writes what the pass writes: it runs on a copy, so that the pass finds
        // its races still to analyse.
        season_run::CopyDataFiles(at + QStringLiteral("/data"), at + QStringLiteral("/floor"));
        // What the pass and its floor hold beyond the folder they open.
        opened.add(InProcess({QStringLiteral("opened"), at + QStringLiteral("/floor")}));
        floor.add(InProcess({QStringLiteral("floor"), at + QStringLiteral("/floor")}));
        analysed.add(InProcess({QStringLiteral("pass"), at + QStringLiteral("/data")}));
        if (!packed.isEmpty()) {
            QDir(at).removeRecursively();
            Made(at + QStringLiteral("/lh5-limit"));
            Made(at + QStringLiteral("/lh5-data"));
            packedLimit.add(Limit(packed, at + QStringLiteral("/lh5-limit")));
            packedImport.add(Import(packed, at + QStringLiteral("/lh5-data")));
        }
        QDir(at).removeRecursively();
    }
    Print("import limit (extract+decode+insert)", limit.median());
    Print("import (driver and readers)", imported.median());
    Print("an imported folder opened", opened.median());
    Print("analysis floor (reads and writes)", floor.median());
    Print("analysis pass", analysed.median());
    PrintRatio("import / limit", imported, limit, "within 1.2");
    PrintRatio("analysis / floor", analysed, floor, "time within 1.5, memory 1.3");
    std::printf("  %-26s = %.2f memory   (aim: within 1.3)\n", "  above an opened folder",
                MedianPeakRatioAbove(analysed, floor, opened));
    const Step i = imported.median(), a = analysed.median();
    std::printf("  import   %.0f runners/s, analysis %.0f races/s\n", runners / i.seconds,
                races / a.seconds);
    if (packed.isEmpty()) {
        std::printf("  (lha not installed: no -lh5- run)\n\n");
        return;
    }
    Print("-lh5- import limit", packedLimit.median());
    Print("-lh5- import", packedImport.median());
    PrintRatio("-lh5- import / limit", packedImport, packedLimit, "within 1.2");
    std::printf("\n");
}

// A month into an empty folder and the same month into a folder holding the five years
// before. Each run imports the next month (its own dates and seed) into the five years and
// into an empty folder of its own, so the five years are built once and kept once.
void MeasureGrown(uint32_t seed, int runs, const QString& root) {
    const QString years = root + QStringLiteral("/years");
    // 2019-01-05 and 2024-01-06 are both Saturdays, 1827 days apart; the months follow each
    // other five weeks apart.
    const Step madeYears = Generate({1827, seed, 20190105}, years);
    Print("generating five years", madeYears);
    const Step filled = Import(years, root + QStringLiteral("/grown"));
    Print("importing five years", filled);
    QDir(years).removeRecursively();
    Runs empty, grown;
    for (int run = 0; run < runs; ++run) {
        const QString month = root + QStringLiteral("/month");
        const int32_t firstDate = QDate(2024, 1, 6).addDays(35 * run).toString(u"yyyyMMdd").toInt();
        QDir(month).removeRecursively();
        Generate({30, seed + 1 + uint32_t(run), firstDate}, month);
        // The import deletes no archive here; the month is read twice from the same folder.
        Made(root + QStringLiteral("/empty"));
        empty.add(Import(month, root + QStringLiteral("/empty")));
        grown.add(Import(month, root + QStringLiteral("/grown")));
        QDir(root + QStringLiteral("/empty")).removeRecursively();
    }
    Print("a month into an empty folder", empty.median());
    Print("a month into five years", grown.median());
    std::printf("  five years / empty = %.2f   (medians of %d runs; aim: within 1.2)\n",
                MedianRatio(grown, empty, &Step::seconds), runs);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.front() == u"--step") return RunStep(args[1], args.mid(2));
    int runs = 3;
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    if (runsAt >= 0 && runsAt + 1 < args.size()) {
        runs = std::max(1, args[runsAt + 1].toInt());
        args.remove(runsAt, 2);
    }
    const bool grownRun = !args.isEmpty() && args.front() == u"--grown";
    if (grownRun) args.removeFirst();
    const uint32_t seed = args.size() > (grownRun ? 0 : 1) ? args[grownRun ? 0 : 1].toUInt() : 1;
    if (grownRun) {
        QTemporaryDir root;
        if (!root.isValid()) return 1;
        MeasureGrown(seed ? seed : 1, runs, root.path());
        return 0;
    }
    const int days = !args.isEmpty() ? args[0].toInt() : 365;
    for (int size : {30, days}) {
        QTemporaryDir root;
        if (!root.isValid()) {
            std::fprintf(stderr, "season_bench: no temporary folder\n");
            return 1;
        }
        Measure(size, seed ? seed : 1, runs, root.path());
        if (size == days) break;
    }
    return 0;
}
