/*
 * Mounts a tmpfs of a given size on a folder inside a temporary directory and moves its free space
 * up and down through one filler file. The constructor sets either the mounted flag or a reason,
 * and the destructor and the remount act on that flag.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace ta::test {

namespace {
const QString kFiller = QStringLiteral(".filler");
}

SmallDisk::SmallDisk(int kib) {
    m_mountPoint = m_outer.filePath(QStringLiteral("disk"));
    QDir().mkpath(m_mountPoint);
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    if (mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs", 0,
              options.constData()) == 0)
        m_mounted = true;
    else
        m_why = QStringLiteral("no tmpfs mount here (needs root): ") +
                QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk() {
    // The detaching unmount works even while a file on the disk is still open, and it runs before
    // the member m_outer removes the folder.
    if (m_mounted) umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
}

qint64 SmallDisk::room() const {
    struct statvfs vfs {};
    if (::statvfs(QFile::encodeName(m_mountPoint).constData(), &vfs) != 0) return -1;
    return qint64(vfs.f_bavail) * qint64(vfs.f_frsize);
}

bool SmallDisk::fillLeaving(qint64 free) {
    const int fd = ::open(QFile::encodeName(filePath(kFiller)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray block(4096, 'f');
    // With 4096-byte pages, 8192 bytes free and a limit of 5000 take one block and stop at 4096.
    while (room() > free && ::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    ::fsync(fd);
    ::close(fd);
    return room() >= 0 && room() <= free;
}

void SmallDisk::makeRoom() {
    QFile::remove(filePath(kFiller));
}

bool SmallDisk::setReadOnly(bool readOnly) {
    return m_mounted && mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs",
                              MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

}  // namespace ta::test
