#include "core/housekeeping/folder_lock.h"

#include "platform/files/system_reason.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <map>

namespace ta::core {

bool HoldDataFolder(const QString& folder, QString* why) {
    // The locks live as long as the process: a second start-up in it (the tests, a reopened
    // folder) finds its own lock.
    static std::map<QString, int> held;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString key = canonical.isEmpty() ? folder : canonical;
    if (held.count(key)) return true;
    const int fd = ::open(QFile::encodeName(key).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held[key] = fd;
        return true;
    }
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (error == EWOULDBLOCK) {
        *why = QStringLiteral(
                   "データフォルダ%1はほかのプロセスがロックしています。"
                   "そのプロセスを終了してから起動してください")
                   .arg(folder);
    } else {
        *why = QStringLiteral("データフォルダ%1を確保できません（%2）")
                   .arg(folder, files::SystemReason(error));
    }
    return false;
}

}  // namespace ta::core
