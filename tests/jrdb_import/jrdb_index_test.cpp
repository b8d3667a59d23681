/*
 * Runs the KYB and KYC readers on small record files and checks the rows they leave in
 * ExpertPaperTable, plus the horse names and messages they touch. A record names its race by
 * course, two-digit year, meeting, day and race number, whereas the stored rows are keyed by date,
 * so a matching race card row has to exist before a file is loaded. Tests build records with kyc()
 * or kyb(), pass them through load() and look at single columns with paper().
 */
#include "jrdb_layouts.h"
#include "reader_fixture.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "core_data.h"
#include "import/readers/jrdb_index.h"

namespace ta::import::test {
namespace {

using ta::test::AddRow;
using ta::test::records::Record;
using ta::test::records::WriteRecordFile;

class JrdbIndexTest : public ReaderFixture {
protected:
    void SetUp() override {
        // Course 5, year 2024, meeting 2 and day 8 are the values kyc() and kyb() put in their
        // records, so those records find a race only for numbers 11 and 12. Any other race number
        // is a missing race.
        AddRow(core::VenueTable, {{"競馬場コード", 5}, {"競馬場", QStringLiteral("東京")}});
        addRace(20240512, 5, 2024, 2, 8, 11);
        addRace(20240512, 5, 2024, 2, 8, 12);
    }
    // Supplies both halves of the lookup: year, meeting and day to find the race by, and the date
    // under which its index rows are stored.
    static void addRace(int date, int venue, int year, int meeting, int day, int raceNo) {
        AddRow(core::RaceCardTable, {{"日付", date},
                                     {"場コード", venue},
                                     {"レースＮＯ", raceNo},
                                     {"年", year},
                                     {"回次", meeting},
                                     {"日次", day}});
    }
    ReadResult load(const QString& name, const std::vector<Record>& records) {
        WriteRecordFile(workPath(name), records);
        // The name's prefix chooses the reader, so the layout of the records must agree with it;
        // anything not starting with KYC goes to the KYB reader.
        const bool kyc = name.startsWith(QStringLiteral("KYC"));
        return read(kyc ? ImportJrdbKyc : ImportJrdbKyb, name);
    }
    static Record kyc(int race, int horse) {
        return JrdbRecord(KycLayout(), 5, "24", 2, 8, race, horse);
    }
    static Record kyb(int race, int horse) {
        return JrdbRecord(KybLayout(), 5, "24", 2, 8, race, horse);
    }
    // nullopt means there is no such row, while a Null variant means the row exists without a
    // value in that column; the tests rely on the difference.
    static std::optional<QVariant> paper(int raceNo, int horse, const char* column,
                                         int date = 20240512) {
        return field(core::ExpertPaperTable, {date, 5, raceNo, horse}, column);
    }
};

TEST_F(JrdbIndexTest, FieldsByTheirColumnsType) {
    struct Case {
        const char* column;
        const char* field;
        QVariant stored;
    };
    // Text that is not a number, or one too large for its column, is stored as 0: "300" does not
    // fit a byte, nor "99999" 16 bits. Whole-number columns round a half to the even side, so
    // "-12.5" gives -12 and "12.5" gives 12. A leading plus sign, leading blanks and a bare
    // trailing point are accepted.
    const Case cases[] = {
        {"ＩＤＭ", "  52", 52},     {"総合指数", "-12.5", -12},   {"基準オッズ", "  3.5", 3.5f},
        {"複勝オッズ", "", 0.0f},   {"基準人気順位", "ab", 0.0f}, {"騎手期待連対率", "12.5", 12},
        {"クラスコード", "2.", 2},  {"ローテーション", "300", 0},  // beyond a byte
        {"厩舎指数", "99999", 0},                                  // beyond 16 bits
        {"特定情報◎", " +1", 1.0f}, {"総合情報×", "1.2", 1.2f},   {"総合印", "3", 3},
        {"ダ適性コード", "x", 0},
    };
    // All cases share one record and so one row, which is why each column may appear only once in
    // the table.
    Record record = kyc(11, 3);
    for (const Case& c : cases) record.set(QString::fromUtf8(c.column), c.field);
    ASSERT_TRUE(load(QStringLiteral("KYC240512.txt"), {record}).ok);
    for (const Case& c : cases) {
        const std::optional<QVariant> value = paper(11, 3, c.column);
        ASSERT_TRUE(value.has_value()) << c.column;
        EXPECT_FALSE(value->isNull()) << c.column;
        // Single-precision columns are compared with a tolerance, since a value like 1.2 has no
        // exact binary form.
        if (c.stored.typeId() == QMetaType::Float)
            EXPECT_FLOAT_EQ(value->toFloat(), c.stored.toFloat()) << c.column;
        else
            EXPECT_EQ(value->toInt(), c.stored.toInt()) << c.column;
    }
    // A half goes to the even neighbour.
    Record other = kyc(11, 4);
    // 13.5 rounds up to 14 where 12.5 above went down to 12, which tells rounding to even from
    // plain cutting off.
    other.set(u"騎手期待連対率", "13.5");
    // This file holds horse 4 alone; the row of horse 3 from the first load stays and is read
    // again below.
    ASSERT_TRUE(load(QStringLiteral("KYC240512.txt"), {other}).ok);
    EXPECT_EQ(paper(11, 4, "騎手期待連対率"), QVariant(14));
    // Columns the record leaves blank store 0, never Null.
    EXPECT_EQ(paper(11, 3, "情報指数"), QVariant(0));
    EXPECT_EQ(paper(11, 3, "IDM印"), QVariant(0));
}

TEST_F(JrdbIndexTest, YearRule) {
    struct Case {
        const char* yy;
        std::optional<int> year;
    };
    // The century turns at 50: 49 is 2049 and 50 is 1950. Text that is not two digits gives no
    // year at all.
    const Case cases[] = {{"00", 2000}, {"01", 2001},         {"49", 2049},        {"50", 1950},
                          {"99", 1999}, {"  ", std::nullopt}, {"x1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(JrdbYear(QString::fromUtf8(c.yy)), c.year) << c.yy;

    // A KYB file of 2001 finds its race (the year 01 is 2001 for both kinds).
    addRace(20010610, 5, 2001, 3, 2, 1);
    addRace(19990605, 5, 1999, 3, 2, 1);
    // Both records sit in one file named for 2001, yet the one with "99" must reach the race of
    // 1999: the year comes from the record, not from the file name.
    ASSERT_TRUE(
        load(QStringLiteral("KYB010610.txt"), {JrdbRecord(KybLayout(), 5, "01", 3, 2, 1, 4),
                                               JrdbRecord(KybLayout(), 5, "99", 3, 2, 1, 4)})
            .ok);
    EXPECT_TRUE(paper(1, 4, "ＩＤＭ", 20010610).has_value());
    EXPECT_TRUE(paper(1, 4, "ＩＤＭ", 19990605).has_value());
    // A race that was not found would have put up a message.
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A KYB record for a horse already stored from KYC overwrites the columns both kinds share, so ＩＤＭ
// goes from 40 to 45, and leaves alone the marks that only KYC carries.
TEST_F(JrdbIndexTest, KycOnlyMarks) {
    Record first = kyc(11, 1);
    first.set(u"ＩＤＭ", 40).set(u"総合印", 1).set(u"芝適性コード", 2);
    ASSERT_TRUE(load(QStringLiteral("KYC240512.txt"), {first}).ok);
    Record later = kyb(11, 1);
    later.set(u"ＩＤＭ", 45);
    ASSERT_TRUE(load(QStringLiteral("KYB240512.txt"), {later, kyb(11, 2)}).ok);
    EXPECT_EQ(paper(11, 1, "ＩＤＭ"), QVariant(45));
    EXPECT_EQ(paper(11, 1, "総合印"), QVariant(1));
    EXPECT_EQ(paper(11, 1, "芝適性コード"), QVariant(2));
    // A row that only a KYB record made has no marks.
    EXPECT_TRUE(paper(11, 2, "総合印")->isNull());
    // Horse 1 was updated in place and horse 2 added.
    EXPECT_EQ(rowCount(core::ExpertPaperTable), 2);
}

TEST_F(JrdbIndexTest, RepeatedFileUpdatesItsRows) {
    Record record = kyb(12, 5);
    record.set(u"基準オッズ", "4.5");
    ASSERT_TRUE(load(QStringLiteral("KYB240512.txt"), {record}).ok);
    // On the second reading the blank replaces the stored 4.5 with 0 instead of leaving the old
    // value.
    record.blank(u"基準オッズ");
    ASSERT_TRUE(load(QStringLiteral("KYB240512.txt"), {record}).ok);
    EXPECT_EQ(rowCount(core::ExpertPaperTable), 1);
    EXPECT_EQ(paper(12, 5, "基準オッズ"), QVariant(0.0f));
}

// A record whose course, horse number or day cannot be read is skipped without a message, and
// reading goes on with the next one. That differs from a readable record whose race is missing,
// which ends the file.
TEST_F(JrdbIndexTest, RecordsPassedOver) {
    Record blankCourse = kyb(11, 1);
    blankCourse.blank(u"course");
    Record badHorse = kyb(11, 2);
    badHorse.set(u"horse_number", "ab");
    Record badDay = kyb(11, 3);
    badDay.set(u"day", "a");
    const QByteArray cut = kyb(12, 4).bytes().left(100);
    // Written as raw bytes, because the last record is cut to 100 bytes and no longer fits the
    // layout.
    WriteRecordFile(workPath(QStringLiteral("KYB240512.txt")),
                    std::vector<QByteArray>{blankCourse.bytes(), badHorse.bytes(), badDay.bytes(),
                                            kyb(12, 1).bytes(), cut});
    const ReadResult result = read(ImportJrdbKyb, QStringLiteral("KYB240512.txt"));
    // The record cut short at the end refuses the file (the import undoes it); the records
    // before it are read as ever.
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(rowCount(core::ExpertPaperTable), 1);
    EXPECT_TRUE(paper(12, 1, "ＩＤＭ").has_value());
    EXPECT_TRUE(m_messages.texts().isEmpty());
    // leftUnread stands for a file given up over a missing race, not for a damaged one.
    EXPECT_FALSE(result.leftUnread);
}

TEST_F(JrdbIndexTest, HorseNamedByNumberTakesTheRecordsName) {
    AddRow(core::HorseTable,
           {{"馬コード", 19100001}, {"馬名", QStringLiteral("１９１００００１")}});
    AddRow(core::HorseTable, {{"馬コード", 19100002}, {"馬名", QStringLiteral("サクラ")}});
    Record first = kyb(11, 1);
    first.set(u"horse_name", QStringLiteral("ウマノナマエ　"));
    Record second = kyb(11, 2);
    second.set(u"horse_name", QStringLiteral("ベツノナマエ"));
    Record third = kyb(11, 3);
    third.set(u"horse_name", QStringLiteral("シラナイウマ"));
    ASSERT_TRUE(load(QStringLiteral("KYB240512.txt"), {first, second, third}).ok);
    // The record's name ends in a full-width blank, which must not reach the table.
    EXPECT_EQ(field(core::HorseTable, {19100001}, "馬名"),
              QVariant(QStringLiteral("ウマノナマエ")));
    EXPECT_EQ(field(core::HorseTable, {19100002}, "馬名"), QVariant(QStringLiteral("サクラ")));
    // The third record's horse has no row and gets none, but its index row is still stored, as the
    // count of 3 below shows.
    EXPECT_EQ(rowCount(core::HorseTable), 2);
    EXPECT_EQ(rowCount(core::ExpertPaperTable), 3);
}

// The third record's race is missing: the first two stay, nothing after it is read.
TEST_F(JrdbIndexTest, MissingRaceEndsTheFile) {
    const ReadResult result =
        load(QStringLiteral("KYC240512.txt"), {kyc(11, 1), kyc(11, 2), kyc(9, 1), kyc(12, 1)});
    // A missing race is no failure of the reader: the result is ok, so the two rows already
    // written count, and leftUnread tells the caller that the rest was not read.
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(m_messages.texts(),
              (QStringList{
                  QStringLiteral("東京24年 2回 8日目09ﾚｰｽの出馬表ﾃﾞｰﾀがありません\r\n"
                                 "JRDBファイルを読み込む前に出馬表か成績詳細を読み込んでください"),
                  QStringLiteral("KYC240512.txtは読み飛ばされました")}));
    EXPECT_TRUE(result.leftUnread);
    EXPECT_EQ(rowCount(core::ExpertPaperTable), 2);
    EXPECT_FALSE(paper(12, 1, "ＩＤＭ").has_value());
    // The table must be left on its 主キー index even on this early way out, since a later seek by
    // key goes through whichever index is selected.
    EXPECT_EQ(core::RaceCardTable->index(), QStringLiteral("主キー"));
}

// Course 7 has no row in VenueTable, so the message shows "－－" in place of its name, and the
// missing race is still reported as usual.
TEST_F(JrdbIndexTest, MissingRaceOfAnUnknownCourse) {
    ASSERT_TRUE(
        load(QStringLiteral("KYB240512.txt"), {JrdbRecord(KybLayout(), 7, "24", 1, 1, 1, 1)}).ok);
    ASSERT_EQ(m_messages.texts().size(), 2);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("－－24年 1回 1日目01ﾚｰｽ")));
    EXPECT_EQ(core::RaceCardTable->index(), QStringLiteral("主キー"));
}

}  // namespace
}  // namespace ta::import::test
