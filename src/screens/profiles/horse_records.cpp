/*
 * Reads and stores a horse's memo and its retired flag. Both save functions first compare with the
 * value read at loading, then seek the horse again, because the shared table cursor may have moved
 * since, and write through edit or addNew, set and update, in that order.
 */
#include "screens/profiles/horse_records.h"

#include "core/context/context.h"
#include "core/convert/field_value.h"

namespace ta::screens::profiles {

QString LoadHorseMemo(int32_t horseCode) {
    if (!core::HorseCommentTable->seek({horseCode})) return {};
    return core::FieldText(core::HorseCommentTable->value(QStringLiteral("メモ")));
}

void SaveHorseMemo(int32_t horseCode, const QString& memo, const QString& loaded) {
    if (memo == loaded) return;
    auto& table = core::HorseCommentTable;
    const bool found = table->seek({horseCode});
    // Trimming serves this test alone; a memo with text keeps its outer blanks.
    if (memo.trimmed().isEmpty()) {
        if (found) table->remove();
        return;
    }
    if (found) {
        table->edit();
    } else {
        table->addNew();
        // The key is set for a new row only, since a found row already carries it.
        table->set(QStringLiteral("馬コード"), horseCode);
    }
    table->set(QStringLiteral("メモ"), memo);
    table->update();
}

void SaveHorseRetired(int32_t horseCode, bool retired, bool loaded) {
    if (retired == loaded) return;
    if (!core::HorseTable->seek({horseCode})) return;
    core::HorseTable->edit();
    core::HorseTable->set(QStringLiteral("現役"), retired ? 1 : 0);
    core::HorseTable->update();
}

}  // namespace ta::screens::profiles
