// The training and JRDB tabs' rows as read from their tables: every listed field arrives at
// its own place with the value the cursor holds under its name, and a missing row is none.
#include "card_fixture.h"

#include "core/context/context.h"
#include "screens/racecard/tabs/jrdb_tab.h"
#include "screens/racecard/tabs/training_tab.h"

#include <gtest/gtest.h>

using namespace ta;
using namespace ta::screens::racecard;

namespace {

template <const db::FieldList& List, typename Row>
void ExpectEveryField(db::TableCursor& t, std::initializer_list<QVariant> key, const Row& row) {
    ASSERT_TRUE(t.seek(key));
    for (int slot = 0; slot < List.size(); ++slot) {
        const db::Field field{&List, slot};
        const QVariant stored = t.value(field.name().toString());
        EXPECT_FALSE(stored.isNull()) << field.name().toString().toStdString();
        EXPECT_EQ(row[field], stored) << field.name().toString().toStdString();
    }
}

// Adds a row of the key fields and every listed field, each with a value of its own.
template <const db::FieldList& List>
void AddFullRow(db::TableCursor& t, std::initializer_list<std::pair<const char*, QVariant>> key) {
    t.addNew();
    for (const auto& [name, value] : key) t.set(QString::fromUtf8(name), value);
    for (int slot = 0; slot < List.size(); ++slot) {
        const db::Field field{&List, slot};
        const bool text = t.fields()[size_t(t.fieldIndex(field))].type == db::FieldType::Text;
        t.set(field, text ? QVariant(QString::number(slot + 1)) : QVariant(slot + 1));
    }
    t.update();
}

TEST(TabRows, TrainingAndExpertRowsReadEveryField) {
    test::CardFixture fixture;
    const RaceKey& race = test::kCardRace;
    db::TableCursor& training = *core::TrainingStateTable;
    AddFullRow<core::fields::調教状態::kFields>(training, {{"年月日", race.date},
                                                           {"場コード", race.venue},
                                                           {"レースNO", race.raceNo},
                                                           {"馬番", 3},
                                                           {"調教番号", 2}});
    db::TableCursor& expert = *core::ExpertPaperTable;
    AddFullRow<core::fields::専門誌::kFields>(
        expert,
        {{"日付", race.date}, {"場コード", race.venue}, {"レースNO", race.raceNo}, {"馬番", 3}});

    const auto record = TrainingRecordsOf(race)(3, 2);
    ASSERT_TRUE(record);
    ExpectEveryField<core::fields::調教状態::kFields>(
        training, {race.date, race.venue, race.raceNo, 3, 2}, *record);
    EXPECT_FALSE(TrainingRecordsOf(race)(3, 1));
    EXPECT_FALSE(TrainingRecordsOf(race)(4, 2));

    const auto row = ExpertRowsOf(race)(3);
    ASSERT_TRUE(row);
    ExpectEveryField<core::fields::専門誌::kFields>(expert, {race.date, race.venue, race.raceNo, 3},
                                                    *row);
    EXPECT_FALSE(ExpertRowsOf(race)(4));
}

}  // namespace
