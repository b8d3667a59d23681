/*
 * Fills the opened test databases with one race, so that a test describes only its runners and the
 * results window finds the rows it reads. AddRace writes the code tables first, then the race-card
 * row, then a horse row and a result row for each Runner. HorseCode links those two rows and lets
 * a test work out the code it should see in the window. The constants give the key under which the
 * race is stored, and a test must use the same key to open it. A test context has to be open
 * before AddRace is called.
 */
#pragma once
// A race of the results window made from a table of runners: the code tables the finishers
// query joins, one horse and one result row per runner, the 出馬表 row with its field size.

#include "core_data.h"

#include "core/context/context.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace ta::screens::results::test {

inline constexpr int32_t kDate = 20240106;
inline constexpr int kVenue = 6;
inline constexpr int kRace = 11;

// The defaults let a test write {1, 1} for an ordinary finisher. Passing {} for an index gives a
// null QVariant, not zero. The abnormality must be 0, 1 or 3, the codes AddRace adds names for.
struct Runner {
    int horseNo;
    int finish;  // 0: did not finish
    QVariant timeIndex = 5467;
    QVariant recordIndex = 50;
    int abnormality = 0;
    QString weightChange = QStringLiteral("+ 4");
};

inline int32_t HorseCode(int horseNo) {
    return 1000 + horseNo;
}

inline void AddRace(const std::vector<Runner>& runners) {
    using ta::test::AddRow;
    AddRow(core::VenueTable, {{"競馬場コード", kVenue}, {"競馬場", QStringLiteral("中山")}});
    AddRow(core::AbnormalityTable, {{"異常区分コード", 0}, {"異常区分", QStringLiteral("　")}});
    AddRow(core::AbnormalityTable,
           {{"異常区分コード", 1}, {"異常区分", QStringLiteral("出走取消")}});
    AddRow(core::AbnormalityTable,
           {{"異常区分コード", 3}, {"異常区分", QStringLiteral("競走中止")}});
    AddRow(core::MarginTable,
           {{"着差コード", QStringLiteral(" 34")}, {"着差", QStringLiteral("３／４")}});
    AddRow(core::JockeyTable, {{"騎手コード", 1}, {"騎手名", QStringLiteral("騎手一")}});
    AddRow(core::TrainerTable, {{"調教師コード", 2}, {"調教師名", QStringLiteral("調教師二")}});
    // The field size counts the non-finishers too: three finishers and one horse with finish 0
    // give 4.
    AddRow(core::RaceCardTable, {{"日付", kDate},
                                 {"場コード", kVenue},
                                 {"レースＮＯ", kRace},
                                 {"出走頭数", int(runners.size())}});
    for (const Runner& r : runners) {
        AddRow(core::HorseTable, {{"馬コード", HorseCode(r.horseNo)},
                                  {"馬名", QStringLiteral("ウマ%1").arg(r.horseNo)}});
        // Integer division puts two horses in a bracket: 1 and 2 share bracket 1, and horse 7 gets
        // (7 + 1) / 2 = 4.
        AddRow(core::ResultTable, {{"日付", kDate},
                                   {"場コード", kVenue},
                                   {"レースＮＯ", kRace},
                                   {"馬番", r.horseNo},
                                   {"枠番", (r.horseNo + 1) / 2},
                                   {"馬コード", HorseCode(r.horseNo)},
                                   {"確定着順", r.finish},
                                   {"異常区分コード", r.abnormality},
                                   {"着差コード", QStringLiteral(" 34")},
                                   {"騎手コード", 1},
                                   {"調教師コード", 2},
                                   {"単勝オッズ", 45},
                                   {"単勝人気", r.horseNo},
                                   {"増減", r.weightChange},
                                   {"タイム指数", r.timeIndex},
                                   {"レコード指数", r.recordIndex}});
    }
}

}  // namespace ta::screens::results::test
