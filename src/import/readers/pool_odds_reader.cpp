#include "import/readers/pool_odds_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

const QString& DateField() {
    static const QString name = QStringLiteral("日付");
    return name;
}
const QString& VenueField() {
    static const QString name = QStringLiteral("場コード");
    return name;
}
const QString& RaceNoField() {
    static const QString name = QStringLiteral("レースNO");
    return name;
}
const QString& WinTotalField() {
    static const QString name = QStringLiteral("単勝票数合計");
    return name;
}
const QString& QuinellaTotalField() {
    static const QString name = QStringLiteral("馬番連勝票数合計");
    return name;
}
const std::array<QString, kWinFields>& WinFieldNames() {
    static const std::array<QString, kWinFields> names = [] {
        std::array<QString, kWinFields> out;
        for (int n = 1; n <= kWinFields; ++n) out[size_t(n - 1)] = QStringLiteral("単勝票数%1").arg(n);
        return out;
    }();
    return names;
}

void EditOrAdd(db::TableCursor& cursor, const OddsRows& rows, bool found) {
    if (found) {
        cursor.edit();
        return;
    }
    cursor.addNew();
    cursor.set(DateField(), rows.date);
    cursor.set(VenueField(), rows.venue);
    cursor.set(RaceNoField(), rows.raceNo);
}

}  // namespace

bool StorePoolVotes(const OddsRows& rows, int finalFlag) {
    db::TableCursor& votes1 = core::OpenCursor(core::Votes1Table);
    const bool found1 = votes1.seek({rows.date, rows.venue, rows.raceNo});
    if (found1 && votes1.value(WinTotalField()).toInt() == 1) return false;
    EditOrAdd(votes1, rows, found1);
    for (size_t n = 0; n < rows.win.size(); ++n) votes1.set(WinFieldNames()[n], rows.win[n]);
    for (size_t i = 0; i < rows.bracket.size(); ++i)
        votes1.set(BracketFieldNames()[i], rows.bracket[i]);
    votes1.set(WinTotalField(), finalFlag);
    votes1.update();

    // A record without a single quinella number brings no quinella odds at all.
    if (rows.quinellaNumbers == 0) return true;
    db::TableCursor& votes3 = core::OpenCursor(core::Votes3Table);
    EditOrAdd(votes3, rows, votes3.seek({rows.date, rows.venue, rows.raceNo}));
    for (size_t i = 0; i < rows.quinella.size(); ++i)
        votes3.set(QuinellaFieldNames()[i], rows.quinella[i]);
    votes3.set(QuinellaTotalField(), finalFlag);
    votes3.update();
    return true;
}

ReadResult ImportPoolVotes(int finalFlag, const ReaderContext& context) {
    RecordFile file(context.path, kOddsRecordLength);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<OddsRecord> record = DecodeOddsRecord(*bytes);
        if (!record) continue;  // the file ends inside this record
        if (const std::optional<OddsRows> rows = OddsRowsFrom(*record, context.messages))
            StorePoolVotes(*rows, finalFlag);  // a race with final odds is passed over
    }
    return ReadResult::good();
}

}  // namespace ta::import
