/*
 * Turns the figures of a PayoutFields into the display lines for payouts, prizes and popularity,
 * without keeping any state. Each bet type has a fixed number of lines, so its layout depends on
 * how many entries are in use: a zero in a later entry means fewer winners and wider spacing,
 * while more winners are packed together. Entries must therefore be filled from the front.
 */
#include "screens/results/payout_lines.h"

#include "platform/text/text.h"

namespace ta::screens::results {
namespace {

const QChar kWideBlank(0x3000);

QString Bare(double value) {
    // Trimming drops any blank around the number, which lets BracketPairText pick the digits by
    // position.
    return SignedText(value).trimmed();
}

QString TwoDigits(int value) {
    return text::format(value, u"00");
}

// "1-2" from 12; a one-digit field gives "0-" and nothing after the dash.
QString BracketPairText(int pair) {
    const QString bare = Bare(pair);
    return bare.left(1) + QLatin1Char('-') + bare.mid(1, 1);
}

QString PairText(const std::array<int, 2>& pair) {
    return TwoDigits(pair[0]) + QLatin1Char('-') + TwoDigits(pair[1]);
}

QString WinLine(const PayoutFields& f) {
    const auto& n = f.winNumber;
    const auto& a = f.win;
    // The second and third numbers tell one, two or three winners apart; each further winner costs
    // padding so that all fit on one line.
    if (n[1] == 0)
        return kWideBlank + QStringLiteral("単勝") + RightAligned(n[0], 4) + RightAligned(a[0], 14);
    if (n[2] == 0) {
        const QString first = SignedText(n[0]);
        return QStringLiteral("  単勝 ") + QString(std::max<qsizetype>(0, 4 - first.size()), u' ') +
               Bare(n[0]) + u' ' + Bare(a[0]) + u' ' + Bare(n[1]) + u' ' + Bare(a[1]);
    }
    return QStringLiteral("  単勝") + SignedText(n[0]) + u' ' + Bare(a[0]) + u' ' + Bare(n[1]) +
           u' ' + Bare(a[1]) + u' ' + Bare(n[2]) + u' ' + Bare(a[2]);
}

QString PlaceLine(const PayoutFields& f, int entry) {
    // Only the first entry carries the caption. With a full-width character counted as two cells,
    // both leads take six cells, which keeps the numbers aligned.
    const QString lead =
        entry == 0 ? QStringLiteral("  複勝") : QString(u' ') + kWideBlank + u' ' + kWideBlank;
    return lead + RightAligned(f.placeNumber[entry], 4) + RightAligned(f.place[entry], 9);
}

// Puts entries first and first + 1 on one line, so with five entries first may be 3 at most.
QString JoinedPlaceLine(const PayoutFields& f, int first) {
    return QStringLiteral("  ") + SignedText(f.placeNumber[first]) + SignedText(f.place[first]) +
           SignedText(f.placeNumber[first + 1]) + SignedText(f.place[first + 1]);
}

QString BracketLine(const PayoutFields& f) {
    const auto& p = f.bracketPair;
    const auto& a = f.bracket;
    if (p[1] == 0)
        return QStringLiteral("  枠連   ") + BracketPairText(p[0]) + RightAligned(a[0], 12);
    QString line = QStringLiteral("  枠連 ") + BracketPairText(p[0]) + u' ' + SignedText(a[0]) +
                   u' ' + BracketPairText(p[1]) + u' ' + SignedText(a[1]);
    // The third pair extends the two-pair form, which is reached only when the second pair is in
    // use.
    if (p[2] != 0) line += u' ' + BracketPairText(p[2]) + u' ' + SignedText(a[2]);
    return line;
}

QString QuinellaLine(const PayoutFields& f) {
    const auto& p = f.quinellaPair;
    const auto& a = f.quinella;
    // Without a first pair the line stays empty, caption included.
    if (p[0][0] == 0) return {};
    if (p[1][0] == 0)
        return kWideBlank + QStringLiteral("馬連  ") + PairText(p[0]) + RightAligned(a[0], 11);
    const QString lead = kWideBlank + QStringLiteral("馬連 ");
    if (p[2][0] == 0)
        return lead + PairText(p[0]) + SignedText(a[0]) + u' ' + PairText(p[1]) + SignedText(a[1]);
    return lead + PairText(p[0]) + SignedText(a[0]) + u' ' + PairText(p[1]) + u' ' +
           SignedText(a[1]) + u' ' + PairText(p[2]) + u' ' + SignedText(a[2]);
}

QString WideColumn(const PayoutFields& f, int k, const QString& lead) {
    return lead + PairText(f.widePair[k]) + RightAligned(f.wide[k], 9);
}

QString WideJoined(const PayoutFields& f, int k) {
    return PairText(f.widePair[k]) + SignedText(f.wide[k]) + u' ' + PairText(f.widePair[k + 1]) +
           SignedText(f.wide[k + 1]);
}

std::array<QString, 3> WideLines(const PayoutFields& f) {
    const auto& p = f.widePair;
    if (p[0][0] == 0) return {};
    std::array<QString, 3> lines;
    lines[0] = WideColumn(f, 0, QStringLiteral("  ワイド  "));
    // Three lines hold up to five pairs. Three pairs take a line each, with four the last two
    // share the third line, and with five the second and third lines carry two each.
    if (p[3][0] == 0) {
        // Two full-width blanks, four half-width ones and another full-width one make ten cells,
        // the same as the caption's lead and the ten plain blanks used for four pairs.
        const QString lead = QString(2, kWideBlank) + QStringLiteral("    ") + kWideBlank;
        lines[1] = WideColumn(f, 1, lead);
        lines[2] = WideColumn(f, 2, lead);
    } else if (p[4][0] == 0) {
        lines[1] = WideColumn(f, 1, QString(10, u' '));
        lines[2] = WideJoined(f, 2);
    } else {
        lines[1] = WideJoined(f, 1);
        lines[2] = WideJoined(f, 3);
    }
    return lines;
}

}  // namespace

QString SignedText(double value) {
    return text::str(value);
}

QString RightAligned(double value, int width) {
    const QString signedText = SignedText(value);
    // A text longer than the width is kept whole; the max stops the blank count from going
    // negative.
    return QString(std::max<qsizetype>(0, width - signedText.size()), u' ') + signedText;
}

PayoutLines BuildPayoutLines(const PayoutFields& f) {
    PayoutLines lines;
    // Venue codes from 11 up get no payout text; all the lines stay empty.
    if (f.venueCode >= 11) return lines;
    lines.win = WinLine(f);
    lines.place[0] = PlaceLine(f, 0);
    const auto& n = f.placeNumber;
    // The later numbers choose the layout: four entries put the third and fourth on the last line,
    // five put entries two and three on the second line and four and five on the third.
    if (n[2] == 0) {
        lines.place[1] = PlaceLine(f, 1);
    } else if (n[3] == 0) {
        lines.place[1] = PlaceLine(f, 1);
        lines.place[2] = PlaceLine(f, 2);
    } else if (n[4] == 0) {
        lines.place[1] = PlaceLine(f, 1);
        lines.place[2] = JoinedPlaceLine(f, 2);
    } else {
        lines.place[1] = JoinedPlaceLine(f, 1);
        lines.place[2] = JoinedPlaceLine(f, 3);
    }
    lines.bracket = BracketLine(f);
    lines.quinella = QuinellaLine(f);
    lines.wide = WideLines(f);
    return lines;
}

PrizeLines BuildPrizeLines(const PayoutFields& f) {
    PrizeLines lines;
    // The first five amounts are written even when 0, at a tenth of the field: 5500 becomes 550.
    // The sixth appears with its caption only when it is nonzero.
    for (int k = 0; k < 5; ++k) lines.amount[k] = SignedText(f.prize[k] / 10);
    if (f.prize[5] != 0) {
        lines.amount[5] = SignedText(f.prize[5] / 10);
        lines.sixthCaption = QStringLiteral("6着");
    }
    if (f.addedMoney[0] != 0) {
        lines.addedHeading = QStringLiteral("付加金");
        lines.addedUnit = QStringLiteral("千円");
    }
    for (int k = 0; k < 4; ++k) {
        // Unused places are skipped without closing up, so an amount keeps its own slot and the
        // third is always captioned "3着".
        if (f.addedMoney[k] == 0) continue;
        lines.addedAmount[k] = SignedText(f.addedMoney[k]);
        lines.addedCaption[k] = QString::number(k + 1) + QStringLiteral("着");
    }
    return lines;
}

PopularityLine BuildPopularityLine(const PayoutFields& f) {
    // The quinella figure needs more than eight runners. With eight, or when it is 0, the bracket
    // figure is used instead, and if that is 0 too the line is empty.
    if (f.runners > 8 && f.quinellaPopularity != 0)
        return {QStringLiteral("馬番連勝式："),
                SignedText(f.quinellaPopularity) + QStringLiteral("人気")};
    if (f.bracketPopularity != 0)
        return {QStringLiteral("枠番連勝式："),
                SignedText(f.bracketPopularity) + QStringLiteral("人気")};
    return {};
}

}  // namespace ta::screens::results
