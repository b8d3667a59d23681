// The training and JRDB tabs' rows as read from their tables: every listed field arrives at
// its own place with the value the cursor holds under its name, and a missing row is none.
#include "card_fixture.h"

#include "core/context/context.h"
#include "screens/racecard/tabs/jrdb_tab.h"
#include "screens/racecard/tabs/training_tab.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

// Fills the training and expert tables with rows whose listed fields each get a value of their
// own, then compares what TrainingRecordsOf and ExpertRowsOf return with what the table cursor
// holds. AddFullRow writes such a row, and ExpectEveryField seeks it by key and walks the same
// field list slot by slot. As neighbouring slots differ, a value read into the wrong place shows
// up as a mismatch.
template <const db::FieldList& List, typename Row>
void ExpectEveryField(db::TableCursor& t, std::initializer_list<QVariant> key, const Row& row) {
    // On failure this leaves only the helper, not the calling test; the comparisons below need the
    // cursor on the right row.
    ASSERT_TRUE(t.seek(key));
    for (int slot = 0; slot < List.size(); ++slot) {
        const db::Field field{&List, slot};
        const QVariant stored = t.value(field.name().toString());
        // A Null here would mean the field was never filled, and two Nulls could compare equal
        // without proving anything.
        EXPECT_FALSE(stored.isNull()) << field.name().toString().toStdString();
        EXPECT_EQ(row[field], stored) << field.name().toString().toStdString();
    }
}

// Adds a row of every listed field, each with a value of its own from `base` on, and then
// the key fields.
template <const db::FieldList& List>
void AddFullRow(db::TableCursor& t, int base,
                std::initializer_list<std::pair<const char*, QVariant>> key) {
    t.addNew();
    for (int slot = 0; slot < List.size(); ++slot) {
        const db::Field field{&List, slot};
        // Text columns get the number as digits, so base 10 and slot 3 store "13" in a text column
        // and 13 in any other.
        const bool text = t.fields()[size_t(t.fieldIndex(field))].type == db::FieldType::Text;
        t.set(field, text ? QVariant(QString::number(base + slot)) : QVariant(base + slot));
    }
    // Written last, because key fields that are also in the list have just received generated
    // values and must be overwritten.
    for (const auto& [name, value] : key) t.set(QString::fromUtf8(name), value);
    t.update();
}

TEST(TabRows, TrainingAndExpertRowsReadEveryField) {
    test::CardFixture fixture;
    const RaceKey& race = test::kCardRace;
    db::TableCursor& training = *core::TrainingStateTable;
    db::TableCursor& expert = *core::ExpertPaperTable;
    // Runner 3 has only training record 2 and runner 5 only record 1, so the lookup has to go by
    // both numbers. The bases keep the two runners' values apart.
    for (const auto& [horseNo, number, base] : {std::tuple{3, 2, 10}, std::tuple{5, 1, 40}}) {
        AddFullRow<core::fields::調教状態::kFields>(training, base,
                                                    {{"年月日", race.date},
                                                     {"場コード", race.venue},
                                                     {"レースNO", race.raceNo},
                                                     {"馬番", horseNo},
                                                     {"調教番号", number}});
        AddFullRow<core::fields::専門誌::kFields>(expert, base,
                                                  {{"日付", race.date},
                                                   {"場コード", race.venue},
                                                   {"レースNO", race.raceNo},
                                                   {"馬番", horseNo}});
    }
    // Another race's rows stay out.
    AddFullRow<core::fields::調教状態::kFields>(training, 70,
                                                {{"年月日", race.date},
                                                 {"場コード", race.venue},
                                                 {"レースNO", race.raceNo + 1},
                                                 {"馬番", 4},
                                                 {"調教番号", 1}});

    const TrainingRecords records = TrainingRecordsOf(race);
    const ExpertRows rows = ExpertRowsOf(race);
    for (const auto& [horseNo, number] : {std::pair{3, 2}, std::pair{5, 1}}) {
        // Failures inside the helper then name the runner they belong to.
        SCOPED_TRACE(horseNo);
        const auto record = records(horseNo, number);
        ASSERT_TRUE(record);
        ExpectEveryField<core::fields::調教状態::kFields>(
            training, {race.date, race.venue, race.raceNo, horseNo, number}, *record);
        const auto row = rows(horseNo);
        ASSERT_TRUE(row);
        ExpectEveryField<core::fields::専門誌::kFields>(
            expert, {race.date, race.venue, race.raceNo, horseNo}, *row);
    }
    // The first two pairs ask for the record number the runner lacks; the third exists only in the
    // next race.
    for (const auto& [horseNo, number] : {std::pair{3, 1}, std::pair{5, 2}, std::pair{4, 1}})
        EXPECT_FALSE(records(horseNo, number)) << horseNo << " " << number;
    EXPECT_FALSE(rows(4));
}

}  // namespace
