#pragma once
// The commands of the profile windows that open another window for a run: they set the
// hand-over keys, pass the gates of the results window and the race card, and open through
// hooks that the start-up sets, since those windows live in other parts of the program.
// A hook that is not set opens nothing.

#include "screens/profiles/past_races.h"
#include "screens/profiles/person_runs.h"

#include <QObject>
#include <QString>
#include <functional>

namespace ta::screens::profiles {

struct ProfileOpeners {
    std::function<void()> results;         // a new SEISEKI for the hand-over race
    std::function<void()> raceCard;        // a new SYUTUBA2 for the hand-over race
    std::function<void()> jockey;          // a new KISYUGAMEN for CurrentJockeyCode
    std::function<void()> trainer;         // a new tyoukyousi for CurrentTrainerCode
    std::function<void()> horse;           // a new umajyouhou for CurrentHorseCode
    std::function<void()> closeHorseList;  // closes kyousouuma_ITIRAN when it is open
    std::function<void()> horseList;       // shows kyousouuma_ITIRAN on HorseListRecordset
};
// Set once by the start-up.
extern ProfileOpeners ProfileWindowOpeners;

// What a command left to do: a message to show, or a beep.
struct CommandOutcome {
    QString message;
    bool beep = false;
};

inline const QString kNoResultsMessage = QStringLiteral("成績ﾃﾞｰﾀは入力されていません");
inline const QString kLocalRaceMessage = QStringLiteral("地方競馬は表示できません");
inline const QString kNotAnalysedMessage =
    QStringLiteral("このデータは解析処理を行っていない為、表示できません");
inline const QString kUnknownPersonMessage = QStringLiteral("？？の画面を開けません");

// The run a row command acts on, from any profile's list.
struct RunRef {
    RunRef(const PastRun& run);    // NOLINT: every list's row is a run
    RunRef(const PersonRun& run);  // NOLINT
    QString venueName;
    int32_t date = 0;
    int raceNo = 0;
    int32_t horseCode = 0;
    int32_t jockeyCode = 0;
    int32_t trainerCode = 0;
};

// 成績画面: the run's race, with the horse's row marked.
CommandOutcome OpenRunResults(const RunRef& run);
// 出馬表画面: a central, analysed race only; `caller` becomes RaceCardCaller.
CommandOutcome OpenRunRaceCard(const RunRef& run, QObject* caller);
// 騎手画面: the run's jockey as of the run's date, over three months. The trainer window
// opens the jockey "？？" of code 0 too; the horse window refuses it.
CommandOutcome OpenRunJockey(const RunRef& run, bool refuseUnknown = true);
// 調教師画面: the run's trainer as of the run's date, over three months; code 0 is refused.
CommandOutcome OpenRunTrainer(const RunRef& run);
// 競走馬画面: the run's horse as of the run's date.
CommandOutcome OpenRunHorse(const RunRef& run);
// 調教師画面: the horse's trainer over three months as of the window's reference date;
// a beep when the horse has no run listed.
CommandOutcome OpenHorseTrainer(bool hasRuns, int32_t trainerCode, int32_t referenceDate);

}  // namespace ta::screens::profiles
