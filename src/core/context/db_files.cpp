/*
 * Gives the name of each database file and finds a named file in a folder whatever the letter case
 * of its entry on disk.
 */
#include "db_files.h"

#include <QDir>
#include <QFileInfo>

namespace ta::core {

QString DbFileName(DbFile file) {
    switch (file) {
        case DbFile::System:
            return QStringLiteral("qss.mdb");
        case DbFile::Race:
            return QStringLiteral("qmm.mdb");
        case DbFile::Votes:
            return QStringLiteral("qhh.mdb");
        case DbFile::Print:
            return QStringLiteral("qyy.mdb");
    }
    return {};
}

QString FindInFolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // The exact spelling is tried first, so the folder is listed only when that fails.
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    // Hidden and system files are listed too, since entryList would otherwise leave them out.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return dir.filePath(name);
}

}  // namespace ta::core
