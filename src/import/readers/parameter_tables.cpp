#include "import/readers/parameter_tables.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/readers/maker_records.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace ta::import {
namespace {

using RowSetter = std::function<void(const MakerRecord&, db::TableCursor&)>;

struct ParameterTable {
    QString table;
    const std::unique_ptr<db::TableCursor>& cursor;
    int items;
    RowSetter setRow;
};

ReadResult LoadTable(const ReaderContext& context, const ParameterTable& table) {
    return ReadMakerFile(context, [&](ItemStream& stream) {
        if (!stream.isOpen()) return;
        db::TableCursor& cursor = core::OpenCursor(table.cursor);
        // Within the driver's transaction of the file this is a savepoint of its own: the
        // emptied table comes back whenever the load does not reach the end of the file.
        db::Transaction transaction(*core::SystemDb);
        core::SystemDb->exec(QStringLiteral("DELETE FROM ") + db::Database::quoted(table.table));
        while (const std::optional<MakerRecord> record = NextMakerRecord(stream, table.items)) {
            cursor.addNew();
            try {
                table.setRow(*record, cursor);
            } catch (...) {
                cursor.cancelUpdate();
                throw;
            }
            StoreRecordRow(cursor, *record);
        }
        transaction.commit();
    });
}

// Field names built once: "出目1".."出目50" and the like.
QStringList Numbered(const QString& prefix, int first, int last) {
    QStringList names;
    for (int n = first; n <= last; ++n) names << prefix + QString::number(n);
    return names;
}

void SetBytes(const MakerRecord& record, db::TableCursor& cursor, const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) cursor.set(fields[i], int(record.whole(i, kByte)));
}

ParameterTable PaceLikeTable(const QString& table, const std::unique_ptr<db::TableCursor>& cursor,
                             const QString& fourthKey) {
    return {table, cursor, 5, [fourthKey](const MakerRecord& record, db::TableCursor& row) {
                row.set(QStringLiteral("場コード"), int(record.whole(0, kByte)));
                row.set(QStringLiteral("トラックコード"), int(record.whole(1, kByte)));
                row.set(QStringLiteral("距離"), int(record.whole(2, kInt16)));
                row.set(fourthKey, int(record.whole(3, kByte)));
                row.set(QStringLiteral("展開値"), int(record.whole(4, kInt32)));
            }};
}

}  // namespace

ReadResult LoadProbabilityTable(const ReaderContext& context) {
    static const QStringList keys = {QStringLiteral("条件区分"), QStringLiteral("頭数区分"),
                                     QStringLiteral("レース区分"), QStringLiteral("出目")};
    static const QStringList longs = {QStringLiteral("レース数"), QStringLiteral("単勝数"),
                                      QStringLiteral("連帯数"), QStringLiteral("複勝数"),
                                      QStringLiteral("単勝率")};
    static const QStringList singles = {QStringLiteral("連帯率"), QStringLiteral("複勝率")};
    return LoadTable(context, {QStringLiteral("確率本紙"), core::MainPickProbabilityTable, 11,
                               [](const MakerRecord& record, db::TableCursor& cursor) {
                                   SetBytes(record, cursor, keys);
                                   // The win rate is kept whole, unlike the two rates after it.
                                   for (int i = 0; i < longs.size(); ++i)
                                       cursor.set(longs[i], int(record.whole(4 + i, kInt32)));
                                   for (int i = 0; i < singles.size(); ++i)
                                       cursor.set(singles[i], record.single(9 + i));
                               }});
}

ReadResult LoadQuinellaPatternTable(const ReaderContext& context) {
    static const QStringList keys = {QStringLiteral("条件区分"), QStringLiteral("頭数区分"),
                                     QStringLiteral("レース区分")};
    static const QStringList patterns = Numbered(QStringLiteral("出目"), 1, 50);
    static const QStringList rates = Numbered(QStringLiteral("的中率"), 1, 50);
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
    static const QStringList keys = {QStringLiteral("一覧ID"), QStringLiteral("グリッド数")};
    static const QStringList columns = Numbered(QStringLiteral("カラム"), 0, 35);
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
    return LoadTable(context, PaceLikeTable(QStringLiteral("展開"), core::RaceFlowTable,
                                            QStringLiteral("脚質")));
}

ReadResult LoadPostPositionTable(const ReaderContext& context) {
    return LoadTable(context, PaceLikeTable(QStringLiteral("馬番順"), core::HorseNumberOrderTable,
                                            QStringLiteral("馬番")));
}

}  // namespace ta::import
