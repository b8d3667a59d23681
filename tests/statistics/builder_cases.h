#pragma once
// Lookups over small fixed name tables, so that the builder's tests need no database, and
// the table-of-cases runner of the criteria tests.

#include "screens/statistics/stats_query.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace ta::test {

inline screens::statistics::StatsLookups FakeLookups() {
    using Codes = QHash<QString, int64_t>;
    auto from = [](Codes codes) {
        return [codes](const QString& name) { return codes.value(name, 0); };
    };
    screens::statistics::StatsLookups l;
    l.venue = from({{QStringLiteral("東京"), 5}, {QStringLiteral("大井"), 44}});
    l.grade = from({{QStringLiteral("Ｇ１"), 1}});
    l.raceType = from({{QStringLiteral("サラ系３歳"), 11}});
    l.raceCondition = from({{QStringLiteral("未勝利"), 703}});
    l.weightRule = from({{QStringLiteral("定量"), 4}});
    l.going = from({{QStringLiteral("良"), 1}});
    l.weather = from({{QStringLiteral("晴"), 1}});
    l.track = from({{QStringLiteral("芝・左"), 11}});
    l.raceSymbol = [](const QString& name) {
        return name == QStringLiteral("(指定)") ? QStringLiteral("A01") : QStringLiteral("0");
    };
    l.horse = [](const QString& name) {
        if (name == QStringLiteral("ハヤテ")) return QStringLiteral("1234567");
        if (name == QStringLiteral("フタゴ")) return QStringLiteral("101,202");
        return QString();
    };
    l.jockey = [](const QString& name) {
        if (name == QStringLiteral("武豊")) return QStringLiteral("00666");
        if (name == QStringLiteral("佐藤")) return QStringLiteral("00007,00345");
        return QString();
    };
    l.trainer = from({{QStringLiteral("藤沢"), 1011}});
    l.sire = from({{QStringLiteral("サンデー"), 17}, {QStringLiteral("ノーザン"), 3}});
    l.sex = from({{QStringLiteral("牡"), 1}, {QStringLiteral("牝"), 2}});
    l.coatColor = from({{QStringLiteral("鹿毛"), 3}});
    return l;
}

inline QString T(const char* utf8) {
    return QString::fromUtf8(utf8);
}

using SetValues = std::function<void(screens::statistics::StatsSearchValues&)>;

// A case either adds `condition` (with 中央開催のみ cleared) or is refused with `message` and
// the focus in `focus`.
struct BuilderCase {
    const char* name;
    SetValues set;
    const char* condition;
    const char* message = nullptr;
    const char* focus = nullptr;
};

inline screens::statistics::StatsBuild BuildCleared(const SetValues& set,
                                                    screens::statistics::StatsAnswers answers = {},
                                                    QDate today = QDate(2024, 6, 1)) {
    screens::statistics::StatsSearchValues v;
    v.tyuuou = false;
    set(v);
    return screens::statistics::BuildStatsQuery(v, FakeLookups(), answers, today);
}

inline void ExpectCases(const std::vector<BuilderCase>& cases) {
    using namespace screens::statistics;
    for (const BuilderCase& c : cases) {
        const auto b = BuildCleared(c.set);
        if (c.message) {
            const auto* r = std::get_if<StatsRefusal>(&b.result);
            ASSERT_TRUE(r) << c.name;
            EXPECT_EQ(r->message, T(c.message)) << c.name;
            EXPECT_EQ(r->focus, T(c.focus)) << c.name;
        } else {
            const auto* q = std::get_if<StatsQuery>(&b.result);
            ASSERT_TRUE(q) << c.name;
            EXPECT_EQ(q->condition, T(c.condition)) << c.name;
        }
    }
}

}  // namespace ta::test
