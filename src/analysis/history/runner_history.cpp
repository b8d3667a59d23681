/*
 * Holds the shared runner set and resets it by assigning a fresh one.
 */
#include "analysis/history/runner_history.h"

namespace ta::analysis {

RunnerHistorySet RunnerHistory;

void ClearRunnerHistory() {
    RunnerHistory = RunnerHistorySet{};
}

}  // namespace ta::analysis
