#pragma once
// The history loader: one runner of a race and up to ten earlier runs of its horse as a
// runner history set, with each earlier run's time index and rating and the runner's derived
// indices. The analysis pass, the race card, the prediction-sheet builder and the text export
// all call it once per runner; each keeps the set it was given, so one screen's build never
// sees another's runner.

#include "analysis/history/runner_history.h"
#include "platform/ui/forwarding_messages.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ta::analysis {

// The pass loads in mode 0, the screens and exports in mode 1; every mode loads alike.
inline constexpr int kLoadForAnalysis = 0;
inline constexpr int kLoadForScreens = 1;

// Loads the runner with the key (race date yyyymmdd, racecourse, race number, horse number)
// of its `競走成績` row. The earlier runs are the horse's rows dated strictly before the race,
// newest first, at most ten, local and unstarted runs included. No row for the key: the
// message "競走成績データがありません" and an empty set. An earlier central run
// without results asks whether to stop; Yes sets CancelRequested and returns at once with
// the derived indices 0. The user's added times count only outside the analysis pass, and
// only when ApplyAddedTime is 1. The rows are read with their own statements: the shared
// cursors ResultTable and RaceCardTable are neither moved nor switched to another index.
RunnerHistorySet LoadRunnerHistory(int mode, int32_t raceDate, int venueCode, int raceNo,
                                   int horseNo, ui::Messages& messages);
// The same for a runner that may have no row: none then, and no message.
std::optional<RunnerHistorySet> LoadRunnerHistoryIfAny(int mode, int32_t raceDate, int venueCode,
                                                       int raceNo, int horseNo,
                                                       ui::Messages& messages);

// The `競走成績` rows of one race's runners read in one statement, for a build that loads
// every runner of the race: the first row of each horse number, as a runner's own read finds
// it; and the earlier runs of runners 1 … `runners`, the ones the build loads. Rows read
// before the loads are the rows the loads would read: nothing the loads write is in
// `競走成績` or `出馬表`.
class RaceRunnerRows {
public:
    RaceRunnerRows(int32_t raceDate, int venueCode, int raceNo, int runners);
    ~RaceRunnerRows();
    RaceRunnerRows(const RaceRunnerRows&) = delete;
    RaceRunnerRows& operator=(const RaceRunnerRows&) = delete;

    struct Rows;

private:
    friend std::optional<RunnerHistorySet> LoadRunnerHistoryIfAny(const RaceRunnerRows& race,
                                                                  int horseNo,
                                                                  ui::Messages& messages);
    int32_t m_date;
    int m_venue;
    int m_runners;
    std::unique_ptr<Rows> m_rows;
};
// LoadRunnerHistoryIfAny of one runner of the race, from its row read with the others.
std::optional<RunnerHistorySet> LoadRunnerHistoryIfAny(const RaceRunnerRows& race, int horseNo,
                                                       ui::Messages& messages);
// LoadRunnerHistory of one runner of the race, from its row read with the others.
RunnerHistorySet LoadRunnerHistory(const RaceRunnerRows& race, int horseNo, ui::Messages& messages);

// The columns a runner's own row and its earlier runs are read by (SELECT … FROM 競走成績 AS r
// LEFT JOIN 出馬表 AS c ON the race's key), for the floors that read what a load reads.
const QString& RunColumnsSql();

// The question asked for an earlier run without results (the venue name as looked up).
QString MissingResultsQuestion(int32_t runDate, const QString& venueName, int raceNo);

// The short name of an earlier race for the past-run columns: the special name's first three
// characters; else the first three full-width characters of the race-symbol name (a symbol
// other than "000"), words capitalised; else three full-width blanks.
QString ShortRaceName(const QVariant& specialName, const QString& raceSymbolCode);

// Messages for the race card's build: its wait window has to go before a question comes up,
// or the question would sit behind it. Everything else passes through unchanged.
class WaitWindowClosingMessages : public ui::ForwardingMessages {
public:
    WaitWindowClosingMessages(ui::Messages& inner, std::function<void()> closeWaitWindow)
        : ForwardingMessages(inner), m_close(std::move(closeWaitWindow)) {}
    ui::Answer show(const QString& text, ui::Buttons buttons = ui::Buttons::Ok,
                    ui::Icon icon = ui::Icon::None) override;

private:
    std::function<void()> m_close;
};

}  // namespace ta::analysis
