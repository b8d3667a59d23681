/*
 * Turns the runners of a card and the odds of its race into shares, ranks, marks and the texts of
 * the main and numbers grids. RunFinalPass drives it in successive loops over the field, and the
 * later loops read what the earlier ones left in card.ranks: the shares must be complete before
 * OddsCells ranks them, the pace adjustment must be done before the expected index is ranked, and
 * the second expected index must be known before LongshotIndex uses it. The last loop writes the
 * marks and indexes through MarkCells and IndexWithRank. The rates of a rank travel through shared
 * values in core, so their lookup and their use stay together.
 */
#include "screens/racecard/final_pass.h"

#include "analysis/history/evaluation.h"
#include "analysis/ranks.h"
#include "core/convert/code_texts.h"
#include "core/state/state.h"
#include "platform/text/number_texts.h"
#include "platform/text/text.h"
#include "screens/racecard/card_texts.h"

#include <algorithm>
#include <cmath>

namespace ta::screens::racecard {

namespace {

QString Percent(float share) {
    // Written once: the number and its sign in one text.
    const text::OneDecimalView number(share, 1, u"##0.0");
    // The view holds no characters of its own, so `number` has to live until they are appended.
    const QStringView digits = number;
    QString out;
    out.reserve(digits.size() + 1);
    out += digits;
    out += u'%';
    return out;
}

// The texts of a rate of 確率本紙: every runner shows three rates and a break-even odds of a
// few dozen rows.
QString RatePercent(float rate) {
    // This map stays apart from the one in KeptBreakEvenText because both are keyed by the bits of
    // a rate alone: 25 reads "25.0%" here and "4.0" there.
    static std::unordered_map<uint32_t, QString> kept;
    return KeptText(kept, rate, Percent);
}

QString KeptBreakEvenText(float winRate) {
    static std::unordered_map<uint32_t, QString> kept;
    return KeptText(kept, winRate, BreakEvenText);
}

int16_t ToInt16(double value) {
    // Rounding comes first and the limits after it, so a result outside the 16-bit range sticks at
    // its end instead of wrapping: 40000 becomes 32767.
    return static_cast<int16_t>(
        std::clamp<int64_t>(text::roundHalfEven(value), INT16_MIN, INT16_MAX));
}

// Columns 13 to 17 of the numbers grid: odds, shares and their ranks. Shares worked out
// from the runners' own odds leave 単人 the runner's own popularity.
void OddsCells(grid::CellGrid& g, int row, int n, float odds, const CardRanks& r) {
    const auto k = static_cast<size_t>(row - 1);
    // Odds of 0 mean none. The test also keeps them from OddsColor, which would answer dark red
    // for them.
    if (odds != 0) {
        g.setText(row, 13, text::oneDecimalText(odds, 1, u"##0.0"));
        g.cell(row, 13).fore = OddsColor(odds);
    }
    if (r.winShares[k] != 0) {
        g.setText(row, 16, Percent(r.winShares[k]));
        if (r.winOddsSource != 0)
            g.setText(row, 14,
                      text::wholeNumberText(analysis::RankInArray(n, row - 1, r.winShares)));
    }
    // A share of 0 leaves both cells unwritten. The rank is taken over the whole array, so the
    // shares of all n runners must be in place before the first call.
    if (r.pairShares[k] != 0) {
        g.setText(row, 17, Percent(r.pairShares[k]));
        g.setText(row, 15, text::wholeNumberText(analysis::RankInArray(n, row - 1, r.pairShares)));
    }
}

// The marks, the running style, the rates and the break-even odds: only for a race whose
// runners mostly have a history.
void MarkCells(CardBuild& card, int k, ui::Messages& messages) {
    const int row = k + 1;
    const auto i = static_cast<size_t>(k);
    const int n = card.runnerCount;
    const CardRanks& r = card.ranks;
    grid::CellGrid& main = card.grids[kMainGrid];
    grid::CellGrid& numbers = card.grids[kNumbersGrid];
    main.setText(row, 6,
                 analysis::MarkByIndexGap(r.expectedRank[i], card.runners[i].expectedIndex,
                                          r.secondExpectedIndex));
    main.setText(row, 7, analysis::MarkByFieldSize(r.popularityRank[i], n));
    main.setText(row, 8, analysis::MarkByFieldSize(r.timeRank[i], n));
    main.setText(row, 9, analysis::MarkByFieldSize(r.longshotRank[i], n));
    main.setText(row, 10, analysis::MarkByFieldSize(r.combinedRank[i], n));
    // Format(style, "#0") & "(" & Format(rank, "00") & ")" of two bytes, written straight.
    const int style = card.runners[i].runningStyle, styleRank = r.styleRank[i];
    QString styleText;
    styleText.reserve(8);
    styleText += text::NumberView(style);
    styleText += u'(';
    // The rank is padded to two digits: style 2 with rank 3 gives "2(03)". A runner without a
    // style has rank 0 and gives "0(00)".
    if (styleRank < 10) styleText += u'0';
    styleText += text::NumberView(styleRank);
    styleText += u')';
    numbers.setText(row, 8, styleText);
    // The rates below are read back from core::WinRate, core::Top2Rate and core::Top3Rate, which
    // all runners share. These lines must follow this call and come before the lookup for the next
    // runner, or a row would show the rates of another rank.
    analysis::KeepRankRates(analysis::LookupMarkRankRates(card.raceType, card.raceCondition,
                                                          card.headCountClass, card.mainRaceClass,
                                                          r.combinedRank[i], messages));
    numbers.setText(row, 9, RatePercent(core::WinRate));
    numbers.setText(row, 10, RatePercent(core::Top2Rate));
    numbers.setText(row, 11, RatePercent(core::Top3Rate));
    main.setText(row, 3, core::RunningStyleText(int{r.paceGroups[i]}));
    numbers.setText(row, 12, KeptBreakEvenText(core::WinRate));
}

}  // namespace

std::optional<QColor> OddsColor(float odds) {
    if (odds < 10) return kOddsDarkRed;
    if (odds > 10 && odds < 100) return kOddsBlue;
    return std::nullopt;
}

int PaceGroup(int styleRank, int styledRunners) {
    // The count is held as a double so that the quarters keep their fractions. With 10 runners the
    // limits are 2.5, 5 and 7.5: ranks 1 and 2 give group 1, 3 to 5 group 2, 6 and 7 group 3, the
    // rest group 4. With 3 runners the first limit is 0.75, so rank 1 already falls into group 2.
    const double c = styledRunners;
    if (styleRank <= c / 4) return 1;
    if (styleRank <= c / 2) return 2;
    if (styleRank <= 3 * c / 4) return 3;
    return 4;
}

int16_t LongshotIndex(int popularityRank, int expectedRank, int16_t expectedIndex,
                      int16_t secondExpectedIndex) {
    // The comparison is strict: with a second index of 6000, 5401 gets 80 and 5400 gets 40. For
    // popularity rank 8, expected rank 3 and offset 80 the result is (8 + 80 - 3) * 100 - 2 * 30 =
    // 8440.
    const int offset = expectedIndex > secondExpectedIndex - 600 ? 80 : 40;
    return ToInt16((popularityRank + offset - expectedRank) * 100 - (expectedRank - 1) * 30);
}

QString BreakEvenText(float winRate) {
    if (winRate == 0) return QStringLiteral("999.9");
    // The tenths are cut before formatting so that the format has nothing left to round up: a rate
    // of 15 gives 6.66… and reads "6.6", not "6.7".
    return text::format(std::trunc(100.0 / winRate * 10) / 10, u"##0.0");
}

QString IndexWithRank(int storedIndex, int rank) {
    // Format(index / 100, "##0.0") & "(" & Format(rank, "00") & ")", made in one text: a
    // card writes five of these a runner. Hundredths round to tenths with halves away from
    // zero; a value that shows as 0.0 has no sign.
    char16_t out[32];
    int n = 0;
    // Digits come out lowest first, so they are collected in reverse and copied back. `atLeast`
    // adds leading zeros, which makes rank 3 "03", and the do loop writes one digit even for 0.
    const auto digits = [&](int64_t value, int atLeast) {
        char16_t reversed[20];
        int k = 0;
        do {
            reversed[k++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0 || k < atLeast);
        while (k > 0) out[n++] = reversed[--k];
    };
    // Widened first so that even the lowest int can be negated. 6250 gives 625 tenths and "62.5";
    // -4 gives 0 tenths and "0.0"; -5 gives 1 and "-0.1".
    const int64_t index = storedIndex;
    const int64_t tenths = ((index < 0 ? -index : index) + 5) / 10;
    if (index < 0 && tenths > 0) out[n++] = u'-';
    digits(tenths / 10, 1);
    out[n++] = u'.';
    out[n++] = char16_t(u'0' + tenths % 10);
    out[n++] = u'(';
    if (rank < 0) out[n++] = u'-';
    digits(rank < 0 ? -int64_t{rank} : int64_t{rank}, 2);
    out[n++] = u')';
    return QString(reinterpret_cast<const QChar*>(out), n);
}

void RunFinalPass(CardBuild& card, const CardOdds& odds, ui::Messages& messages) {
    const int n = card.runnerCount;
    CardRanks& r = card.ranks;
    // Everything derived starts afresh, but expectedIndex of the runners is changed in place
    // further down. A second run on the same card would add the pace value again.
    r = CardRanks{};
    r.winOddsSource = static_cast<uint8_t>(odds.winSource);
    r.quinellaOddsSource = static_cast<uint8_t>(odds.pairSource);
    auto runner = [&](int k) -> CardRunner& { return card.runners[static_cast<size_t>(k)]; };

    // Shares: each pair counts for both its runners, so the pair shares add up to 100.
    std::array<int32_t, kMaxCardRunners> winVotes = odds.winVotes;
    int32_t winPool = odds.winPool;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(k);
        if (odds.pairSource != OddsSource::None && odds.pairPool != 0) {
            int64_t sum = 0;
            for (int j = 0; j < n; ++j) {
                if (j == k) continue;
                // Votes are read with the lower index first, so only one half of the pair table is
                // used.
                sum += odds.pairVotes[static_cast<size_t>(std::min(j, k))]
                                     [static_cast<size_t>(std::max(j, k))];
            }
            // The factor is 50 because each vote is counted at two runners: pair votes of 400 in a
            // pool of 1000 give a share of 20.
            r.pairShares[i] = static_cast<float>(static_cast<double>(sum) / odds.pairPool * 50);
        }
        // Without a source of win votes, the runner's own odds are turned into votes on the fixed
        // pool kOddsPool. The local copies take them, so `odds` stays as the readers filled it.
        if (odds.winSource == OddsSource::None && odds.winOdds[i] != 0) {
            if (const auto votes = PseudoVotes(kWinVoteBase, 10.0 * odds.winOdds[i])) {
                winVotes[i] = *votes;
                winPool = kOddsPool;
            }
        }
        // A runner with neither a source nor odds keeps share 0, which OddsCells leaves blank. The
        // pool test prevents a division by zero.
        if ((odds.winSource != OddsSource::None || odds.winOdds[i] != 0) && winPool != 0)
            r.winShares[i] = static_cast<float>(static_cast<double>(winVotes[i]) / winPool * 100);
    }

    // Odds cells, then the pace value of each runner's group on its expected index.
    std::array<uint8_t, kMaxCardRunners> styles{};
    for (int k = 0; k < n; ++k) styles[static_cast<size_t>(k)] = runner(k).runningStyle;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(k);
        if (!runner(k).scratched) OddsCells(card.grids[kNumbersGrid], k + 1, n, odds.winOdds[i], r);
        // Style 0 means no running style: rank and group stay 0 and the expected index gets no
        // pace value.
        if (styles[i] == 0) continue;
        r.styleRank[i] = analysis::RankInArray(n, k, styles);
        r.paceGroups[i] = static_cast<uint8_t>(PaceGroup(r.styleRank[i], card.styledRunnerCount));
        // A reference, so the adjusted index is what the later loops rank and print. An index of 0
        // stays 0; otherwise 6000 with a pace value of 250 becomes 6000 + 0.6 * 250 = 6150.
        int16_t& expected = runner(k).expectedIndex;
        if (expected != 0)
            expected = ToInt16(
                expected + 0.6 * analysis::GetPaceValue(card.key.venue, card.trackCode,
                                                        card.distance, r.paceGroups[i], messages));
    }

    // Index ranks over every runner, scratched ones included.
    std::array<int16_t, kMaxCardRunners> time{}, race{}, combined{}, expected{};
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(k);
        time[i] = runner(k).recentTimeIndex;
        race[i] = runner(k).recentRaceIndex;
        combined[i] = runner(k).combinedIndex;
        expected[i] = runner(k).expectedIndex;
    }
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(k);
        r.timeRank[i] = analysis::RankInArray(n, k, time);
        // popularityRank comes from the recent race index, not from the odds.
        r.popularityRank[i] = analysis::RankInArray(n, k, race);
        r.combinedRank[i] = analysis::RankInArray(n, k, combined);
        r.expectedRank[i] = analysis::RankInArray(n, k, expected);
        // If no runner gets rank 2, secondExpectedIndex keeps the value CardRanks starts with.
        if (r.expectedRank[i] == 2) r.secondExpectedIndex = expected[i];
    }
    // A loop of its own, because the second expected index may belong to the last runner and is
    // certain only after the loop above.
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(k);
        r.longshotIndex[i] = runner(k).scratched
                                 ? int16_t{0}
                                 : LongshotIndex(r.popularityRank[i], r.expectedRank[i],
                                                 expected[i], r.secondExpectedIndex);
    }

    // Marks and index cells, runner by runner. A race short of history zeroes each
    // coefficient once its runner is written, so the later ranks see it.
    const bool enoughHistory = card.noHistoryShare <= 20;
    grid::CellGrid& main = card.grids[kMainGrid];
    grid::CellGrid& numbers = card.grids[kNumbersGrid];
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<size_t>(k);
        // Ranked before MarkCells, which turns this rank into a mark in column 9.
        r.longshotRank[i] = analysis::RankInArray(n, k, r.longshotIndex);
        const CardRunner& run = runner(k);
        if (run.scratched) continue;
        const int row = k + 1;
        main.setText(row, 4, core::PredictionMarkText(QVariant(run.mainMark)));
        main.setText(row, 5, core::PredictionMarkText(QVariant(run.cardMark)));
        if (enoughHistory) MarkCells(card, k, messages);
        numbers.setText(row, 3, IndexWithRank(run.expectedIndex, r.expectedRank[i]));
        numbers.setText(row, 4, IndexWithRank(run.recentRaceIndex, r.popularityRank[i]));
        numbers.setText(row, 5, IndexWithRank(run.recentTimeIndex, r.timeRank[i]));
        if (enoughHistory) {
            numbers.setText(row, 6, IndexWithRank(r.longshotIndex[i], r.longshotRank[i]));
        } else {
            numbers.setText(row, 6, QStringLiteral("0.0(00)"));
            r.longshotIndex[i] = 0;
        }
        numbers.setText(row, 7, IndexWithRank(run.combinedIndex, r.combinedRank[i]));
    }
}

}  // namespace ta::screens::racecard
