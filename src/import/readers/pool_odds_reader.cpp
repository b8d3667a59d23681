#include "import/readers/pool_odds_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

struct Names {
    QString date = QStringLiteral("日付"), venue = QStringLiteral("場コード"),
            raceNo = QStringLiteral("レースNO"), winTotal = QStringLiteral("単勝票数合計"),
            quinellaTotal = QStringLiteral("馬番連勝票数合計");
    std::array<QString, kWinFields> win;
    Names() {
        for (int n = 1; n <= kWinFields; ++n)
            win[size_t(n - 1)] = QStringLiteral("単勝票数%1").arg(n);
    }
};

const Names& N() {
    static const Names names;
    return names;
}

void EditOrAdd(db::TableCursor& cursor, const OddsRows& rows, bool found) {
    if (found) {
        cursor.edit();
        return;
    }
    cursor.addNew();
    cursor.set(N().date, rows.date);
    cursor.set(N().venue, rows.venue);
    cursor.set(N().raceNo, rows.raceNo);
}

}  // namespace

bool StorePoolVotes(const OddsRows& rows, int finalFlag) {
    db::TableCursor& votes1 = core::OpenCursor(core::Votes1Table);
    const bool found1 = votes1.seek({rows.date, rows.venue, rows.raceNo});
    if (found1 && votes1.value(N().winTotal).toInt() == 1) return false;
    EditOrAdd(votes1, rows, found1);
    for (size_t n = 0; n < rows.win.size(); ++n) votes1.set(N().win[n], rows.win[n]);
    for (size_t i = 0; i < rows.bracket.size(); ++i)
        votes1.set(BracketFieldNames()[i], rows.bracket[i]);
    votes1.set(N().winTotal, finalFlag);
    votes1.update();

    // A record without a single quinella number brings no quinella odds at all.
    if (rows.quinellaNumbers == 0) return true;
    db::TableCursor& votes3 = core::OpenCursor(core::Votes3Table);
    EditOrAdd(votes3, rows, votes3.seek({rows.date, rows.venue, rows.raceNo}));
    for (size_t i = 0; i < rows.quinella.size(); ++i)
        votes3.set(QuinellaFieldNames()[i], rows.quinella[i]);
    votes3.set(N().quinellaTotal, finalFlag);
    votes3.update();
    return true;
}

ReadResult ImportPoolVotes(int finalFlag, const ReaderContext& context) {
    RecordFile file(context, kOddsRecordLength);
    while (const std::optional<QByteArray> bytes = file.next()) {
        const std::optional<OddsRecord> record = DecodeOddsRecord(*bytes);
        if (!record) continue;  // the file ends inside this record
        if (const std::optional<OddsRows> rows = OddsRowsFrom(*record, context.messages))
            StorePoolVotes(*rows, finalFlag);  // a race with final odds is passed over
    }
    return file.result();
}

}  // namespace ta::import
