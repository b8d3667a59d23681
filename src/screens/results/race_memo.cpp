/*
 * Keeps a race's memo through one shared cursor. Loading and saving both seek the race first,
 * because the value read, the edit and the removal act on the row that seek found; saving then
 * picks edit, insert or removal by the text and the seek's result.
 */
#include "screens/results/race_memo.h"

#include "core/context/context.h"

namespace ta::screens::results {
namespace {

const QString kComment = QStringLiteral("コメント");

bool SeekMemo(const ShownRace& race) {
    return core::RaceCommentTable->seek({race.date, race.venueCode, race.raceNo});
}

// The memo's blanks: half-width and ideographic, as a user types them around a note.
bool OnlyBlanks(const QString& text) {
    // An empty text never enters the loop and counts as blanks, so clearing a memo removes its
    // row.
    for (const QChar c : text)
        if (c != u' ' && c != QChar(0x3000) && c != u'\t' && c != u'\r' && c != u'\n') return false;
    return true;
}

}  // namespace

QString LoadRaceMemo(const ShownRace& race) {
    if (!SeekMemo(race)) return {};
    const QVariant v = core::RaceCommentTable->value(kComment);
    return v.isNull() ? QString() : v.toString();
}

MemoWrite SaveRaceMemo(const ShownRace& race, const QString& text, const QString& loaded) {
    if (text == loaded) return MemoWrite::Unchanged;
    auto& table = core::RaceCommentTable;
    if (!OnlyBlanks(text)) {
        if (SeekMemo(race)) {
            table->edit();
        } else {
            table->addNew();
            // Only a new row needs its key set; an edited row was found by it.
            table->set(QStringLiteral("日付"), race.date);
            table->set(QStringLiteral("場コード"), int(race.venueCode));
            table->set(QStringLiteral("レースNO"), int(race.raceNo));
        }
        table->set(kComment, text);
        table->update();
        return MemoWrite::Stored;
    }
    if (SeekMemo(race)) table->remove();
    return MemoWrite::Deleted;
}

}  // namespace ta::screens::results
