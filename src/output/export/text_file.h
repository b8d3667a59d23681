#pragma once
// The exports' text files: lines in code page 932, each ended by CR LF, written so that a
// failure never leaves half a file (see platform/files/whole_file.h).

#include "output/export/save_sequence.h"
#include "platform/files/whole_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ta::output {

// nullopt when the lines are in the file; otherwise what went wrong, for the user.
std::optional<QString> WriteTextLines(const QString& path, WriteMode mode,
                                      const QStringList& lines);

// The same for lines given in turn, a race's at a time: the lines are encoded as they come and
// written out a piece at a time, and finish() puts the file in place. A month's text is never
// all held; a writer dropped unfinished leaves the old file as it was.
class TextFileWriter {
public:
    TextFileWriter(const QString& path, WriteMode mode);
    // nullopt while every line so far is written; otherwise what went wrong, for the user.
    std::optional<QString> add(const QStringList& lines);
    // Lines encoded already, their ends included.
    std::optional<QString> add(QByteArrayView bytes);
    std::optional<QString> finish();

private:
    std::optional<QString> flush();

    QString m_path;
    files::WholeFileWriter m_file;
    QByteArray m_bytes;  // not written yet
};

}  // namespace ta::output
