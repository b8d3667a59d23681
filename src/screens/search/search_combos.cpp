/*
 * Fills the combo boxes by walking the code tables through the shared cursors and giving each list
 * exactly one place to find its blank entry. Lists whose table may carry its own blank row keep it
 * where it stands; the others get one put in front. The cursors must be ready before any of the
 * Read or Entries functions that use them is called.
 */
#include "screens/search/search_combos.h"

#include "core/context/context.h"

namespace ta::screens::search {
namespace {

// The match is exact: a blank row in third place gives blankIndex 2 and the names keep their
// order.
ComboEntries WithOwnBlank(QStringList names) {
    ComboEntries e;
    e.names = std::move(names);
    e.blankIndex = int(e.names.indexOf(kNoChoice));
    // A table shipped without its blank row still gets a no-choice entry.
    if (e.blankIndex < 0) {
        e.names.prepend(kNoChoice);
        e.blankIndex = 0;
    }
    return e;
}

ComboEntries BlankFirst(const QStringList& names) {
    return {QStringList{kNoChoice} + names, 0};
}

// The names of a code table in code order (backwards: from the last code to the first),
// of the rows that `keep` accepts.
template <typename Keep>
QStringList Names(const std::unique_ptr<db::TableCursor>& cursor, const QString& field, Keep keep,
                  bool backwards = false) {
    QStringList names;
    db::TableCursor& c = *cursor;
    // An empty table ends the loop at once and gives an empty list. The walk moves the shared
    // cursor and does not put it back, so a caller cannot count on its earlier position.
    for (bool ok = backwards ? c.moveLast() : c.moveFirst(); ok && c.hasCurrent();
         ok = backwards ? c.movePrevious() : c.moveNext()) {
        if (keep(c)) names << c.value(field).toString();
    }
    return names;
}

const auto kEvery = [](const db::TableCursor&) { return true; };

}  // namespace

// The filter tests the code while the list takes the name, both from the cursor's current row:
// code 10 passes with centralOnly, 11 does not.
ComboEntries VenueEntries(bool centralOnly) {
    const QString name = QStringLiteral("競馬場"), code = QStringLiteral("競馬場コード");
    return BlankFirst(Names(core::VenueTable, name, [&](const db::TableCursor& c) {
        return !centralOnly || c.value(code).toInt() < 11;
    }));
}

// The short list's three texts are compared literally in BuildRaceQuery, so they must change
// together. The caller's detail switch has to agree with RaceCriteria::trackDetail.
ComboEntries TrackEntries(bool detail) {
    if (!detail)
        return BlankFirst({QStringLiteral("芝"), QStringLiteral("ダート"), QStringLiteral("障害")});
    return BlankFirst(Names(core::TrackTable, QStringLiteral("トラック"), kEvery));
}

SearchCombos ReadSearchCombos() {
    SearchCombos s;
    s.grade = WithOwnBlank(Names(core::GradeTable, QStringLiteral("グレード"), kEvery));
    s.weightRule = WithOwnBlank(Names(core::WeightRuleTable, QStringLiteral("重量種別"), kEvery));
    const QString raceType = QStringLiteral("競走種別");
    // The table's own blank is left out because BlankFirst adds one; otherwise the box would show
    // two.
    s.raceType = BlankFirst(Names(core::RaceTypeTable, raceType, [&](const db::TableCursor& c) {
        return c.value(raceType).toString() != kNoChoice;
    }));
    const QString conditionCode = QStringLiteral("競走条件コード");
    // Read from the highest code down: codes 5, 701 and 1000 would list 701, then 5, behind the
    // blank.
    s.condition = BlankFirst(Names(
        core::RaceConditionTable, QStringLiteral("競走条件"),
        [&](const db::TableCursor& c) { return c.value(conditionCode).toInt() < 1000; }, true));
    const QString symbol = QStringLiteral("競走記号");
    // A null name would turn into an empty text, which is not the " " that WithOwnBlank looks for.
    s.symbol = WithOwnBlank(Names(core::RaceSymbolTable, symbol, [&](const db::TableCursor& c) {
        return !c.value(symbol).isNull();
    }));
    s.going = WithOwnBlank(Names(core::GoingTable, QStringLiteral("馬場状態"), kEvery));
    s.weather = WithOwnBlank(Names(core::WeatherTable, QStringLiteral("天候"), kEvery));
    return s;
}

HorseSearchCombos ReadHorseSearchCombos() {
    const auto named = [](const QString& field) {
        // The field is captured by copy, so the returned filter does not depend on the parameter
        // of `named`.
        return [field](const db::TableCursor& c) { return !c.value(field).isNull(); };
    };
    const QString symbol = QStringLiteral("馬記号"), sex = QStringLiteral("性別");
    HorseSearchCombos s;
    s.coat = WithOwnBlank(Names(core::CoatColorTable, QStringLiteral("毛色"), kEvery));
    s.symbol = WithOwnBlank(Names(core::HorseSymbolTable, symbol, named(symbol)));
    s.sex = WithOwnBlank(Names(core::SexTable, sex, named(sex)));
    return s;
}

}  // namespace ta::screens::search
