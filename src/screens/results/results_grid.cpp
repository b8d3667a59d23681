/*
 * Turns one race's finishers and its summary indices into a grid plus lookup tables, and answers
 * tool tips from those tables. BuildResultsGrid lays out the header, copies and ranks the indices,
 * then fills one row per finisher while recording its codes and horse number. ResultsGridToolTip
 * later goes from a grid row to the horse number stored for it and from there to the index, so
 * both must agree on slots and columns.
 */
#include "screens/results/results_grid.h"

#include "analysis/ranks.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "platform/text/text.h"

#include <cmath>

namespace ta::screens::results {
namespace {

constexpr Qt::Alignment kStandard = kStandardAlign;
constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;
// 本紙, the one mark column of two characters, is wide enough for its heading.
const GridColumn kColumns[] = {
    {u"着順", 450, kStandard},    {u"ブ", 270, kStandard},      {u"本", 270, kStandard},
    {u"展", 270, kStandard},      {u"人", 270, kStandard},      {u"タ", 270, kStandard},
    {u"穴", 270, kStandard},      {u"本紙", 390, kStandard},    {u"枠", 300, kStandard},
    {u"馬", 300, kStandard},      {u"馬名", 1580, kStandard},   {u"騎手名", 870, kStandard},
    {u"斤量", 450, kCentred},     {u"ﾀｲﾑ", 480, kCentred},      {u"着差", 1030, kLeftTop},
    {u"馬体重", 650, kCentred},   {u"増減", 450, kCentred},     {u"調教師名", 870, kStandard},
    {u"1角", 350, kStandard},     {u"2角", 400, kStandard},     {u"3角", 400, kStandard},
    {u"4角", 400, kStandard},     {u"4角位", 550, kStandard},   {u"T3F", 400, kStandard},
    {u"L3F", 400, kStandard},     {u"OZZ", 525, kCentred},      {u"人気", 500, kStandard},
    {u"TFM指数", 800, kStandard}, {u"QRV指数", 800, kStandard},
};
constexpr int kRowHeight = 200;
constexpr int kLastRedColumn = 24;  // odds, popularity and both indices keep their colour

// A value WholeNumber cannot give becomes 0; a horse number of 0 then fails the range test, and a
// horse code of 0 matches no red horse.
int Number(const QVariant& v) {
    const auto n = core::WholeNumber(v);
    return n ? static_cast<int>(*n) : 0;
}

// Ranks of horse numbers 1..n by each index (entry n − 1), 0 where none.
struct RankTables {
    std::array<uint8_t, 25> adjusted{}, pace{}, popular{}, longshot{}, main{};
};

// Only the first n entries are ranked, so n must not exceed the 18 entries of a summary array; h
// is the horse number less one.
RankTables RanksOf(const SummaryIndices& s, int n) {
    RankTables r;
    for (int h = 0; h < n; ++h) {
        r.adjusted[h] = analysis::RankInArray(n, h, s.adjusted);
        r.pace[h] = analysis::RankInArray(n, h, s.pace);
        r.popular[h] = analysis::RankInArray(n, h, s.popular);
        r.longshot[h] = analysis::RankInArray(n, h, s.longshot);
        r.main[h] = analysis::RankInArray(n, h, s.main);
    }
    return r;
}

}  // namespace

QString SpeedIndexText(const QVariant& timeIndex) {
    if (timeIndex.isNull()) return {};
    // Two steps: 5467 / 10 = 546.7, floored to 546, then / 10 = 54.6. Cutting first leaves the
    // format no second decimal to round.
    const double cut = std::floor(timeIndex.toDouble() / 10) / 10;
    return text::format(cut, u"##0.0");
}

QString IndexTipText(int storedIndex) {
    // Dividing by 100.0 and not 100 keeps the fraction: 1234 becomes 12.34 before the format takes
    // one decimal.
    return text::format(storedIndex / 100.0, u"##0.0");
}

QString MarginText(const QVariant& margin, const QVariant& abnormality) {
    const QString name = core::FieldText(margin);
    // A blank margin stays blank even for a runner marked 降着; that word only replaces a margin
    // that is there.
    if (name.trimmed().isEmpty()) return {};
    return core::FieldText(abnormality) == u"降着" ? QStringLiteral("降着") : name;
}

QString HorseNameText(const QVariant& name) {
    const QString text = core::FieldText(name);
    return text::isNumeric(text) ? QLatin1Char(' ') + text : text;
}

void LayOutHeaderRow(grid::CellGrid& g, std::span<const GridColumn> columns, int rows,
                     int rowHeight) {
    const int count = static_cast<int>(columns.size());
    g.resize(rows + 1, count);
    g.setFixedRows(1);
    g.setRowHeight(0, rowHeight);
    for (int c = 0; c < count; ++c) {
        // Text and alignment are written to the current cell, so each header cell is selected
        // first. The last one stays current, and the caller has to select the cell it wants
        // afterwards.
        g.select(0, c);
        g.setCurrentText(QString::fromUtf16(columns[c].header));
        g.setColWidth(c, columns[c].width);
        if (columns[c].headerAlign != kStandardAlign) g.setCurrentAlign(columns[c].headerAlign);
    }
}

ResultsGrid BuildResultsGrid(const ResultsGridInput& input) {
    ResultsGrid out;
    auto& g = out.grid;
    const int n = static_cast<int>(input.finishers.size());
    LayOutHeaderRow(g, kColumns, n, kRowHeight);

    const bool central = input.venueCode < 11;
    const bool withSummary = central && input.summary.has_value();
    // The summary row holds 18 runners: a larger field is read only as far as the row goes.
    const int ranked = std::clamp(input.runners, 0, kSummaryRunners);
    RankTables ranks;
    if (withSummary) {
        const SummaryIndices& s = *input.summary;
        for (int h = 0; h < ranked; ++h) {
            out.indices.adjusted[h] = s.adjusted[h];
            out.indices.pace[h] = s.pace[h];
            out.indices.popular[h] = s.popular[h];
            out.indices.longshot[h] = s.longshot[h];
            out.indices.main[h] = s.main[h];
        }
        if (ranked > 0) ranks = RanksOf(s, ranked);
    }
    const auto noHistory =
        withSummary ? core::WholeNumber(input.summary->noHistoryCount) : std::optional<int64_t>{};
    // A count of 20 still shows the marks, 21 does not, and a count that cannot be read hides them
    // as well.
    const bool marksShown = withSummary && noHistory && *noHistory <= 20;

    for (int e = 0; e < n; ++e) {
        const FinisherRow& f = input.finishers[e];
        const int row = e + 1;
        const int m = Number(f.horseNo);
        // Horse numbers outside 1..24 have no slot in the tables and are left out of them.
        const bool numbered = m >= 1 && m <= kRowSlots;
        // Finisher rows past the 24th are still drawn but get no slot. A stored horse number of 0
        // tells the tool tip that the row has no index.
        if (e < kRowSlots) {
            out.rows.horseCode[e] = Number(f.horseCode);
            out.rows.trainerCode[e] = Number(f.trainerCode);
            out.rows.jockeyCode[e] = Number(f.jockeyCode);
            out.rows.horseNumber[e] = numbered ? uint8_t(m) : 0;
        }
        if (numbered) {
            // These two are filled by horse number, not by row: number 7 in the first row goes to
            // entry 6.
            out.rows.horseCodeByNumber[m - 1] = Number(f.horseCode);
            out.rows.finishByNumber[m - 1] = uint8_t(Number(f.finish));
        }
        g.setRowHeight(row, kRowHeight);
        g.setText(row, 0, core::FieldText(f.finish));
        g.setText(row, 1, core::PredictionMarkText(f.serviceMark));
        g.setText(row, 2, core::PredictionMarkText(f.cardMark));
        // A horse number beyond the field the summary ranked has no rank: no marks.
        if (marksShown && m >= 1 && m <= ranked) {
            const int h = m - 1;
            const int size = input.runners;
            // Column 3 is marked from rank, index and secondPaceIndex; columns 4 to 7 from rank
            // and the full runner count, not the count cut to 18.
            g.setText(row, 3,
                      analysis::MarkByIndexGap(ranks.pace[h], out.indices.pace[h],
                                               input.summary->secondPaceIndex));
            g.setText(row, 4, analysis::MarkByFieldSize(ranks.popular[h], size));
            g.setText(row, 5, analysis::MarkByFieldSize(ranks.adjusted[h], size));
            g.setText(row, 6, analysis::MarkByFieldSize(ranks.longshot[h], size));
            g.setText(row, 7, analysis::MarkByFieldSize(ranks.main[h], size));
        } else if (withSummary && !marksShown && numbered) {
            // With the marks withheld only the longshot index is cleared, so the tip of column 6
            // reads 0.0 while the other four methods keep their indices.
            out.indices.longshot[m - 1] = 0;
        }
        g.setText(row, 8, core::FieldText(f.bracket));
        g.setText(row, 9, core::FieldText(f.horseNo));
        g.setText(row, 10, HorseNameText(f.horseName));
        g.setText(row, 11, core::FieldText(f.jockeyName));
        g.setText(row, 12, core::FieldText(f.weight));
        g.setText(row, 13, core::FieldText(f.time));
        g.setText(row, 14, MarginText(f.margin, f.abnormality));
        g.setText(row, 15, core::FieldText(f.bodyWeight));
        g.setText(row, 16, core::FieldText(f.weightChange).trimmed());
        g.setText(row, 17, core::FieldText(f.trainerName));
        for (int c = 0; c < 4; ++c) g.setText(row, 18 + c, core::FieldText(f.corners[c]));
        g.setText(row, 22, core::CornerPositionText(f.cornerPosition));
        g.setText(row, 23, core::FieldText(f.first3f));
        g.setText(row, 24, core::FieldText(f.last3f));
        g.setText(row, 25, core::FieldText(f.odds));
        g.setText(row, 26, core::FieldText(f.popularity));
        g.setText(row, 27, SpeedIndexText(f.timeIndex));
        g.setText(row, 28, core::FieldText(f.recordIndex));
        // The test for 0 is needed because a horse code that cannot be read also counts as 0 and
        // would otherwise colour its row.
        if (input.redHorseCode != 0 && Number(f.horseCode) == input.redHorseCode) {
            for (int c = 0; c <= kLastRedColumn; ++c) g.cell(row, c).fore = QColor(255, 0, 0);
        }
    }
    out.finisherRows = n;
    g.select(n > 0 ? 1 : 0, 0);
    return out;
}

std::optional<QString> ResultsGridToolTip(const ResultsGrid& built, int row, int col) {
    switch (col) {
        case 10:
            return QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走馬画面へ遷移します");
        case 11:
            return QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると騎手画面へ遷移します");
        case 17:
            return QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると.調教師画面へ遷移します");
        default:
            break;
    }
    // Columns 10, 11 and 17 have been answered by now for any row, the header included. Other
    // columns outside 3 to 7 yield no tip; an empty string below means a mark column without an
    // index.
    if (col < 3 || col > 7) return std::nullopt;
    const int e = row - 1;
    if (e < 0 || e >= std::min(built.finisherRows, kRowSlots)) return QString();
    const int m = built.rows.horseNumber[e];
    if (m < 1) return QString();
    const auto& t = built.indices;
    // The order is that of columns 3 to 7, so column 5 takes entry 2, the adjusted index; horse
    // number 7 then reads its entry 6.
    const std::array<const std::array<int16_t, kRowSlots>*, 5> byColumn{
        &t.pace, &t.popular, &t.adjusted, &t.longshot, &t.main};
    return IndexTipText((*byColumn[col - 3])[m - 1]);
}

}  // namespace ta::screens::results
