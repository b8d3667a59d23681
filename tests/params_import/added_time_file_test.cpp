/*
 * Feeds small comma-separated texts to the added-time import and checks the rows left in the
 * table. Each line gives date, racecourse, race, horse and correction; the first four are the key
 * under which a row is added or changed. A correction of zero neither adds nor clears a row, and
 * rows the text does not name stay. The fixture's loadText() runs the reader, and the tests then
 * look at the table directly.
 */
#include "reader_fixture.h"

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/added_time_file.h"

namespace ta::import::test {
namespace {

using ta::test::AddRow;

class AddedTimeFileTest : public ReaderFixture {
protected:
    ReadResult load(const QString& text) {
        return loadText(ImportAddedTimes, QStringLiteral("FUKA.DAT"), text);
    }
    // An absent row gives nullopt, which keeps it apart from a row holding 0.
    static std::optional<int> added(int horse, int raceNo = 11) {
        const std::optional<QVariant> value =
            field(core::AddedTimeTable, {20240512, 5, raceNo, horse}, "付加タイム");
        return value ? std::optional<int>(value->toInt()) : std::nullopt;
    }
};

TEST_F(AddedTimeFileTest, AddsChangesAndPassesOverZero) {
    AddRow(core::AddedTimeTable,
           {{"日付", 20240512}, {"場コード", 5}, {"レースNO", 11}, {"馬番", 1}, {"付加タイム", 4}});
    AddRow(
        core::AddedTimeTable,
        {{"日付", 20240512}, {"場コード", 5}, {"レースNO", 11}, {"馬番", 2}, {"付加タイム", -2}});
    AddRow(core::AddedTimeTable,
           {{"日付", 20240512}, {"場コード", 5}, {"レースNO", 11}, {"馬番", 9}, {"付加タイム", 7}});
    ASSERT_TRUE(load(QStringLiteral("20240512,5,11,1,-3\r\n"   // changed
                                    "20240512,5,11,2,0\r\n"    // kept at -2
                                    "20240512,5,11,3,5\r\n"    // added
                                    "20240512,5,11,3,6\r\n"    // the later line wins
                                    "20240512,5,11,4,0\r\n"))  // nothing added
                    .ok);
    EXPECT_EQ(added(1), -3);
    EXPECT_EQ(added(2), -2);
    EXPECT_EQ(added(3), 6);
    EXPECT_EQ(added(4), std::nullopt);
    EXPECT_EQ(added(9), 7);  // not named: kept
    // Horses 1, 2, 3 and 9: the repeated line for horse 3 changed its row instead of adding a
    // second.
    EXPECT_EQ(rowCount(core::AddedTimeTable), 4);
}

TEST_F(AddedTimeFileTest, ExportFormatReadsBack) {
    // The export's lines: shortest decimal forms, CR LF, no quotes, no comma at the end.
    ASSERT_TRUE(load(QStringLiteral("20240512,5,11,3,-2\r\n20240512,5,12,10,15\r\n")).ok);
    EXPECT_EQ(added(3), -2);
    EXPECT_EQ(added(10, 12), 15);
    EXPECT_EQ(field(core::AddedTimeTable, {20240512, 5, 11, 3}, "場コード")->toInt(), 5);
}

TEST_F(AddedTimeFileTest, OnlyZeroCorrectionsChangeNothing) {
    // 0.4 becomes 0 as a whole number and is passed over like a written zero.
    ASSERT_TRUE(load(QStringLiteral("20240512,5,11,3,0\r\n20240512,5,11,4,0.4\r\n")).ok);
    EXPECT_EQ(rowCount(core::AddedTimeTable), 0);
}

TEST_F(AddedTimeFileTest, MalformedFileIsBad) {
    // A horse that is no number, a horse number beyond 255, and a line one item short.
    const char* const texts[] = {"20240512,5,11,x,3\r\n", "20240512,5,11,256,3\r\n",
                                 "20240512,5,11,3\r\n"};
    for (const char* text : texts) {
        const ReadResult result = load(QString::fromUtf8(text));
        EXPECT_FALSE(result.ok) << text;
    }
}

}  // namespace
}  // namespace ta::import::test
