// Horses, jockeys and trainers: the row a lookup leaves, the east/west code it hands on, and
// the two-code answers of the text-returning name lookups.

#include "core_data.h"

#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "core/state/state.h"

#include <gtest/gtest.h>

namespace ta::core {
namespace {

using test::AddRow;

class PeopleLookups : public ::testing::Test {
protected:
    void addJockey(int code, const QString& name, QVariant eastWest = 1) {
        AddRow(JockeyTable, {{"騎手コード", code}, {"騎手名", name}, {"東西コード", eastWest}});
    }
    void addTrainer(int code, const QString& name, QVariant eastWest) {
        AddRow(TrainerTable,
               {{"調教師コード", code}, {"調教師名", name}, {"東西コード", eastWest}});
    }
    void addHorse(int code, const QString& name, int symbol = 0) {
        AddRow(HorseTable, {{"馬コード", code}, {"馬名", name}, {"馬記号コード", symbol}});
    }
    test::OpenedContext context;
};

TEST_F(PeopleLookups, MissingPeopleAndHorses) {
    addJockey(7, QStringLiteral(u"騎手Ａ"));
    addHorse(2000100001, QStringLiteral(u"ウマ"));
    EXPECT_EQ(JockeyNameFromCode(8).name, QVariant(QStringLiteral(" ")));
    EXPECT_EQ(TrainerNameFromCode(8).name, QVariant(QStringLiteral(" ")));
    EXPECT_EQ(HorseNameFromCode(2000100002), QVariant(QString()));
    EXPECT_EQ(JockeyNameFromCode(7).name, QVariant(QStringLiteral(u"騎手Ａ")));
    EXPECT_EQ(HorseNameFromCode(2000100001), QVariant(QStringLiteral(u"ウマ")));
}

TEST_F(PeopleLookups, HorseRowStaysCurrentAfterAFindAndIsGoneAfterAMiss) {
    addHorse(2000100001, QStringLiteral(u"ウマＡ"), 5);
    addHorse(2000100002, QStringLiteral(u"ウマＢ"), 6);
    const QString symbol = QStringLiteral("馬記号コード");
    ASSERT_EQ(HorseNameFromCode(2000100002), QVariant(QStringLiteral(u"ウマＢ")));
    EXPECT_EQ(FoundRowValue(HorseTable, symbol).toInt(), 6);
    EXPECT_EQ(HorseTable->value(symbol).toInt(), 6);
    // A miss right after: no field of the horse found before.
    EXPECT_EQ(HorseNameFromCode(2000100009), QVariant(QString()));
    EXPECT_FALSE(HorseTable->hasCurrent());
    EXPECT_TRUE(FoundRowValue(HorseTable, symbol).isNull());
    // A code that cannot be a key (Null, not a number) misses the same way.
    for (const QVariant& code : {QVariant(), QVariant(QStringLiteral("abc"))}) {
        ASSERT_EQ(HorseNameFromCode(2000100002), QVariant(QStringLiteral(u"ウマＢ")));
        EXPECT_EQ(HorseNameFromCode(code), QVariant(QString()));
        EXPECT_TRUE(FoundRowValue(HorseTable, symbol).isNull());
    }
}

// A horse's name read alone is the name the cursor's lookup finds, and the cursor stays.
TEST_F(PeopleLookups, HorseNameAloneAsTheLookupFindsItWithTheCursorLeftWhereItIs) {
    addHorse(2000100001, QStringLiteral(u"ウマＡ"), 5);
    addHorse(2000100002, QStringLiteral(u"ウマＢ"), 6);
    AddRow(HorseTable, {{"馬コード", 2000100003}, {"馬名", QVariant()}});
    const QString symbol = QStringLiteral("馬記号コード");
    const QVariant codes[] = {2000100001,
                              2000100002,
                              2000100003,
                              2000100009,
                              QVariant(),
                              QStringLiteral("abc"),
                              QStringLiteral("2000100001"),
                              qlonglong(2000100002)};
    for (const QVariant& code : codes) {
        SCOPED_TRACE(code.toString().toStdString());
        ASSERT_EQ(HorseNameFromCode(2000100001), QVariant(QStringLiteral(u"ウマＡ")));
        const QVariant alone = HorseNameAloneFromCode(code);
        EXPECT_EQ(FoundRowValue(HorseTable, symbol).toInt(), 5) << "the cursor stays";
        EXPECT_EQ(alone, HorseNameFromCode(code));
        EXPECT_EQ(alone.isNull(), HorseNameFromCode(code).isNull());
    }
}

TEST_F(PeopleLookups, EastWestCodeOfTheLastJockeyOrTrainerFound) {
    addJockey(1, QStringLiteral(u"東の騎手"), 1);
    addJockey(2, QStringLiteral(u"西の騎手"), 2);
    addJockey(3, QStringLiteral(u"？？"), QVariant());
    addTrainer(5, QStringLiteral(u"調教師"), 1);
    // As a caller that shares the code: kept under its shared name right after each lookup.
    const auto keep = [](const PersonName& found) {
        KeepEastWestCode(found);
        return found.name;
    };
    EXPECT_EQ(JockeyNameFromCode(2).eastWestCode, std::optional<uint8_t>(2));
    EXPECT_EQ(TrainerNameFromCode(5).eastWestCode, std::optional<uint8_t>(1));
    EXPECT_EQ(JockeyNameFromCode(3).eastWestCode, std::optional<uint8_t>(0));
    EXPECT_FALSE(JockeyNameFromCode(99).eastWestCode);
    EXPECT_FALSE(TrainerNameFromCode(QVariant()).eastWestCode);
    LastEastWestCode = 0;
    JockeyNameFromCode(2);
    EXPECT_EQ(LastEastWestCode, 0) << "the lookup itself leaves the shared code alone";
    keep(JockeyNameFromCode(2));
    EXPECT_EQ(LastEastWestCode, 2);
    keep(JockeyNameFromCode(99));  // a miss keeps it
    EXPECT_EQ(LastEastWestCode, 2);
    keep(TrainerNameFromCode(99));
    EXPECT_EQ(LastEastWestCode, 2);
    // A Null code after a found jockey is a miss too: " " and no east/west code of that row.
    keep(TrainerNameFromCode(5));
    EXPECT_EQ(keep(JockeyNameFromCode(2)), QVariant(QStringLiteral(u"西の騎手")));
    EXPECT_EQ(keep(TrainerNameFromCode(QVariant())), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(keep(JockeyNameFromCode(QVariant())), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(LastEastWestCode, 2);
    keep(TrainerNameFromCode(5));
    EXPECT_EQ(LastEastWestCode, 1);
    keep(JockeyNameFromCode(3));  // the placeholder row has no east/west code
    EXPECT_EQ(LastEastWestCode, 0);
    // No other lookup touches it.
    keep(JockeyNameFromCode(2));
    HorseNameFromCode(1);
    VenueNameFromCode(1);
    EXPECT_EQ(LastEastWestCode, 2);
}

// In a memo a jockey or trainer asked again keeps its first answer, east/west code included;
// a miss stays a miss. The horse is always sought: its callers read the found row.
TEST_F(PeopleLookups, MemoKeepsPeopleButSeeksHorses) {
    addJockey(2, QStringLiteral(u"西の騎手"), 2);
    addTrainer(5, QStringLiteral(u"調教師"), 1);
    addHorse(2000100001, QStringLiteral(u"ウマＡ"), 5);
    const NameMemo memo;
    EXPECT_EQ(JockeyNameFromCode(2).name, QVariant(QStringLiteral(u"西の騎手")));
    EXPECT_EQ(TrainerNameFromCode(5).eastWestCode, std::optional<uint8_t>(1));
    EXPECT_EQ(JockeyNameFromCode(99).name, QVariant(QStringLiteral(" ")));
    ASSERT_TRUE(JockeyTable->seek({2}));
    JockeyTable->edit();
    JockeyTable->set(QStringLiteral("東西コード"), 1);
    JockeyTable->update();
    addJockey(99, QStringLiteral(u"新人"));
    const PersonName again = JockeyNameFromCode(2);
    EXPECT_EQ(again.name, QVariant(QStringLiteral(u"西の騎手")));
    EXPECT_EQ(again.eastWestCode, std::optional<uint8_t>(2));
    EXPECT_FALSE(JockeyNameFromCode(99).eastWestCode);
    ASSERT_EQ(HorseNameFromCode(2000100001), QVariant(QStringLiteral(u"ウマＡ")));
    EXPECT_EQ(FoundRowValue(HorseTable, QStringLiteral("馬記号コード")).toInt(), 5);
    EXPECT_EQ(HorseNameFromCode(2000100009), QVariant(QString()));
    EXPECT_FALSE(HorseTable->hasCurrent());
    ASSERT_EQ(HorseNameFromCode(2000100001), QVariant(QStringLiteral(u"ウマＡ")));
    EXPECT_TRUE(HorseTable->hasCurrent());
}

// The people's answers outlive a memo while the race file is unchanged, and no longer.
TEST_F(PeopleLookups, MemoAnswersOfPeopleLastUntilTheFileChanges) {
    addJockey(2, QStringLiteral(u"西の騎手"), 2);
    addTrainer(5, QStringLiteral(u"調教師"), 1);
    const auto asked = [] {
        const NameMemo memo;
        return std::pair{JockeyNameFromCode(2), TrainerNameFromCode(5)};
    };
    EXPECT_EQ(asked().first.eastWestCode, std::optional<uint8_t>(2));
    EXPECT_EQ(asked().second.eastWestCode, std::optional<uint8_t>(1));
    for (const auto* table : {&JockeyTable, &TrainerTable}) {
        ASSERT_TRUE((*table)->seek({table == &JockeyTable ? 2 : 5}));
        (*table)->edit();
        (*table)->set(QStringLiteral("東西コード"), 3);
        (*table)->update();
    }
    const auto [jockey, trainer] = asked();
    EXPECT_EQ(jockey.eastWestCode, std::optional<uint8_t>(3));
    EXPECT_EQ(trainer.eastWestCode, std::optional<uint8_t>(3));
    EXPECT_EQ(jockey.name, QVariant(QStringLiteral(u"西の騎手")));
}

TEST_F(PeopleLookups, JockeyCodesFromNameAreFiveDigitsAndAtMostTwo) {
    struct Case {
        QString name;
        QString codes;
    };
    addJockey(7, QStringLiteral("A"));
    addJockey(345, QStringLiteral("A"));
    addJockey(900, QStringLiteral("A"));  // a third of one name is never reported
    addJockey(123456, QStringLiteral("B"));
    addJockey(12, QStringLiteral("C"));
    addJockey(13, QStringLiteral("c"));  // equal to the index, not to the exact comparison
    addJockey(40, QStringLiteral(u"Ｚ最後"));
    const Case cases[] = {
        {QStringLiteral("A"), QStringLiteral("00007,00345")},
        {QStringLiteral("B"), QStringLiteral("123456")},
        {QStringLiteral("C"), QStringLiteral("00012")},
        {QStringLiteral(u"Ｚ最後"), QStringLiteral("00040")},
        {QStringLiteral("D"), QString()},
        {QStringLiteral("A' --"), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JockeyCodeFromName(c.name), c.codes) << c.name.toStdString();
        EXPECT_EQ(JockeyTable->index(), QStringLiteral("主キー"));
    }
    EXPECT_EQ(JockeyNameFromCode(345).name, QVariant(QStringLiteral("A")));
}

TEST_F(PeopleLookups, HorseCodesFromNameArePlainDigits) {
    addHorse(2000100001, QStringLiteral(u"オナジナ"));
    addHorse(2000100002, QStringLiteral(u"オナジナ"));
    addHorse(2000100003, QStringLiteral(u"オナジナ"));
    addHorse(1990000009, QStringLiteral(u"ヒトリ"));
    EXPECT_EQ(HorseCodeFromName(QStringLiteral(u"オナジナ")),
              QStringLiteral("2000100001,2000100002"));
    EXPECT_EQ(HorseCodeFromName(QStringLiteral(u"ヒトリ")), QStringLiteral("1990000009"));
    EXPECT_EQ(HorseCodeFromName(QStringLiteral(u"イナイ")), QString());
    EXPECT_EQ(HorseTable->index(), QStringLiteral("主キー"));
    EXPECT_EQ(HorseNameFromCode(2000100003), QVariant(QStringLiteral(u"オナジナ")));
}

TEST_F(PeopleLookups, TrainerCodeFromName) {
    addTrainer(5, QStringLiteral(u"調教師"), 1);
    EXPECT_EQ(TrainerCodeFromName(QStringLiteral(u"調教師")).toInt(), 5);
    EXPECT_EQ(TrainerCodeFromName(QStringLiteral(u"他")), QVariant(0));
    EXPECT_EQ(TrainerTable->index(), QStringLiteral("主キー"));
}

}  // namespace
}  // namespace ta::core
