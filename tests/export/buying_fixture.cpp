/*
 * Builds the database rows and scripted dialog answers that the buying-list tests run against, and
 * reads back the bytes they produce. A race becomes a race-card row and, when analysed, a summary
 * row whose index columns are filled from one shared ranking. Pattern and probability rows are
 * stored apart and tie in through field-size class and race class, so a test has to use the same
 * classes in both places. The rows go into global tables, so a BuyingDb has to be alive before
 * they are used.
 */
#include "buying_fixture.h"

#include "core/context/context.h"
#include "platform/text/text.h"

#include <QFile>
#include <algorithm>

namespace ta::output::testing {

// Values fall by 100 from 9000, so no two horses tie: for a field of 3 and {2}, horse 2 gets 9000,
// horse 1 gets 8900 and horse 3 gets 8800. Listed numbers must lie in 1..fieldSize, as they index
// the result directly.
std::vector<int16_t> IndicesRanking(int fieldSize, const std::vector<int>& rankedFirst) {
    std::vector<int16_t> out(static_cast<size_t>(fieldSize), 0);
    int16_t value = 9000;
    for (int horse : rankedFirst) out[static_cast<size_t>(horse - 1)] = value, value -= 100;
    for (int h = 1; h <= fieldSize; ++h)
        if (std::find(rankedFirst.begin(), rankedFirst.end(), h) == rankedFirst.end())
            out[static_cast<size_t>(h - 1)] = value, value -= 100;
    return out;
}

BuyingDb::BuyingDb() {
    test::AddRow(core::VenueTable, {{"競馬場コード", 5}, {"競馬場", QStringLiteral("東京")}});
    test::AddRow(core::VenueTable, {{"競馬場コード", 6}, {"競馬場", QStringLiteral("中山")}});
}

void BuyingDb::race(const BuyingRace& r) {
    test::AddRow(core::RaceCardTable, {{"日付", r.date},
                                       {"場コード", r.venue},
                                       {"レースＮＯ", r.raceNo},
                                       {"回次", r.meeting},
                                       {"日次", r.day},
                                       {"出走頭数", r.fieldSize},
                                       {"頭数区分", r.fieldSizeClass},
                                       {"競走条件", r.condition},
                                       {"競走種別", r.kind},
                                       {"月", r.date / 100 % 100}});
    // An unanalysed race is one with a card row but no summary row.
    if (!r.analysed) return;
    test::AddRow(core::ResultSummaryTable, {{"日付", r.date},
                                            {"場コード", r.venue},
                                            {"レースＮＯ", r.raceNo},
                                            {"対象区分1", r.firstStartShare},
                                            {"本紙_レース区分", r.raceClass},
                                            {"展開レース区分", r.raceClass},
                                            {"人気_レース区分", r.raceClass},
                                            {"タイムレース区分", r.raceClass},
                                            {"穴最高指数1", r.longshotBest}});
    db::TableCursor& summary = *core::ResultSummaryTable;
    summary.seek({r.date, r.venue, r.raceNo});
    summary.edit();
    const std::vector<int16_t> indices = IndicesRanking(r.fieldSize, r.ranked);
    // The five columns of a horse take the same value, so one ranking serves the different kinds.
    for (int h = 1; h <= r.fieldSize; ++h)
        for (const char* name : {"本紙指数", "展開指数", "人気指数", "調整指数", "穴指数"})
            summary.set(QString::fromUtf8(name) + QString::number(h),
                        indices[static_cast<size_t>(h - 1)]);
    summary.update();
}

// Column numbers start at 1. hitRates may be shorter than entries; the remaining rate columns are
// then not set.
void BuyingDb::pattern(int category, int fieldSizeClass, int raceClass, const QStringList& entries,
                       const std::vector<double>& hitRates) {
    test::AddRow(core::QuinellaPatternTable,
                 {{"条件区分", category}, {"頭数区分", fieldSizeClass}, {"レース区分", raceClass}});
    db::TableCursor& patterns = *core::QuinellaPatternTable;
    patterns.seek({category, fieldSizeClass, raceClass});
    patterns.edit();
    for (int i = 0; i < entries.size(); ++i)
        patterns.set(QStringLiteral("出目%1").arg(i + 1), entries[i]);
    for (size_t i = 0; i < hitRates.size(); ++i)
        patterns.set(QStringLiteral("的中率%1").arg(i + 1), hitRates[i]);
    patterns.update();
}

void BuyingDb::rates(int category, int fieldSizeClass, int raceClass, int winRate, double top2,
                     double top3) {
    test::AddRow(core::MainPickProbabilityTable, {{"条件区分", category},
                                                  {"頭数区分", fieldSizeClass},
                                                  {"レース区分", raceClass},
                                                  {"出目", 1},
                                                  {"単勝率", winRate},
                                                  {"連帯率", top2},
                                                  {"複勝率", top3}});
}

// The proposed name is recorded before a path is chosen, so a cancelled dialog is counted too.
// With paths a and b, three calls give a, b, b.
QString ScriptedQuestions::fileName(int, const QString& proposedName) {
    proposed << proposedName;
    if (paths.isEmpty()) return {};
    return paths.size() > 1 ? paths.takeFirst() : paths.front();
}

int ScriptedQuestions::fileExists() {
    ++questions;
    if (answers.empty()) return 3;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

// The last line is ended as well, and an empty string gives a bare CR LF.
QByteArray Cp932Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += text::toCp932(line) + "\r\n";
    return bytes;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace ta::output::testing
