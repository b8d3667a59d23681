// What a user waits for on a generated year, each against its bare work in the same run: a
// race card opening (and its lazy tabs), 前/次 through a day's race list, the statistics
// screen with all its tabs, a race day's prediction sheets printed to PDF and a month
// exported as text; and the card's bare reads against the same reads on SQLCipher's own
// calls. The year is generated, imported and analysed into a temporary folder,
// removed at the end. Median of three runs each (a run of a short operation repeats it for a
// fifth of a second and takes the mean), the ratio, and what each run adds to the
// resident size at its peak (VmHWM over VmRSS before it, the largest of the three).
//   userwait_bench [--fail-above RATIO] [--only card,reads,tabs,steps,statistics,print,export]
//                  [days] [seed]
// --fail-above: exits with 2 when any ratio is above RATIO (without it, above 3 is only marked);
// an operation above it is measured up to twice more and fails only when it stays above.
// --only: measures only the operations named (each one's maker warms up, the rest are not made).

#include "peak_memory.h"
#include "season_archives.h"
#include "season_run.h"
#include "user_waits.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_messages.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace ta;

struct Runs {
    double seconds = 0;  // the median
    double peakMb = 0;
};

struct Measured {
    userwait::UserWait wait;
    Runs run, bare;
};

// The resident size sampled every millisecond while it lives: the kernel's VmHWM follows
// page faults only lazily, so a run whose heap is freed before it is read would show none.
class PeakSampler {
public:
    PeakSampler()
        : m_thread([this] {
              while (!m_done) {
                  m_peak = std::max(m_peak.load(), bench::CurrentMb());
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    double stop() {
        m_done = true;
        m_thread.join();
        return std::max({m_peak.load(), bench::CurrentMb(), bench::PeakMb()});
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<double> m_peak{0};
    std::thread m_thread;
};

class Median {
public:
    static constexpr qint64 kLeastRunNs = 200'000'000;

    void add(const std::function<long long()>& work) {
        // Freed heap goes back first, so that a run that reuses it still shows what it needs.
        malloc_trim(0);
        const double before = bench::CurrentMb();
        bench::ResetPeak();
        PeakSampler sampler;
        // A short operation runs again until a fifth of a second has passed and counts its
        // mean: a single run of a few milliseconds moves by half with the machine's load.
        QElapsedTimer timer;
        timer.start();
        int times = 0;
        do {
            benchmark::DoNotOptimize(work());
            ++times;
        } while (timer.nsecsElapsed() < kLeastRunNs);
        m_seconds[size_t(m_count++)] = timer.nsecsElapsed() / 1e9 / times;
        m_peakMb = std::max(m_peakMb, sampler.stop() - before);
    }
    Runs result() {
        std::sort(m_seconds.begin(), m_seconds.begin() + m_count);
        return {m_seconds[size_t(m_count / 2)], m_peakMb};
    }

private:
    std::array<double, 3> m_seconds{};
    int m_count = 0;
    double m_peakMb = 0;
};

// `text` followed by spaces up to `columns` terminal columns (a kana or kanji takes two).
std::string Padded(const QString& text, int columns) {
    int used = 0;
    for (const QChar c : text) used += c.unicode() >= 0x1100 ? 2 : 1;
    return (text + QString(std::max(0, columns - used), u' ')).toStdString();
}

double RatioOf(const Measured& m) {
    return m.run.seconds / m.bare.seconds;
}

// Three runs of the operation and three of its bare work, taken in turn so that both see
// the same caches.
Measured Measure(userwait::UserWait wait) {
    Median run, bare;
    for (int i = 0; i < 3; ++i) {
        run.add(wait.run);
        bare.add(wait.bare);
    }
    Measured m{std::move(wait), run.result(), bare.result()};
    std::printf("  %s %s %9.3f s  bare %9.3f s  ratio %6.2f  peak +%6.1f MB (bare +%.1f)\n",
                Padded(m.wait.name, 30).c_str(), Padded(m.wait.sample, 24).c_str(), m.run.seconds,
                m.bare.seconds, RatioOf(m), m.run.peakMb, m.bare.peakMb);
    std::fflush(stdout);
    return m;
}

// The day with the most central races between two dates, the later one of equals.
int32_t BusiestDay(int32_t first, int32_t last) {
    return core::RaceDb
        ->scalar(QStringLiteral("SELECT \"日付\" FROM \"出馬表\" WHERE \"場コード\" < 11 AND "
                                "\"日付\" BETWEEN ? AND ? GROUP BY \"日付\" ORDER BY COUNT(*) "
                                "DESC, \"日付\" DESC LIMIT 1"),
                 {first, last})
        .toInt();
}

int32_t Ymd(const QDate& d) {
    return d.year() * 10000 + d.month() * 100 + d.day();
}

struct Options {
    int days = 365;
    uint32_t seed = 1;
    double markAbove = 3;
    bool failAbove = false;
    QStringList only;  // empty: every operation
};

// The operations above `limit`, after the table of all.
int PrintTable(const std::vector<Measured>& all, double limit) {
    std::printf("\n%-30s %10s %10s %7s %9s %9s\n", "operation", "time s", "bare s", "ratio",
                "peak MB", "bare MB");
    const std::string mark = "  above " + QString::number(limit).toStdString() + "x";
    int above = 0;
    for (const Measured& m : all) {
        const double ratio = RatioOf(m);
        above += ratio > limit;
        std::printf("%s %10.3f %10.3f %7.2f %9.1f %9.1f%s\n", Padded(m.wait.name, 30).c_str(),
                    m.run.seconds, m.bare.seconds, ratio, m.run.peakMb, m.bare.peakMb,
                    ratio > limit ? mark.c_str() : "");
    }
    return above;
}

int Run(const Options& options, const QString& root) {
    const int days = options.days;
    QElapsedTimer timer;
    timer.start();
    const QString archives = root + QStringLiteral("/archives");
    season::WriteSeasonArchives(season::GenerateSeason({days, options.seed, 20240106}), archives);
    season_run::OpenedDataFolder folder(root + QStringLiteral("/data"));
    core::BuildAdoConnectionString();
    core::OutputFolder = root + QStringLiteral("/data/Out");
    QDir().mkpath(core::OutputFolder);
    {
        ui::ScriptedMessages messages;
        const auto r =
            season_run::ImportArchives(archives, season_run::ArchivesIn(archives), messages, true);
        if (r.report.outcome != import::ImportOutcome::Finished || r.analysis.failed) {
            std::fprintf(stderr, "userwait_bench: the import or the pass did not finish\n");
            return 1;
        }
    }
    QDir(archives).removeRecursively();  // the disk is shared; the databases hold it all now
    std::printf("%d days generated, imported and analysed in %.0f s\n", days,
                timer.elapsed() / 1000.0);

    // The month before the last race's month, whole; its busiest day.
    const QDate lastRace = QDate::fromString(
        core::RaceDb->scalar(QStringLiteral("SELECT MAX(\"日付\") FROM \"出馬表\"")).toString(),
        QStringLiteral("yyyyMMdd"));
    const QDate first = QDate(lastRace.year(), lastRace.month(), 1).addMonths(-1);
    const QDate last = first.addMonths(1).addDays(-1);
    const int32_t day = BusiestDay(Ymd(first), Ymd(last));
    const std::vector<userwait::Race> sample = userwait::SampleRaces(24);
    std::printf("race day %d, month %04d-%02d\n", day, first.year(), first.month());
    const std::pair<QString, std::function<userwait::UserWait()>> makers[] = {
        {QStringLiteral("card"), [&] { return userwait::CardOpening(sample); }},
        {QStringLiteral("reads"), [&] { return userwait::CardReads(sample); }},
        {QStringLiteral("tabs"), [&] { return userwait::CardTabs(sample); }},
        {QStringLiteral("steps"), [&] { return userwait::RaceListSteps(day); }},
        {QStringLiteral("statistics"), [] { return userwait::StatisticsScreen(); }},
        {QStringLiteral("print"), [&] { return userwait::DayPrint(day, core::OutputFolder); }},
        {QStringLiteral("export"),
         [&] { return userwait::MonthExport(Ymd(first), Ymd(last), core::OutputFolder); }},
    };
    std::vector<Measured> all;
    for (const auto& [key, make] : makers) {
        if (!options.only.isEmpty() && !options.only.contains(key)) continue;
        Measured m = Measure(make());
        // A machine busy elsewhere can push one median over; a slow operation stays over.
        for (int again = 0; options.failAbove && RatioOf(m) > options.markAbove && again < 2;
             ++again) {
            std::printf("  above %gx: measured again\n", options.markAbove);
            m = Measure(std::move(m.wait));
        }
        all.push_back(std::move(m));
    }
    const int above = PrintTable(all, options.markAbove);
    if (options.failAbove && above > 0) {
        std::printf("%d of %zu above %gx their bare work\n", above, all.size(), options.markAbove);
        return 2;
    }
    return 0;
}

// Options first, then the days and the seed; nothing given keeps the defaults.
std::optional<Options> ParseOptions(const QStringList& args) {
    Options o;
    QStringList plain;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--fail-above") || a == QStringLiteral("--only")) {
            if (++i == args.size()) return std::nullopt;
            if (a == QStringLiteral("--only")) {
                o.only = args[i].split(u',', Qt::SkipEmptyParts);
                continue;
            }
            bool ok = false;
            o.markAbove = args[i].toDouble(&ok);
            if (!ok || o.markAbove <= 0) return std::nullopt;
            o.failAbove = true;
        } else if (a.startsWith(u'-')) {
            return std::nullopt;
        } else {
            plain << a;
        }
    }
    if (plain.size() > 2) return std::nullopt;
    if (!plain.empty()) o.days = std::max(7, plain[0].toInt());
    if (plain.size() > 1) o.seed = plain[1].toUInt();
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    // The PDF needs fonts, not a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = ParseOptions(app.arguments());
    if (!options) {
        std::fprintf(stderr,
                     "usage: userwait_bench [--fail-above RATIO] [--only card,reads,tabs,steps,"
                     "statistics,print,export] [days] [seed]\n");
        return 1;
    }
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "userwait_bench: no temporary folder\n");
        return 1;
    }
    try {
        return Run(*options, root.path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "userwait_bench: %s\n", e.what());
        return 1;
    }
}
