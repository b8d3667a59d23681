/*
 * Lists the archives of a folder, picks the folder to open on and creates the folders an import
 * needs.
 */
#include "import/archive_list.h"

#include "import/driver.h"
#include "platform/files/owner_only.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace ta::import {

QStringList ArchiveNamesIn(const QString& folder) {
    QStringList names;
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty()) return names;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Readable))
        if (name.endsWith(u".lzh", Qt::CaseInsensitive)) names << name;
    // Names that differ only in case are ordered by exact comparison, so the order is the same
    // each time.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QString DialogStartFolder(const QString& downloadFolder, const QString& dataDirectory) {
    if (!downloadFolder.isEmpty() && QFileInfo(downloadFolder).isDir() &&
        QFileInfo(downloadFolder).isReadable())
        return downloadFolder;
    // The fallback is returned without being checked.
    return dataDirectory;
}

void PrepareImportFolders(const QString& downloadFolder) {
    files::CreateOwnerOnlyFolder(WorkFolder());
    if (!downloadFolder.isEmpty()) QDir().mkpath(downloadFolder);
}

}  // namespace ta::import
