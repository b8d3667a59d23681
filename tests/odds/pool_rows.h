#pragma once
// Pool rows of 票数3 and 票数1 made from a rule: every pair gets odds from its numbers, so a
// test knows each cell without typing a table; single pairs can be overridden.

#include <QHash>
#include <QString>
#include <QVariant>

namespace ta::test::odds {

inline QString QuinellaField(int a, int b) {
    return QStringLiteral("馬番連勝票数%1%2")
        .arg(a, 2, 10, QLatin1Char('0'))
        .arg(b, 2, 10, QLatin1Char('0'));
}
inline QString BracketField(int a, int b) {
    return QStringLiteral("枠連票数%1%2").arg(a).arg(b);
}

// Stored odds (times ten) of a pair by the rule a * 100 + b * 7 (pair 1-2: 114, 11.4).
inline int RuleOdds(int a, int b) {
    return a * 100 + b * 7;
}

struct PoolFields {
    QHash<QString, QVariant> values;
    QVariant operator()(const QString& field) const { return values.value(field); }
};

inline PoolFields QuinellaRow(int total) {
    PoolFields row;
    for (int a = 1; a <= 17; ++a)
        for (int b = a + 1; b <= 18; ++b) row.values[QuinellaField(a, b)] = RuleOdds(a, b);
    row.values[QStringLiteral("馬番連勝票数合計")] = total;
    return row;
}

inline PoolFields BracketRow(int total) {
    PoolFields row;
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b) row.values[BracketField(a, b)] = RuleOdds(a, b);
    row.values[QStringLiteral("単勝票数合計")] = total;
    return row;
}

}  // namespace ta::test::odds
