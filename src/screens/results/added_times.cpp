/*
 * Stores one whole-number correction per runner and shows its effect on the two index columns.
 * BuildAddedTimeGrid fills the grid once from the finishers and the stored corrections. After that
 * AddedTimeEditor turns list, slider and box events into one view, and registerEntry hands the
 * box's number to UpdateAddedTime, which writes the table first and then rewrites that runner's
 * grid row. The row is found by position, so the RowTables passed in must list the horses in the
 * same order as the finishers the grid was built from.
 */
#include "screens/results/added_times.h"

#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/field_value.h"
#include "core/lookup/cursor_lookup.h"
#include "core/lookup/name_lookups.h"
#include "core/schema/fields.h"
#include "platform/text/text.h"

#include <algorithm>

namespace ta::screens::results {
namespace {

constexpr Qt::Alignment kStandard = kStandardAlign;
const GridColumn kColumns[] = {
    {u"着順", 450, kStandard},
    {u"枠", 300, kStandard},
    {u"馬", 300, kStandard},
    {u"馬名", 1580, kStandard},
    {u"斤量", 450, Qt::AlignCenter},
    {u"ﾀｲﾑ", 480, Qt::AlignCenter},
    {u"着差", 1030, Qt::AlignLeft | Qt::AlignTop},
    {u"1角", 350, kStandard},
    {u"2角", 400, kStandard},
    {u"3角", 400, kStandard},
    {u"4角", 400, kStandard},
    {u"4角位", 550, kStandard},
    {u"T3F", 400, kStandard},
    {u"L3F", 400, kStandard},
    {u"TFM指数", 800, kStandard},
    {u"QRV指数", 800, kStandard},
    {u"付加タイム", 1000, kStandard},
    {u"TFM付加後", 1000, kStandard},
    {u"QRV付加後", 1000, kStandard},
};
constexpr int kColumnCount = int(std::size(kColumns));
constexpr int kRowHeight = 200;
// Positions in kColumns. A column inserted before them shifts these and the literal column numbers
// in BuildAddedTimeGrid.
constexpr int kSpeedColumn = 14, kRecordColumn = 15;
constexpr int kAddedColumn = 16, kSpeedAddedColumn = 17, kRecordAddedColumn = 18;

// The box's number: whole, and written without a point, so that "2." (what the three-character
// box leaves of "+2.5") is refused rather than stored as 2.
std::optional<int64_t> BoxNumber(const QString& box) {
    if (text::toNarrow(box).contains(u'.')) return std::nullopt;
    return text::toInteger(box);
}

QString PlainNumber(double value) {
    // Up to 15 significant digits without trailing zeros, so 88.0 reads "88" and 82.5 reads
    // "82.5".
    return QString::number(value, 'g', 15);
}

// Column 18 as the build writes it: the service's index plus the correction, unformatted.
QString RecordPlusText(const QVariant& recordIndex, int correction) {
    if (recordIndex.isNull()) return {};
    // An index that is not a number gives an empty text. With 85 and +3 this yields "88", where
    // ShownPlusText yields "88.0" after a write.
    const auto n = text::toNumber(core::FieldText(recordIndex));
    return n ? PlainNumber(*n + correction) : QString();
}

// Columns 17 and 18 after a write: the number shown in the index column plus the
// correction, with one decimal; an index column without a number leaves it empty.
QString ShownPlusText(const QString& shown, int correction) {
    const auto n = text::toNumber(shown);
    return n ? text::format(*n + correction, u"##0.0") : QString();
}

int RowOfHorse(const RowTables& rows, int finisherRows, int horseNo) {
    // The cap keeps the loop inside the fixed arrays of RowTables when a race has more finishers
    // than slots.
    const int n = std::min(finisherRows, kRowSlots);
    for (int e = 0; e < n; ++e)
        if (rows.horseNumber[e] == horseNo) return e + 1;
    return -1;
}

}  // namespace

QString SignedAddedText(int64_t correction) {
    return correction > 0 ? QLatin1Char('+') + QString::number(correction)
                          : QString::number(correction);
}

std::optional<int> StoredAddedTime(const ShownRace& race, int horseNo) {
    db::TableCursor& added = core::OpenCursor(core::AddedTimeTable);
    if (!added.seek({race.date, race.venueCode, race.raceNo, horseNo})) return std::nullopt;
    const auto x = core::WholeNumber(added.value(core::fields::付加タイム::付加タイム));
    // A row without a whole number counts as 0, which keeps it distinct from a runner that has no
    // row at all.
    return x ? static_cast<int>(*x) : 0;
}

grid::CellGrid BuildAddedTimeGrid(const ShownRace& race,
                                  const std::vector<FinisherRow>& finishers) {
    const int n = static_cast<int>(finishers.size());
    grid::CellGrid g;
    LayOutHeaderRow(g, kColumns, n, kRowHeight);
    for (int e = 0; e < n; ++e) {
        const FinisherRow& f = finishers[e];
        const int row = e + 1;
        g.setRowHeight(row, kRowHeight);
        g.setText(row, 0, core::FieldText(f.finish));
        g.setText(row, 1, core::FieldText(f.bracket));
        g.setText(row, 2, core::FieldText(f.horseNo));
        g.setText(row, 3, HorseNameText(f.horseName));
        g.setText(row, 4, core::FieldText(f.weight));
        g.setText(row, 5, core::FieldText(f.time));
        g.setText(row, 6, MarginText(f.margin, f.abnormality));
        for (int c = 0; c < 4; ++c) g.setText(row, 7 + c, core::FieldText(f.corners[c]));
        g.setText(row, 11, core::CornerPositionText(f.cornerPosition));
        g.setText(row, 12, core::FieldText(f.first3f));
        g.setText(row, 13, core::FieldText(f.last3f));
        g.setText(row, kSpeedColumn, SpeedIndexText(f.timeIndex));
        g.setText(row, kRecordColumn, core::FieldText(f.recordIndex));
        // A finisher without a horse number has no key to look up and is treated like one without
        // a correction.
        const auto m = core::WholeNumber(f.horseNo);
        const auto x = m ? StoredAddedTime(race, static_cast<int>(*m)) : std::nullopt;
        // Without a stored row the three added columns stay empty; a stored 0 would still be
        // shown.
        if (!x) continue;
        g.setText(row, kAddedColumn, SignedAddedText(*x));
        if (!f.timeIndex.isNull())
            g.setText(row, kSpeedAddedColumn, SpeedIndexText(f.timeIndex.toDouble() + 100.0 * *x));
        g.setText(row, kRecordAddedColumn, RecordPlusText(f.recordIndex, *x));
    }
    g.select(n > 0 ? 1 : 0, 0);
    return g;
}

QStringList HorseNumberItems(const RowTables& rows, int finisherRows) {
    QStringList items{kNoRunnerItem};
    const int n = std::min(finisherRows, kRowSlots);
    for (int e = 0; e < n; ++e)
        if (rows.horseNumber[e] > 0) items << text::format(rows.horseNumber[e], u"00");
    items << kAllRunnersItem;
    // The blank sorts before digits and digits before "ALL", and the two-digit form makes text
    // order equal number order: "02" comes before "10".
    std::sort(items.begin(), items.end());
    return items;
}

AddedTimeWrite UpdateAddedTime(const ShownRace& race, int horseNo, int correction,
                               const RowTables& rows, int finisherRows, grid::CellGrid& grid) {
    db::TableCursor& added = core::OpenCursor(core::AddedTimeTable);
    const bool found = added.seek({race.date, race.venueCode, race.raceNo, horseNo});
    AddedTimeWrite write = AddedTimeWrite::Unchanged;
    // Nothing is stored and nothing is to be stored, so neither the table nor the grid is touched.
    if (!found && correction == 0) return write;
    // A correction of 0 is kept as the absence of a row, so setting 0 removes the one found.
    if (found && correction == 0) {
        added.remove();
        write = AddedTimeWrite::Deleted;
    } else {
        if (found) {
            added.edit();
            write = AddedTimeWrite::Edited;
        } else {
            added.addNew();
            // Only a new row needs the horse number; a found row was matched by it.
            added.set(QStringLiteral("馬番"), horseNo);
            write = AddedTimeWrite::Added;
        }
        added.set(QStringLiteral("日付"), race.date);
        added.set(QStringLiteral("場コード"), race.venueCode);
        added.set(QStringLiteral("レースNO"), race.raceNo);
        added.set(core::fields::付加タイム::付加タイム, correction);
        try {
            // The grid is changed only after this succeeds, so a failed write leaves the old
            // figures on screen.
            added.update();
        } catch (...) {
            added.cancelUpdate();  // no half-made row left pending on the shared cursor
            throw;
        }
    }
    const int row = RowOfHorse(rows, finisherRows, horseNo);
    // The write stands even when the runner has no row in the grid or the grid lacks the full set
    // of columns.
    if (row < 1 || row >= grid.rows() || grid.cols() < kColumnCount) return write;
    if (write == AddedTimeWrite::Deleted) {
        for (int c = kAddedColumn; c <= kRecordAddedColumn; ++c) grid.setText(row, c, {});
    } else {
        grid.setText(row, kAddedColumn, SignedAddedText(correction));
        // Both sums start from the untouched index columns, never from the earlier sum, so
        // repeated writes do not pile up: 90.0 with +5 shows 95.0, and a later +3 shows 93.0.
        grid.setText(row, kSpeedAddedColumn,
                     ShownPlusText(grid.text(row, kSpeedColumn), correction));
        grid.setText(row, kRecordAddedColumn,
                     ShownPlusText(grid.text(row, kRecordColumn), correction));
    }
    return write;
}

void AddedTimeEditor::setSlider(int value) {
    // An unchanged value leaves the box as typed, which also ends the exchange between slider and
    // box.
    if (value == m_view.slider) return;
    m_view.slider = value;
    m_view.box = SignedAddedText(value);  // the slider writes the box in its own form
}

// The box's own check: a number inside the slider's range moves the slider, one outside hides it.
void AddedTimeEditor::checkBox() {
    const auto n = BoxNumber(m_view.box);
    if (!n) return;
    if (*n < -kAddedTimeLimit || *n > kAddedTimeLimit) {
        // The slider keeps its last value while hidden; a box of 25 does not pull it to the limit.
        m_view.sliderShown = false;
        return;
    }
    m_view.sliderShown = true;
    setSlider(static_cast<int>(*n));
}

void AddedTimeEditor::choose(const QString& item, const ShownRace& race, const RowTables& rows) {
    m_view.choice = item;
    if (item == kAllRunnersItem) {
        m_view.horseName = QStringLiteral("すべての馬");
        m_view.enabled = true;
        m_view.sliderShown = true;
        setSlider(0);
        // Must follow setSlider, which writes "0" into the box whenever the slider moves.
        m_view.box.clear();
        return;
    }
    const auto m = text::toInteger(item);
    // The blank item ends here too. Box and slider keep their contents but are disabled, and the
    // bound protects the array index below.
    if (!m || *m < 1 || *m > kRowSlots) {
        m_view.horseName.clear();
        m_view.enabled = false;
        return;
    }
    m_view.horseName = core::FieldText(core::HorseNameFromCode(rows.horseCodeByNumber[*m - 1]));
    m_view.enabled = true;
    const std::optional<int> x = StoredAddedTime(race, static_cast<int>(*m));
    // A slider hidden by the runner chosen before shows again unless this runner's value hides it.
    m_view.sliderShown = true;
    if (!x) {
        setSlider(0);
        m_view.box.clear();
        return;
    }
    if (*x >= -kAddedTimeLimit && *x <= kAddedTimeLimit) setSlider(*x);
    // Set explicitly because setSlider does nothing when the slider already stands at this value,
    // or is not called for one out of range; the box would then keep the previous runner's text.
    m_view.box = SignedAddedText(*x);
    checkBox();
}

void AddedTimeEditor::sliderMoved(int value) {
    setSlider(value);
}

std::optional<QString> AddedTimeEditor::boxEdited(const QString& text) {
    m_view.box = text;
    // These are the beginnings of an entry, so they raise no message and leave the slider alone.
    if (text.isEmpty() || text == u" " || text == u"+" || text == u"-") return std::nullopt;
    // The slider takes whole numbers only, so a fraction counts as no number.
    if (!BoxNumber(text)) return kNotANumberMessage;
    checkBox();
    return std::nullopt;
}

void AddedTimeEditor::reset() {
    // The slider goes first because moving it fills the box. Choice, name and slider visibility
    // stay as they are.
    setSlider(0);
    m_view.box.clear();
}

std::optional<QString> AddedTimeEditor::registerEntry(const ShownRace& race, const RowTables& rows,
                                                      int finisherRows,
                                                      grid::CellGrid& grid) const {
    const bool all = m_view.choice == kAllRunnersItem;
    const auto m = text::toInteger(m_view.choice);
    // With no runner chosen there is nothing to store, and no message is given.
    if (!all && (!m || *m < 1 || *m > kRowSlots)) return std::nullopt;
    // Any whole number the box can hold is stored, also one beyond the slider's range.
    const auto v = BoxNumber(m_view.box);
    // The length limit also bounds the number to three digits, so the cast to int cannot overflow.
    if (!v || m_view.box.size() > kAddedTimeBoxLength) return kNotANumberMessage;
    const int correction = static_cast<int>(*v);
    if (!all) {
        UpdateAddedTime(race, static_cast<int>(*m), correction, rows, finisherRows, grid);
        return std::nullopt;
    }
    // Each number with a nonzero finish entry gets the same correction, and 0 deletes them all.
    // The writes are separate, so an exception leaves the earlier runners stored.
    for (int n = 1; n <= kRowSlots; ++n)
        if (rows.finishByNumber[n - 1] != 0)
            UpdateAddedTime(race, n, correction, rows, finisherRows, grid);
    return std::nullopt;
}

}  // namespace ta::screens::results
