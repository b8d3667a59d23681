// The functions the storage layer registers for the query texts, on every connection.
#include "platform/db/database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using ta::db::Database;

// Each test gets its own database file in a fresh temporary directory and calls a function by
// selecting it as an expression, so the call goes through SQLite itself.
class SqlFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        ta::db::OpenOptions create;
        create.create = true;
        // It is a file and not an in-memory database because one test closes it and opens the same
        // path again read-only.
        m_db.open(m_dir.filePath(QStringLiteral("f.db")), QString(), ta::db::OpenMode::ReadWrite,
                  create);
    }
    // The expression is pasted into the statement, while the parameters are bound, so a test can
    // pass a number, a text or a NULL as the argument.
    QVariant Eval(const QString& expression, const QVariantList& params = {}) {
        return m_db.scalar(QStringLiteral("SELECT ") + expression, params);
    }
    // Members are destroyed in reverse order, so the directory must be declared first: the
    // database then goes before its folder is removed.
    QTemporaryDir m_dir;
    Database m_db;
};

// Padded and signed texts like the stored weight changes must count as numbers. Blank text,
// hexadecimal, exponents, grouping commas and parentheses must not.
TEST_F(SqlFunctions, IsNumeric) {
    const std::vector<std::pair<QVariant, int>> cases = {{QStringLiteral("  0"), 1},
                                                         {QStringLiteral(" +4"), 1},
                                                         {QStringLiteral("-12"), 1},
                                                         {QStringLiteral("1.5"), 1},
                                                         {QStringLiteral("   "), 0},
                                                         {QStringLiteral(""), 0},
                                                         {QStringLiteral("&H1F"), 0},
                                                         {QStringLiteral("1e3"), 0},
                                                         {QStringLiteral("1,000"), 0},
                                                         {QStringLiteral("(1)"), 0},
                                                         {QVariant(), 0},
                                                         {7, 1},
                                                         {2.5, 1}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Eval(QStringLiteral("isnumeric(?)"), {value}).toInt(), expected)
            << value.toString().toStdString();
}

// Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4. Text that is no number gives NULL and
// not an error.
TEST_F(SqlFunctions, CintRoundsHalfToEven) {
    const std::vector<std::pair<QVariant, QVariant>> cases = {{QStringLiteral(" +4"), 4},
                                                              {QStringLiteral(" -5"), -5},
                                                              {QStringLiteral("2.5"), 2},
                                                              {QStringLiteral("3.5"), 4},
                                                              {-2.5, -2},
                                                              {QStringLiteral("x"), QVariant()},
                                                              {QVariant(), QVariant()}};
    for (const auto& [value, expected] : cases) {
        const QVariant got = Eval(QStringLiteral("cint(?)"), {value});
        // Nullness is compared first because toLongLong turns a null into 0, which would look like
        // a real result.
        EXPECT_EQ(got.isNull(), expected.isNull()) << value.toString().toStdString();
        if (!expected.isNull()) {
            EXPECT_EQ(got.toLongLong(), expected.toLongLong());
        }
    }
}

TEST_F(SqlFunctions, IifTakesTheElseBranchForZeroAndNull) {
    EXPECT_EQ(Eval(QStringLiteral("iif(1, 'a', 'b')")).toString(), QStringLiteral("a"));
    EXPECT_EQ(Eval(QStringLiteral("iif(0, 'a', 'b')")).toString(), QStringLiteral("b"));
    EXPECT_EQ(Eval(QStringLiteral("iif(NULL, 'a', 'b')")).toString(), QStringLiteral("b"));
    // This is the guard the weight-change ranges build into their conditions: a blank text has to
    // come out as 0.
    EXPECT_EQ(Eval(QStringLiteral("iif(isnumeric('   ') = 0, 0, cint('   '))")).toInt(), 0);
}

// 8 narrows and 4 widens. The voiced ガ becomes two characters when narrowed, ｶ and its mark, and
// widening must join them again.
TEST_F(SqlFunctions, StrconvWideAndNarrow) {
    EXPECT_EQ(Eval(QStringLiteral("strconv(?, 8)"), {QStringLiteral("ガＡ１")}).toString(),
              QStringLiteral("ｶﾞA1"));
    EXPECT_EQ(Eval(QStringLiteral("strconv(?, 4)"), {QStringLiteral("ｶﾞA1")}).toString(),
              QStringLiteral("ガＡ１"));
    EXPECT_TRUE(Eval(QStringLiteral("strconv(NULL, 8)")).isNull());
}

// The partial name match of the searches: blind to the case of every Latin letter, full width
// included, but not to the width itself.
TEST_F(SqlFunctions, InstrNoCaseFoldsEveryLatinLetter) {
    // The place counts characters from 1 and is 0 when nothing matches: 新春 takes two, so the match
    // starts at 3. Full and half width differ, as do hiragana and katakana, and an empty part is
    // found at 1.
    const struct {
        const char* text;
        const char* part;
        int place;
    } cases[] = {
        {"新春Ｓｔａｋｅｓ", "ｓｔａｋｅｓ", 3},
        {"新春ｓｔａｋｅｓ", "Ｓｔａｋｅｓ", 3},
        {"O'Brien Stakes", "STAKES", 9},
        {"O'Brien STAKES", "Stakes", 9},
        {"O'Brien Stakes", "ｓｔａｋｅｓ", 0},
        {"新春Ｓｔａｋｅｓ", "stakes", 0},
        {"天皇賞（春）", "賞", 3},
        {"ステークス", "ｽﾃｰｸｽ", 0},
        {"ステークス", "すてーくす", 0},
        {"abc", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(QStringLiteral("instr_nocase(?, ?)"),
                       {QString::fromUtf8(c.text), QString::fromUtf8(c.part)})
                      .toInt(),
                  c.place)
            << c.text << " / " << c.part;
    // A NULL on either side gives NULL and not 0. In a condition of the form <> 0 that is not true
    // either, so such a row is not selected.
    EXPECT_TRUE(Eval(QStringLiteral("instr_nocase(NULL, 'a')")).isNull());
    EXPECT_TRUE(Eval(QStringLiteral("instr_nocase('a', NULL)")).isNull());
}

// A read-only connection has them too (the statistics search runs on one).
TEST_F(SqlFunctions, ReadOnlyConnectionHasThem) {
    m_db.exec(QStringLiteral("CREATE TABLE t (x TEXT)"));
    // The writing connection is closed before the same file is opened again read-only.
    m_db.close();
    Database ro;
    ro.open(m_dir.filePath(QStringLiteral("f.db")), QString(), ta::db::OpenMode::ReadOnly);
    // ' +5' is numeric and gives 1, 2.5 rounds to 2, and the sum 3 shows that both functions
    // answered.
    EXPECT_EQ(ro.scalar(QStringLiteral("SELECT isnumeric(' +5') + cint('2.5')")).toInt(), 3);
}

}  // namespace
