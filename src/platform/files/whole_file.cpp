#include "platform/files/whole_file.h"

#include "platform/files/system_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>

namespace ta::files {

namespace {

const QString kNotRegular = QStringLiteral("通常のファイルではありません");

QString lastReason() {
    return SystemReason(errno);
}

// Every byte or false, with errno set.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The regular file a path names, through its links, or a refusal when something else
// stands there. A path where nothing stands (a dangling link included) is itself the place
// of the new file.
struct Place {
    QByteArray path;
    bool exists = false;
    mode_t mode = 0;
    QString refusal;
};

Place placeOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        if (errno == ENOENT) return {path, false, 0, {}};
        return {{}, false, 0, lastReason()};
    }
    if (!S_ISREG(st.st_mode)) return {{}, false, 0, kNotRegular};
    char* real = ::realpath(path.constData(), nullptr);
    if (!real) return {{}, false, 0, lastReason()};
    const QByteArray resolved(real);
    std::free(real);
    return {resolved, true, st.st_mode, {}};
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A new file beside `path`, open for writing; -1 with errno set.
int createBeside(const QByteArray& path, mode_t mode, QByteArray& tempPath) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray stem = path.left(slash + 1) + '.' + path.mid(slash + 1) + ".tmp-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::optional<QString> replace(const QByteArray& path, const QByteArray& bytes, Access access) {
    const Place place = placeOf(path);
    if (!place.refusal.isEmpty()) return place.refusal;
    const bool ownerOnly = access == Access::OwnerOnly;
    QByteArray temp;
    const int fd = createBeside(place.path, ownerOnly ? 0600 : 0666, temp);
    if (fd < 0) return lastReason();
    // A replaced file keeps who may read it.
    const bool keepMode = place.exists && !ownerOnly;
    bool ok = (!keepMode || ::fchmod(fd, place.mode & 07777) == 0) &&
              writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // A late write error shows only at the close.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), place.path.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return SystemReason(error);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folderOf(place.path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::optional<QString> append(const QByteArray& path, const QByteArray& bytes) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return kNotRegular;
    // Not blocking on the open: a pipe put there meanwhile would wait for a reader for good.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return lastReason();
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const QString reason = S_ISREG(st.st_mode) ? lastReason() : kNotRegular;
        ::close(fd);
        return reason;
    }
    if (writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0) {
        if (::close(fd) == 0) return std::nullopt;
        return lastReason();
    }
    const QString reason = lastReason();
    // The file keeps its old lines and nothing else.
    if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    ::close(fd);
    return reason;
}

}  // namespace

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, Placing how,
                                      Access access) {
    const QByteArray local = QFile::encodeName(path);
    return how == Placing::Append ? append(local, bytes) : replace(local, bytes, access);
}

}  // namespace ta::files
