#pragma once
// 現役引退処理: sets 現役 of every trainer, jockey and horse from the day of their last run
// on or before today. 0 active, 1 retired.

#include "platform/ui/messages.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace ta::core {

// Periods in whole years, as the three boxes give them (a half rounds to the even year).
struct RetirePeriods {
    int jockeyYears = 1;
    int trainerYears = 1;
    int horseYears = 3;
};

// The years of one box: a number whose period in days (years × 365) fits a signed 16-bit
// count, that is -89 to 89 after rounding; nothing otherwise.
std::optional<int> RetireYearsFromBox(const QString& box);

// Which box (0 jockeys, 1 trainers, 2 horses) fails first, or the periods when none does.
struct RetireBoxesCheck {
    std::optional<RetirePeriods> periods;
    int failedBox = -1;
};
RetireBoxesCheck CheckRetireBoxes(const QString& jockeyBox, const QString& trainerBox,
                                  const QString& horseBox);

// The three passes on the shared cursors, in one transaction on qmm.mdb; ResultTable is back
// on 主キー afterwards whatever happens. Throws ta::db::Error.
void UpdateActiveFlags(const RetirePeriods& periods, const QDate& today);

// The 実行 command: checks the boxes ("検査する数字を入力してください" and the failing box
// in failedBox), runs the passes under the busy cursor and shows "更新完了". True when run.
bool RunActiveRetired(const QString& jockeyBox, const QString& trainerBox, const QString& horseBox,
                      const QDate& today, ui::Messages& messages, int* failedBox = nullptr);

}  // namespace ta::core
