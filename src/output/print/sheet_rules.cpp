/*
 * Turns plain race values into the texts and keys a sheet prints, and keeps no state between
 * calls. The stake functions form a chain: StakeKeyFor folds race codes into a key, HasStakeRow
 * tells whether that key has a row to seek, and BreakEvenAndStake takes the row, if there is one,
 * with the unfolded rank. Missing input becomes an empty optional or a fixed text, so callers must
 * test the optionals before use.
 */
#include "output/print/sheet_rules.h"

#include "platform/text/text.h"

#include <algorithm>
#include <climits>

namespace ta::output {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

bool IsFullFormat(const QString& printFormat) {
    return printFormat == kFormatStandard || printFormat == kFormatIndexStandard;
}

std::optional<QString> StartTimeText(const QVariant& startTime) {
    if (startTime.isNull() || startTime.toInt() == 0) return std::nullopt;
    // The int carries no leading zero, so the digit count gives the width of the hour: 930 splits
    // as 9 and 30, 1530 as 15 and 30.
    const QString digits = QString::number(startTime.toInt());
    if (digits.size() == 3) return digits.left(1) + u':' + digits.mid(1, 2);
    return digits.left(2) + u':' + digits.mid(2, 2);
}

QString SheetHeadings(bool hasExpertRow, bool hasVotesRow) {
    if (hasExpertRow)
        return QStringLiteral(
            "調整 　   厩指 調指\r\n単率 単  激指 上昇\r\n連率 複  調教矢印\r\n"
            "複率 　   厩舎評価");
    if (hasVotesRow) return QStringLiteral("調整\r\n単率 単ｵｯｽﾞ\r\n連率\r\n複率");
    return QStringLiteral("調整\r\n単率   メ　モ\r\n連率\r\n複率");
}

std::optional<QString> BuyingSections(const QString& buyingChoice,
                                      const std::function<QString(BuyingSection)>& textOf) {
    struct Section {
        BuyingSection section;
        // Compared with the caller's text, while title is what prints. The two differ in padding
        // spaces, so one can't stand in for the other.
        const char16_t* choice;
        const char16_t* title;
    };
    static constexpr Section kSections[] = {
        {BuyingSection::Flow, u"展開予想", u"展  開予想"},
        {BuyingSection::Popularity, u"人気予想", u"人  気予想"},
        {BuyingSection::Time, u"タイム予想", u"タイム予想"},
        {BuyingSection::Longshot, u"穴予想", u" 穴     予想"},
        {BuyingSection::Main, u"本紙予想", u"本  紙予想"},
    };
    const bool all = buyingChoice == u"全て出力";
    std::optional<QString> out;
    for (const Section& s : kSections) {
        if (!all && buyingChoice != QStringView(s.choice)) continue;
        const QString section = QString::fromUtf16(s.title) + textOf(s.section);
        // An empty optional marks the first section, so CR LF goes between sections and an unknown
        // choice returns no value.
        out = out ? *out + kCrLf + section : section;
    }
    return out;
}

int RunningStyleQuarter(int rank, int count) {
    // Integer division would move the borders: with 10 runners 10 / 4 * 3 is 6 instead of 7.5, and
    // rank 7 would fall into quarter 4.
    const double c = count;
    if (c / 4 >= rank) return 1;
    if (c / 2 >= rank) return 2;
    if (c / 4 * 3 >= rank) return 3;
    return 4;
}

QString MarksText(const MethodMarks& m, bool fullFormat) {
    QString out;
    if (fullFormat) {
        for (const QString& mark : m.marks) out += mark;
        out += kCrLf + u' ';
        for (int rank : m.ranks) out += text::format(rank, u"00");
        return out;
    }
    for (size_t i = 0; i < m.marks.size(); ++i)
        out += m.marks[i] + QString::number(m.ranks[i]).rightJustified(2, u' ');
    return out;
}

StakeKey StakeKeyFor(int raceKind, int raceCondition, int flowRank) {
    StakeKey key;
    // A condition outside the ranges below stays its own group: 2 stays 2, while 8 becomes 9.
    key.classGroup = raceCondition;
    if (raceCondition >= 3 && raceCondition <= 6)
        key.classGroup = 5;
    else if (raceCondition >= 7 && raceCondition <= 12)
        key.classGroup = 9;
    else if (raceCondition >= 13 && raceCondition <= 20)
        key.classGroup = 15;
    else if (raceCondition >= 701 && raceCondition <= 703)
        key.classGroup = 703;
    key.raceKindGroup = raceKind == 19 || raceKind == 30 ? 18 : raceKind;
    // Ranks past 4 share the key of rank 4, so BreakEvenAndStake has to test the original rank to
    // refuse them a stake.
    key.rankGroup = flowRank > 4 ? 4 : flowRank;
    return key;
}

bool HasStakeRow(const StakeKey& key) {
    return !(key.raceKindGroup == 11 && key.classGroup == 703);
}

StakeAndBreakEven BreakEvenAndStake(float winRate, int systemKind,
                                    const std::optional<StakeRow>& row, int flowRank) {
    // Must come before the division by winRate.
    if (winRate == 0.0f) return {std::nullopt, QStringLiteral("999.9")};
    // A rate of 25 per cent gives 4.0, so the single value is 8.4 and the range 7.2-8.4.
    const double fair = 100.0 / static_cast<double>(winRate);
    if (systemKind != 1) return {std::nullopt, text::format(fair * 2.1, u"#0.0")};
    if (row && row->limit < 999 && flowRank <= 4) {
        auto odds = [&](double f) {
            return text::format(static_cast<double>(text::roundHalfEven(fair * f * 10)) / 10,
                                u"##0.0");
        };
        // 32 bits: a large factor or rate does not wrap.
        const int64_t stake = text::roundHalfEven(row->factor * winRate) * 100;
        // The rounded product counts hundreds of yen: factor 0.4 at rate 25 gives 10, so 1000. The
        // clamp keeps the narrowing cast in range.
        return {static_cast<int32_t>(std::clamp<int64_t>(stake, INT32_MIN, INT32_MAX)),
                odds(1.8) + u'-' + odds(2.1)};
    }
    return {std::nullopt, text::format(fair * 2.1, u"##0.0")};
}

QString RateText(float rate) {
    return text::format(rate, u"00.0");
}

}  // namespace ta::output
