/*
 * Replaces whole parameter tables from the maker's files. Each public loader describes its table
 * as a ParameterTable: name, cursor, items per record and a setter that copies one record into the
 * pending row. LoadTable does the rest for all of them: it empties the table, adds a row per
 * record and commits at the end of the stream. A malformed item leaves as an exception, which
 * passes the commit by and is turned into a result by ReadMakerFile.
 */
#include "import/readers/parameter_tables.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/readers/maker_records.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>

namespace ta::import {
namespace {

namespace F = core::fields;

using RowSetter = std::function<void(const MakerRecord&, db::TableCursor&)>;

// Table and cursor must name the same table: the rows are deleted by name but added through the
// cursor.
struct ParameterTable {
    QString table;
    const std::unique_ptr<db::TableCursor>& cursor;
    // Items in one record. The setter's highest index must stay below it, and a wrong count would
    // shift every later record, since the stream is cut by count.
    int items;
    RowSetter setRow;
};

ReadResult LoadTable(const ReaderContext& context, const ParameterTable& table) {
    return ReadMakerFile(context, [&](ItemStream& stream) {
        // Returning before the DELETE is what keeps the old rows when the file cannot be opened.
        if (!stream.isOpen()) return;
        db::TableCursor& cursor = core::OpenCursor(table.cursor);
        // Within the driver's transaction of the file this is a savepoint of its own: the
        // emptied table comes back whenever the load does not reach the end of the file.
        db::Transaction transaction(*core::SystemDb);
        // A table name cannot be a bound parameter in SQL, so it is quoted into the statement.
        core::SystemDb->exec(QStringLiteral("DELETE FROM ") + db::Database::quoted(table.table));
        while (const std::optional<MakerRecord> record = NextMakerRecord(stream, table.items)) {
            cursor.addNew();
            try {
                // The setter may throw halfway through a row. The cursor is shared and outlives
                // this load, so the pending row is dropped before the exception travels on.
                table.setRow(*record, cursor);
            } catch (...) {
                cursor.cancelUpdate();
                throw;
            }
            StoreRecordRow(cursor, *record);
        }
        // Reached only when the stream ends on a record boundary; an exception from any record
        // skips it.
        transaction.commit();
    });
}

// Numbered series, named by number: "出目1".."出目50" and the like.
QStringList Numbered(const QString& prefix, int first, int last) {
    // Both ends are included: first 0 and last 35 give 36 names.
    QStringList names;
    for (int n = first; n <= last; ++n) names << prefix + QString::number(n);
    return names;
}

// Field i takes item i, so this serves only fields that open the record, listed in the file's
// order. A value outside kByte throws.
void SetBytes(const MakerRecord& record, db::TableCursor& cursor,
              std::span<const db::Field> fields) {
    for (size_t i = 0; i < fields.size(); ++i)
        cursor.set(fields[i], int(record.whole(int(i), kByte)));
}

// 展開 and 馬番順: racecourse, track, distance, running style or gate, and the value, in the
// file's order.
using PaceFields = std::array<db::Field, 5>;
namespace Flow = F::展開;
namespace Gate = F::馬番順;
constexpr PaceFields kRaceFlowFields = {Flow::場コード, Flow::トラックコード, Flow::距離,
                                        Flow::脚質, Flow::展開値};
constexpr PaceFields kHorseNumberOrderFields = {Gate::場コード, Gate::トラックコード, Gate::距離,
                                                Gate::馬番, Gate::展開値};

// The setter holds its own copy of the five handles, so it does not depend on the argument staying
// alive.
ParameterTable PaceLikeTable(const QString& table, const std::unique_ptr<db::TableCursor>& cursor,
                             const PaceFields& fields) {
    return {table, cursor, 5, [fields](const MakerRecord& record, db::TableCursor& row) {
                row.set(fields[0], int(record.whole(0, kByte)));
                row.set(fields[1], int(record.whole(1, kByte)));
                // A distance such as 1600 is too large for a byte, unlike the codes around it.
                row.set(fields[2], int(record.whole(2, kInt16)));
                row.set(fields[3], int(record.whole(3, kByte)));
                row.set(fields[4], int(record.whole(4, kInt32)));
            }};
}

}  // namespace

ReadResult LoadProbabilityTable(const ReaderContext& context) {
    namespace P = F::確率本紙;
    // Static, so that the setter below can use the arrays without capturing them.
    static constexpr db::Field keys[] = {P::条件区分, P::頭数区分, P::レース区分, P::出目};
    static constexpr db::Field longs[] = {P::レース数, P::単勝数, P::連帯数, P::複勝数, P::単勝率};
    static constexpr db::Field singles[] = {P::連帯率, P::複勝率};
    // Eleven items: 0 to 3 are the keys, 4 to 8 the whole numbers, 9 and 10 the single-precision
    // rates.
    return LoadTable(context, {QStringLiteral("確率本紙"), core::MainPickProbabilityTable, 11,
                               [](const MakerRecord& record, db::TableCursor& cursor) {
                                   SetBytes(record, cursor, keys);
                                   // The win rate is kept whole, unlike the two rates after it.
                                   for (int i = 0; i < 5; ++i)
                                       cursor.set(longs[i], int(record.whole(4 + i, kInt32)));
                                   for (int i = 0; i < 2; ++i)
                                       cursor.set(singles[i], record.single(9 + i));
                               }});
}

ReadResult LoadQuinellaPatternTable(const ReaderContext& context) {
    namespace Q = F::馬連買目;
    static constexpr db::Field keys[] = {Q::条件区分, Q::頭数区分, Q::レース区分};
    static const QStringList patterns = Numbered(QStringLiteral("出目"), 1, 50);
    static const QStringList rates = Numbered(QStringLiteral("的中率"), 1, 50);
    // 103 items are 3 keys and 50 pairs of pattern and rate. The first pair is items 3 and 4, the
    // last, with n = 49, items 101 and 102.
    return LoadTable(context, {QStringLiteral("馬連買目"), core::QuinellaPatternTable, 103,
                               [](const MakerRecord& record, db::TableCursor& cursor) {
                                   SetBytes(record, cursor, keys);
                                   for (int n = 0; n < 50; ++n) {
                                       // As written: "0102" keeps its leading zero.
                                       cursor.set(patterns[n], record.text(3 + 2 * n));
                                       cursor.set(rates[n], record.single(4 + 2 * n));
                                   }
                               }});
}

ReadResult LoadGridLayoutTable(const ReaderContext& context) {
    static constexpr db::Field keys[] = {F::グリッド::一覧ID, F::グリッド::グリッド数};
    static const QStringList columns = Numbered(QStringLiteral("カラム"), 0, 35);
    // 38 items are 2 keys and 36 widths: カラム0 is item 2 and カラム35 is item 37.
    return LoadTable(context, {QStringLiteral("グリッド"), core::GridLayoutTable, 38,
                               [](const MakerRecord& record, db::TableCursor& cursor) {
                                   SetBytes(record, cursor, keys);
                                   // A width that is no number leaves its column empty.
                                   for (int n = 0; n < columns.size(); ++n)
                                       if (record.isNumber(2 + n))
                                           cursor.set(columns[n], int(record.whole(2 + n, kInt32)));
                               }});
}

ReadResult LoadPaceTable(const ReaderContext& context) {
    return LoadTable(context,
                     PaceLikeTable(QStringLiteral("展開"), core::RaceFlowTable, kRaceFlowFields));
}

ReadResult LoadPostPositionTable(const ReaderContext& context) {
    return LoadTable(context, PaceLikeTable(QStringLiteral("馬番順"), core::HorseNumberOrderTable,
                                            kHorseNumberOrderFields));
}

}  // namespace ta::import
