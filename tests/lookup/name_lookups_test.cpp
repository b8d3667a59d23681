// Code to name and name to code on the shared cursors of a small database made with the schema.

#include "core_data.h"

#include "core/context/context.h"
#include "core/context/read_snapshot.h"
#include "core/convert/field_value.h"
#include "core/lookup/name_lookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ta::core {
namespace {

using test::AddRow;
using Lookup = std::function<QVariant(const QVariant&)>;

// One code table: its cursor, the names of its code and name fields and its two lookups.
struct CodeTableCase {
    // Names the case in failure messages and is also the table name in the SQL of renameOn, so it
    // must match the table exactly.
    const char* label;
    // Points to the shared owner and not to the cursor itself, so a case made before
    // CloseDatabases still reaches the cursor that exists after OpenDatabases.
    std::unique_ptr<db::TableCursor>* cursor;
    const char* codeField;
    const char* nameField;
    Lookup nameFromCode;
    Lookup codeFromName;  // empty for 異常区分, which has none
    // Compared by type as well as value: 馬記号 gives a Boolean false where the others give a text of
    // dashes.
    QVariant missing;     // what a code that is not in the table gives
    // Either Null itself or a text; the tests tell the two apart by isNull.
    QVariant nullName;    // what a row whose name is Null gives
};

// Builds the list anew at each call. A table added here is covered by every test that loops over
// the list, but it also needs an entry for each of the fields above.
std::vector<CodeTableCase> codeTables() {
    const QVariant dashes = QStringLiteral(u"－－");
    // An empty QVariant stands for Null, whereas the next one holds a text without characters. The
    // tests need both, since some lookups turn a Null name into text and others pass it on.
    const QVariant null;
    const QVariant empty = QString();
    return {
        {"父名", &SireTable, "父名コード", "父名", SireNameFromCode, SireCodeFromName, dashes,
         empty},
        {"母名", &DamTable, "母名コード", "母名", DamNameFromCode, DamCodeFromName, dashes, null},
        {"馬主", &OwnerTable, "馬主コード", "馬主", OwnerNameFromCode, OwnerCodeFromName, dashes,
         null},
        {"生産者", &BreederTable, "生産者コード", "生産者", BreederNameFromCode,
         BreederCodeFromName, dashes, null},
        {"産地", &BreedingAreaTable, "産地コード", "産地", BreedingAreaNameFromCode,
         BreedingAreaCodeFromName, dashes, null},
        {"毛色", &CoatColorTable, "毛色コード", "毛色", CoatColorNameFromCode,
         CoatColorCodeFromName, dashes, null},
        {"性別", &SexTable, "性別コード", "性別", SexNameFromCode, SexCodeFromName, dashes, null},
        {"馬記号", &HorseSymbolTable, "馬記号コード", "馬記号", HorseSymbolNameFromCode,
         HorseSymbolCodeFromName, QVariant(false), QStringLiteral(u"　")},
        {"競馬場", &VenueTable, "競馬場コード", "競馬場", VenueNameFromCode, VenueCodeFromName,
         dashes, null},
        {"トラック", &TrackTable, "トラックコード", "トラック", TrackNameFromCode,
         TrackCodeFromName, dashes, null},
        {"競走種別", &RaceTypeTable, "競走種別コード", "競走種別", RaceTypeNameFromCode,
         RaceTypeCodeFromName, dashes, null},
        {"競走条件", &RaceConditionTable, "競走条件コード", "競走条件", RaceConditionNameFromCode,
         RaceConditionCodeFromName, dashes, null},
        {"重量種別", &WeightRuleTable, "重量種別コード", "重量種別", WeightRuleNameFromCode,
         WeightRuleCodeFromName, dashes, null},
        {"グレード", &GradeTable, "グレードコード", "グレード", GradeNameFromCode,
         GradeCodeFromName, dashes, null},
        {"天候", &WeatherTable, "天候コード", "天候", WeatherNameFromCode, WeatherCodeFromName,
         dashes, null},
        {"馬場状態", &GoingTable, "馬場状態コード", "馬場状態", GoingNameFromCode,
         GoingCodeFromName, dashes, null},
        {"異常区分",
         &AbnormalityTable,
         "異常区分コード",
         "異常区分",
         AbnormalityNameFromCode,
         {},
         dashes,
         empty},
    };
}

class CodeLookups : public ::testing::Test {
protected:
    // Gives every table code 3 with a name and code 4 with a Null name; 99 stays free for misses.
    // The context is a member, so its cursors are open before this runs.
    void SetUp() override {
        for (const auto& t : codeTables()) {
            AddRow(*t.cursor, {{t.codeField, 3}, {t.nameField, QStringLiteral("名前3")}});
            AddRow(*t.cursor, {{t.codeField, 4}, {t.nameField, QVariant()}});
        }
    }
    test::OpenedContext context;
};

TEST_F(CodeLookups, FoundMissingAndNullNamesOfEveryTable) {
    for (const auto& t : codeTables()) {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(t.nameFromCode(3), QVariant(QStringLiteral("名前3")));
        // The code arrives as a byte, a text of digits or a double as well.
        EXPECT_EQ(t.nameFromCode(QVariant::fromValue<uint8_t>(3)),
                  QVariant(QStringLiteral("名前3")));
        EXPECT_EQ(t.nameFromCode(QStringLiteral("3")), QVariant(QStringLiteral("名前3")));
        EXPECT_EQ(t.nameFromCode(3.0), QVariant(QStringLiteral("名前3")));

        const QVariant missing = t.nameFromCode(99);
        // QVariant may convert when it compares, so the type is checked separately.
        EXPECT_EQ(missing.typeId(), t.missing.typeId());
        EXPECT_EQ(missing, t.missing);
        // A failed seek leaves the shared cursor without a current row. The large tables' cursors
        // are not moved by a lookup, so for them this holds only because none was current before.
        EXPECT_FALSE((*t.cursor)->hasCurrent());
        // Null and a text that is no number are answered like an unknown code, without an
        // exception.
        EXPECT_EQ(t.nameFromCode(QVariant()), t.missing);
        EXPECT_EQ(t.nameFromCode(QStringLiteral("x")), t.missing);

        const QVariant nullName = t.nameFromCode(4);
        // Null-ness is compared first, and the value only where text is expected, so that an empty
        // text cannot pass for Null.
        EXPECT_EQ(nullName.isNull(), t.nullName.isNull());
        if (!t.nullName.isNull()) {
            EXPECT_EQ(nullName, t.nullName);
        }
    }
}

// The large tables' names are read alone: their cursors stay where they were, found or not.
TEST_F(CodeLookups, LargeTablesLeaveTheirCursorsWhereTheyAre) {
    for (const auto& t : codeTables()) {
        const QString table = QString::fromUtf8(t.label);
        // Only these four are read apart from their shared cursors; for the other tables a lookup
        // moves the cursor.
        if (table != u"父名" && table != u"母名" && table != u"馬主" && table != u"生産者")
            continue;
        SCOPED_TRACE(t.label);
        db::TableCursor& cursor = **t.cursor;
        // Puts the cursor on code 4, a row neither lookup asks for, so that any move would show.
        ASSERT_TRUE(cursor.seek({4}));
        EXPECT_EQ(t.nameFromCode(3), QVariant(QStringLiteral("名前3")));
        EXPECT_EQ(t.nameFromCode(99), t.missing);
        ASSERT_TRUE(cursor.hasCurrent());
        EXPECT_EQ(cursor.value(QString::fromUtf8(t.codeField)).toInt(), 4);
    }
}

TEST_F(CodeLookups, NameToCodeGivesTheCodeOrZeroAndRestsOnThePrimaryKey) {
    for (const auto& t : codeTables()) {
        // 異常区分 has no lookup from name to code, and calling its empty function would throw.
        if (!t.codeFromName) continue;
        SCOPED_TRACE(t.label);
        EXPECT_EQ(t.codeFromName(QStringLiteral("名前3")).toInt(), 3);
        const QVariant none = t.codeFromName(QStringLiteral("名前9"));
        // A miss gives the number 0 and not Null, so callers can store or convert it without a
        // check.
        EXPECT_EQ(none, QVariant(0));
        EXPECT_TRUE(none.canConvert<int>());
        // Quotes and SQL in a typed name are a name like any other.
        EXPECT_EQ(t.codeFromName(QStringLiteral("名前3' OR '1'='1")), QVariant(0));
        // A lookup by code seeks with the code alone, so the cursor has to be back on the primary
        // key after a search by name.
        EXPECT_EQ((*t.cursor)->index(), QStringLiteral("主キー"));
        // So the next code-to-name lookup finds its code.
        EXPECT_EQ(t.nameFromCode(3), QVariant(QStringLiteral("名前3")));
    }
}

TEST_F(CodeLookups, HorseSymbolMissShowsAsEmptyText) {
    EXPECT_EQ(HorseSymbolNameFromCode(99), QVariant(false));
    // The false that marks a miss turns into empty text, so no word or number appears on screen. A
    // Null name also shows as empty, while the symbol table's own Null name shows as a full-width
    // space.
    EXPECT_EQ(FieldText(HorseSymbolNameFromCode(99)), QString());
    EXPECT_EQ(FieldText(HorseSymbolNameFromCode(4)), QStringLiteral(u"　"));
    EXPECT_EQ(FieldText(DamNameFromCode(4)), QString());
}

TEST_F(CodeLookups, RaceSymbolCodesAreThreeCharacterTexts) {
    AddRow(RaceSymbolTable, {{"競走記号コード", QStringLiteral("000")}, {"競走記号", QVariant()}});
    AddRow(RaceSymbolTable,
           {{"競走記号コード", QStringLiteral("021")}, {"競走記号", QStringLiteral(u"（混合）")}});
    // Here a Null name is returned as empty text, and not as Null as in most of the code tables.
    EXPECT_EQ(RaceSymbolNameFromCode(QStringLiteral("000")), QVariant(QString()));
    EXPECT_EQ(RaceSymbolNameFromCode(0), QVariant(QString()));
    EXPECT_EQ(RaceSymbolNameFromCode(QStringLiteral("021")), QVariant(QStringLiteral(u"（混合）")));
    // A number is padded with zeros to three characters before the seek: 21 finds "021", and 0
    // finds "000".
    EXPECT_EQ(RaceSymbolNameFromCode(21), QVariant(QStringLiteral(u"（混合）")));
    EXPECT_EQ(RaceSymbolNameFromCode(QStringLiteral("999")), QVariant(QStringLiteral(u"－－")));
    // The code comes back as text, which keeps its leading zero.
    EXPECT_EQ(RaceSymbolCodeFromName(QStringLiteral(u"（混合）")).toString(),
              QStringLiteral("021"));
}

// In a memo every lookup answers as without it; a code asked again is answered from memory
// (a row renamed meanwhile still reads as first found), and the memo's end forgets it.
TEST_F(CodeLookups, MemoAnswersAsTheSeekAndKeepsItsFirstAnswer) {
    // Changes the name through the shared cursor, the way the program itself edits a row. A failed
    // seek ends only this helper, not the test that called it.
    const auto rename = [](const CodeTableCase& t, int code, const QString& name) {
        ASSERT_TRUE((*t.cursor)->seek({code}));
        (*t.cursor)->edit();
        (*t.cursor)->set(QString::fromUtf8(t.nameField), name);
        (*t.cursor)->update();
    };
    for (const auto& t : codeTables()) {
        SCOPED_TRACE(t.label);
        {
            // The memo works for as long as this object lives, so the inner block marks where its
            // answers end.
            const NameMemo memo;
            const QVariant found = QStringLiteral("名前3");
            // The first three ask for the same code in different types, and the last three are
            // misses, which must be remembered as faithfully as names.
            const std::vector<std::pair<QVariant, QVariant>> asked = {
                {3, found},
                {QStringLiteral("3"), found},
                {3.0, found},
                {4, t.nullName},
                {99, t.missing},
                {QVariant(), t.missing},
                {QStringLiteral("x"), t.missing}};
            for (const auto& [code, expected] : asked)
                for (int ask = 0; ask < 2; ++ask) {
                    // The first ask reads the table and the second can be answered from memory;
                    // both must match the lookup without a memo, Null included.
                    const QVariant got = t.nameFromCode(code);
                    EXPECT_EQ(got.isNull(), expected.isNull()) << code.toString().toStdString();
                    if (!expected.isNull()) {
                        EXPECT_EQ(got, expected);
                    }
                }
            rename(t, 3, QStringLiteral("新名"));
            // The row already has the new name, so the old one can only come from the memo.
            EXPECT_EQ(t.nameFromCode(3), QVariant(QStringLiteral("名前3")));
        }
        // The block has ended, so the table is read again and the new name appears.
        EXPECT_EQ(t.nameFromCode(3), QVariant(QStringLiteral("新名")));
        rename(t, 3, QStringLiteral("名前3"));
    }
}

// The small tables' answers outlive a memo only while the race file is unchanged: a change
// made between two memos, whichever way it reaches the file, is read by the second.
TEST_F(CodeLookups, MemoAnswersOfSmallTablesLastUntilTheFileChanges) {
    // Opens the system database before the others, in the same order as the case that renames
    // while everything is closed.
    const auto reopen = [] {
        CloseDatabases();
        OpenSystemDatabase();
        OpenDatabases();
    };
    // Writes straight to the file, past the shared cursors. The new name is bound as a parameter,
    // but table and field names cannot be bound and are put in as quoted identifiers.
    const auto renameOn = [](db::Database& file, const CodeTableCase& t) {
        file.exec(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?1 WHERE \"%3\" = 3")
                      .arg(QString::fromUtf8(t.label), QString::fromUtf8(t.nameField),
                           QString::fromUtf8(t.codeField)),
                  {QStringLiteral("新名")});
    };
    const struct {
        const char* what;
        // Runs before the first memo. Only the last case uses it, to start from freshly opened
        // databases.
        std::function<void()> before;
        std::function<void(const CodeTableCase&)> change;
    } cases[] = {
        {"renamed through the shared cursor", [] {},
         [](const CodeTableCase& t) {
             ASSERT_TRUE((*t.cursor)->seek({3}));
             (*t.cursor)->edit();
             (*t.cursor)->set(QString::fromUtf8(t.nameField), QStringLiteral("新名"));
             (*t.cursor)->update();
         }},
        {"renamed by SQL inside a snapshot", [] {},
         [&](const CodeTableCase& t) {
             // The snapshot is open while the row changes and ends with this function, so the
             // change must be noticed although it was made inside one.
             const ReadSnapshot reads;
             renameOn(*RaceDb, t);
         }},
        {"renamed on another connection", [] {},
         [&](const CodeTableCase& t) { renameOn(*DefaultWorkspace.open(DbFile::Race), t); }},
        {"renamed while closed, then reopened", reopen,
         [&](const CodeTableCase& t) {
             // The shared connection is closed while the row changes, so it cannot observe the
             // write; answers kept from before must not survive the reopening.
             CloseDatabases();
             renameOn(*DefaultWorkspace.open(DbFile::Race), t);
             OpenSystemDatabase();
             OpenDatabases();
         }},
    };
    const QVariant found = QStringLiteral("名前3");
    const QVariant renamed = QStringLiteral("新名");
    for (const auto& c : cases)
        for (const auto& t : codeTables()) {
            SCOPED_TRACE(std::string(c.what) + " " + t.label);
            c.before();
            {
                // This memo reads the name and the next one may reuse it. Only if an answer was
                // kept does the change below have something stale to expose.
                const NameMemo memo;
                EXPECT_EQ(t.nameFromCode(3), found);
            }
            {
                const NameMemo memo;
                EXPECT_EQ(t.nameFromCode(3), found);
            }
            c.change(t);
            {
                const NameMemo memo;
                // A new memo must not serve the name kept from the two before it.
                EXPECT_EQ(t.nameFromCode(3), renamed);
            }
            EXPECT_EQ(t.nameFromCode(3), renamed);
            renameOn(*RaceDb, t);  // leaves it renamed
            // Puts the old name back, through the cursor, because the next case runs on the same
            // tables and expects 名前3 at first.
            ASSERT_TRUE((*t.cursor)->seek({3}));
            (*t.cursor)->edit();
            (*t.cursor)->set(QString::fromUtf8(t.nameField), found);
            (*t.cursor)->update();
        }
}

// The simple card reads the horse's row without its pedigree: the fields it shows are as the
// whole read gives them, the others Null.
TEST_F(CodeLookups, HorseRowWithoutPedigreeReadsTheShownFieldsAlone) {
    AddRow(HorseTable, {{"馬コード", 7},
                        {"馬名", QStringLiteral("アオバ")},
                        {"馬記号コード", 12},
                        {"生年月日", 20190401},
                        {"馬主コード", 21},
                        {"生産者コード", 22},
                        {"毛色コード", 3},
                        {"父馬コード", 31},
                        {"母馬コード", 32},
                        {"母父馬コード", 33},
                        {"性別コード", 1},
                        {"調教師コード", 41}});
    // The default reads the whole row; passing false leaves out the pedigree, the sex and the
    // trainer.
    const HorseRow whole = HorseRowFromCode(7);
    const HorseRow shown = HorseRowFromCode(7, false);
    ASSERT_TRUE(whole.found);
    ASSERT_TRUE(shown.found);
    // The std::pair in the first entry gives the list its element type, so the later entries can
    // be plain braces.
    for (const auto& [a, b] : {std::pair{&whole.name, &shown.name},
                               {&whole.symbolCode, &shown.symbolCode},
                               {&whole.birthDate, &shown.birthDate},
                               {&whole.ownerCode, &shown.ownerCode},
                               {&whole.breederCode, &shown.breederCode},
                               {&whole.coatCode, &shown.coatCode}}) {
        // Without this check, two fields that were both Null would count as equal.
        EXPECT_FALSE(a->isNull());
        EXPECT_EQ(*a, *b);
    }
    // Shows that the whole read does fill these fields, so the Nulls below come from the shorter
    // read and not from an empty row.
    EXPECT_EQ(whole.sireCode.toInt(), 31);
    EXPECT_EQ(whole.trainerCode.toInt(), 41);
    for (const QVariant* left :
         {&shown.sireCode, &shown.damCode, &shown.damSireCode, &shown.sexCode, &shown.trainerCode})
        EXPECT_TRUE(left->isNull());
    // A missing horse is reported through found, since a Null field alone does not tell it from a
    // field left out.
    EXPECT_FALSE(HorseRowFromCode(8, false).found);
}

TEST_F(CodeLookups, UnopenedCursorIsAnErrorNotACrash) {
    // The lookups use shared cursors that are now closed, and must raise the database error in
    // both directions.
    CloseDatabases();
    EXPECT_THROW(VenueNameFromCode(3), db::Error);
    EXPECT_THROW(VenueCodeFromName(QStringLiteral("名前3")), db::Error);
}

// A code given as any stored type reads as the same whole number, or as none.
TEST(WholeNumbers, EachStoredTypeReadsAsItsNumber) {
    const struct {
        QVariant value;
        // Empty where the value is no whole number: 2.5, "4a" and Null. "0042" reads as decimal
        // 42, and true as -1, so it cannot be mistaken for code 1.
        std::optional<int64_t> number;
    } cases[] = {
        {QVariant(12), 12},
        {QVariant(-7), -7},
        {QVariant(qlonglong(1) << 40), int64_t(1) << 40},
        {QVariant(uint8_t(200)), 200},
        {QVariant(short(-3)), -3},
        {QVariant(2.0), 2},
        {QVariant(2.5), std::nullopt},
        {QVariant(3.0f), 3},
        {QVariant(QStringLiteral("0042")), 42},
        {QVariant(QStringLiteral("4a")), std::nullopt},
        {QVariant(true), -1},
        {QVariant(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeNumber(c.value), c.number) << c.value.typeName();
}

}  // namespace
}  // namespace ta::core
