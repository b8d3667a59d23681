#pragma once
// The process-wide state that several parts of the program share: paths and settings
// mirrors, the keys one screen hands to the next, search hand-over, dialog answers,
// progress flags and the results a computation leaves for its caller.
// Every variable exists once and starts at zero: numbers 0, texts empty, references none.
// The open databases and the shared table cursors live with the database context
// (core/context/context.h); the per-runner working set lives with the history loader.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <memory>

namespace ta::db {
class Database;
class Snapshot;
}  // namespace ta::db

namespace ta::core {

class ListCursor;  // core/screens/list_cursor.h

// ---- Paths and settings mirrors (filled from the レジストリ row at start-up) ----
extern QString DataDirectory;       // the data folder: the current directory at start-up
extern QString PatFolder;           // PATﾃﾞｨﾚｸﾄﾘ
extern uint8_t PatMode;             // PATの使用: 0 none, 1 PAT95, 2 PAT for Win98/95
extern QString OutputFolder;        // OUTディレクトリ
extern QString DownloadFolder;      // ダウンロードディレクトリ
extern uint8_t ShowTenPastRuns;     // 10競走表示
extern uint8_t SystemKind;          // システム区分
extern uint8_t DetailView;          // 詳細表示
extern uint8_t ChartLegendVisible;  // グラフ凡例
extern uint8_t ChartAllRunners;     // グラフ
extern uint8_t ToolbarHidden;       // ツールバー ("0"/"1" in the row)
extern uint8_t ApplyAddedTime;      // 出力119
extern uint8_t UseServiceIndex;     // 出力120
// Fixed widths of the text export, 出力100..出力118; loaded by the output screen.
extern std::array<uint8_t, 19> FixedWidths;

// ---- Screen hand-over keys: set by the opener, read by the window while it loads ----
extern int32_t CurrentRaceDate;  // yyyymmdd
extern uint8_t CurrentVenueCode;
extern uint8_t CurrentRaceNo;
extern int32_t CurrentHorseCode;
extern int32_t CurrentJockeyCode;
extern int32_t CurrentTrainerCode;
// 0 the day itself, 1/2/3/6/12 months, 997 all, 998 graded wins, 999 graded races:
// too large for a byte, so it is a full int.
extern int32_t PersonStatsPeriod;
extern uint8_t ResultsFromRaceList;  // 1: the results window may step through the race list
// The window that opened the race card; the race card compares its objectName with
// "SYUTUBAHYOU_ITIRAN". A guarded pointer, so a closed opener reads as none.
extern QPointer<QObject> RaceCardCaller;

// ---- Search and picker hand-over ----
// The race list's own query text (without ORDER BY); it re-sorts by reopening it.
// Nothing else writes it: the analysis pass and the exports build their queries locally,
// so a re-sort after a pass still runs the list's query.
extern QString SqlText;
extern uint8_t RaceListKind;
extern uint8_t RaceListFromCalendar;
// The open lists: the global owns the cursor, the windows stepping through it hold a QPointer.
extern std::shared_ptr<ListCursor> RaceListRecordset;
extern QString StatsSql;
extern QString StatsCondition;
// The values bound to the ? of StatsCondition, in order (a race name is bound, not pasted).
extern QVariantList StatsConditionParams;
extern uint8_t StatsSource;
extern uint8_t StatsHasPedigree;
extern std::shared_ptr<ListCursor> StatsRecordset;  // released by the compaction too
extern QString HorseListSql;
// The values bound to the ? of HorseListSql, in order (a re-sort binds them again).
extern QVariantList HorseListParams;
extern std::shared_ptr<ListCursor> HorseListRecordset;
extern std::shared_ptr<ListCursor> CalendarDayRecordset;
// The read-only query connection on qmm.mdb; open it with AdoConnectionString
// (context.h), or through SearchConnectionOpen() there, never by path.
extern std::shared_ptr<ta::db::Database> SearchConnection;
extern uint8_t NamePickTarget;
extern int32_t PickedJockeyCode;

// ---- Dialog answers ----
extern uint8_t FolderPickTarget;  // 1 download, 2 PAT, 3 output folder
extern uint8_t FileExistsChoice;  // 1 上書き, 2 追記, 3 キャンセル; keeps the last answer
extern int32_t DeleteCutoffDate;  // yyyymmdd; 0 = cancelled

// ---- Progress and cancellation ----
extern uint8_t CancelRequested;
extern uint8_t AnalysisRunning;
extern uint8_t RunnerCount;     // field size of the race card being built
extern uint8_t RunnerProgress;  // runner being loaded, plus 1

// ---- Results a computation leaves for its caller (read right after the call) ----
extern float WinRate;
extern float Top2Rate;
extern float Top3Rate;
extern uint8_t LastEastWestCode;  // set by the jockey and trainer code-to-name lookups

// ---- Print flags (0/1), shared by the race card's print command and the output screen ----
extern uint8_t PrintDatabaseCompacted;
extern uint8_t SimpleReportLoaded;
extern uint8_t StandardReportLoaded;
extern uint8_t SimpleSysReportLoaded;
extern uint8_t IndexSimpleReportLoaded;
extern uint8_t IndexStandardReportLoaded;

// ---- Working state of single subsystems kept among the shared variables ----
extern QString ImportFileName;       // the extracted file being read
extern uint8_t UnsupportedFileSeen;  // keeps the archive from being deleted
// Place of each horse in the passing order of each progress line: [horse 1..18][line 1..9];
// index 0 of either is unused so readers index by horse number and line number.
extern std::array<std::array<uint8_t, 10>, 19> CornerPositions;
// Race card: 1 for a scratched runner, by horse number 1..18 (index 0 unused).
extern std::array<uint8_t, 19> ScratchedRunners;

}  // namespace ta::core
