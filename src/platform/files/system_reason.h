#pragma once
// The reason the system gave for a failed file operation, in the words a user reads.

#include <QString>

namespace ta::files {

// Japanese text for an errno value; an unknown one is named by its number.
QString SystemReason(int error);

}  // namespace ta::files
