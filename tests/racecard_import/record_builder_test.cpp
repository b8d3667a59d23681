// The fixture generator itself: widths in CP932 bytes, alignment, and the layouts' offsets.

#include "card_layouts.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

namespace ta::test::records {
namespace {

TEST(RecordBuilder, PadsByCp932Width) {
    EXPECT_EQ(Padded(u"東京", 6, Fill::Text), QByteArray("\x93\x8c\x8b\x9e  "));
    EXPECT_EQ(Padded(u"ｱｲ", 4, Fill::Text), QByteArray("\xb1\xb2  "));
    EXPECT_EQ(Padded(u"12", 4, Fill::Number), QByteArray("  12"));
    EXPECT_EQ(Padded(u"12", 4, Fill::Zeros), QByteArray("0012"));
    EXPECT_EQ(Padded(u"", 3, Fill::Zeros), QByteArray("   "));
    EXPECT_THROW(Padded(u"東京都", 5, Fill::Text), std::invalid_argument);
}

TEST(RecordBuilder, LayoutsPutFieldsWhereTheReaderLooks) {
    const Record race = CardRace({.date = 20240106, .raceNumber = 7});
    EXPECT_EQ(race.length(), 779);
    EXPECT_EQ(race.bytes().right(2), QByteArray("\r\n"));
    EXPECT_EQ(text::field(race.bytes(), 10, 2), QStringLiteral("07"));
    EXPECT_EQ(text::field(race.bytes(), 12, 8), QStringLiteral("20240106"));
    EXPECT_EQ(text::field(race.bytes(), 331, 5), QStringLiteral("09:50"));

    Record runner = CardRunner({}, 3);
    runner.set(u"training3.remark", u"終い重点");
    EXPECT_EQ(runner.length(), 743);
    EXPECT_EQ(text::field(runner.bytes(), 23, 2), QStringLiteral("03"));
    EXPECT_EQ(text::field(runner.bytes(), 489 + 77, 8), QStringLiteral("終い重点"));
    EXPECT_THROW(runner.set(u"no_such_field", "1"), std::out_of_range);
}

}  // namespace
}  // namespace ta::test::records
