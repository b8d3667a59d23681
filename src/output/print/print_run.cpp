/*
 * Prints prediction sheets by way of a print database that is emptied at the start of every run
 * and filled race by race. RunPrint turns the entries into a condition, reads the matching races
 * from 出馬表, skips those whose first-start share is above the limit and has BuildPredictionSheet
 * write the rest. BuildCardSheet does the same for one given race, without selection or limit.
 * Both end by loading the written rows as the report's feed, which has to come after the last
 * build. Expected failures come back as a Refusal in the result, and the open tables and settings
 * are taken from the globals in core.
 */
#include "output/print/print_run.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <QDir>

namespace ta::output {

namespace {

const QString kNoRaces = QStringLiteral("対象のデータはありません");
const QString kNotAnalysed = QStringLiteral("競走情報解析処理を行なって下さい");

// The two-argument arg fills both places in one pass, so a %1 inside the error's own text stays as
// it is. The focus is empty because a database error belongs to no input box.
Refusal failure(const QString& what, const db::Error& error) {
    return Refusal{QStringLiteral("%1\n%2").arg(what, error.userText()), {}};
}

struct RaceKey {
    int32_t date;
    int venue;
    int raceNo;
};

// The first-start share of the race's summary row, or nothing when it has none.
std::optional<int> firstStartShareOf(const RaceKey& race) {
    db::TableCursor& summary = *core::ResultSummaryTable;
    // The cursor is shared, so the value may be read only after this seek has found the row. A
    // stored value that does not convert to a number comes back as 0, which is different from
    // having no row.
    if (!summary.seek({race.date, race.venue, race.raceNo})) return std::nullopt;
    return summary.value(QStringLiteral("対象区分1")).toInt();
}

}  // namespace

std::unique_ptr<db::Database> PreparePrintDatabase(const QString& tempName) {
    if (core::PrintDatabaseCompacted == 0) {
        core::DefaultWorkspace.compact(core::DbFile::Print, tempName, {});
        // Set after compact has returned: when it throws, the flag stays 0 and the next print
        // tries again.
        core::PrintDatabaseCompacted = 1;
    }
    auto printDb = core::DefaultWorkspace.open(core::DbFile::Print);
    // Both deletes run on every call, unlike the compaction, so that a sheet never starts on the
    // rows of an earlier print.
    printDb->exec(QStringLiteral("DELETE FROM \"予想紙\""));
    printDb->exec(QStringLiteral("DELETE FROM \"出走馬\""));
    return printDb;
}

PrintRunResult RunPrint(const PrintRunInput& input, const VenueCodeLookup& venueCode,
                        ui::Messages& messages) {
    PrintRunResult result;
    // A format without a layout does not stop the run: the sheets are built with a past-run count
    // of 0, and the result then carries no report and no feed.
    const std::optional<SheetFormat> format = SheetFormatOf(input.sheet.printFormat);
    if (!core::OutputFolder.isEmpty()) QDir().mkpath(core::OutputFolder);
    std::unique_ptr<db::Database> printDb;
    try {
        printDb = PreparePrintDatabase(QStringLiteral("qyy1.mdb"));
    } catch (const db::Error& error) {
        result.refusal = failure(QStringLiteral("印刷用データベースを準備できませんでした"), error);
        return result;
    }
    const SelectionEntries& e = input.selection;
    // The date condition opens the WHERE text and the later ones begin with AND, so a selection
    // without a date must not get as far as the query.
    if (e.nen.trimmed().isEmpty() && e.tuki.trimmed().isEmpty() && e.hi.trimmed().isEmpty()) {
        result.refusal = Refusal{QStringLiteral("日付を入力してください"), {}};
        return result;
    }
    const Selection selection = SelectRaces(e, venueCode);
    if (const auto* refusal = std::get_if<Refusal>(&selection)) {
        result.refusal = *refusal;
        return result;
    }
    const auto& condition = std::get<SqlCondition>(selection);
    // Days first: two days of races would otherwise interleave on the sheets. The condition is
    // the selection's own text with ? for every value.
    const QString sql =
        input.byVenueAndRace
            ? QStringLiteral(
                  "SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\" WHERE %1 "
                  "AND \"出馬表\".\"場コード\" < 11 ORDER BY \"日付\", \"場コード\", "
                  "\"レースＮＯ\"")
            : QStringLiteral(
                  "SELECT \"日付\", \"場コード\", \"レースＮＯ\" FROM \"出馬表\" WHERE %1 "
                  "AND \"出馬表\".\"場コード\" < 11 ORDER BY \"日付\", \"発走時刻\", "
                  "\"場コード\"");
    // The run reads many rows of every file: each file's lock and snapshot are taken once.
    const core::ReadSnapshot reads;
    std::vector<RaceKey> races;
    {
        // The keys are copied out first and the query ends with this block, so it is no longer
        // open while the sheets are built.
        auto q = core::RaceDb->query(sql.arg(condition.text), condition.params);
        while (q.next())
            races.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    }
    if (races.empty()) {
        result.refusal = Refusal{kNoRaces, {}};
        return result;
    }
    // Read as the checks and the text export read it: "99." is 99, not a whole-number parse.
    const std::optional<double> limit = text::toNumber(input.firstStartShare);
    for (const RaceKey& race : races) {
        const std::optional<int> share = firstStartShareOf(race);
        // One race without a summary row ends the whole run, even when earlier races have already
        // been built; a share above the limit only skips its own race.
        if (!share) {
            result.refusal = Refusal{kNotAnalysed, {}};
            return result;
        }
        // The limit itself is included: with 20, a share of 20 is built and 21 is skipped. A limit
        // that is no number lets no race through, and the run ends in the refusal below the loop.
        if (!limit || *share > *limit) continue;
        SheetArguments args = input.sheet;
        args.pastRunCount = format ? format->pastRunCount : 0;
        args.raceDate = race.date;
        args.venueCode = race.venue;
        args.raceNo = race.raceNo;
        try {
            BuildPredictionSheet(args, *printDb, messages);
        } catch (const db::Error& error) {
            result.refusal = failure(QStringLiteral("予想紙を作成できませんでした"), error);
            return result;
        }
        ++result.races;
    }
    // Races were found, but none was within the limit.
    if (result.races == 0) {
        result.refusal = Refusal{kNoRaces, {}};
        return result;
    }
    if (format) {
        result.report = format->report;
        // Loaded once after the loop, so that the feed covers all the races of the run.
        result.feed = LoadSheetFeed(*printDb);
    }
    return result;
}

QString CardPrintFormat(const CardPrintSettings& settings) {
    // The tab decides between the index and the plain family, detailed between the full and the
    // short form: tab 5 with detailed off gives 指数型（簡）.
    const bool index = settings.tab == 5;
    if (settings.detailed) return index ? QStringLiteral("指数型（標）") : QStringLiteral("標準型");
    return index ? QStringLiteral("指数型（簡）") : QStringLiteral("簡易型");
}

PrintRunResult BuildCardSheet(int32_t raceDate, int venueCode, int raceNo,
                              const CardPrintSettings& settings, ui::Messages& messages) {
    PrintRunResult result;
    SheetArguments args;
    args.printFormat = CardPrintFormat(settings);
    // Dereferenced without a test, so SheetFormatOf must know each of the four texts
    // CardPrintFormat can return. A format added there needs its layout too.
    const SheetFormat format = *SheetFormatOf(args.printFormat);
    args.pastRunCount = format.pastRunCount;
    args.raceDate = raceDate;
    args.venueCode = venueCode;
    args.raceNo = raceNo;
    args.allPoints = 1;
    args.buyingChoice = QStringLiteral("全て出力");
    // The choice that IndexFieldOfChoice maps to the field 本紙指数.
    args.indexChoice = QStringLiteral("総合指数");
    args.applyAddedTime = core::ApplyAddedTime;
    // The setting is a switch; the builder reads the index source by its text.
    args.indexSource =
        core::UseServiceIndex != 0 ? QStringLiteral("QRV指数") : QStringLiteral("TFM指数");
    // One try covers preparing, building and loading, so a database error in any of these steps
    // gives the same message.
    try {
        std::unique_ptr<db::Database> printDb = PreparePrintDatabase(QStringLiteral("yyy1.mdb"));
        const core::ReadSnapshot reads;
        const SheetBuild built = BuildPredictionSheet(args, *printDb, messages);
        if (!built.built) {
            result.refusal = Refusal{kNotAnalysed, {}};
            return result;
        }
        result.races = 1;
        result.report = format.report;
        result.feed = LoadSheetFeed(*printDb);
    } catch (const db::Error& error) {
        result.refusal = failure(QStringLiteral("予想紙を作成できませんでした"), error);
    }
    return result;
}

}  // namespace ta::output
