// The rows of the name lists and pickers, run on a data folder with the real schema: the
// first-letter filters, what is never listed, the filters together, and the grids.

#include "screens/pickers/name_lists.h"
#include "core/context/context.h"
#include "pickers_fixture.h"
#include "screens/pickers/letters.h"
#include "screens/pickers/pick_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ta::screens::pickers {
namespace {

using test::pickers::Names;

// The context member is built before SetUp runs, so the tables are open when the rows are added.
class NameListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::pickers::AddAffiliations();
        test::pickers::AddPeople(PersonKind::Jockey, test::pickers::Jockeys());
        test::pickers::AddPeople(PersonKind::Trainer, test::pickers::Trainers());
    }
    // Keeps the order of the query, so the expected lists check the sorting as well as the choice
    // of rows.
    std::vector<int32_t> Codes(PersonKind kind, const QString& filter, bool active) {
        std::vector<int32_t> codes;
        for (const PersonRow& r : LoadPeople(*core::RaceDb, kind, {filter, active}))
            codes.push_back(r.code);
        return codes;
    }
    test::OpenedContext m_context;
};

// The text of the filter decides its kind: empty for everyone, a half-width kana for the first
// letter of the reading, or 1, 2 or 3 for the affiliation.
struct PersonCase {
    const char* what;
    PersonKind kind;
    const char* filter;
    bool active;
    std::vector<int32_t> codes;  // in order of the reading
};

TEST_F(NameListsTest, PersonFiltersListTheRightPeopleInOrderOfReading) {
    const auto J = PersonKind::Jockey;
    const auto T = PersonKind::Trainer;
    // Half-width readings hold the voiced mark as a character of its own, so ｶﾞﾝﾊﾞ starts with ｶ,
    // and ｳﾁﾀﾞ comes before ｳﾞｨｸﾄﾙ because ﾁ precedes the mark. Codes 13 to 16 are active and read
    // ｱ, so the empty ｱ result shows that a blank or null name, or an affiliation without a row,
    // keeps a jockey out. Codes 1 and 18 share a reading and are expected in code order.
    const PersonCase cases[] = {
        // No reading first, then the readings by character: ｧ ｳ ｴ ｶ ｼ ﾀ ﾊ ﾝ.
        {"whole active list", J, "", true, {10, 12, 9, 8, 2, 4, 3, 1, 18, 6, 7, 11}},
        {"unticked adds the retired",
         J,
         "",
         false,
         {10, 12, 9, 8, 2, 5, 4, 3, 1, 18, 17, 6, 7, 11}},
        {"か takes ｶﾞ", J, "ｶ", true, {4}},
        {"か with the retired", J, "ｶ", false, {5, 4}},
        {"は takes ﾊﾞ and ﾊﾟ", J, "ﾊ", true, {6, 7}},
        {"は with the retired", J, "ﾊ", false, {17, 6, 7}},
        {"う takes ｳﾞ", J, "ｳ", true, {9, 8}},
        {"し takes ｼﾞ-less ｼﾊﾞ", J, "ｼ", true, {3}},
        {"blank names, no 東西 row and small kana stay out of あ", J, "ｱ", false, {}},
        {"a letter nobody has", J, "ﾜ", true, {}},
        {"美浦", J, "1", true, {9, 2, 3, 18}},
        {"栗東", J, "2", true, {10, 12, 4, 1, 11}},
        {"栗東 with the retired", J, "2", false, {10, 12, 4, 1, 17, 11}},
        {"招待", J, "3", true, {8, 6, 7}},
        {"trainers: blank name kept, code 0 and 東西 9 left out",
         T,
         "",
         true,
         {104, 102, 101, 105}},
        {"trainers with the retired", T, "", false, {104, 103, 102, 101, 105}},
        {"trainers: ふ takes ﾌﾞ", T, "ﾌ", true, {101, 105}},
        {"trainers 美浦", T, "1", true, {104, 101}},
        {"trainers 招待", T, "3", true, {105}},
    };
    for (const PersonCase& c : cases)
        EXPECT_EQ(Codes(c.kind, QString::fromUtf8(c.filter), c.active), c.codes) << c.what;
}

TEST_F(NameListsTest, TheRowOfCodeZeroIsListedInNoState) {
    std::vector<QString> filters = {QString(), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3")};
    // With the 44 kana the list has 48 filters, which the loops cross with both kinds and both
    // states of the box. The jockey menus can serve for trainers too, as both offer the same
    // letters.
    for (const LetterMenu& m : PersonLetterMenus(PersonKind::Jockey))
        for (const LetterEntry& e : m.entries) filters.push_back(e.letter);
    for (auto kind : {PersonKind::Jockey, PersonKind::Trainer})
        for (const QString& f : filters)
            for (bool active : {true, false})
                for (const PersonRow& r : LoadPeople(*core::RaceDb, kind, {f, active}))
                    EXPECT_NE(r.code, 0) << f.toStdString();
}

TEST_F(NameListsTest, ListRowsCarryReadingNameAffiliationAndCode) {
    const std::vector<PersonRow> rows = LoadPeople(*core::RaceDb, PersonKind::Trainer, {"3", true});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (PersonRow{QStringLiteral("ﾌﾞﾗｳﾝ"), QStringLiteral("外国"),
                                  QStringLiteral("招待"), 105}));
    // Row 0 of the grid holds the captions, so an empty list still has one row and data starts at
    // row 1. The code column has width 0: the user does not see it, but its text can be read.
    const grid::CellGrid g = PersonGrid(PersonKind::Trainer, rows);
    const QStringList heads = {g.text(0, 0), g.text(0, 1), g.text(0, 2), g.text(0, 3)};
    EXPECT_EQ(heads, (QStringList{"カタカナ", "調教師名", "所属", "調教師コード"}));
    EXPECT_EQ((std::vector<int>{g.colWidth(0), g.colWidth(1), g.colWidth(2), g.colWidth(3)}),
              (std::vector<int>{1200, 1400, 500, 0}));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("105"));
    const grid::CellGrid j = PersonGrid(PersonKind::Jockey, {});
    EXPECT_EQ(j.rows(), 1);
    EXPECT_EQ(j.text(0, 2), QStringLiteral("東西"));
    EXPECT_EQ((std::vector<int>{j.colWidth(0), j.colWidth(1), j.colWidth(2), j.colWidth(3)}),
              (std::vector<int>{1300, 1300, 500, 0}));
}

TEST(PersonLetters, FortyFourKanaWithoutNOrWo) {
    for (auto kind : {PersonKind::Jockey, PersonKind::Trainer}) {
        std::set<QString> letters;
        int count = 0;
        for (const LetterMenu& m : PersonLetterMenus(kind))
            for (const LetterEntry& e : m.entries) {
                ++count;
                letters.insert(e.letter);
                EXPECT_EQ(e.letter.size(), 1);
                // U+FF71 to U+FF9C is 44 characters, so 44 different letters in this range are the
                // whole of it. ｦ (U+FF66) and ﾝ (U+FF9D) lie outside.
                EXPECT_TRUE(e.letter[0] >= u'\uFF71' && e.letter[0] <= u'\uFF9C')
                    << e.caption.toStdString();
            }
        EXPECT_EQ(count, 44);
        EXPECT_EQ(letters.size(), 44u);
        EXPECT_EQ(letters.count(QStringLiteral("ﾝ")) + letters.count(QStringLiteral("ｦ")), 0u);
    }
    // The one name the two spell differently.
    const auto su = [](PersonKind kind) { return PersonLetterMenus(kind)[2].entries[2].control; };
    // The indices count from 0, so this is the third entry of the third menu. The spelling matters
    // because menu entries are looked up by this name.
    EXPECT_EQ(su(PersonKind::Jockey), QStringLiteral("SU"));
    EXPECT_EQ(su(PersonKind::Trainer), QStringLiteral("su"));
}

class PedigreeNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::pickers::AddNames(Names::Sire, test::pickers::PedigreeNames());
        test::pickers::AddNames(Names::Dam, test::pickers::PedigreeNames());
    }
    test::OpenedContext m_context;
};

// Name order as the tables keep it: Latin letters without regard to case.
std::vector<QString> Sorted(std::vector<QString> names) {
    // Without the case rule Danzig would come before alydar, as capital letters have lower code
    // units than small ones.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// The whole table is asked for with std::nullopt, not with an empty letter.
std::vector<QString> NamesOf(NameTable table, const std::optional<QString>& letter) {
    std::vector<QString> out;
    for (const NameRow& r : LoadNames(*core::RaceDb, table, letter)) out.push_back(r.name);
    return out;
}

TEST_F(PedigreeNamesTest, LetterFiltersMatchAfterTheNarrowConversion) {
    struct Case {
        const char* letter;
        std::vector<QString> names;
    };
    // The letters are half-width while most names are stored full-width: ガリレオ narrows to a text
    // that starts with ｶ and then the voiced mark, and Ａｌｚａｏ to one that starts with A. The small
    // a of alydar matches A as well. Unlike in the person menus, ﾝ is a letter here and finds ンドゥ.
    const Case cases[] = {
        {"ｶ", {"カーリアン", "ガリレオ"}},
        {"ﾊ", {"ハーツクライ", "バゴ", "パイロ"}},
        {"ｳ", {"ウォーエンブレム", "ヴィクトワールピサ"}},
        {"ﾀ", {"ﾀﾞﾝｽ", "ダンスインザダーク"}},
        {"ﾜ", {"ワイルドラッシュ"}},
        {"ﾝ", {"ンドゥ"}},
        {"A", {"Ａｌｚａｏ", "alydar"}},
        {"D", {"Danzig"}},
        {"Z", {}},
        {"ｦ", {}},
    };
    for (NameTable table : {NameTable::Sire, NameTable::Dam})
        for (const Case& c : cases)
            EXPECT_EQ(NamesOf(table, QString::fromUtf8(c.letter)), Sorted(c.names)) << c.letter;
}

TEST_F(PedigreeNamesTest, WholeListsLeaveOutTheBlankRowsInNameOrder) {
    std::vector<QString> expected;
    // Drops the two rows made of a half-width and a full-width space; 14 of the 16 names remain.
    for (const QString& n : test::pickers::PedigreeNames())
        if (!n.trimmed().isEmpty() && n != QStringLiteral("　")) expected.push_back(n);
    EXPECT_EQ(NamesOf(NameTable::Sire, std::nullopt), Sorted(expected));
    EXPECT_EQ(NamesOf(NameTable::Dam, std::nullopt), Sorted(expected));
}

TEST_F(PedigreeNamesTest, GridsShowTheNameAndHideTheCode) {
    const struct {
        NameTable table;
        const char* caption;
        const char* code;
    } cases[] = {
        {NameTable::Sire, "種牡馬", "父馬コード"},       {NameTable::Dam, "母馬", "母馬コード"},
        {NameTable::BreedingArea, "産地", "産地コード"}, {NameTable::Owner, "馬主", "馬主コード"},
        {NameTable::Breeder, "生産者", "生産者コード"},
    };
    for (const auto& c : cases) {
        // The row is built by hand, so the grid is checked without a query. The code 7 must come
        // out as text in the column of width 0.
        const grid::CellGrid g = NameGrid(c.table, {{QStringLiteral("x"), 7}});
        EXPECT_EQ(g.text(0, 0), QString::fromUtf8(c.caption));
        EXPECT_EQ(g.text(0, 1), QString::fromUtf8(c.code));
        EXPECT_EQ(g.colWidth(0), 3000);
        EXPECT_EQ(g.colWidth(1), 0);
        EXPECT_EQ(g.text(1, 1), QStringLiteral("7"));
    }
}

TEST(OtherNameTables, WholeTablesWithoutBlankRows) {
    // Declared first because the tables that AddNames writes to have to be open.
    test::OpenedContext context;
    const std::vector<QString> names = {QStringLiteral("日高"), QStringLiteral(" "),
                                        QStringLiteral("　"), QStringLiteral("浦河"),
                                        QStringLiteral("Ａ牧場")};
    const std::vector<QString> listed =
        Sorted({QStringLiteral("日高"), QStringLiteral("浦河"), QStringLiteral("Ａ牧場")});
    for (auto [fixture, table] : {std::pair{Names::BreedingArea, NameTable::BreedingArea},
                                  std::pair{Names::Owner, NameTable::Owner},
                                  std::pair{Names::Breeder, NameTable::Breeder}}) {
        test::pickers::AddNames(fixture, names);
        EXPECT_EQ(NamesOf(table, std::nullopt), listed);
        // These pickers have no letter menus: a letter changes nothing.
        EXPECT_EQ(NamesOf(table, QStringLiteral("A")), listed);
    }
    EXPECT_TRUE(NamesOf(NameTable::Sire, std::nullopt).empty());
}

// A target number does not mean the same for both pickers: 2 gives HorseTrainer for a trainer but
// StatsDamSire for a sire. For 0, 4 and 255 a trainer has no box at all, while a sire falls back
// to HorseSire.
TEST(PickTargets, NamePickTargetChoosesTheBox) {
    const struct {
        uint8_t target;
        std::optional<PickBox> trainer;
        PickBox sire;
    } cases[] = {
        {0, std::nullopt, PickBox::HorseSire},
        {1, std::nullopt, PickBox::StatsSire},
        {2, PickBox::HorseTrainer, PickBox::StatsDamSire},
        {3, PickBox::StatsTrainer, PickBox::HorseSire},
        {4, std::nullopt, PickBox::HorseSire},
        {255, std::nullopt, PickBox::HorseSire},
    };
    for (const auto& c : cases) {
        // The cast makes the failure text show a number; a uint8_t would be printed as a
        // character.
        EXPECT_EQ(TrainerBox(c.target), c.trainer) << int(c.target);
        EXPECT_EQ(SireBox(c.target), c.sire) << int(c.target);
    }
    // The result is the object name of a line edit in the search windows, so it has to match there
    // letter for letter.
    EXPECT_EQ(BoxName(PickBox::StatsDamSire), QStringLiteral("HAHATITI"));
    EXPECT_EQ(BoxName(PickBox::HorseBreedingArea), QStringLiteral("SANTI"));
}

TEST(LatinLetters, FullWidthCaptionsExceptIAndO) {
    const std::vector<LetterEntry> latin = LatinLetterEntries();
    ASSERT_EQ(latin.size(), 26u);
    EXPECT_EQ(latin[0].caption, QStringLiteral("Ａ"));
    EXPECT_EQ(latin[0].letter, QStringLiteral("A"));
    EXPECT_EQ(latin[8].caption, QStringLiteral("I"));
    EXPECT_EQ(latin[14].caption, QStringLiteral("O"));
    EXPECT_EQ(latin[25].letter, QStringLiteral("Z"));
    int kana = 0;
    for (const LetterMenu& m : KatakanaLetterMenus()) kana += int(m.entries.size());
    // Two more than the person menus offer.
    EXPECT_EQ(kana, 46);
}

}  // namespace
}  // namespace ta::screens::pickers
