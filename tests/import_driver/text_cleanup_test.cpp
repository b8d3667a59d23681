/*
 * Checks the helpers that tidy names and field values from import files: trimming both ends,
 * removing full-width blanks everywhere, and cutting off a leading run of single-byte characters.
 * Each works on a string by itself, with no shared state or order of calls.
 */
#include "import/text_cleanup.h"

#include <gtest/gtest.h>

namespace ta::import {
namespace {

struct TextCase {
    const char* in;
    const char* out;
};

// ASCII and full-width blanks (U+3000) are trimmed from the ends in any mixture, while blanks
// inside the text stay.
TEST(TextCleanup, TrimAllSpaces) {
    const TextCase cases[] = {
        {"\u3000\u3000山田太郎\u3000\u3000\u3000", "山田太郎"},
        {" \u3000 ", ""},
        {"", ""},
        {"山田\u3000太郎", "山田\u3000太郎"},
        {"  ab c  ", "ab c"},
        {"\u3000 x \u3000", "x"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TrimAllSpaces(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // NULs at the ends go as well, the inner one stays. It cannot be a row of the table above,
    // because converting a const char* would stop at the first NUL.
    const QString withNuls = QStringLiteral("\0ab\0c\0\0");
    EXPECT_EQ(TrimAllSpaces(withNuls), QStringLiteral("ab\0c"));
}

// Both an empty variant and a typed null string give empty text, and a number gives its digits, so
// a field value can be passed without testing it for Null first.
TEST(TextCleanup, TrimAllSpacesOfFieldValues) {
    EXPECT_EQ(TrimAllSpaces(QVariant()), QString());
    EXPECT_EQ(TrimAllSpaces(QVariant(QMetaType(QMetaType::QString))), QString());
    EXPECT_EQ(TrimAllSpaces(QVariant(5)), QStringLiteral("5"));
    EXPECT_EQ(TrimAllSpaces(QVariant(QStringLiteral("\u3000abc "))), QStringLiteral("abc"));
}

// Unlike trimming, this also closes gaps inside the text; ASCII blanks are left alone, as in "a
// b".
TEST(TextCleanup, RemoveFullWidthSpaces) {
    const TextCase cases[] = {
        {"山田\u3000太郎", "山田太郎"},
        {"\u3000a b\u3000\u3000c\u3000", "a bc"},
        {"", ""},
        {"\u3000", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(RemoveFullWidthSpaces(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TextCleanup, DropLeadingSingleByte) {
    struct Case {
        QString in;
        std::optional<QString> out;
    };
    // The cut stops at the first double-byte or half-width katakana character, and what follows is
    // kept whole: "x｡y" gives "｡y", with the y. When no such character exists, an empty input
    // included, the result is nullopt rather than an empty string.
    const Case cases[] = {
        {QStringLiteral("ABC123"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("123ｱｲｳ"), QStringLiteral("ｱｲｳ")},
        {QStringLiteral("12 ディープ"), QStringLiteral("ディープ")},
        {QStringLiteral("ab\u3000c"), QStringLiteral("\u3000c")},  // a double-byte blank
        {QStringLiteral("x｡y"), QStringLiteral("｡y")},             // 0xA1, the first katakana code
        {QStringLiteral("a\u0080b"), std::nullopt},                // code 128 starts nothing
    };
    for (const Case& c : cases) EXPECT_EQ(DropLeadingSingleByte(c.in), c.out) << c.in.toStdString();
}

}  // namespace
}  // namespace ta::import
