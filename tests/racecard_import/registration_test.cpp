// Placeholder rows for the horses, jockeys and trainers that a runner record names before
// their master records arrive.

#include "import/readers/registration.h"
#include "core_data.h"

#include <gtest/gtest.h>

namespace ta::test {
namespace {

using import::RegisterHorseFromRecord;
using import::RegisterJockeyFromRecord;
using import::RegisterTrainerFromRecord;

QVariant Field(const std::unique_ptr<db::TableCursor>& cursor, int code, const char* field) {
    if (!cursor->seek({code})) return QStringLiteral("<no row>");
    return cursor->value(QString::fromUtf8(field));
}

class Registration : public testing::Test {
protected:
    OpenedContext context;
};

TEST_F(Registration, JockeyNameAndReading) {
    struct Case {
        const char16_t* name;
        QVariant stored;
        QVariant reading;  // Null: left empty
    };
    const Case cases[] = {
        {u"", QStringLiteral(" "), QVariant()},
        {u"武　豊", QStringLiteral("武豊"), QStringLiteral("武豊")},
        {u"タケ　ユタカ", QStringLiteral("タケユタカ"), QStringLiteral("ﾀｹﾕﾀｶ")},
        // Full-width Latin letters turn single-byte and so do not start the reading.
        {u"Ｍ．デムーロ", QStringLiteral("Ｍ．デムーロ"), QStringLiteral("ﾃﾞﾑｰﾛ")},
        {u"ＡＢＣ", QStringLiteral("ＡＢＣ"), QVariant()},
    };
    int code = 100;
    for (const Case& c : cases) {
        RegisterJockeyFromRecord(code, QString::fromUtf16(c.name), u"0", u"1");
        EXPECT_EQ(Field(core::JockeyTable, code, "騎手名"), c.stored) << code;
        EXPECT_EQ(Field(core::JockeyTable, code, "カタカナ"), c.reading) << code;
        ++code;
    }
}

TEST_F(Registration, JockeyEastWestAndApprentice) {
    struct Case {
        const char16_t* eastWest;
        int code;
        const char16_t* apprentice;
        QVariant klass;
    };
    const Case cases[] = {
        {u"1", 2, u"1", 1},
        {u"2", 1, u"0", 0},
        {u"3", 3, u" ", QVariant()},
        {u" ", 3, u"3", 3},
    };
    int code = 200;
    for (const Case& c : cases) {
        RegisterJockeyFromRecord(code, QStringLiteral("騎手"), c.apprentice, c.eastWest);
        EXPECT_EQ(Field(core::JockeyTable, code, "東西コード").toInt(), c.code) << code;
        EXPECT_EQ(Field(core::JockeyTable, code, "見習区分"), c.klass) << code;
        ++code;
    }
}

TEST_F(Registration, AnExistingOrEmptyCodeAddsNothing) {
    AddRow(core::JockeyTable, {{"騎手コード", 0}, {"騎手名", QStringLiteral("？？")}});
    AddRow(core::TrainerTable, {{"調教師コード", 7}, {"調教師名", QStringLiteral("元の名")}});
    AddRow(core::HorseTable, {{"馬コード", 9}, {"馬名", QStringLiteral("登録名")}});
    RegisterJockeyFromRecord(0, QStringLiteral("新しい名"), u"1", u"1");
    RegisterJockeyFromRecord(QVariant(), QStringLiteral("名"), u"1", u"1");
    RegisterTrainerFromRecord(7, QStringLiteral("新しい名"));
    RegisterTrainerFromRecord(QVariant(), QStringLiteral("名"));
    RegisterHorseFromRecord(9, QStringLiteral("別名"), 2, 7);
    RegisterHorseFromRecord(0, QStringLiteral("ゼロ"), 2, 7);
    RegisterHorseFromRecord(QVariant(), QStringLiteral("無"), 2, 7);
    EXPECT_EQ(Field(core::JockeyTable, 0, "騎手名").toString(), QStringLiteral("？？"));
    EXPECT_EQ(core::JockeyTable->recordCount(), 1);
    EXPECT_EQ(Field(core::TrainerTable, 7, "調教師名").toString(), QStringLiteral("元の名"));
    EXPECT_EQ(core::TrainerTable->recordCount(), 1);
    EXPECT_EQ(Field(core::HorseTable, 9, "馬名").toString(), QStringLiteral("登録名"));
    EXPECT_EQ(core::HorseTable->recordCount(), 1);
}

TEST_F(Registration, TrainerPlaceholder) {
    RegisterTrainerFromRecord(301, QStringLiteral("国枝　栄"));
    RegisterTrainerFromRecord(302, QString());
    EXPECT_EQ(Field(core::TrainerTable, 301, "調教師名").toString(), QStringLiteral("国枝栄"));
    EXPECT_EQ(Field(core::TrainerTable, 301, "カタカナ").toString(), QStringLiteral("国枝栄"));
    EXPECT_TRUE(Field(core::TrainerTable, 301, "東西コード").isNull());
    EXPECT_EQ(Field(core::TrainerTable, 302, "調教師名").toString(), QString());
    EXPECT_TRUE(Field(core::TrainerTable, 302, "カタカナ").isNull());
}

TEST_F(Registration, HorsePlaceholder) {
    RegisterHorseFromRecord(2019104567, QStringLiteral("テスト　ホース"), 2, 1234);
    const struct {
        const char* field;
        QVariant expected;
    } expected[] = {
        {"馬名", QStringLiteral("テスト　ホース")},
        {"馬主コード", 1},
        {"地域コード", 1},
        {"生産者コード", 1},
        {"産地コード", 228},
        {"父馬コード", 1},
        {"母馬コード", 1},
        {"母父馬コード", 1},
        {"母母馬コード", 1},
        {"母母父コード", 1},
        {"母母母コード", 1},
        {"性別コード", 2},
        {"調教師コード", 1234},
        {"生年月日", QVariant()},
        {"毛色コード", QVariant()},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Field(core::HorseTable, 2019104567, e.field).toString(), e.expected.toString())
            << e.field;
}

}  // namespace
}  // namespace ta::test
