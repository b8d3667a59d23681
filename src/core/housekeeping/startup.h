#pragma once
// The start-up sequence, from the single-instance test to the last code rows, as one plain
// function. The windows it shows and the clock it reads come through StartupWindows, so a
// test drives the whole sequence without a display.

#include "platform/ui/messages.h"

#include <QString>
#include <functional>

namespace ta::core {

class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // True when another instance runs; it has been asked to bring its window forward.
    virtual bool activateRunningInstance() = 0;
    virtual void showSplash() = 0;
    virtual void showDatabaseCreating() = 0;  // the first run's splash label
    virtual void closeSplash() = 0;
    virtual void showMainWindow() = 0;
    // Lets the message loop run once.
    virtual void processEvents() = 0;
    // Seconds of a monotonic clock, so that midnight cannot stretch or cut the wait.
    virtual double clockSeconds() = 0;
};

enum class StartupResult {
    Started,          // the main window shows; its event loop carries the program
    AnotherInstance,  // the running one was brought forward; end at once
    Failed,           // the error's message was shown; end the program
};

// The whole sequence on `dataDirectory` (the process's current directory).
StartupResult RunStartup(const QString& dataDirectory, StartupWindows& windows,
                         ui::Messages& messages);

// The splash wait: ends once the clock rounded to whole seconds (a half to the even second)
// is more than three seconds past `startReading`, or after 40001 passes of the message loop;
// the first pass never ends it. Returns the passes run.
int HoldSplash(double startReading, const std::function<double()>& clock,
               const std::function<void()>& processEvents);

// The fixed master rows that other parts rely on: the placeholder jockey and trainer "？？",
// the 着差 row " 34", the grid rows 3, 8, 11 and 12 and the main window's placement row.
void FixMasterRows();
// Breeding area 228, when present, gets a full-width blank as its name.
void FixBreedingArea228();
// Race conditions 19 and 20 and track codes 10 and 29, each only when missing.
void AddMissingCodes();

}  // namespace ta::core
