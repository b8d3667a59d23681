// The margin and abnormal-result codes of a runner's result, with their messages.

#include "import/readers/results_codes.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

namespace ta::import {
namespace {

// One row pairs the two code fields with the text and the message they must give. The last two are
// independent: code 01 with sub-code 7 gives neither a value nor a message, while a blank code
// with sub-code 6 gives a message and no value.
struct MarginCase {
    const char16_t* code;
    const char16_t* sub;
    const char16_t* expected;  // nullptr: no value
    const char16_t* message;   // nullptr: none
};

// Codes 01 to 03 take the sub-code as a fraction written behind the number: 01 with 3 gives 112,
// one and 1/2, and 01 with 5 gives 134, one and 3/4. Code 04 drops the fraction, 10 gives Z, and a
// blank code lets the sub-code decide alone. The three blanks of a wholly blank pair are a value,
// not a missing one.
TEST(MarginCode, TableOfCases) {
    const MarginCase cases[] = {
        {u"01", u" ", u"1", nullptr},
        {u"01", u"3", u"112", nullptr},
        {u"01", u"4", u"114", nullptr},
        {u"01", u"5", u"134", nullptr},
        {u"01", u"7", nullptr, nullptr},
        {u"02", u" ", u"2", nullptr},
        {u"02", u"3", u"212", nullptr},
        {u"02", u"4", nullptr, nullptr},
        {u"03", u" ", u"3", nullptr},
        {u"03", u"3", u"312", nullptr},
        {u"03", u"5", nullptr, nullptr},
        {u"04", u"3", u"4", nullptr},
        {u"09", u" ", u"9", nullptr},
        {u"10", u"5", u"Z", nullptr},
        {u"  ", u" ", u"   ", nullptr},
        {u"  ", u"0", u"H", nullptr},
        {u"  ", u"1", u"A", nullptr},
        {u"  ", u"2", u"K", nullptr},
        {u"  ", u"3", u" 12", nullptr},
        {u"  ", u"4", u"K", nullptr},
        {u"  ", u"5", u" 34", nullptr},
        {u"  ", u"7", u"T", nullptr},
        {u"  ", u"8", u"D", nullptr},
        {u"  ", u"6", nullptr, u"着差エラー"},
        {u"11", u" ", nullptr, u"QRV着差変換：11 "},
        {u" 1", u"3", nullptr, u"QRV着差変換： 13"},
    };
    for (const MarginCase& c : cases) {
        // A new list for each case, so that a text from one row cannot be counted against the
        // next.
        ui::ScriptedMessages messages;
        const auto got = ConvertMarginCode(c.code, c.sub, messages);
        const QString label = QString::fromUtf16(c.code) + u'|' + QString::fromUtf16(c.sub);
        if (c.expected) {
            // Must stop the test here, as the next line reads the optional.
            ASSERT_TRUE(got.has_value()) << label.toStdString();
            EXPECT_EQ(*got, QString::fromUtf16(c.expected)) << label.toStdString();
        } else {
            EXPECT_FALSE(got.has_value()) << label.toStdString();
        }
        // The whole list is compared, so a message too many fails as surely as a missing one.
        const QStringList expectedTexts =
            c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{};
        EXPECT_EQ(messages.texts(), expectedTexts) << label.toStdString();
    }
}

struct AbnormalCase {
    const char16_t* cls;
    const char16_t* sub;
    int expected;
    const char16_t* message;
};

// Classes 1 to 6 decide by themselves; the sub-code counts when the class is 0 or blank. So
// sub-code 36 gives 0 under class 5 but 7 under class 0. The unknown class 7 still returns 0, and
// its message carries both fields joined: 712.
TEST(AbnormalCode, TableOfCases) {
    const AbnormalCase cases[] = {
        {u"1", u"99", 1, nullptr},
        {u"2", u"  ", 1, nullptr},
        {u"3", u"31", 3, nullptr},
        {u"4", u"  ", 4, nullptr},
        {u"5", u"36", 0, nullptr},
        {u"6", u"  ", 2, nullptr},
        {u"0", u"31", 4, nullptr},
        {u"0", u"32", 5, nullptr},
        {u" ", u"33", 4, nullptr},
        {u" ", u"34", 1, nullptr},
        {u"0", u"35", 3, nullptr},
        {u"0", u"36", 7, nullptr},
        {u" ", u"30", 0, nullptr},
        {u"0", u"  ", 0, nullptr},
        {u"7", u"12", 0, u"QRV異常区分変換：712"},
    };
    for (const AbnormalCase& c : cases) {
        ui::ScriptedMessages messages;
        const QString label = QString::fromUtf16(c.cls) + u'|' + QString::fromUtf16(c.sub);
        EXPECT_EQ(ConvertAbnormalCode(c.cls, c.sub, messages), c.expected) << label.toStdString();
        const QStringList expectedTexts =
            c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{};
        EXPECT_EQ(messages.texts(), expectedTexts) << label.toStdString();
    }
}

}  // namespace
}  // namespace ta::import
