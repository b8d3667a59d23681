#include "stats_lists.h"

#include "core/context/context.h"

namespace ta::screens::statistics {
namespace {

// The names of a code table in code order; with `skipNull` a row without a name is left out.
// A table without its blank row still gets a no-choice entry first.
ComboEntries Names(const std::unique_ptr<db::TableCursor>& cursor, const QString& field,
                   bool skipNull) {
    ComboEntries e;
    db::TableCursor& c = *cursor;
    for (bool ok = c.moveFirst(); ok && c.hasCurrent(); ok = c.moveNext()) {
        const QVariant name = c.value(field);
        if (!skipNull || !name.isNull()) e.names << name.toString();
    }
    e.blankIndex = int(e.names.indexOf(kNoChoice));
    if (e.blankIndex < 0) {
        e.names.prepend(kNoChoice);
        e.blankIndex = 0;
    }
    return e;
}

}  // namespace

StatsSearchLists ReadStatsSearchLists() {
    StatsSearchLists l;
    l.race = search::ReadSearchCombos();
    l.coatColor = Names(core::CoatColorTable, QStringLiteral("毛色"), false);
    l.sex = Names(core::SexTable, QStringLiteral("性別"), true);
    l.runningStyle = Names(core::RunningStyleTable, QStringLiteral("脚質"), true);
    return l;
}

}  // namespace ta::screens::statistics
