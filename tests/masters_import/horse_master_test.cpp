// The horse master: QRV_UMA.QD2 into 競走馬 and the name tables 生産者, 馬主, 父名, 母名.

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/horse_master_reader.h"
#include "import/readers/registration.h"
#include "master_layouts.h"
#include "platform/ui/scripted_messages.h"
#include "reader_run.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace ta::import {
namespace {

using test::records::HorseMaster;
using test::records::HorseMasterLayout;
using test::records::PutText;
using test::records::Record;

// Feeds made-up horse records through ImportHorseMaster and reads the result back from the horse
// table and the four name tables. The horse row holds only codes for breeder, owner, sires and
// dams, so a check goes from the horse to a code and from there to the name row. The cursors are
// shared objects of core, and the helpers move them: a test must not count on a cursor's position
// after calling one. Seeking by code needs those cursors on their primary key, which the last test
// guards.
class HorseMasterTest : public ::testing::Test {
protected:
    // One call stands for one file. Messages are not cleared between calls, so a test that reads
    // twice sees those of both.
    ReadResult read(const std::vector<Record>& records) {
        return test::records::RunReader(ImportHorseMaster, FileKind::HorseMaster,
                                        QStringLiteral("QRV_UMA.QD2"), records, m_messages);
    }
    // A missing horse reads as the text <no row>, whose toInt() is 0. A test that expects 0 should
    // therefore also check a field such as the name, which shows that the row exists.
    static QVariant horse(int code, const char* field) {
        if (!core::HorseTable->seek({code})) return QStringLiteral("<no row>");
        return core::HorseTable->value(QString::fromUtf8(field));
    }
    // The names of a name table in code order.
    static QStringList names(const std::unique_ptr<db::TableCursor>& table, const char* field) {
        // An empty table gives an empty list, while a row with a blank name gives an empty string,
        // so the two can be told apart.
        QStringList out;
        for (bool more = table->moveFirst(); more && table->hasCurrent(); more = table->moveNext())
            out << table->value(QString::fromUtf8(field)).toString();
        return out;
    }
    // table_name is the field to read, for instance 父名 of the sire table. The code is usually the
    // result of horse(), which moves only the horse cursor.
    static QString nameOf(const std::unique_ptr<db::TableCursor>& table, const char* table_name,
                          const QVariant& code) {
        if (!table->seek({code})) return QStringLiteral("<no row>");
        return table->value(QString::fromUtf8(table_name)).toString();
    }

    test::OpenedContext m_context;
    ui::ScriptedMessages m_messages;
};

TEST_F(HorseMasterTest, NewHorseTakesEveryFieldOfTheRecord) {
    // Fields not set here, such as trainer 1001 or birth date 20010315, are the defaults of
    // HorseMaster.
    Record r = HorseMaster(2001100, QStringLiteral("　ディープインパクト "));
    r.set(u"symbol", 2).set(u"coat", 4).set(u"breed", 1);
    ASSERT_TRUE(read({r}).ok);
    // The full-width blank in front and the half-width one behind are both trimmed.
    EXPECT_EQ(horse(2001100, "馬名").toString(), QStringLiteral("ディープインパクト"));
    EXPECT_EQ(horse(2001100, "調教師コード").toInt(), 1001);
    EXPECT_EQ(horse(2001100, "品種コード").toInt(), 1);
    // The stored code is the record's digit plus one, see SexDigitPlusOne.
    EXPECT_EQ(horse(2001100, "性別コード").toInt(), 2);
    EXPECT_EQ(horse(2001100, "毛色コード").toInt(), 4);
    EXPECT_EQ(horse(2001100, "生年月日").toInt(), 20010315);
    EXPECT_EQ(horse(2001100, "馬記号コード").toInt(), 2);
    EXPECT_EQ(horse(2001100, "現役").toInt(), 0);
    // No field of the record names the area: a new horse has the placeholder area.
    EXPECT_EQ(horse(2001100, "産地コード").toInt(), 228);
    EXPECT_EQ(nameOf(core::BreederTable, "生産者", horse(2001100, "生産者コード")),
              QStringLiteral("ノーザンファーム"));
    EXPECT_EQ(nameOf(core::OwnerTable, "馬主", horse(2001100, "馬主コード")),
              QStringLiteral("金子真人"));
    // Sire and dam's sire share the sire table, dam and dam's dam the dam table. A code therefore
    // means something only together with its table.
    EXPECT_EQ(nameOf(core::SireTable, "父名", horse(2001100, "父馬コード")),
              QStringLiteral("サンデーサイレンス"));
    EXPECT_EQ(nameOf(core::SireTable, "父名", horse(2001100, "母父馬コード")),
              QStringLiteral("アルザオ"));
    EXPECT_EQ(nameOf(core::DamTable, "母名", horse(2001100, "母馬コード")),
              QStringLiteral("ウインドインハーヘア"));
    EXPECT_EQ(nameOf(core::DamTable, "母名", horse(2001100, "母母馬コード")),
              QStringLiteral("バーグクレア"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(HorseMasterTest, PedigreeNamesHaveOneRowWhicheverPlaceTheyTake) {
    // Horse 1: sire and dam's sire are the same stallion. Horse 2: its sire is horse 1's
    // dam's sire, its dam's dam horse 1's dam.
    Record first = HorseMaster(1, QStringLiteral("一"));
    first.set(u"sire", QStringLiteral("ノーザンテースト"))
        .set(u"dam_sire", QStringLiteral("ノーザンテースト"));
    Record second = HorseMaster(2, QStringLiteral("二"));
    second.set(u"sire", QStringLiteral("ノーザンテースト"))
        .set(u"dam_sire", QStringLiteral("トニービン"))
        .set(u"dam", QStringLiteral("新しい母"))
        .set(u"dam_dam", QStringLiteral("ウインドインハーヘア"));
    ASSERT_TRUE(read({first, second}).ok);
    // Within one record the sire's row must already be findable when the dam's sire is looked up,
    // or the stallion would get two rows.
    EXPECT_EQ(horse(1, "父馬コード").toInt(), horse(1, "母父馬コード").toInt());
    EXPECT_EQ(horse(2, "父馬コード").toInt(), horse(1, "父馬コード").toInt());
    EXPECT_EQ(horse(2, "母母馬コード").toInt(), horse(1, "母馬コード").toInt());
    // The first record adds ノーザンテースト once, the second finds it and adds only トニービン.
    EXPECT_EQ(names(core::SireTable, "父名"),
              (QStringList{QStringLiteral("ノーザンテースト"), QStringLiteral("トニービン")}));
    // Horse 1 adds its dam as 1 and her dam as 2. Horse 2 adds 新しい母 as 3 and finds its dam's dam
    // under 1.
    EXPECT_EQ(names(core::DamTable, "母名"),
              (QStringList{QStringLiteral("ウインドインハーヘア"), QStringLiteral("バーグクレア"),
                           QStringLiteral("新しい母")}));
}

TEST_F(HorseMasterTest, OwnersAndBreedersAreFoundOrAdded) {
    // No code is given, so the table numbers the row itself; the checks below expect 1.
    test::AddRow(core::OwnerTable, {{"馬主", QStringLiteral("社台レースホース")}});
    struct Case {
        int code;
        const char* owner;
        const char* breeder;
    };
    const Case cases[] = {
        {11, "社台レースホース", "社台ファーム"},        // stored owner found, breeder added
        {12, "サンデーレーシング", "社台ファーム"},      // owner added, breeder found
        {13, "　社台レースホース ", " 社台ファーム　"},  // blanks at either end find them
    };
    std::vector<Record> records;
    for (const Case& c : cases)
        records.push_back(HorseMaster(c.code, QStringLiteral("馬"))
                              .set(u"owner", QString::fromUtf8(c.owner))
                              .set(u"breeder", QString::fromUtf8(c.breeder)));
    ASSERT_TRUE(read(records).ok);
    // Three records, two owners: the stored one keeps code 1, サンデーレーシング gets 2, and the name with
    // blanks around it finds 1 again.
    EXPECT_EQ(names(core::OwnerTable, "馬主"), (QStringList{QStringLiteral("社台レースホース"),
                                                            QStringLiteral("サンデーレーシング")}));
    EXPECT_EQ(names(core::BreederTable, "生産者"), QStringList{QStringLiteral("社台ファーム")});
    EXPECT_EQ(horse(11, "馬主コード").toInt(), 1);
    EXPECT_EQ(horse(12, "馬主コード").toInt(), 2);
    EXPECT_EQ(horse(13, "馬主コード").toInt(), 1);
    EXPECT_EQ(horse(11, "生産者コード").toInt(), horse(13, "生産者コード").toInt());
}

TEST_F(HorseMasterTest, NewNamesAreNumberedInRecordOrder) {
    // Breeder, owner, sire, dam's sire, dam, dam's dam: the sire table numbers the sire 1
    // and the dam's sire 2, the dam table the dam 1 and her dam 2.
    ASSERT_TRUE(read({HorseMaster(5, QStringLiteral("五"))}).ok);
    EXPECT_EQ(horse(5, "父馬コード").toInt(), 1);
    EXPECT_EQ(horse(5, "母父馬コード").toInt(), 2);
    EXPECT_EQ(horse(5, "母馬コード").toInt(), 1);
    EXPECT_EQ(horse(5, "母母馬コード").toInt(), 2);
}

struct BirthCase {
    const char* year;
    const char* monthDay;
    int expected;  // 0: the stored date stays
};

TEST_F(HorseMasterTest, BirthDates) {
    // Year and month-day are separate fields joined as one number: 2001 and 0315 give 2001 * 10000
    // + 315 = 20010315. If either half is no number the date is not written, not even in part.
    const BirthCase cases[] = {
        {"2001", "0315", 20010315}, {"1999", "1231", 19991231}, {"2020", "0101", 20200101},
        {"    ", "0315", 0},        {"2001", "    ", 0},        {"20X1", "0315", 0},
    };
    int code = 100;
    for (const BirthCase& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.monthDay);
        ++code;
        // The row exists beforehand with a date that no case produces, so a date left alone can be
        // told from one written.
        test::AddRow(core::HorseTable, {{"馬コード", code}, {"生年月日", 19000101}});
        Record r = HorseMaster(code, QStringLiteral("馬"));
        PutText(r, HorseMasterLayout(), u"birth_year", QString::fromUtf8(c.year));
        PutText(r, HorseMasterLayout(), u"birth_month_day", QString::fromUtf8(c.monthDay));
        ASSERT_TRUE(read({r}).ok);
        EXPECT_EQ(horse(code, "生年月日").toInt(), c.expected ? c.expected : 19000101);
    }
}

TEST_F(HorseMasterTest, SexDigitPlusOne) {
    // The codes are new, so a blank or a letter leaves the field Null rather than at some default.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 1}, {"1", 2}, {"2", 3}, {"3", 4}, {" ", std::nullopt}, {"X", std::nullopt}};
    int code = 200;
    for (const auto& [digit, expected] : cases) {
        SCOPED_TRACE(digit);
        ++code;
        ASSERT_TRUE(read({HorseMaster(code, QStringLiteral("馬")).set(u"sex", digit)}).ok);
        const QVariant sex = horse(code, "性別コード");
        if (expected)
            EXPECT_EQ(sex.toInt(), *expected);
        else
            EXPECT_TRUE(sex.isNull());
    }
}

TEST_F(HorseMasterTest, AnExistingHorseKeepsItsAreaAndOtherFields) {
    // Area 15 is neither the 228 of a new horse nor a value from the record, so it shows that the
    // placeholder area is given only where none is stored.
    test::AddRow(core::HorseTable, {{"馬コード", 7},
                                    {"馬名", QStringLiteral("旧名")},
                                    {"産地コード", 15},
                                    {"調教師コード", 2002},
                                    {"地域コード", 3},
                                    {"招待区分", 1}});
    Record r = HorseMaster(7, QStringLiteral("新名"));
    PutText(r, HorseMasterLayout(), u"trainer", u"ABCDE");  // no number: the trainer stays
    ASSERT_TRUE(read({r}).ok);
    // The name changes although the trainer field is unusable: one bad field does not stop the
    // others.
    EXPECT_EQ(horse(7, "馬名").toString(), QStringLiteral("新名"));
    EXPECT_EQ(horse(7, "産地コード").toInt(), 15);
    EXPECT_EQ(horse(7, "調教師コード").toInt(), 2002);
    EXPECT_EQ(horse(7, "地域コード").toInt(), 3);
    EXPECT_EQ(horse(7, "招待区分").toInt(), 1);
}

TEST_F(HorseMasterTest, APlaceholderHorseIsCompleted) {
    // Stands for a horse first met in another file: the row exists with a provisional name before
    // the master arrives.
    RegisterHorseFromRecord(8, QStringLiteral("仮の名"), 2, 1001);
    // The area cursor stands wherever a lookup left it: the horse's area does not follow it.
    test::AddRow(core::BreedingAreaTable, {{"産地コード", 40}, {"産地", QStringLiteral("浦河")}});
    ASSERT_TRUE(core::BreedingAreaTable->seek({40}));
    ASSERT_TRUE(
        read({HorseMaster(8, QStringLiteral("本当の名")), HorseMaster(9, QStringLiteral("新馬"))})
            .ok);
    // Horse 8 is the completed placeholder and horse 9 a new row. Both must have area 228, not the
    // 40 the area cursor stands on.
    EXPECT_EQ(horse(8, "馬名").toString(), QStringLiteral("本当の名"));
    EXPECT_EQ(horse(8, "産地コード").toInt(), 228);
    EXPECT_EQ(horse(9, "産地コード").toInt(), 228);
    EXPECT_EQ(nameOf(core::SireTable, "父名", horse(8, "父馬コード")),
              QStringLiteral("サンデーサイレンス"));
    EXPECT_EQ(horse(8, "母母父コード").toInt(), 1);  // a field the master does not write
}

TEST_F(HorseMasterTest, RetiredFlagIsSetAndNeverCleared) {
    // Only "1" sets the flag; "2" leaves a new horse at 0.
    ASSERT_TRUE(read({HorseMaster(3, QStringLiteral("三")).set(u"retired", "1"),
                      HorseMaster(4, QStringLiteral("四")).set(u"retired", "2")})
                    .ok);
    EXPECT_EQ(horse(3, "現役").toInt(), 1);
    EXPECT_EQ(horse(4, "現役").toInt(), 0);
    // A later "0" does not take back a stored 1, so once retired a horse stays so through further
    // imports.
    ASSERT_TRUE(read({HorseMaster(3, QStringLiteral("三")).set(u"retired", "0")}).ok);
    EXPECT_EQ(horse(3, "現役").toInt(), 1);
}

TEST_F(HorseMasterTest, SkippedRecordsAddNoNameRows) {
    // One code is blank and one has a letter in it. Neither may be taken as horse 0.
    Record blankCode = HorseMaster(0, QStringLiteral("コードなし"));
    PutText(blankCode, HorseMasterLayout(), u"code", u"");
    Record letters = HorseMaster(0, QStringLiteral("文字"));
    PutText(letters, HorseMasterLayout(), u"code", u"20A1100");
    // The cut record has to come last, since 600 bytes followed by another record would shift
    // everything behind them.
    const QByteArray tail = HorseMaster(6, QStringLiteral("途中")).bytes().left(600);
    const ReadResult result = test::records::RunReader(
        ImportHorseMaster, FileKind::HorseMaster, QStringLiteral("QRV_UMA.QD2"),
        std::vector<QByteArray>{blankCode.bytes(), letters.bytes(), tail}, m_messages);
    // The record cut short at the end refuses the file (the import undoes it); the
    // records before it are read as ever.
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(core::HorseTable->recordCount(), 0);
    // Names are added while a record is stored, so a record must be rejected before its names are
    // looked up, or rows without a horse would stay behind.
    for (const auto* table :
         {&core::BreederTable, &core::OwnerTable, &core::SireTable, &core::DamTable})
        EXPECT_EQ((*table)->recordCount(), 0);
}

TEST_F(HorseMasterTest, BlankNamesShareOneEmptyRow) {
    // An empty field and one of two blanks are the same name after trimming. The first record adds
    // the empty row and the second finds it, so both horses carry the same breeder code.
    Record r = HorseMaster(1, QStringLiteral("一"));
    PutText(r, HorseMasterLayout(), u"breeder", u"");
    Record s = HorseMaster(2, QStringLiteral("二"));
    PutText(s, HorseMasterLayout(), u"breeder", u"  ");
    ASSERT_TRUE(read({r, s}).ok);
    // One entry that is empty, not an empty list: the blank name does get a row.
    EXPECT_EQ(names(core::BreederTable, "生産者"), QStringList{QString()});
    EXPECT_EQ(horse(1, "生産者コード").toInt(), horse(2, "生産者コード").toInt());
}

TEST_F(HorseMasterTest, NameCursorsAreBackOnTheirPrimaryKey) {
    const auto onPrimaryKey = [] {
        // Other lookups seek these shared cursors by code. One left on a name index would compare
        // codes with names.
        for (const auto* table : {&core::BreederTable, &core::OwnerTable, &core::SireTable,
                                  &core::DamTable, &core::BreedingAreaTable})
            EXPECT_EQ((*table)->index(), QStringLiteral("主キー"))
                << (*table)->table().toStdString();
    };
    ASSERT_TRUE(read({HorseMaster(1, QStringLiteral("一"))}).ok);
    onPrimaryKey();
    ASSERT_TRUE(read({}).ok);  // a file with no record taken
    onPrimaryKey();
    // And when the storage refuses a row half-way through the file.
    bool refused = false;
    try {
        // The store is local to the try block, so it is already destroyed when the handler runs.
        // The index check after it covers the way out through an exception.
        HorseMasterStore store;
        HorseRow row;
        row.code = 2;
        row.name = QString(60, u'馬');  // wider than 馬名
        store.store(row);
    } catch (const std::exception&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    // Drops the refused row that may still be pending on the shared horse cursor.
    core::HorseTable->cancelUpdate();
    onPrimaryKey();
}

}  // namespace
}  // namespace ta::import
