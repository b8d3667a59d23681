/*
 * Turns the three typed date boxes into one yyyymmdd number and deletes the rows dated up to it
 * from three databases, then has them compacted. CutoffFromBoxes comes first; its number goes to
 * RunBulkDelete, which calls DeleteRacesUpTo and reports the outcome. DeleteAddedTimes stands
 * apart and empties a single table after a question. All of it works through the shared database
 * pointers, so the databases must be open by then.
 */
#include "core/housekeeping/bulk_delete.h"

#include "core/context/compaction.h"
#include "core/context/context.h"
#include "platform/text/text.h"

#include <QDate>
#include <array>

namespace ta::core {

namespace {

// Empty, over-long or non-digit input gives nothing, so a sign is refused too. The length limit
// also keeps toInt within range. "０７" gives 7.
std::optional<int> BoxNumber(const QString& box, int maxDigits) {
    const QString digits = text::toNarrow(box).trimmed();  // full-width digits too
    if (digits.isEmpty() || digits.size() > maxDigits) return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    return digits.toInt();
}

// The database is held as a function because the list is a constant built once, while the shared
// pointer has to be read afresh at each run.
struct DatedTable {
    db::Database* (*database)();
    const char16_t* table;
};

db::Database* System() {
    return SystemDb.get();
}
db::Database* Race() {
    return RaceDb.get();
}
db::Database* Votes() {
    return VotesDb.get();
}

// The tables that lose their rows, in the order they are emptied.
const std::array<DatedTable, 6> kDatedTables = {{
    {System, u"競走成績まとめ"},
    {Race, u"出馬表"},
    {Race, u"競走成績"},
    {Votes, u"票数1"},
    {Votes, u"票数3"},
    {Votes, u"票数4"},
}};

}  // namespace

std::optional<int32_t> CutoffFromBoxes(const QString& year, const QString& month,
                                       const QString& day) {
    const auto y = BoxNumber(year, 4);
    const auto m = BoxNumber(month, 2);
    const auto d = BoxNumber(day, 2);
    // A shorter year would be taken as typed and give a cutoff centuries away.
    if (!y || !m || !d || year.trimmed().size() != 4) return std::nullopt;
    // QDate knows the month lengths: 2023, 2, 29 is refused, while 2024, 2, 29 passes.
    if (!QDate(*y, *m, *d).isValid()) return std::nullopt;
    // 2024, 3, 5 becomes 20240305. Such numbers sort as their dates do, which the <= in the delete
    // relies on.
    return *y * 10000 + *m * 100 + *d;
}

void DeleteRacesUpTo(int32_t cutoff) {
    if (!SystemDb || !RaceDb || !VotesDb)
        throw db::Error(QStringLiteral("データベースが開かれていません"));
    db::Transaction system(*SystemDb);
    db::Transaction race(*RaceDb);
    db::Transaction votes(*VotesDb);
    for (const DatedTable& t : kDatedTables) {
        const QString table = QString::fromUtf16(t.table);
        // Names cannot be bound as SQL parameters, so table and column are quoted into the text;
        // only the cutoff is bound.
        t.database()->exec(
            QStringLiteral("DELETE FROM %1 WHERE %2 <= ?")
                .arg(db::Database::quoted(table), db::Database::quoted(QStringLiteral("日付"))),
            {cutoff});
    }
    system.commit();
    race.commit();
    votes.commit();
}

bool RunBulkDelete(int32_t cutoff, ui::Messages& messages, const std::function<void()>& finished) {
    bool deleted = false;
    std::optional<QString> failure;
    try {
        {
            // The cursor and the wait window belong to this block: both are released before the
            // compaction starts, and also when a delete throws.
            ui::BusyCursor busy(messages);
            auto wait = messages.openProgress({});
            messages.yield();
            DeleteRacesUpTo(cutoff);
            // Set before the compaction, so a compaction that fails shows its message and the
            // result is still true.
            deleted = true;
        }
        最適化(messages);
    } catch (const db::Error& error) {
        failure = error.userText();
    }
    // Called before either message, so whatever it restores is in place while the box is up.
    if (finished) finished();
    if (failure)
        messages.show(*failure, ui::Buttons::Ok, ui::Icon::Critical);
    else
        messages.show(QStringLiteral("削除が完了しました"));
    return deleted;
}

bool DeleteAddedTimes(ui::Messages& messages) {
    if (!messages.askYesNo(
            QStringLiteral("現在設定されている付加指数を全て削除してよろしいですか？")))
        return false;
    // A db::Error raised here goes on to the caller, unlike in RunBulkDelete, which shows it.
    SystemDb->exec(
        QStringLiteral("DELETE FROM %1").arg(db::Database::quoted(QStringLiteral("付加タイム"))));
    return true;
}

}  // namespace ta::core
