#include "import/readers/pool_odds_reader.h"

#include "core/context/context.h"
#include "core/lookup/cursor_lookup.h"
#include "core/schema/fields.h"
#include "import/record_file.h"

namespace ta::import {
namespace {

namespace V1 = core::fields::票数1;
namespace V3 = core::fields::票数3;

// The win votes are a numbered series, named by number.
const std::array<QString, kWinFields>& WinFieldNames() {
    static const std::array<QString, kWinFields> names = [] {
        std::array<QString, kWinFields> out;
        for (int n = 1; n <= kWinFields; ++n)
            out[size_t(n - 1)] = QStringLiteral("単勝票数%1").arg(n);
        return out;
    }();
    return names;
}

// The key of either votes table: its date, venue and race number.
using VotesKey = std::array<db::Field, 3>;
constexpr VotesKey kWinKey = {V1::日付, V1::場コード, V1::レースNO};
constexpr VotesKey kQuinellaKey = {V3::日付, V3::場コード, V3::レースNO};

void EditOrAdd(db::TableCursor& cursor, const VotesKey& key, const OddsRows& rows, bool found) {
    if (found) {
        cursor.edit();
        return;
    }
    cursor.addNew();
    cursor.set(key[0], rows.date);
    cursor.set(key[1], rows.venue);
    cursor.set(key[2], rows.raceNo);
}

}  // namespace

bool StorePoolVotes(const OddsRows& rows, int finalFlag) {
    db::TableCursor& votes1 = core::OpenCursor(core::Votes1Table);
    const bool found1 = votes1.seek({rows.date, rows.venue, rows.raceNo});
    if (found1 && votes1.value(V1::単勝票数合計).toInt() == 1) return false;
    EditOrAdd(votes1, kWinKey, rows, found1);
    for (size_t n = 0; n < rows.win.size(); ++n) votes1.set(WinFieldNames()[n], rows.win[n]);
    for (size_t i = 0; i < rows.bracket.size(); ++i)
        votes1.set(BracketFieldNames()[i], rows.bracket[i]);
    votes1.set(V1::単勝票数合計, finalFlag);
    votes1.update();

    // A record without a single quinella number brings no quinella odds at all.
    if (rows.quinellaNumbers == 0) return true;
    db::TableCursor& votes3 = core::OpenCursor(core::Votes3Table);
    EditOrAdd(votes3, kQuinellaKey, rows, votes3.seek({rows.date, rows.venue, rows.raceNo}));
    for (size_t i = 0; i < rows.quinella.size(); ++i)
        votes3.set(QuinellaFieldNames()[i], rows.quinella[i]);
    votes3.set(V3::馬番連勝票数合計, finalFlag);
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
