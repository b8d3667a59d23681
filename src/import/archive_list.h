#pragma once
// What the import dialog shows: the data service's archives of a folder and the folder it
// opens on.

#include <QString>
#include <QStringList>

namespace ta::import {

// The names of the ordinary files of `folder` that end in ".lzh" in any case, in alphabetical
// order without regard to case. Empty for a folder that cannot be read.
QStringList ArchiveNamesIn(const QString& folder);

// The download folder when it is an existing folder, otherwise the data folder.
QString DialogStartFolder(const QString& downloadFolder, const QString& dataDirectory);

// The start button's preparation: the Work folder and the download folder are created when
// missing; every error is ignored.
void PrepareImportFolders(const QString& downloadFolder);

}  // namespace ta::import
