#pragma once
// Files the user asked for, written whole or not at all. A new or replaced file is written
// beside its place, every write checked, flushed to the disk and only then renamed into it,
// so a full disk leaves the old file as it was and no new one; an append that fails is cut
// back to the old end. Only a regular file, or a link to one, is replaced or extended: a
// device or a pipe at the path is refused, never turned into a file.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ta::files {

enum class Placing { Replace, Append };
// Who may read a replaced file: as the old one allowed (a new one as the umask allows), or
// its owner alone from the first byte on.
enum class Access { AsBefore, OwnerOnly };

// nullopt when every byte is on the disk; otherwise why not, in Japanese.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, Placing how,
                                      Access access = Access::AsBefore);

}  // namespace ta::files
