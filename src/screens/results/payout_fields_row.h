/*
 * Collects the numbered payout columns of one row into a PayoutFields, building each column name
 * from a stem and a counter. Nulls become 0, which the text builders in payout_lines.cpp take as
 * an unused entry.
 */
#pragma once
// PayoutFieldsFromRow: the payout block read from anything with value(QString) (a table
// cursor on 出馬表, a snapshot row). Kept apart so payout_lines.h stays about the texts.

#include <QString>

namespace ta::screens::results {

template <typename Row>
PayoutFields PayoutFieldsFromRow(const Row& row) {
    const auto number = [&row](const QString& name) {
        const QVariant v = row.value(name);
        return v.isNull() ? 0 : v.toInt();
    };
    const auto n = [](const char* stem, int k) {
        return QString::fromUtf8(stem) + QString::number(k);
    };
    PayoutFields f;
    f.venueCode = number(QStringLiteral("場コード"));
    for (int k = 1; k <= 3; ++k) {
        f.winNumber[k - 1] = number(n("単勝馬番", k));
        f.win[k - 1] = number(n("単勝", k));
        f.bracketPair[k - 1] = number(n("枠連枠番", k));
        f.bracket[k - 1] = number(n("枠連", k));
        // The two digits are the entry and the horse within the pair: the second quinella reads
        // 馬連馬番21 and 馬連馬番22.
        f.quinellaPair[k - 1] = {number(n("馬連馬番", k * 10 + 1)),
                                 number(n("馬連馬番", k * 10 + 2))};
        f.quinella[k - 1] = number(n("馬連", k));
    }
    for (int k = 1; k <= 5; ++k) {
        f.placeNumber[k - 1] = number(n("複勝馬番", k));
        f.place[k - 1] = number(n("複勝", k));
        f.widePair[k - 1] = {number(n("拡連馬番", k * 10 + 1)), number(n("拡連馬番", k * 10 + 2))};
        f.wide[k - 1] = number(n("拡連", k));
    }
    for (int k = 1; k <= 6; ++k) {
        // Prizes bypass the integer helper so that a fractional amount is not rounded before it is
        // later divided by 10.
        const QVariant v = row.value(n("本賞金", k));
        f.prize[k - 1] = v.isNull() ? 0 : v.toDouble();
    }
    for (int k = 1; k <= 4; ++k) f.addedMoney[k - 1] = number(n("付加金", k));
    f.runners = number(QStringLiteral("出走頭数"));
    f.quinellaPopularity = number(QStringLiteral("馬連人気1"));
    f.bracketPopularity = number(QStringLiteral("枠連人気1"));
    return f;
}

}  // namespace ta::screens::results
