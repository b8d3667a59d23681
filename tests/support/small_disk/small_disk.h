#pragma once
// A real full disk for the tests: a tmpfs of a few kilobytes mounted on a private folder
// (this needs root; a test skips without it), with a filler file that takes the room left.

#include <QString>
#include <QTemporaryDir>

namespace ta::test {

class SmallDisk {
public:
    explicit SmallDisk(int kib = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }  // why it is not mounted
    QString path() const { return m_mountPoint; }
    QString filePath(const QString& name) const { return m_mountPoint + u'/' + name; }

    // Writes the filler until no more than `free` bytes are left; false when it could not.
    bool fillLeaving(qint64 free);
    bool fill() { return fillLeaving(0); }
    // Gives the room back.
    void makeRoom();
    // Mounts it again read-only (or writable again); false when the system refused.
    bool setReadOnly(bool readOnly);

private:
    qint64 room() const;

    QTemporaryDir m_outer;
    QString m_mountPoint;
    bool m_mounted = false;
    QString m_why;
};

}  // namespace ta::test
