/*
 * Moves summary rows and base times between memory and their tables. SummaryStore resolves the
 * position of each summary field once, on construction, and read and fill then use those
 * positions. Both write functions follow one sequence on a shared cursor: guard, seek, edit or
 * add, set, update. They open no transaction themselves, so grouping the writes of a race is up to
 * the caller.
 */
#include "analysis/pass/summary_store.h"

#include "core/context/context.h"
#include "core/schema/fields.h"

namespace ta::analysis {

namespace {

// Throws with the table and field name, so a missing column shows up when the store is built and
// not halfway through a race.
int positionOf(const db::TableCursor& cursor, const QString& field) {
    const int index = cursor.fieldIndex(field);
    if (index < 0) throw db::Error(cursor.table() + QStringLiteral(": no field ") + field);
    return index;
}

template <typename T>
T readAs(const db::TableCursor& cursor, int field) {
    // Narrows without a range check: a stored 300 read as uint8_t becomes 44.
    return static_cast<T>(cursor.value(field).toInt());
}

// Cancels an add-new or edit that a failing step would otherwise leave on a shared cursor.
class PendingEdit {
public:
    explicit PendingEdit(db::TableCursor& cursor) : m_cursor(cursor) {}
    ~PendingEdit() {
        // Acts only while an edit is still open, so leaving the scope with nothing pending does
        // nothing.
        if (m_cursor.editPending()) m_cursor.cancelUpdate();
    }
    // A copy would be a second guard over the same pending edit.
    PendingEdit(const PendingEdit&) = delete;
    PendingEdit& operator=(const PendingEdit&) = delete;

private:
    db::TableCursor& m_cursor;
};

// Seeks the race; puts the row into edit, or adds a new one with its key.
// `date`, `venue` and `raceNo` are the key's handles in the cursor's table.
void editOrAdd(db::TableCursor& cursor, const RaceKey& key, db::Field date, db::Field venue,
               db::Field raceNo) {
    // Either way the cursor is left with a pending edit; the caller sets the remaining fields and
    // calls update().
    if (cursor.seek({key.date, key.venue, key.raceNo})) {
        cursor.edit();
        return;
    }
    // Only a new row needs its key set, since the row found by seek already carries it.
    cursor.addNew();
    cursor.set(date, key.date);
    cursor.set(venue, key.venue);
    cursor.set(raceNo, key.raceNo);
}

namespace S = core::fields::競走成績まとめ;
namespace B = core::fields::基本タイム;

}  // namespace

SummaryStore::SummaryStore() {
    // The summary table must be open before a store is built, and the positions hold only as long
    // as its field layout stays the same.
    const db::TableCursor& c = *core::ResultSummaryTable;
    m_expectedPace = positionOf(c, QStringLiteral("予想ペース"));
    for (int k = 0; k < 3; ++k)
        m_thinShare[k] = positionOf(c, QStringLiteral("対象区分") + QString::number(k + 1));
    m_layoffCount = positionOf(c, QStringLiteral("休み明け数"));
    for (int kind = 0; kind < kSummaryKinds; ++kind) {
        // Field names count from 1, the arrays from 0: position [kind][0] belongs to the field
        // ending in 1.
        for (int p = 0; p < 2; ++p) m_best[kind][p] = positionOf(c, BestField(kind, p + 1));
        for (int p = 0; p < 3; ++p) m_outcome[kind][p] = positionOf(c, OutcomeField(kind, p + 1));
    }
    for (int kind = 0; kind < kClassedKinds; ++kind) {
        m_buyingCount[kind] = positionOf(c, BuyingCountField(kind));
        m_raceClass[kind] = positionOf(c, RaceClassField(kind));
    }
    for (int p = 0; p < kPairKinds; ++p) m_pair[p] = positionOf(c, PairField(p));
    for (int kind = 0; kind < kColumnKinds; ++kind) {
        for (int i = 0; i < kWorkSlots; ++i)
            m_column[kind][i] = positionOf(c, ColumnField(kind, i + 1));
    }
}

SummaryRow SummaryStore::read(const RaceKey& key) const {
    SummaryRow row;
    const db::TableCursor& c = *core::ResultSummaryTable;
    // Seeks through the global pointer because c is const; both are the same cursor, so the reads
    // below see the row found here. A race without a row gives an all-zero SummaryRow, which
    // serves as the starting point for a first analysis.
    if (!core::ResultSummaryTable->seek({key.date, key.venue, key.raceNo})) return row;
    row.expectedPace = c.value(m_expectedPace).toFloat();
    for (int k = 0; k < 3; ++k) row.thinShare[k] = readAs<int16_t>(c, m_thinShare[k]);
    row.layoffCount = readAs<int16_t>(c, m_layoffCount);
    for (int kind = 0; kind < kSummaryKinds; ++kind) {
        for (int p = 0; p < 2; ++p) row.best[kind][p] = readAs<int16_t>(c, m_best[kind][p]);
        for (int p = 0; p < 3; ++p) row.outcome[kind][p] = readAs<uint8_t>(c, m_outcome[kind][p]);
    }
    for (int kind = 0; kind < kClassedKinds; ++kind) {
        row.buyingCount[kind] = readAs<int16_t>(c, m_buyingCount[kind]);
        row.raceClass[kind] = readAs<int16_t>(c, m_raceClass[kind]);
    }
    for (int p = 0; p < kPairKinds; ++p) row.pairPosition[p] = readAs<uint8_t>(c, m_pair[p]);
    for (int kind = 0; kind < kColumnKinds; ++kind) {
        for (int i = 0; i < kWorkSlots; ++i)
            row.column[kind][i] = readAs<int16_t>(c, m_column[kind][i]);
    }
    // popularityOutcome is still zero here, as it belongs to 出馬表; fill does not write it either.
    return row;
}

void SummaryStore::fill(const SummaryRow& row, int starters) const {
    // Expects an edit or add-new already pending on the cursor, which write sets up through
    // editOrAdd.
    db::TableCursor& c = *core::ResultSummaryTable;
    c.set(m_expectedPace, row.expectedPace);
    for (int k = 0; k < 3; ++k) c.set(m_thinShare[k], row.thinShare[k]);
    c.set(m_layoffCount, row.layoffCount);
    for (int kind = 0; kind < kSummaryKinds; ++kind) {
        for (int p = 0; p < 2; ++p) c.set(m_best[kind][p], row.best[kind][p]);
        for (int p = 0; p < 3; ++p) c.set(m_outcome[kind][p], row.outcome[kind][p]);
    }
    for (int kind = 0; kind < kClassedKinds; ++kind) {
        c.set(m_buyingCount[kind], row.buyingCount[kind]);
        c.set(m_raceClass[kind], row.raceClass[kind]);
    }
    for (int p = 0; p < kPairKinds; ++p) c.set(m_pair[p], row.pairPosition[p]);
    // Only columns of the field are written. In a race of 12, columns 13 and up keep what an
    // existing row holds.
    const int n = std::clamp(starters, 0, kWorkSlots);
    for (int kind = 0; kind < kColumnKinds; ++kind) {
        for (int i = 0; i < n; ++i) c.set(m_column[kind][i], row.column[kind][i]);
    }
}

void SummaryStore::write(const RaceKey& key, const SummaryRow& row, int starters) const {
    db::TableCursor& c = *core::ResultSummaryTable;
    // Must stand before editOrAdd, so that an exception from any later step, update() included,
    // cancels the edit instead of leaving it open for the cursor's next user.
    PendingEdit guard(c);
    editOrAdd(c, key, S::日付, S::場コード, S::レースＮＯ);
    fill(row, starters);
    c.update();
}

std::optional<int32_t> ReadBaseTime(const RaceKey& key) {
    db::TableCursor& c = *core::BaseTimeTable;
    // nullopt means there is no row, which the caller can tell apart from a stored time of 0.
    if (!c.seek({key.date, key.venue, key.raceNo})) return std::nullopt;
    return c.value(B::基本タイム).toInt();
}

void WriteBaseTime(const RaceKey& key, int32_t baseTime) {
    db::TableCursor& c = *core::BaseTimeTable;
    PendingEdit guard(c);
    // The race-number field is spelled with ASCII letters in this table and with full-width ones
    // in the summary table, so the handles are not interchangeable.
    editOrAdd(c, key, B::日付, B::場コード, B::レースNO);
    // The only field changed in an existing row; its others are not set here.
    c.set(B::基本タイム, baseTime);
    c.update();
}

}  // namespace ta::analysis
