#include "single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>

namespace ta::app {

namespace {

constexpr int kWaitMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

// This user's folder that nobody else may enter or write into.
bool IsPrivateFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The peer at the other end runs as this user.
bool PeerIsThisUser(const QLocalSocket& socket) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) ==
               0 &&
           cred.uid == ::getuid();
}

}  // namespace

QString PrivateSocketFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    const QString own =
        QDir(QDir::tempPath()).filePath(QStringLiteral("turfalmanac-%1").arg(::getuid()));
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return IsPrivateFolder(own) ? own : QString();
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    const QString folder = PrivateSocketFolder();
    if (!folder.isEmpty())
        m_name = QDir(folder).filePath(QStringLiteral("%1-%2").arg(key).arg(::getuid()));
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate)) emit activationRequested();
            });
        }
    });
}

bool SingleInstance::activateRunning() {
    // Without a private folder there is nobody to ask; the start-up's lock on the data
    // folder still keeps a second copy off it.
    if (m_name.isEmpty()) return false;
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(kWaitMs) && PeerIsThisUser(probe)) {
        probe.write(kActivate);
        probe.waitForBytesWritten(kWaitMs);
        probe.disconnectFromServer();
        return true;
    }
    probe.abort();
    // Nobody of ours answers: a socket file left by a crashed run would make listen() fail.
    QLocalServer::removeServer(m_name);
    m_server.listen(m_name);
    return false;
}

}  // namespace ta::app
