#pragma once
// Files of this user's that no one else is to read.

#include <QString>

namespace ta::files {

// Narrows the mode of the regular file at `path` to its owner when it was wider and the file
// is this user's. The path itself is looked at, not followed: a link, or what another user
// owns, is left as it is.
void NarrowToOwner(const QString& path);

// Creates the folder at `path` (its parent exists) for its owner alone, whatever the umask;
// an existing one is left as it is. False when there is none afterwards.
bool CreateOwnerOnlyFolder(const QString& path);

}  // namespace ta::files
