#pragma once
// One running program per user: the first start listens on a local socket named after the
// application title in the user's runtime folder (owner-only, so no other user can put a
// socket there); a later start connects, asks the first to bring its window forward and
// ends. A socket left behind by a crashed run is taken over; a listener of another user is
// never obeyed. This only brings the running copy forward: what keeps two copies off one
// data folder is the start-up's lock on the folder.

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ta::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program; the user's id is added to it.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when another instance of this user answers: it has been asked to come forward.
    // Otherwise this instance starts listening and false comes back.
    bool activateRunning();
    // The socket's full path.
    QString serverName() const { return m_name; }
    bool isListening() const { return m_server.isListening(); }

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer m_server;
};

// The folder for this user's socket: the runtime folder when it is this user's and closed
// to others, else a folder of its own under the temporary folder, made owner-only. Empty
// when neither can be had.
QString PrivateSocketFolder();

}  // namespace ta::app
