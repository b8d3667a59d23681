// The race-card text export of a generated month with every item of both records and of the
// past-run blocks ticked in the fixed-width layout, against the bare work in the same run:
// each race's card and summary rows and each runner's result row with its earlier runs and
// horse row read, and the same lines written to the same file. Prints bytes/s and the ratio.
//   text_export_bench [repeats]

#include "bare_reads.h"

#include "analysis/history/history_loader.h"
#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "output/export/text_export.h"
#include "output/export/text_file.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/scripted_messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace ta;

// Fetches every column of every remaining row. DoNotOptimize keeps the compiler from dropping
// values that nobody uses.
void ReadAll(db::Statement& q) {
    while (q.next())
        for (int f = 0; f < q.columnCount(); ++f) benchmark::DoNotOptimize(q.value(f));
}

// Switches on every header, detail and past-run item, so the export is measured with its fullest
// output.
output::TextExportSettings AllItems() {
    output::TextExportSettings s;
    s.layout.header.fill(true);
    s.layout.detail.fill(true);
    s.layout.pastRun.fill(true);
    s.layout.headerSeparator = s.layout.detailSeparator = QStringLiteral(",");
    s.layout.headerFixed = s.layout.detailFixed = true;
    s.layout.widths = {18, 18, 18, 18, 10, 10, 18, 18, 4, 4, 6, 20, 22, 16, 6, 22, 6, 18, 0};
    s.heading = QStringLiteral("出馬表");
    s.buyingLines = true;
    s.rule = true;
    s.ruleLength = QStringLiteral("80");
    s.blankLines = QStringLiteral("1");
    s.firstStartShare = QStringLiteral("100");
    return s;
}

// The rows the export cannot do without, and nothing formatted.
void BareReads(const std::vector<output::RaceKey>& races) {
    // Static, so the reader is set up once and serves all repeats. It takes its columns from the
    // same function as the history loader, which keeps the two sides in step when a column is
    // added.
    static const bench::BareRunReads reads(analysis::RunColumnsSql());
    const QString horseCode = QStringLiteral("馬コード");
    for (const output::RaceKey& r : races) {
        const QVariantList key{r.date, r.venue, r.raceNo};
        auto card =
            core::RaceDb->query(QStringLiteral("SELECT * FROM \"出馬表\" WHERE \"日付\" = ? "
                                               "AND \"場コード\" = ? AND \"レースＮＯ\" = ?"),
                                key);
        // Stays 0 when the race has no card row, and the runner loop is then skipped.
        int runners = 0;
        if (card.next()) runners = card.value(QStringLiteral("出走頭数")).toInt();
        // The summary lives in the system database, not in the race database like the card, but is
        // found by the same three key values.
        auto summary =
            core::SystemDb->query(QStringLiteral("SELECT * FROM \"競走成績まとめ\" WHERE \"日付\" "
                                                 "= ? AND \"場コード\" = ? AND \"レースＮＯ\" = ?"),
                                  key);
        ReadAll(summary);
        for (int h = 1; h <= runners; ++h) {
            reads.read(r.date, r.venue, r.raceNo, h, horseCode);
            // Reaches the horse through the runner's result row, so no horse code has to be
            // carried over from the read above. A runner without a horse row simply yields
            // nothing.
            auto horse = core::RaceDb->query(
                QStringLiteral("SELECT h.* FROM \"競走馬\" AS h JOIN \"競走成績\" AS r ON "
                               "r.\"馬コード\" = h.\"馬コード\" WHERE r.\"日付\" = ? AND "
                               "r.\"場コード\" = ? AND r.\"レースＮＯ\" = ? AND r.\"馬番\" = ?"),
                {r.date, r.venue, r.raceNo, h});
            ReadAll(horse);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without an argument there are 3 repeats. atoi gives 0 for text that is no number, and the
    // lower bound turns this into 1, so the divisions at the end have a time to work with.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const season::Season s = season::GenerateSeason({30, 5, 20240106});
    const QString down = dir.filePath(QStringLiteral("data/Down"));
    // The archives must be written before the import further down reads them from the same
    // directory by these names.
    const QStringList names = season::WriteSeasonArchives(s, down);
    // Has to stay alive to the end of main, as the queries go through the shared databases it
    // opened. It is declared after the temporary directory and therefore destroyed before it.
    season_run::OpenedDataFolder folder(dir.filePath(QStringLiteral("data")));
    ui::ScriptedMessages messages;
    season_run::ImportArchives(down, names, messages);

    const output::TextExportSettings settings = AllItems();
    // A date above 0 holds for every generated race, so the condition selects the whole month. The
    // selection is made once and not timed; both sides walk the same list.
    const output::SqlCondition all{QStringLiteral("\"出馬表\".\"日付\" > ?"), {0}};
    const std::vector<output::RaceKey> races =
        output::SelectTextRaces(*core::RaceDb, all, settings);
    const QString path = dir.filePath(QStringLiteral("テキスト.TXT"));
    // One full export: the lines of all races are gathered first and then written in a single call
    // that replaces the file, just as the bare side writes them.
    const auto exportAll = [&] {
        QStringList lines;
        for (const output::RaceKey& race : races)
            lines << output::RaceTextLines(race, settings, messages);
        output::WriteTextLines(path, output::WriteMode::Overwrite, lines);
        return lines;
    };
    const QStringList lines = exportAll();  // warm-up, and the lines the bare work writes
    // Taken once after the warm-up. Each repeat writes the same lines over the same file, so this
    // size serves both rates.
    const double bytes = static_cast<double>(QFileInfo(path).size());

    double exported = 0, bare = 0;
    // The two sides alternate within each repeat, so a slow spell of the machine touches both
    // instead of one.
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        exportAll();
        exported += t.nsecsElapsed() / 1e9;
        t.restart();
        // The bare side formats nothing: it reads the rows, then writes the lines kept from the
        // warm-up, so the file work is equal and the difference is the cost of making the text.
        BareReads(races);
        output::WriteTextLines(path, output::WriteMode::Overwrite, lines);
        bare += t.nsecsElapsed() / 1e9;
    }
    std::printf("text export of a month: %zu races, %lld lines, %.0f bytes, %d repeats\n",
                races.size(), static_cast<long long>(lines.size()), bytes, repeats);
    // With 1,000,000 bytes, 3 repeats and 6 s in total this prints 500000 bytes/s.
    std::printf("  export       %12.0f bytes/s\n", bytes * repeats / exported);
    std::printf("  bare work    %12.0f bytes/s\n", bytes * repeats / bare);
    // A ratio of times over the same bytes: 6 s of export against 2.4 s of bare work prints 2.50.
    std::printf("  ratio        %12.2f x (aim <= 3)\n", bare > 0 ? exported / bare : 0.0);
    return 0;
}
