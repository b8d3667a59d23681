#pragma once
// One program at a time on a data folder, whatever the single-instance socket says: a lock
// on the folder itself, held until the process ends (the system drops it after a crash too).
// Another user who can read the folder can hold it as well; the start-up then refuses, which
// is the safe side.

#include <QString>

namespace ta::core {

// Takes the lock on `folder` for the rest of the process; true at once when this process
// holds it already. False, with *why set to the message to show, when another process holds
// it or it cannot be taken.
bool HoldDataFolder(const QString& folder, QString* why);

}  // namespace ta::core
