/*
 * Holds the single definition of the variables that the program's parts share. They are plain
 * objects with no lock and no change signal, so a reader gets whatever was assigned last. The
 * settings mirrors stay at zero or empty until LoadSettings() or CreateSettingsRow() fills them.
 */
#include "state.h"

// Zero-initialised like the old module of globals; only the types need the full definitions
// of the storage classes, and shared_ptr's deleter is bound where each value is created.

namespace ta::core {

// Must be set before the settings are loaded or created, since the default folders are built from
// it; left empty, it would give "/Out".
QString DataDirectory;
QString PatFolder;
uint8_t PatMode = 0;
QString OutputFolder;
QString DownloadFolder;
uint8_t ShowTenPastRuns = 0;
uint8_t SystemKind = 0;
uint8_t DetailView = 0;
uint8_t ChartLegendVisible = 0;
uint8_t ChartAllRunners = 0;
uint8_t ToolbarHidden = 0;
uint8_t ApplyAddedTime = 0;
uint8_t UseServiceIndex = 0;
std::array<uint8_t, 19> FixedWidths{};

int32_t CurrentRaceDate = 0;
uint8_t CurrentVenueCode = 0;
uint8_t CurrentRaceNo = 0;
int32_t CurrentHorseCode = 0;
int32_t CurrentJockeyCode = 0;
int32_t CurrentTrainerCode = 0;
int32_t PersonStatsPeriod = 0;
uint8_t ResultsFromRaceList = 0;
QPointer<QObject> RaceCardCaller;

QString SqlText;
uint8_t RaceListKind = 0;
uint8_t RaceListFromCalendar = 0;
// Empty it through ReleaseListCursor(): a plain reset() sends released() only when no other
// shared_ptr still holds the cursor.
std::shared_ptr<ListCursor> RaceListRecordset;
QString StatsSql;
QString StatsCondition;
QVariantList StatsConditionParams;
uint8_t StatsSource = 0;
uint8_t StatsHasPedigree = 0;
std::shared_ptr<ListCursor> StatsRecordset;
QString HorseListSql;
QVariantList HorseListParams;
std::shared_ptr<ListCursor> HorseListRecordset;
std::shared_ptr<ListCursor> CalendarDayRecordset;
std::shared_ptr<ta::db::Database> SearchConnection;
uint8_t NamePickTarget = 0;
int32_t PickedJockeyCode = 0;

uint8_t FolderPickTarget = 0;
uint8_t FileExistsChoice = 0;
int32_t DeleteCutoffDate = 0;

uint8_t CancelRequested = 0;
uint8_t AnalysisRunning = 0;
uint8_t RunnerCount = 0;
uint8_t RunnerProgress = 0;

float WinRate = 0;
float Top2Rate = 0;
float Top3Rate = 0;
uint8_t LastEastWestCode = 0;

uint8_t PrintDatabaseCompacted = 0;
uint8_t SimpleReportLoaded = 0;
uint8_t StandardReportLoaded = 0;
uint8_t SimpleSysReportLoaded = 0;
uint8_t IndexSimpleReportLoaded = 0;
uint8_t IndexStandardReportLoaded = 0;

QString ImportFileName;
uint8_t UnsupportedFileSeen = 0;
// The last valid entry is [18][9], and operator[] checks no range, so numbers taken from data must
// be checked before indexing.
std::array<std::array<uint8_t, 10>, 19> CornerPositions{};
std::array<uint8_t, 19> ScratchedRunners{};

}  // namespace ta::core
