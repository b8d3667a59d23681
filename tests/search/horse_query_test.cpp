// The horse search's statement run on a database made with the real schema: each criterion
// finds exactly its horses, a refused value says why and where the focus goes, and the
// questions on the way end the search when the user cancels.

#include "horse_db.h"

#include "platform/ui/scripted_messages.h"
#include "screens/search/horse_query.h"

#include <algorithm>
#include <functional>

namespace ta::screens::search {
namespace {

// The year the ages count from in these cases: a horse born in 1999 is 3.
constexpr int kYear = 2002;

// One row of the criterion table: fill sets the form's values on an empty HorseCriteria, and the
// rest says what must come back. The three defaulted members let a row that asks nothing and
// refuses nothing stop after its letters.
struct Finds {
    const char* name;
    std::function<void(HorseCriteria&)> fill;
    // An empty text differs from "refused": it means that a statement was built and ran but found
    // no horse, as for the name typed with a trailing blank.
    const char* letters;  // in any order; "refused" when nothing opens
    std::vector<ui::Answer> answers = {};
    // Left empty, it demands that nothing was shown at all, since a missing first message reads
    // back as an empty text.
    const char* message = "";  // the first message shown, if any
    // The name of the control to return to. It stays empty for a cancelled question and for an
    // unregistered sire, dam, owner, breeder or area; only a bad date or age names a box here.
    const char* focus = "";
};
void PrintTo(const Finds& c, std::ostream* os) {
    *os << c.name;
}

// The letters as a set: the list's order is its sort's business, checked on its own.
QString Sorted(QString letters) {
    // The text is taken by value, so sorting it leaves the caller's letters as they were.
    std::sort(letters.begin(), letters.end());
    return letters;
}

// HorseDb brings the fixture and the connection, WithParamInterface the table row; a class derived
// from both can be used with TEST_P without a second fixture.
class HorseCriterion : public HorseDb, public testing::WithParamInterface<Finds> {};

// Builds the statement from one row's criteria, runs it if there is one, and compares letters,
// first message and focus. A row thus checks the SQL against real tables and the dialogue with the
// user in one go.
TEST_P(HorseCriterion, FindsExactlyItsHorses) {
    const Finds& c = GetParam();
    HorseCriteria criteria;
    c.fill(criteria);
    ui::ScriptedMessages messages;
    // The answers must be queued before the build, because BuildHorseQuery asks its questions
    // while it runs.
    for (ui::Answer a : c.answers) messages.queueAnswer(a);
    const HorseQueryOutcome built =
        BuildHorseQuery(criteria, SharedHorseLookups(), kYear, messages);
    // Stands unless a query comes back. A cancelled question and a refused value both end this
    // way; the message and the focus tell them apart.
    QString found = QStringLiteral("refused");
    if (built.query) found = Sorted(Letters(*OpenHorseList(*built.query, Connect()).rows));
    const QString expected = QString::fromUtf8(c.letters);
    // The word "refused" is compared as it is. Sorted would turn it into "deefrsu", which the
    // unsorted marker in found could not equal.
    EXPECT_EQ(found, expected == u"refused" ? expected : Sorted(expected));
    // value(0) gives an empty text when no message was shown, where a plain index would be out of
    // range.
    EXPECT_EQ(messages.texts().value(0), QString::fromUtf8(c.message));
    EXPECT_EQ(built.focus, QString::fromLatin1(c.focus));
    // An answer left over means that the search went through without the question the row counts
    // on, even if the letters happen to agree.
    EXPECT_EQ(messages.pendingAnswers(), 0) << "a question expected was not asked";
}

using ui::Answer;
// Asked when no criterion narrows the list. The active-only switch does not count as one: ticked
// alone, it still brings this question.
const char* kAll = "全件表示してよろしいですか？";
// Asked only after the typed text has failed as a whole name: "アドマイヤ" finds its horse without a
// question, while "ング" asks first and then finds キング.
const char* kNoName = "該当する馬名は登録されていません。馬名の部分検索を行いますか？";
// The partial search for a trainer is narrower than the one for a horse: the text must stand right
// before the name's blank. "藤沢" finds three horses that way, but "藤" finds none.
const char* kNoTrainer = "該当する調教師名は登録されていません。調教師名の部分検索を行いますか？";
const char* kBadAge = "馬齢の入力が不正です";
const char* kBadDate = "日付の入力が不正です";

// Ages turn into birth years counted from 2002: up to 4 means born in 1998 or later, so it lists
// the same horses as the row for births from 1998 on. A second age counts only with its switch,
// and a range typed backwards is refused, not swapped. The row with the unregistered sire also
// holds a bad age, and its message shows that the sire is checked first. The full list has seven
// letters: g drops out in the joins.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorseCriterion,
    testing::Values(
        Finds{
            "nothing filled lists every joined horse", [](auto&) {}, "dacbhef", {Answer::Ok}, kAll},
        Finds{"nothing filled, cancelled", [](auto&) {}, "refused", {Answer::Cancel}, kAll},
        Finds{"active only", [](auto& c) { c.activeOnly = true; }, "achef", {Answer::Ok}, kAll},
        Finds{"one horse of the name", [](auto& c) { c.name = "アドマイヤ"; }, "a"},
        Finds{"two horses of one name", [](auto& c) { c.name = "双子"; }, "ef"},
        Finds{"a name with a quote", [](auto& c) { c.name = "O'Hara"; }, "d"},
        Finds{"part of a name", [](auto& c) { c.name = "ング"; }, "c", {Answer::Ok}, kNoName},
        Finds{"part of a name with a quote",
              [](auto& c) { c.name = "'h"; },
              "d",
              {Answer::Ok},
              kNoName},
        Finds{"part of a name, cancelled",
              [](auto& c) { c.name = "ング"; },
              "refused",
              {Answer::Cancel},
              kNoName},
        Finds{"a name typed with a trailing blank",
              [](auto& c) { c.name = "キング "; },
              "",
              {Answer::Ok},
              kNoName},
        Finds{"born in a year", [](auto& c) { c.birth.year = "1999"; }, "ab"},
        Finds{"born on a day",
              [](auto& c) { c.birth.year = "1999", c.birth.month = "12", c.birth.day = "31"; },
              "b"},
        Finds{"born from a year on", [](auto& c) { c.birth.ranged = true, c.birth.year = "1998"; },
              "acbhe"},
        Finds{"born up to a year", [](auto& c) { c.birth.ranged = true, c.birth.year2 = "1992"; },
              "df"},
        Finds{"a bad birth date",
              [](auto& c) { c.birth.year = "19x9"; },
              "refused",
              {},
              kBadDate,
              "nen"},
        Finds{"a bad second birth date",
              [](auto& c) { c.birth.ranged = true, c.birth.year2 = "1999", c.birth.day2 = "3"; },
              "refused",
              {},
              kBadDate,
              "NEN2"},
        Finds{"symbol", [](auto& c) { c.symbol = "（抽）"; }, "b"},
        Finds{"coat", [](auto& c) { c.coat = "芦毛"; }, "c"},
        Finds{"sex", [](auto& c) { c.sex = "セン"; }, "d"},
        Finds{"sire", [](auto& c) { c.sire = "トニービン"; }, "dch"},
        Finds{"sire not registered ends the search",
              [](auto& c) { c.sire = "ない", c.age = "x"; },
              "refused",
              {},
              "該当する父馬名は登録されていません。"},
        Finds{"dam", [](auto& c) { c.dam = "エアグルーヴ"; }, "db"},
        Finds{"dam not registered",
              [](auto& c) { c.dam = "ない"; },
              "refused",
              {},
              "該当する母馬名は登録されていません。"},
        Finds{"trainer", [](auto& c) { c.trainer = "藤原 英昭"; }, "bh"},
        Finds{"part of a trainer's name before its blank",
              [](auto& c) { c.trainer = "藤沢"; },
              "adf",
              {Answer::Ok},
              kNoTrainer},
        Finds{"part of a trainer's name not before a blank",
              [](auto& c) { c.trainer = "藤"; },
              "",
              {Answer::Ok},
              kNoTrainer},
        Finds{"part of a trainer's name, cancelled",
              [](auto& c) { c.trainer = "藤沢"; },
              "refused",
              {Answer::Cancel},
              kNoTrainer},
        Finds{"one age", [](auto& c) { c.age = "3"; }, "ab"},
        Finds{"ages 3 to 10", [](auto& c) { c.ageRange = true, c.age = "3", c.age2 = "10"; },
              "dacbh"},
        Finds{"ages 10 to 3 refused",
              [](auto& c) { c.ageRange = true, c.age = "10", c.age2 = "3"; },
              "refused",
              {},
              kBadAge,
              "nenrei1"},
        Finds{"ages from 3 on", [](auto& c) { c.ageRange = true, c.age = "3"; }, "dacbhf"},
        Finds{"ages up to 4", [](auto& c) { c.ageRange = true, c.age2 = "4"; }, "acbhe"},
        Finds{
            "an age of letters", [](auto& c) { c.age = "ab"; }, "refused", {}, kBadAge, "nenrei1"},
        Finds{"a bad second age alone",
              [](auto& c) { c.ageRange = true, c.age = "3", c.age2 = "x"; },
              "refused",
              {},
              kBadAge,
              "nenrei2"},
        Finds{"a second age without its switch", [](auto& c) { c.age = "3", c.age2 = "x"; }, "ab"},
        Finds{"owner", [](auto& c) { c.owner = "金子真人"; }, "b"},
        Finds{"owner not registered",
              [](auto& c) { c.owner = "ない"; },
              "refused",
              {},
              "該当する馬主は登録されていません。"},
        Finds{"breeder", [](auto& c) { c.breeder = "社台ファーム"; }, "b"},
        Finds{"breeder not registered",
              [](auto& c) { c.breeder = "ない"; },
              "refused",
              {},
              "該当する生産者は登録されていません。"},
        Finds{"breeding area", [](auto& c) { c.breedingArea = "千歳"; }, "b"},
        Finds{"breeding area not registered",
              [](auto& c) { c.breedingArea = "ない"; },
              "refused",
              {},
              "該当する産地のﾃﾞｰﾀは登録されていません。"},
        Finds{"criteria together",
              [](auto& c) { c.sire = "サンデーサイレンス", c.age = "3", c.activeOnly = true; },
              "a"}));

// Age 3 across the change of count on 2001-01-01: the horses born in 1998 (キング, ハーツ) in
// 2000 by the old count and in 2001 by the plain difference; those born in 1999 in 2002.
TEST_F(HorseDb, AnAgeStandsForTheBirthYearOfItsYearsCount) {
    // In 2000 the plain difference would give 1997, but the old count makes a horse one year
    // older, so age 3 is 1998. In 2001 it is 2001 - 3 = 1998 again, and in 2002 it is 1999. This
    // is why two years running expect the same horses.
    const std::pair<int, const char*> cases[] = {{2000, "ch"}, {2001, "ch"}, {2002, "ab"}};
    for (const auto& [year, letters] : cases) {
        HorseCriteria criteria;
        criteria.age = QStringLiteral("3");
        ui::ScriptedMessages messages;
        const HorseQueryOutcome built =
            BuildHorseQuery(criteria, SharedHorseLookups(), year, messages);
        // Stops the test here, as the next line dereferences the query.
        ASSERT_TRUE(built.query) << year;
        EXPECT_EQ(Sorted(Letters(*OpenHorseList(*built.query, Connect()).rows)),
                  QString::fromLatin1(letters))
            << year;
    }
}

// Partial horse and trainer names match blind to the case of every Latin letter, full-width
// ones included; the width itself still counts.
TEST_F(HorseDb, PartialNamesMatchBlindToTheCaseOfEveryLatinLetter) {
    // Both names hold a blank after the surname, which the partial trainer search needs to match
    // "ｓｍｉｔｈ" or "Smith" at all.
    ta::test::AddRow(core::TrainerTable, {{"調教師コード", 4},
                                          {"調教師名", QStringLiteral("Ｓｍｉｔｈ Ｊｏｈｎ")},
                                          {"東西コード", 1},
                                          {"現役", 0}});
    ta::test::AddRow(core::TrainerTable, {{"調教師コード", 5},
                                          {"調教師名", QStringLiteral("SMITH Anne")},
                                          {"東西コード", 2},
                                          {"現役", 0}});
    // The horse with the full-width name gets the full-width trainer, and the other horse the
    // half-width one. Whichever box the text goes into, code 2001 then stands for full width and
    // 2002 for half width.
    test::search::AddHorse(
        {.code = 2001, .name = QStringLiteral("Ｓｔａｋｅｓボーイ"), .trainer = 4});
    test::search::AddHorse({.code = 2002, .name = QStringLiteral("Stakes Girl"), .trainer = 5});
    // Each text differs from the stored name in case, or is only a part of it in the same case,
    // and names the one horse of its own width.
    const struct {
        bool trainer;  // the text goes into the trainer's box, else the name's
        const char* typed;
        int32_t code;
    } cases[] = {
        {false, "ｓｔａｋｅｓ", 2001}, {false, "ＳＴＡＫＥＳ", 2001}, {false, "STAKES", 2002},
        {false, "stakes", 2002},       {true, "ｓｍｉｔｈ", 2001},    {true, "Smith", 2002},
    };
    // The code's position is looked up by its caption, so the test does not depend on the order of
    // the columns.
    const int code = int(HorseListColumns().indexOf(QStringLiteral("馬コード")));
    for (const auto& c : cases) {
        HorseCriteria criteria;
        (c.trainer ? criteria.trainer : criteria.name) = QString::fromUtf8(c.typed);
        ui::ScriptedMessages messages;
        // No typed text is a whole name, so each build asks whether to search for parts; this
        // answer lets it go on.
        messages.queueAnswer(ui::Answer::Ok);
        const HorseQueryOutcome built =
            BuildHorseQuery(criteria, SharedHorseLookups(), kYear, messages);
        ASSERT_TRUE(built.query) << c.typed;
        // Only the rows are kept from the returned fill; its other members end with this
        // statement.
        const auto rows = OpenHorseList(*built.query, Connect()).rows;
        std::vector<int32_t> codes;
        for (int i = 0; i < rows->recordCount(); ++i) codes.push_back(rows->at(i, code).toInt());
        // Comparing the whole list also proves that the horse of the other width was not found.
        EXPECT_EQ(codes, std::vector<int32_t>{c.code}) << c.typed;
    }
}

// The picked column comes first, and DESC applies to it alone. The horse's name follows in
// ascending order to settle ties, except when the name is itself the picked column.
TEST(HorseListOrder, SortsOnlyByItsShownColumns) {
    EXPECT_EQ(HorseListSortOrder(0, true), QStringLiteral("競走馬.馬名 DESC"));
    EXPECT_EQ(HorseListSortOrder(6, false), QStringLiteral("東西.東西, 競走馬.馬名"));
    EXPECT_EQ(HorseListSortOrder(9, true), QStringLiteral("馬主.馬主 DESC, 競走馬.馬名"));
    // The values are no column at all, the two hidden code columns, and one past the last. An
    // empty order tells the caller that there is nothing to sort by.
    for (int hidden : {-1, 10, 11, 12}) EXPECT_TRUE(HorseListSortOrder(hidden, false).isEmpty());
}

// The order texts are only strings until a database parses them, so each shown column is run in
// both directions against the real tables.
TEST_F(HorseDb, EveryShownColumnSortsOnTheDatabase) {
    // The bare select with no condition and no parameters, so that every order runs over all
    // joined horses.
    const HorseListQuery all{HorseListSelect(), {}};
    const HorseListFill fill = OpenHorseList(all, Connect());
    // The captions must match the statement's columns one for one, since Letters finds the code
    // column by its position among the captions.
    ASSERT_EQ(fill.rows->columnCount(), HorseListColumns().size());
    for (int column = 0; column < kHorseListShownColumns; ++column)
        for (bool descending : {false, true}) {
            db::Snapshot rows;
            rows.open(*fill.connection, all.sql, {}, HorseListSortOrder(column, descending));
            // Seven, as in the unfiltered search: sorting must neither lose nor repeat a row.
            EXPECT_EQ(rows.recordCount(), 7) << column;
        }
    // Here the letters are compared as they come, without Sorted, because their order is what is
    // being tested.
    db::Snapshot byStable;
    byStable.open(*fill.connection, all.sql, {}, HorseListSortOrder(6, false));
    // 栗東 before 美浦, then by name; the two of one name in either order.
    const QString stable = Letters(byStable);
    EXPECT_TRUE(stable == u"chbedaf" || stable == u"chbfdae") << stable.toStdString();
}

}  // namespace
}  // namespace ta::screens::search
