#pragma once
// AnalyseRaces: every race whose 更新フラグ asks for analysis (0 new, 55 re-timed, 255 as 55),
// in order of date, racecourse and race number. Per race: every runner through the history
// loader, the pace groups, the base-time correction, the time-index rewrite, the summary row
// and the flag's advance (0 → 1..6, 55 → 99, 255 → 155).
//
// Each race is written in one transaction per database file: a 中断, an error or a crash in
// the middle of a race leaves it as it was, still asking for analysis, and every race before
// it finished. The progress window SYORITYUU ("実行中", with 中断) stays open for the whole
// pass; the main window is disabled while it is open.

#include <functional>

namespace ta::ui {
class Messages;
}

namespace ta::analysis {

struct AnalysisReport {
    int selected = 0;        // races the selection took
    int analysed = 0;        // races written
    bool cancelled = false;  // 中断, or Yes to the loader's question
    bool failed = false;     // a database error ended the pass (it was reported)
};

// Runs the pass. `enableMainWindow` (false when the progress window opens, true on every
// way out) keeps the caller's main window from taking input meanwhile; the menu command
// passes [&w](bool on) { w.setEnabled(on); }. CancelRequested is 1 afterwards, since the
// pass closes its own progress window; AnalysisRunning is 0.
AnalysisReport AnalyseRaces(ui::Messages& messages,
                            const std::function<void(bool enabled)>& enableMainWindow = {});

// The menu command 競走情報解析再開: the pass, then a message when it found no race to analyse
// (the import's own pass stays quiet about that).
AnalysisReport ResumeAnalysis(ui::Messages& messages,
                              const std::function<void(bool enabled)>& enableMainWindow = {});

}  // namespace ta::analysis
