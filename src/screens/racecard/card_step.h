#pragma once
// 前/次 of a race card that the race list opened: one step through the list's shared cursor
// with the two opening gates. A refused step puts the cursor back where it started; a step
// from the list's first or last row reads nothing and does nothing.

#include "screens/racecard/card_build.h"

#include <QString>
#include <functional>

namespace ta::core {
class ListCursor;
}

namespace ta::screens::racecard {

struct StepGates {
    std::function<int(const QString& venueName)> venueCode;  // 0 for a name not known
    std::function<bool(const RaceKey&)> analysed;
};
// VenueCodeFromName and IsRaceAnalysed on the open databases.
StepGates StandardStepGates();

inline const QString kLocalRaceRefusal = QStringLiteral("地方競馬は表示できません");
inline const QString kNotAnalysedRefusal =
    QStringLiteral("このデータは、競走馬解析処理を行なっていません");

struct RaceListStep {
    enum class Outcome { Nothing, Refused, Moved } outcome = Outcome::Nothing;
    RaceKey race;     // Moved: the race to build
    QString message;  // Refused: why
    // Moved: what 前 and 次 offer from the new row.
    bool backEnabled = false;
    bool forwardEnabled = false;
};

RaceListStep StepRaceList(core::ListCursor& list, bool forward, const StepGates& gates);

}  // namespace ta::screens::racecard
