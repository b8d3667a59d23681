/*
 * Turns ranks and rates into marks, categories, break-even odds and pair positions, without
 * reading any table. A pair of ranks becomes a text through PairText, which PairPatternTexts then
 * compares with the packed texts of one pattern row.
 */
#include "analysis/ranks.h"

#include "platform/text/text.h"

#include <cmath>

namespace ta::analysis {

namespace {
const QString kFirst = QStringLiteral("◎");
const QString kSecond = QStringLiteral("○");
const QString kThird = QStringLiteral("▲");
const QString kPlaced = QStringLiteral("△");
const QString kNote = QStringLiteral("注");
const QString kNone = QStringLiteral("　");
}  // namespace

QString MarkByIndexGap(int rank, int32_t index, int32_t topIndex) {
    if (rank == 1) return kFirst;
    if (rank == 2) return kSecond;
    // With a top index of 5000, rank 3 or lower needs at least 4601 for a placing mark and 4401
    // for the note; ranks 1 and 2 never reach this test.
    if (index > topIndex - 400) return rank == 3 ? kThird : kPlaced;
    if (index > topIndex - 600) return kNote;
    return kNone;
}

QString MarkByFieldSize(int rank, int fieldSize) {
    int allowance = 0;
    if (fieldSize > 18) {
        // A field of 24 gives 24 / 3 - 2 = 6, so ranks 4 to 9 are marked as placed. Below 8
        // runners the allowance stays 0 and marks end at rank 3.
        allowance = fieldSize / 3 - 2;  // the whole part of a third of the field
    } else if (fieldSize >= 13) {
        allowance = 4;
    } else if (fieldSize >= 11) {
        allowance = 3;
    } else if (fieldSize >= 8) {
        allowance = 2;
    }
    if (rank == 1) return kFirst;
    if (rank == 2) return kSecond;
    if (rank == 3) return kThird;
    if (rank <= allowance + 3) return kPlaced;
    return kNone;
}

uint8_t RaceCategory(int raceKind, int raceCondition) {
    if (raceCondition == 701 || raceCondition == 702) return 0;
    if (raceCondition == 703 && raceKind <= 12) return 0;
    return 1;
}

double BreakEvenOdds(float winRate) {
    if (winRate == 0.0f) return 0.0;
    // The rate is single precision and so is the quotient; the tenths are taken from it.
    const float tenths = 100.0f / winRate * 10.0f;
    // A rate of 30 gives 333.33 tenths, rounded to 333, and so 33.3.
    return static_cast<double>(static_cast<int16_t>(text::roundHalfEven(tenths))) / 10.0;
}

QString PairText(int first, int second) {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    // Horse numbers are two digits: written directly, no format pattern read per pair.
    if (low >= 0 && high <= 99) {
        const char16_t digits[4] = {char16_t(u'0' + low / 10), char16_t(u'0' + low % 10),
                                    char16_t(u'0' + high / 10), char16_t(u'0' + high % 10)};
        return QString(reinterpret_cast<const QChar*>(digits), 4);
    }
    return text::format(low, u"0#") + text::format(high, u"0#");
}

PairPatternTexts::PairPatternTexts(std::span<const QVariant> texts) {
    const size_t count = std::min<size_t>(texts.size(), 50);
    for (size_t k = 0; k < count; ++k) {
        if (!texts[k].isNull()) {
            // The bit tells a Null text from an empty one, since both add nothing to the joined
            // string.
            m_present |= uint64_t(1) << k;
            m_joined += texts[k].toString();
        }
        m_ends[k + 1] = static_cast<uint16_t>(std::min<qsizetype>(m_joined.size(), 65535));
    }
    // Positions beyond the given texts get empty slices and no present bit, so positionOf can walk
    // all 50.
    for (size_t k = count; k < 50; ++k) m_ends[k + 1] = m_ends[count];
    m_joined.squeeze();
}

uint8_t PairPatternTexts::positionOf(QStringView pair) const {
    const QStringView joined(m_joined);
    // Slices are compared whole, so a match cannot straddle two texts: "0102" and "0304" join to
    // "01020304", yet "0203" is not found.
    for (size_t k = 0; k < 50; ++k)
        if ((m_present >> k & 1) && joined.sliced(m_ends[k], m_ends[k + 1] - m_ends[k]) == pair)
            return static_cast<uint8_t>(k + 1);
    return kPairNotListed;
}

uint8_t PairPosition(int first, int second, const PairPatternTexts& patternTexts) {
    return patternTexts.positionOf(PairText(first, second));
}

uint8_t PairPosition(int first, int second, std::span<const QVariant> patternTexts) {
    return PairPosition(first, second, PairPatternTexts(patternTexts));
}

}  // namespace ta::analysis
