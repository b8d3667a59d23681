/*
 * Uses POSIX mode bits to shut group and others out of a file or folder.
 */
#include "platform/files/owner_only.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

namespace ta::files {

void NarrowToOwner(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // 0644 & 077 is 044, so the mode becomes 0600; 0700 is left alone.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::getuid())
        ::chmod(name.constData(), st.st_mode & 0700);
}

bool CreateOwnerOnlyFolder(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isDir();
}

}  // namespace ta::files
