#include "platform/files/whole_file.h"

#include "platform/files/system_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <utility>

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

}  // namespace

WholeFileWriter::WholeFileWriter(const QString& path, Placing how, Access access) : m_how(how) {
    const QByteArray local = QFile::encodeName(path);
    if (how == Placing::Append) {
        struct stat st {};
        if (::stat(local.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
            m_error = kNotRegular;
            return;
        }
        // Not blocking on the open: a pipe put there meanwhile would wait for a reader for good.
        m_fd = ::open(local.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = lastReason();
            return;
        }
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            m_error = S_ISREG(st.st_mode) ? lastReason() : kNotRegular;
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_oldSize = st.st_size;
        return;
    }
    const Place place = placeOf(local);
    if (!place.refusal.isEmpty()) {
        m_error = place.refusal;
        return;
    }
    m_place = place.path;
    const bool ownerOnly = access == Access::OwnerOnly;
    m_fd = createBeside(place.path, ownerOnly ? 0600 : 0666, m_temp);
    if (m_fd < 0) {
        m_error = lastReason();
        return;
    }
    // A replaced file keeps who may read it.
    const bool keepMode = place.exists && !ownerOnly;
    if (keepMode && ::fchmod(m_fd, place.mode & 07777) != 0) fail(errno);
}

WholeFileWriter::~WholeFileWriter() {
    if (m_fd >= 0) fail(0);
}

std::optional<QString> WholeFileWriter::write(QByteArrayView bytes) {
    if (m_error) return m_error;
    if (m_fd < 0) return m_error = QStringLiteral("書き込みは終わっています");
    if (!writeAll(m_fd, bytes.data(), bytes.size())) fail(errno);
    return m_error;
}

std::optional<QString> WholeFileWriter::finish() {
    if (m_error) return m_error;
    if (m_fd < 0) return m_error = QStringLiteral("書き込みは終わっています");
    if (::fsync(m_fd) != 0) return fail(errno);
    const int fd = std::exchange(m_fd, -1);
    // A late write error shows only at the close.
    if (::close(fd) != 0) {
        const int error = errno;
        if (m_how == Placing::Append) return m_error = SystemReason(error);
        ::unlink(m_temp.constData());
        return m_error = SystemReason(error);
    }
    if (m_how == Placing::Append) return std::nullopt;
    if (::rename(m_temp.constData(), m_place.constData()) != 0) {
        const int error = errno;
        ::unlink(m_temp.constData());
        return m_error = SystemReason(error);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folderOf(m_place).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

const std::optional<QString>& WholeFileWriter::fail(int error) {
    // The old file as it was: a new one never placed, an append cut back to the old end.
    if (m_how == Placing::Append) {
        if (::ftruncate(m_fd, m_oldSize) == 0) ::fsync(m_fd);
        ::close(m_fd);
    } else {
        ::close(m_fd);
        ::unlink(m_temp.constData());
    }
    m_fd = -1;
    if (error != 0 && !m_error) m_error = SystemReason(error);
    return m_error;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes, Placing how,
                                      Access access) {
    WholeFileWriter file(path, how, access);
    if (auto error = file.write(bytes)) return error;
    return file.finish();
}

}  // namespace ta::files
