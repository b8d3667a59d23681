// The buying texts: pair items, line breaks, the entry counts of the all-points flag, ties,
// entries beyond the field and the longshot pair counts.

#include "output/print/buying_text.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <vector>

namespace ta::output {
namespace {

// The indent of seven full-width spaces is part of the constant, so the break counts and end
// checks below don't match a bare "\r\n".
const QString kBreak = QStringLiteral("\r\n　　　　　　　");

// Index values that rank horse h at rank h (horse 1 highest).
std::vector<int16_t> Descending(int runners) {
    // The values run from 8990 for horse 1 to 8820 for horse 18 and are all distinct, so no tie
    // can disturb the ranks. Zero runners give an empty vector, which the case without runners
    // uses.
    std::vector<int16_t> v;
    for (int h = 1; h <= runners; ++h) v.push_back(static_cast<int16_t>(9000 - 10 * h));
    return v;
}

// Entries (1,2), (1,3), … within 18 runners over `used` entries, then "00"; hit rate of entry k is
// 100 − k.
BuyingPattern Pattern(int used) {
    // Both loops stop on k, the number of entries written so far: 17 pairs led by 1 come first,
    // then (2,3) and so on. `used` must not exceed kPatternEntries.
    BuyingPattern p;
    int k = 0;
    for (int a = 1; a <= 18 && k < used; ++a)
        for (int b = a + 1; b <= 18 && k < used; ++b, ++k) {
            // Each rank takes two zero-padded digits, so (1,2) becomes "0102" and (10,18) becomes
            // "1018".
            p.entries[k] =
                QStringLiteral("%1%2").arg(a, 2, 10, QChar(u'0')).arg(b, 2, 10, QChar(u'0'));
            p.hitRates[k] = static_cast<float>(100 - k - 1) + 0.7f;
        }
    // k carries on from the pairs, so the rest of the pattern holds no pair and the text ends
    // there.
    for (; k < kPatternEntries; ++k) p.entries[k] = QStringLiteral("0000");
    return p;
}

// A pair item holds exactly one hyphen, while hit rates and line breaks hold none, so counting
// hyphens counts pairs.
int Items(const QString& text) {
    return static_cast<int>(text.count(u'-'));
}

// The leading blank is part of the item: one space, two places, a hyphen and two places make six
// characters, so items can be joined without a separator.
TEST(PairItem, SmallerFirstEachRightAlignedInTwo) {
    struct Case {
        int a, b;
        const char16_t* text;
    };
    const Case cases[] = {{3, 12, u"  3-12"},
                          {12, 3, u"  3-12"},
                          {1, 2, u"  1- 2"},
                          {10, 18, u" 10-18"},
                          {7, 7, u"  7- 7"}};
    for (const Case& c : cases) EXPECT_EQ(PairItem(c.a, c.b), QString::fromUtf16(c.text));
}

TEST(BuyingText, EntryCountsAndLineBreaksByMethod) {
    struct Case {
        BuyingMethod method;
        int runners, used;
        bool allPoints;
        int items;
        int breaks;
        bool endsWithBreak;
    };
    // Without the flag the text stops at 6 items, with it at 30 or when the pattern runs out. Main
    // breaks after items 10 and 20, so exactly 10 or 20 entries leave a break at the end, while 30
    // add no third one. Flow and Popularity fit a break after item 15, and 14 entries stay on one
    // line.
    const Case cases[] = {
        {BuyingMethod::Main, 18, 50, false, 6, 0, false},
        {BuyingMethod::Main, 18, 50, true, 30, 2, false},
        {BuyingMethod::Main, 18, 10, true, 10, 1, true},
        {BuyingMethod::Main, 18, 20, true, 20, 2, true},
        {BuyingMethod::Flow, 18, 50, true, 30, 1, false},
        {BuyingMethod::Popularity, 18, 15, true, 15, 1, true},
        {BuyingMethod::Time, 18, 14, true, 14, 0, false},
        {BuyingMethod::Time, 18, 50, false, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 1000 + c.used);
        const QString t =
            BuyingTextFromPattern(c.method, Descending(c.runners), Pattern(c.used), c.allPoints);
        EXPECT_EQ(Items(t), c.items);
        EXPECT_EQ(t.count(kBreak), c.breaks);
        EXPECT_EQ(t.endsWith(kBreak), c.endsWithBreak);
        EXPECT_FALSE(t.startsWith(kBreak));
    }
}

// Rates are cut, not rounded (7.9 gives 07), and padded to at least two digits, so 100 keeps
// three. The same pattern under Flow shows that the rates belong to Main alone among these two.
TEST(BuyingText, MainCarriesTheWholePartOfEachHitRate) {
    BuyingPattern p = Pattern(3);
    p.hitRates[0] = 7.9f;
    p.hitRates[1] = 100.0f;
    p.hitRates[2] = 0.4f;
    EXPECT_EQ(BuyingTextFromPattern(BuyingMethod::Main, Descending(6), p, false),
              QStringLiteral("  1- 2 (07%)  1- 3 (100%)  1- 4 (00%)"));
    EXPECT_EQ(BuyingTextFromPattern(BuyingMethod::Flow, Descending(6), p, false),
              QStringLiteral("  1- 2  1- 3  1- 4"));
}

// Pattern entries are ranks, not horse numbers. The order here is 4, 2, 5, 1, 3, so "0102" means
// horses 4 and 2, printed as 2-4, and "0405" means horses 1 and 3.
TEST(BuyingText, RanksMapToHorsesAndTiesGoToTheLowerNumber) {
    // Horse 4 is best, horses 2 and 5 tie for second: 2 ranks before 5.
    const std::vector<int16_t> idx = {5000, 6000, 4000, 7000, 6000};
    BuyingPattern p = Pattern(0);
    p.entries[0] = QStringLiteral("0102");
    p.entries[1] = QStringLiteral("0203");
    p.entries[2] = QStringLiteral("0405");
    EXPECT_EQ(BuyingTextFromPattern(BuyingMethod::Time, idx, p, false),
              QStringLiteral("  2- 4  2- 5  1- 3"));
}

TEST(BuyingText, EndsAndGapsAtEntriesBeyondTheField) {
    struct Case {
        QStringList entries;
        int runners;
        const char16_t* text;
    };
    const Case cases[] = {
        {{"0000", "0102"}, 8, u""},                      // first entry holds no pair
        {{"0102"}, 0, u""},                              // no runners
        {{"0102", "0901", "0103"}, 8, u"  1- 2"},        // first rank beyond: the end
        {{"0102", "0109", "0103"}, 8, u"  1- 2  1- 3"},  // second beyond: left out
    };
    for (const Case& c : cases) {
        BuyingPattern p = Pattern(0);
        // Only the leading entries are replaced. Those after them stay "0000", so the text can't
        // run on past the listed ones.
        for (int k = 0; k < c.entries.size(); ++k) p.entries[k] = c.entries[k];
        EXPECT_EQ(BuyingTextFromPattern(BuyingMethod::Popularity, Descending(c.runners), p, true),
                  QString::fromUtf16(c.text));
    }
}

TEST(LongshotText, PairCountsByFieldClassAndFlag) {
    struct Case {
        int runners, fieldClass;
        bool allPoints;
        int pairs;
    };
    // With the flag, 15 is the number of pairs among six horses and 10 the number among five;
    // without it the top horse meets six or five others. Class 1 takes the smaller counts. Four
    // runners with the flag leave the 6 pairs possible among four.
    const Case cases[] = {
        {7, 2, false, 6},
        {7, 2, true, 15},
        {6, 1, false, 5},
        {6, 1, true, 10},
        {18, 4, false, 6},
        {18, 4, true, 15},
        // Smaller fields: the pairs that need a missing horse are left out.
        {5, 1, false, 4},
        {4, 1, true, 6},
        {1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runners * 10 + c.fieldClass);
        const QString t = LongshotTextFromIndices(Descending(c.runners), c.fieldClass, c.allPoints);
        EXPECT_EQ(Items(t), c.pairs);
        EXPECT_FALSE(t.contains(u'\r'));
        EXPECT_FALSE(t.contains(u'%'));
        // A rank without a horse must drop its pair rather than print horse number 0.
        EXPECT_FALSE(t.contains(QStringLiteral(" 0-")));
    }
}

// The rank order is 2, 4, 6, 7, 3, 5, 1. The last pair joins horses 2 and 1 and prints as 1-2,
// since the smaller number leads even when the top horse is the larger.
TEST(LongshotText, TopHorseWithTheNextInRankOrder) {
    const std::vector<int16_t> idx = {100, 900, 300, 800, 200, 700, 600};
    EXPECT_EQ(LongshotTextFromIndices(idx, 2, false),
              QStringLiteral("  2- 4  2- 6  2- 7  2- 3  2- 5  1- 2"));
    // Four items of six characters make 24, so only the start of the longer text is compared.
    EXPECT_EQ(LongshotTextFromIndices(idx, 2, true).left(24),
              QStringLiteral("  2- 4  2- 6  2- 7  2- 3"));
}

}  // namespace
}  // namespace ta::output
