// A dense sheet of 100 pages to PDF: pagination and writing, time per page, against the
// bare work of drawing the same texts and rules straight onto a PDF writer (the ratio is
// printed first). Pagination alone runs as a benchmark of its own after that.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "bare_pdf.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_render.h"
#include "sample_layouts.h"

using namespace ta::report;

namespace {

// Asked of the sample feed; the figures per page divide by the number of pages the paginator
// really returns.
constexpr int kPages = 100;

// Uses the steady clock, so a change of the system time cannot distort an interval.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Layout, feed and font measure are made outside the loop, so only Paginate is timed. The page
// count goes out as a counter, which also keeps the result in use.
void BM_Paginate(benchmark::State& state) {
    const ReportLayout layout = test::DenseLayout();
    const ReportFeed feed = test::DenseFeed(kPages);
    const FontMeasure measure;
    size_t pages = 0;
    for (auto _ : state) pages = Paginate(layout, feed, measure).size();
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Paginate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt needs a QGuiApplication before fonts are measured or drawn, so it comes ahead of
    // everything else.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const ReportLayout layout = test::DenseLayout();
    const ReportFeed feed = test::DenseFeed(kPages);
    const FontMeasure measure;

    auto start = std::chrono::steady_clock::now();
    // Paginated once; both writers then get the same pages, so they differ only in how they draw
    // them.
    const std::vector<Page> pages = Paginate(layout, feed, measure);
    const double paginate = Seconds(start);
    start = std::chrono::steady_clock::now();
    const WriteResult written =
        WritePdf(pages, dir.filePath(QStringLiteral("dense.pdf")), QStringLiteral("dense"));
    const double write = Seconds(start);
    start = std::chrono::steady_clock::now();
    ta::bench::BarePdfWrite(pages, dir.filePath(QStringLiteral("bare.pdf")));
    const double bare = Seconds(start);
    // Checked after the timings, so no ratio is printed for a PDF that failed.
    if (!written.ok) {
        std::fprintf(stderr, "PDF not written: %s\n", qPrintable(written.error));
        return 1;
    }
    size_t texts = 0;
    for (const Page& p : pages) texts += p.items.size();
    // Pagination counts on the report side only: 0.2 s and 0.4 s against 0.3 s bare over 100 pages
    // print 2.00, 4.00 and 3.00 ms per page and a ratio of 2.00.
    const double n = static_cast<double>(pages.size());
    std::printf(
        "%zu pages, %zu items: paginate %.2f ms/page, PDF %.2f ms/page, bare PDF %.2f ms/page, "
        "(paginate+PDF)/bare ratio %.2f\n",
        pages.size(), texts, 1000 * paginate / n, 1000 * write / n, 1000 * bare / n,
        (paginate + write) / bare);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
