// The jockey and trainer masters: QRV_KIS.QD2 into 騎手, QRV_KYU.QD2 into 調教師.

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/person_master_reader.h"
#include "import/readers/registration.h"
#include "master_layouts.h"
#include "platform/ui/scripted_messages.h"
#include "reader_run.h"

#include <gtest/gtest.h>

namespace ta::import {
namespace {

using test::records::JockeyMaster;
using test::records::JockeyMasterLayout;
using test::records::PutText;
using test::records::Record;
using test::records::TrainerMaster;

// Runs made-up jockey and trainer records through their two importers and reads the rows back by
// code. The tests set the two files side by side because they look alike but follow different
// rules: a jockey record leaves stored values alone where its fields are blank or unknown, while a
// trainer record overwrites name, reading and region regardless. Numbers that cannot be read leave
// the stored value in both. Rows put in beforehand with recognisable values show which of the two
// happened.
class PersonMasters : public ::testing::Test {
protected:
    // The ReadResult is dropped, as most tests judge by rows and messages. The test that needs ok
    // calls RunReader itself.
    void readJockeys(const std::vector<Record>& records) {
        test::records::RunReader(ImportJockeyMaster, FileKind::JockeyMaster,
                                 QStringLiteral("QRV_KIS.QD2"), records, m_messages);
    }
    void readTrainers(const std::vector<Record>& records) {
        test::records::RunReader(ImportTrainerMaster, FileKind::TrainerMaster,
                                 QStringLiteral("QRV_KYU.QD2"), records, m_messages);
    }
    static QVariant jockey(int code, const char* field) {
        return Value(core::JockeyTable, code, field);
    }
    static QVariant trainer(int code, const char* field) {
        return Value(core::TrainerTable, code, field);
    }
    // Shared by jockey() and trainer(). It moves the table's cursor, and a missing row reads as
    // <no row>, whose toInt() is 0, so an expected 0 needs another check that the row exists.
    static QVariant Value(const std::unique_ptr<db::TableCursor>& table, int code,
                          const char* field) {
        if (!table->seek({code})) return QStringLiteral("<no row>");
        return table->value(QString::fromUtf8(field));
    }

    test::OpenedContext m_context;
    ui::ScriptedMessages m_messages;
};

TEST_F(PersonMasters, NewJockeyTakesEveryFieldOfTheRecord) {
    Record r = JockeyMaster(1088, QStringLiteral("武　豊"));
    r.set(u"reading", QStringLiteral("ﾀｹ ﾕﾀｶ"));
    readJockeys({r});
    EXPECT_EQ(jockey(1088, "騎手名").toString(), QStringLiteral("武豊"));  // full-width space gone
    EXPECT_EQ(jockey(1088, "カタカナ").toString(), QStringLiteral("ﾀｹ ﾕﾀｶ"));  // inner blank stays
    EXPECT_EQ(jockey(1088, "生年月日").toInt(), 19800401);
    EXPECT_EQ(jockey(1088, "初免許年").toInt(), 1999);
    // Region flag and stored code are not the same number: flag 1 is stored as 2 and flag 2 as 1,
    // see RegionFlagsOfBothFiles.
    EXPECT_EQ(jockey(1088, "東西コード").toInt(), 2);
    EXPECT_EQ(jockey(1088, "所属調教師").toInt(), 1001);
    EXPECT_EQ(jockey(1088, "現役").toInt(), 0);
    // The import does not fill this field, so a new row has it Null and not 0.
    EXPECT_TRUE(jockey(1088, "見習区分").isNull());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(PersonMasters, NewTrainerTakesEveryFieldOfTheRecord) {
    readTrainers({TrainerMaster(1001, QStringLiteral("　藤沢　和雄　"))});
    // The name loses its blanks inside as well as at the ends, so it equals the same name written
    // without a gap.
    EXPECT_EQ(trainer(1001, "調教師名").toString(), QStringLiteral("藤沢和雄"));
    EXPECT_EQ(trainer(1001, "カタカナ").toString(), QStringLiteral("ﾁｮｳｷｮｳｼ ｼﾞﾛｳ"));
    EXPECT_EQ(trainer(1001, "生年月日").toInt(), 19600715);
    EXPECT_EQ(trainer(1001, "初免許年").toInt(), 1990);
    EXPECT_EQ(trainer(1001, "東西コード").toInt(), 1);
    EXPECT_EQ(trainer(1001, "現役").toInt(), 0);
}

// The two files differ on unknown flags: the jockey keeps its stored code and the message "err" is
// shown, the trainer gets 3 without a message.
struct RegionCase {
    const char* flag;
    std::optional<int> jockeyCode;  // nullopt: the stored code stays
    int trainerCode;
    bool err;
};

TEST_F(PersonMasters, RegionFlagsOfBothFiles) {
    constexpr std::nullopt_t kept = std::nullopt;
    const RegionCase cases[] = {
        {"1", 2, 2, false},   {"2", 1, 1, false},   {"3", 3, 3, false},
        {"4", kept, 3, true}, {" ", kept, 3, true}, {"X", kept, 3, true},
    };
    int code = 100;
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.flag);
        ++code;
        // 9 is a code no flag gives, so it proves that the jockey's field was not touched. The
        // trainer has no row yet and gets its code from the record alone.
        test::AddRow(core::JockeyTable, {{"騎手コード", code}, {"東西コード", 9}});
        // Starts each case with no messages, or the "err" of flag 4 would still be there for the
        // cases after it.
        m_messages = ui::ScriptedMessages();
        readJockeys({JockeyMaster(code, QStringLiteral("騎手")).set(u"region", c.flag)});
        readTrainers({TrainerMaster(code, QStringLiteral("調教師")).set(u"region", c.flag)});
        EXPECT_EQ(jockey(code, "東西コード").toInt(), c.jockeyCode.value_or(9));
        EXPECT_EQ(trainer(code, "東西コード").toInt(), c.trainerCode);
        // Only the jockey file knows "err"; the record is stored all the same.
        EXPECT_EQ(m_messages.texts(), c.err ? QStringList{QStringLiteral("err")} : QStringList{});
        EXPECT_EQ(jockey(code, "騎手名").toString(), QStringLiteral("騎手"));
    }
}

TEST_F(PersonMasters, RetiredFlagIsSetAndNeverCleared) {
    // The jockey's flag is the byte at 158; the one at 109 is the trainer file's.
    readJockeys({JockeyMaster(1, QStringLiteral("甲")).set(u"trainer_flag", "1"),
                 JockeyMaster(2, QStringLiteral("乙")).set(u"retired", "1")});
    EXPECT_EQ(jockey(1, "現役").toInt(), 0);
    EXPECT_EQ(jockey(2, "現役").toInt(), 1);
    // The second import of jockey 2 says "0" and the stored 1 must survive it; the trainer below
    // follows the same rule.
    readJockeys({JockeyMaster(2, QStringLiteral("乙")).set(u"retired", "0")});
    EXPECT_EQ(jockey(2, "現役").toInt(), 1);

    readTrainers({TrainerMaster(3, QStringLiteral("丙")).set(u"retired", "1")});
    EXPECT_EQ(trainer(3, "現役").toInt(), 1);
    readTrainers({TrainerMaster(3, QStringLiteral("丙")).set(u"retired", "0")});
    EXPECT_EQ(trainer(3, "現役").toInt(), 1);
}

// Only a null storedName means that no row is put in beforehand; the test asks isNull(), so an
// empty but non-null string would add a row.
struct ReadingCase {
    const char* what;
    QString storedName;  // a jockey already in the table (empty: none)
    QVariant storedReading;
    QString name;  // of the record
    QString reading;
    QString expectedName;
    QString expectedReading;
};

TEST_F(PersonMasters, JockeyNameAndReading) {
    // The reading is taken from the record if it has one, else the stored one stays, else it is
    // the narrow form of the name. For the placeholder the record's name is blank too, so the
    // stored ＭＤ is the name that gives MD. A full-width blank counts as no reading, and " ﾙﾒｰﾙ C "
    // loses only its outer blanks.
    const ReadingCase cases[] = {
        {"blank name and reading keep the stored ones", QStringLiteral("岩田康誠"),
         QStringLiteral("ｲﾜﾀ ﾔｽﾅﾘ"), QStringLiteral(""), QStringLiteral(""),
         QStringLiteral("岩田康誠"), QStringLiteral("ｲﾜﾀ ﾔｽﾅﾘ")},
        {"a new katakana name gives its half-width form", QString(), QVariant(),
         QStringLiteral("デムーロ"), QStringLiteral(""), QStringLiteral("デムーロ"),
         QStringLiteral("ﾃﾞﾑｰﾛ")},
        {"a new kanji name stays kanji", QString(), QVariant(), QStringLiteral("横山　典弘"),
         QStringLiteral("　"), QStringLiteral("横山典弘"), QStringLiteral("横山典弘")},
        {"a placeholder without a reading gets the name's", QStringLiteral("ＭＤ"), QVariant(),
         QStringLiteral(""), QStringLiteral(""), QStringLiteral("ＭＤ"), QStringLiteral("MD")},
        {"a stored reading stays when the record has none", QStringLiteral("ルメール"),
         QStringLiteral("ﾙﾒｰﾙ"), QStringLiteral("Ｃ．ルメール"), QStringLiteral(""),
         QStringLiteral("Ｃ．ルメール"), QStringLiteral("ﾙﾒｰﾙ")},
        {"a reading in the record replaces the stored one", QStringLiteral("ルメール"),
         QStringLiteral("ﾙﾒｰﾙ"), QStringLiteral(""), QStringLiteral(" ﾙﾒｰﾙ C "),
         QStringLiteral("ルメール"), QStringLiteral("ﾙﾒｰﾙ C")},
    };
    int code = 500;
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        if (!c.storedName.isNull())
            test::AddRow(
                core::JockeyTable,
                {{"騎手コード", code}, {"騎手名", c.storedName}, {"カタカナ", c.storedReading}});
        Record r = JockeyMaster(code, c.name);
        // Set in every case, even to an empty text, so that no default reading of the record
        // decides the outcome.
        r.set(u"reading", c.reading);
        readJockeys({r});
        EXPECT_EQ(jockey(code, "騎手名").toString(), c.expectedName);
        EXPECT_EQ(jockey(code, "カタカナ").toString(), c.expectedReading);
    }
}

// Unlike the jockey's, a stored trainer reading is not kept when the record has none: ｷｭｳﾒｲ gives
// way to the form made from the new name.
TEST_F(PersonMasters, TrainerAlwaysOverwritesNameAndReading) {
    test::AddRow(core::TrainerTable, {{"調教師コード", 7},
                                      {"調教師名", QStringLiteral("旧名")},
                                      {"カタカナ", QStringLiteral("ｷｭｳﾒｲ")}});
    // A reading of blanks, half- or full-width, gives the narrow form of the name.
    for (const QString& reading : {QStringLiteral("   "), QStringLiteral("　　")}) {
        Record r = TrainerMaster(7, QStringLiteral("アイウ　エオ"));
        r.set(u"reading", reading);
        readTrainers({r});
        EXPECT_EQ(trainer(7, "調教師名").toString(), QStringLiteral("アイウエオ"));
        // The blank is taken out before the name is narrowed; otherwise the reading would be ｱｲｳ
        // ｴｵ.
        EXPECT_EQ(trainer(7, "カタカナ").toString(), QStringLiteral("ｱｲｳｴｵ"));
    }
    // A blank name is written as well.
    Record blank = TrainerMaster(7, QString());
    blank.set(u"reading", QString());
    readTrainers({blank});
    // The name from the loop is wiped by the blank one, and the reading made from an empty name is
    // empty as well.
    EXPECT_EQ(trainer(7, "調教師名").toString(), QString());
    EXPECT_EQ(trainer(7, "カタカナ").toString(), QString());
}

TEST_F(PersonMasters, NumbersThatAreNoNumbersLeaveTheStoredValue) {
    // The stored values differ from the defaults of JockeyMaster, such as birth date 19800401, so
    // a field written by mistake would show.
    test::AddRow(
        core::JockeyTable,
        {{"騎手コード", 9}, {"生年月日", 19700101}, {"初免許年", 1990}, {"所属調教師", 55}});
    test::AddRow(core::TrainerTable,
                 {{"調教師コード", 9}, {"生年月日", 19500101}, {"初免許年", 1975}});
    const auto& layout = JockeyMasterLayout();
    Record j = JockeyMaster(9, QStringLiteral("騎手"));
    // A date with slashes is readable to a person but is not a plain number, so it is treated like
    // letters or a blank field.
    PutText(j, layout, u"birth_date", u"1980/4/1");
    PutText(j, layout, u"licence_year", u"");
    PutText(j, layout, u"stable_trainer", u"A1001");
    readJockeys({j});
    EXPECT_EQ(jockey(9, "生年月日").toInt(), 19700101);
    EXPECT_EQ(jockey(9, "初免許年").toInt(), 1990);
    EXPECT_EQ(jockey(9, "所属調教師").toInt(), 55);

    const auto& tlayout = test::records::TrainerMasterLayout();
    Record t = TrainerMaster(9, QStringLiteral("調教師"));
    PutText(t, tlayout, u"birth_date", u"");
    PutText(t, tlayout, u"licence_year", u"19X5");
    readTrainers({t});
    EXPECT_EQ(trainer(9, "生年月日").toInt(), 19500101);
    EXPECT_EQ(trainer(9, "初免許年").toInt(), 1975);
    // The record itself is still taken: only the two unreadable fields are passed over.
    EXPECT_EQ(trainer(9, "調教師名").toString(), QStringLiteral("調教師"));
}

TEST_F(PersonMasters, RecordsWithoutANumberCodeAndShortTailsAreSkipped) {
    const auto& layout = JockeyMasterLayout();
    Record noCode = JockeyMaster(0, QStringLiteral("名無し"));
    PutText(noCode, layout, u"code", u"");
    Record letters = JockeyMaster(0, QStringLiteral("文字"));
    PutText(letters, layout, u"code", u"12A45");
    const QByteArray tail = JockeyMaster(31, QStringLiteral("途中")).bytes().left(700);
    // Jockey 30 stands behind two records without a usable code, which shows that a skipped record
    // does not end the reading. The cut one comes last, since a short record in the middle would
    // shift those behind it.
    const ReadResult result = test::records::RunReader(
        ImportJockeyMaster, FileKind::JockeyMaster, QStringLiteral("QRV_KIS.QD2"),
        std::vector<QByteArray>{noCode.bytes(), letters.bytes(),
                                JockeyMaster(30, QStringLiteral("三十")).bytes(), tail},
        m_messages);
    // The record cut short at the end refuses the file (the import undoes it); the
    // records before it are read as ever.
    EXPECT_FALSE(result.ok);
    // Only jockey 30 is stored. Row 0 would be a second one if a bad code were read as zero.
    EXPECT_EQ(core::JockeyTable->recordCount(), 1);
    EXPECT_EQ(jockey(30, "騎手名").toString(), QStringLiteral("三十"));
    EXPECT_EQ(jockey(31, "騎手名").toString(), QStringLiteral("<no row>"));
}

TEST_F(PersonMasters, MasterRecordCompletesAPlaceholderRow) {
    // Both rows exist before the masters are read, as when another file names a person first.
    RegisterJockeyFromRecord(40, QStringLiteral("仮　騎手"), u" ", u"1");
    RegisterTrainerFromRecord(41, QStringLiteral("仮調教師"));
    Record j = JockeyMaster(40, QStringLiteral("本騎手"));
    j.set(u"region", "2");
    readJockeys({j});
    readTrainers({TrainerMaster(41, QStringLiteral("本調教師"))});
    EXPECT_EQ(jockey(40, "騎手名").toString(), QStringLiteral("本騎手"));
    // Flag 2 of the master record is stored as 1.
    EXPECT_EQ(jockey(40, "東西コード").toInt(), 1);
    EXPECT_EQ(jockey(40, "生年月日").toInt(), 19800401);
    EXPECT_EQ(trainer(41, "調教師名").toString(), QStringLiteral("本調教師"));
    // The placeholder was completed in place and no second row was added for the same code.
    EXPECT_EQ(core::JockeyTable->recordCount(), 1);
}

}  // namespace
}  // namespace ta::import
