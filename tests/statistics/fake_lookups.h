#pragma once
// Lookups over small fixed name tables, so that the builder's tests need no database.

#include "screens/statistics/stats_query.h"

#include <QHash>
#include <QString>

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

}  // namespace ta::test
