#pragma once
// The exports' text files: lines in code page 932, each ended by CR LF, written so that a
// failure never leaves half a file (see platform/files/whole_file.h).

#include "output/export/save_sequence.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ta::output {

// The lines as the file holds them, appended to `bytes`.
void AppendTextLines(QByteArray& bytes, const QStringList& lines);

// nullopt when the lines are in the file; otherwise what went wrong, for the user.
std::optional<QString> WriteTextLines(const QString& path, WriteMode mode,
                                      const QStringList& lines);
// The same for lines already encoded by AppendTextLines.
std::optional<QString> WriteTextBytes(const QString& path, WriteMode mode, const QByteArray& bytes);

}  // namespace ta::output
