/*
 * Builds two display grids for one race. The non-finishers strip is laid out straight from rows
 * already loaded, while the situation grid is filled from two table cursors: progress and start
 * lines from the race's state row, then interference lines from one row per horse. Those lines are
 * collected in a list first, since the grid is sized by their number.
 */
#include "screens/results/race_situation.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "core/lookup/cursor_lookup.h"
#include "platform/text/text.h"

namespace ta::screens::results {
namespace {

constexpr int kRowHeight = 200;
constexpr int kProgressLines = 9, kStartLines = 6, kCorners = 4;

struct Heading {
    const char16_t* text;
    int width;
};
const Heading kNonFinisherColumns[] = {
    {u"枠", 300},   {u"馬", 300},     {u"馬名", 1700},     {u"騎手名", 1000},
    {u"斤量", 500}, {u"馬体重", 600}, {u"増減", 600},      {u"調教師名", 900},
    {u"OZZ", 525},  {u"人気", 500},   {u"異常内容", 1800},
};

// The number follows the stem without padding: 不利 and 2 give 不利2.
QString Numbered(const char* stem, int n) {
    return QString::fromUtf8(stem) + QString::number(n);
}

struct Line {
    QString heading, text;
};

}  // namespace

NonFinishersGrid BuildNonFinishersGrid(const std::vector<NonFinisherRow>& rows) {
    NonFinishersGrid out;
    // With no rows the grid keeps its initial size and shown stays false, so not even a header is
    // laid out.
    if (rows.empty()) return out;
    out.shown = true;
    const int cols = int(std::size(kNonFinisherColumns));
    auto& g = out.grid;
    g.resize(int(rows.size()) + 1, cols);
    g.setFixedRows(1);
    g.setRowHeight(0, kRowHeight);
    for (int c = 0; c < cols; ++c) {
        g.setText(0, c, QString::fromUtf16(kNonFinisherColumns[c].text));
        g.setColWidth(c, kNonFinisherColumns[c].width);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const NonFinisherRow& r = rows[i];
        const int row = int(i) + 1;
        g.setRowHeight(row, kRowHeight);
        // The order must follow kNonFinisherColumns, with as many entries, because one column
        // index serves both arrays.
        const QVariant* values[] = {&r.bracket, &r.horseNo,    &r.horseName,    &r.jockeyName,
                                    &r.weight,  &r.bodyWeight, &r.weightChange, &r.trainerName,
                                    &r.odds,    &r.popularity, &r.abnormality};
        for (int c = 0; c < cols; ++c) g.setText(row, c, core::FieldText(*values[c]));
    }
    g.select(1, 0);
    return out;
}

RaceSituationGrid BuildRaceSituationGrid(const ShownRace& race, int runners) {
    RaceSituationGrid out;
    std::vector<Line> lines;
    db::TableCursor& state = core::OpenCursor(core::RaceStateTable);
    out.stateRowFound = state.seek({race.date, race.venueCode, race.raceNo});
    if (out.stateRowFound) {
        for (int i = 1; i <= kProgressLines; ++i) {
            const QString text = core::FieldText(state.value(Numbered("経過", i)));
            // A blank text drops the line together with its headings, and later numbers are still
            // read, so a gap does not end the list.
            if (text.isEmpty()) continue;
            lines.push_back({core::ProgressLapText(state.value(Numbered("経過見出し1_", i))) +
                                 core::ProgressPointText(state.value(Numbered("経過見出し2_", i))),
                             text});
        }
        for (int i = 1; i <= kStartLines; ++i) {
            const QString text = core::FieldText(state.value(Numbered("発走状況", i)));
            if (!text.isEmpty()) lines.push_back({QStringLiteral("発馬状況"), text});
        }
    }
    db::TableCursor& analog = core::OpenCursor(core::AnalogTable);
    static const char16_t* const kCornerTexts[kCorners] = {u"１角で不利あり ", u"２角で不利あり ",
                                                           u"３角で不利あり ", u"４角で不利あり "};
    for (int h = 1; h <= runners; ++h) {
        // A horse without a row is passed over and the next number is tried; with runners 0
        // nothing is looked up.
        if (!analog.seek({race.date, race.venueCode, race.raceNo, h})) continue;
        QString text;
        // Flags add up in corner order: horse 5 with 不利2 and 不利4 at 1 gets the heading (05)不利情報
        // and the text ２角で不利あり ４角で不利あり.
        for (int k = 1; k <= kCorners; ++k)
            if (core::WholeNumber(analog.value(Numbered("不利", k))) == 1)
                text += QString::fromUtf16(kCornerTexts[k - 1]);
        if (text.isEmpty()) continue;
        lines.push_back(
            {QLatin1Char('(') + text::format(h, u"00") + QStringLiteral(")不利情報"), text});
    }

    auto& g = out.grid;
    // There is no header here: the first entry is grid row 0, and a race without lines gives zero
    // rows.
    g.resize(int(lines.size()), 2);
    g.setColWidth(0, 2000);
    g.setColWidth(1, 7000);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i);
        g.setText(row, 0, lines[i].heading);
        g.setText(row, 1, lines[i].text);
        for (int c = 0; c < 2; ++c) g.cell(row, c).align = Qt::AlignLeft | Qt::AlignTop;
    }
    return out;
}

}  // namespace ta::screens::results
