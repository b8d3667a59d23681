/*
 * Runs the code-table import on short texts and checks the rows and messages it leaves. An entry
 * opens with its table's name, followed by the code and the items to store; the import goes by
 * items, so several entries may share a line. Existing codes are renamed and new ones added.
 * Unlike the added-time import, a malformed entry shows a message and ends the reading while the
 * result stays ok, so the tests look at the messages and tables as well as the result.
 */
#include "reader_fixture.h"

#include "core/context/context.h"
#include "core_data.h"
#include "import/readers/code_table_file.h"

namespace ta::import::test {
namespace {

using ta::test::AddRow;

class CodeTableFileTest : public ReaderFixture {
protected:
    ReadResult load(const QString& text) {
        return loadText(ImportCodeTables, QStringLiteral("COMB.DAT"), text);
    }
    static QVariant venue(int code) {
        return field(core::VenueTable, {code}, "競馬場").value_or(QStringLiteral("<none>"));
    }
    static QVariant margin(const QString& code) {
        return field(core::MarginTable, {code}, "着差").value_or(QStringLiteral("<none>"));
    }
};

TEST_F(CodeTableFileTest, AddsAndRenamesRows) {
    AddRow(core::VenueTable, {{"競馬場コード", 5}, {"競馬場", QStringLiteral("旧名")}});
    ASSERT_TRUE(load(QStringLiteral("競馬場,5,東京\r\n"
                                    "競馬場,\"2.5\",\"函館, 道南\"\r\n"
                                    "トラック,11,\r\n"
                                    "産地,228,日高\r\n"))
                    .ok);
    EXPECT_EQ(venue(5), QStringLiteral("東京"));
    EXPECT_EQ(venue(2), QStringLiteral("函館, 道南"));  // 2.5 rounds to the even 2
    // An empty name is stored as one space.
    EXPECT_EQ(field(core::TrackTable, {11}, "トラック"), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(field(core::BreedingAreaTable, {228}, "産地"), QVariant(QStringLiteral("日高")));
    EXPECT_EQ(rowCount(core::VenueTable), 2);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(CodeTableFileTest, MarginCodeForms) {
    struct Case {
        const char* item;
        const char* stored;
    };
    // A leading @ stands for a space and is followed by at most two characters, so "@345" is cut
    // to " 34". An empty item gives three spaces, and codes without @ pass unchanged.
    const Case cases[] = {
        {"", "   "}, {"@34", " 34"}, {"@345", " 34"}, {"12", "12"}, {"ABC", "ABC"}};
    for (const Case& c : cases)
        EXPECT_EQ(MarginCodeFromItem(QString::fromUtf8(c.item)), QString::fromUtf8(c.stored))
            << c.item;

    AddRow(core::MarginTable,
           {{"着差コード", QStringLiteral(" 34")}, {"着差", QStringLiteral("旧")}});
    // "@34" must find the row already stored under " 34" and rename it. With the two new codes
    // that makes three rows, not four.
    ASSERT_TRUE(load(QStringLiteral("着差,@34,３／４馬身\r\n着差,,同着\r\n着差,\"@12\",\r\n")).ok);
    EXPECT_EQ(margin(QStringLiteral(" 34")), QStringLiteral("３／４馬身"));
    EXPECT_EQ(margin(QStringLiteral("   ")), QStringLiteral("同着"));
    EXPECT_EQ(margin(QStringLiteral(" 12")), QStringLiteral(" "));
    EXPECT_EQ(rowCount(core::MarginTable), 3);
}

TEST_F(CodeTableFileTest, RaceSymbolEntryOfFourItemsBesideOthersOnOneLine) {
    // A race symbol takes four items and the others three, so the line splits as 4 + 3 + 3.
    // Reading one item too few or too many would shift each entry after it.
    ASSERT_TRUE(load(QStringLiteral("競走記号,A01,混合,2,着差,@12,1/2,競馬場,1,札幌\r\n")).ok);
    EXPECT_EQ(field(core::RaceSymbolTable, {QStringLiteral("A01")}, "競走記号"),
              QVariant(QStringLiteral("混合")));
    EXPECT_EQ(field(core::RaceSymbolTable, {QStringLiteral("A01")}, "記号区分")->toInt(), 2);
    EXPECT_EQ(margin(QStringLiteral(" 12")), QStringLiteral("1/2"));
    EXPECT_EQ(venue(1), QStringLiteral("札幌"));
}

TEST_F(CodeTableFileTest, SameFileTwiceLeavesTheTablesAsAfterTheFirst) {
    const QString text = QStringLiteral("競馬場,5,東京\r\n競走記号,000,,0\r\n着差,@34,３／４\r\n");
    ASSERT_TRUE(load(text).ok);
    // The second load meets its own rows. Blank names and converted margin codes must match what
    // was stored, or rows would double.
    ASSERT_TRUE(load(text).ok);
    EXPECT_EQ(rowCount(core::VenueTable), 1);
    EXPECT_EQ(rowCount(core::RaceSymbolTable), 1);
    EXPECT_EQ(rowCount(core::MarginTable), 1);
    EXPECT_EQ(field(core::RaceSymbolTable, {QStringLiteral("000")}, "競走記号"),
              QVariant(QStringLiteral(" ")));
}

// A format error shows "Format ERR" and the item, keeps the entries before it and drops the
// rest of the file. A table outside the code tables counts as one.
TEST_F(CodeTableFileTest, FormatErrorsEndTheFile) {
    struct Case {
        const char* what;
        const char* entry;
        const char* message;
    };
    // Each entry fails at a different item, and the message ends with that item as written. For a
    // table that is not accepted, and for an entry cut short, it is the table's name.
    const Case cases[] = {
        {"code no number", "競馬場,A1,誰", "Format ERRA1"},
        {"code beyond 16 bits", "競馬場,40000,誰", "Format ERR40000"},
        {"jockeys are no code table", "騎手,5,誰", "Format ERR騎手"},
        {"race cards are no code table", "出馬表,5,誰", "Format ERR出馬表"},
        {"a name table", "父名,5,誰", "Format ERR父名"},
        {"symbol class beyond a byte", "競走記号,B01,誰,300", "Format ERR300"},
        {"symbol code too long", "競走記号,B0123,誰,1", "Format ERRB0123"},
        {"margin code too long", "着差,1234,誰", "Format ERR1234"},
        {"file ends inside an entry", "競馬場,9", "Format ERR競馬場"},
    };
    for (const Case& c : cases) {
        db::Transaction undo(*core::RaceDb);
        // Messages pile up over the loop, so the count taken here lets mid() pick out those of
        // this case.
        const qsizetype before = m_messages.texts().size();
        // Racecourse 3 goes in front to show that earlier entries stay, and 4 behind to show that
        // later ones are dropped. The entry with a single comma gets nothing behind it: more text
        // would supply its missing item, and the file would no longer end inside the entry.
        const ReadResult result = load(
            QStringLiteral("競馬場,3,福島\r\n") + QString::fromUtf8(c.entry) +
            (QString::fromUtf8(c.entry).count(u',') < 2 ? QString()
                                                        : QStringLiteral("\r\n競馬場,4,新潟\r\n")));
        // The result does not reveal a format error; the message is its only sign.
        EXPECT_TRUE(result.ok) << c.what;
        EXPECT_EQ(m_messages.texts().mid(before), QStringList{QString::fromUtf8(c.message)})
            << c.what;
        EXPECT_EQ(venue(3), QStringLiteral("福島")) << c.what;
        EXPECT_EQ(venue(4), QStringLiteral("<none>")) << c.what;
        EXPECT_EQ(venue(9), QStringLiteral("<none>")) << c.what;
        EXPECT_EQ(rowCount(core::JockeyTable), 0) << c.what;
        EXPECT_EQ(rowCount(core::SireTable), 0) << c.what;
    }
}

TEST_F(CodeTableFileTest, TrailingCommaAtTheEndIsNoEntry) {
    // The empty item after the last comma must not be taken for a table name, which would show a
    // format error.
    EXPECT_TRUE(load(QStringLiteral("競馬場,5,東京,")).ok);
    EXPECT_EQ(venue(5), QStringLiteral("東京"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

}  // namespace
}  // namespace ta::import::test
