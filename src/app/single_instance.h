#pragma once
// One running program per user: the first start listens on a local socket named after the
// application title and the user; a later start connects, asks the first to bring its
// window forward and ends. A socket left behind by a crashed run is taken over.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ta::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program; the user's id is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when another instance answers: it has been asked to come forward. Otherwise this
    // instance starts listening and false comes back.
    bool activateRunning();
    QString serverName() const { return m_name; }
    bool isListening() const { return m_server.isListening(); }

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer m_server;
};

}  // namespace ta::app
