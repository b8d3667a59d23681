#pragma once
// The words of a race: its one-line title and the short class of a past run. The code-table
// names come from the lookups; these functions only put the line together, so they run
// without a database.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace ta::core {

// One 出馬表 row with its codes already turned into names. A Null name reads as empty.
struct RaceTitleParts {
    QVariant date;            // 日付, yyyymmdd
    QVariant venueName;       // of 場コード
    QVariant raceNo;          // レースＮＯ
    QVariant gradeName;       // of グレード, only for grades 1 to 3; Null otherwise
    QVariant specialName;     // 特別競走名, Null when the race has none
    QVariant raceTypeName;    // of 競走種別, Null when the race has no type
    QVariant raceSymbolName;  // of the trimmed 競走記号
    QVariant conditionName;   // of 競走条件
    QVariant weightRuleName;  // of 重量種別
    QVariant trackName;       // of トラック
    QVariant distance;        // 距離, metres
    QString courseUsage;      // CourseUsageText of the race
    QVariant runners;         // 出走頭数
};

// Mode 0: the full line "2000/02/29 東京 11ﾚｰｽ…芝 2000ｍ Aｺｰｽ使用 18頭立"; any other mode
// leaves out the date, racecourse and race number in front and the field size at the end.
QString RaceTitleFromParts(int mode, const RaceTitleParts& parts);

using CodeName = std::function<QString(const QVariant& code)>;

// Four display columns ("３00", "1000", "新馬", "ＯＰ"), or a code table's name for open and
// other conditions, "???" for a condition that has no class.
QString RaceClassShortText(const QVariant& condition, const QVariant& grade,
                           const CodeName& gradeName, const CodeName& conditionName);

}  // namespace ta::core
