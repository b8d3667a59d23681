#include "single_instance.h"

#include <QLocalSocket>
#include <unistd.h>

namespace ta::app {

namespace {

constexpr int kWaitMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), m_name(QStringLiteral("%1-%2").arg(key).arg(getuid())) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().contains(kActivate))
                    emit activationRequested();
            });
        }
    });
}

bool SingleInstance::activateRunning() {
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(kWaitMs)) {
        probe.write(kActivate);
        probe.waitForBytesWritten(kWaitMs);
        probe.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket file left by a crashed run would make listen() fail.
    QLocalServer::removeServer(m_name);
    m_server.listen(m_name);
    return false;
}

}  // namespace ta::app
