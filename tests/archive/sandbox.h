#pragma once
// A throw-away folder tree for extraction tests: the target folder sits two levels down so
// that "..", "../.." and absolute tricks have somewhere to land and can be seen.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

namespace ta::test {

class Sandbox {
public:
    Sandbox() {
        QDir(m_root.path()).mkpath(QStringLiteral("data/Work"));
        writeFile(m_root.filePath(QStringLiteral("data/keep.txt")), "outside the target\n");
        writeFile(m_root.filePath(QStringLiteral("keep-root.txt")), "outside the data folder\n");
    }

    QString root() const { return m_root.path(); }
    QString target() const { return m_root.filePath(QStringLiteral("data/Work")); }
    QString inTarget(const QString& name) const { return target() + u'/' + name; }

    // Every path under the root with what it is, symbolic links not followed.
    std::map<QString, QString> snapshot(bool withTarget) const {
        std::map<QString, QString> out;
        QDirIterator it(root(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!withTarget && (path == target() || path.startsWith(target() + u'/'))) continue;
            const QFileInfo info(path);
            if (info.isSymLink())
                out[path] = QStringLiteral("link -> ") + info.symLinkTarget();
            else if (info.isDir())
                out[path] = QStringLiteral("dir");
            else
                out[path] = QStringLiteral("file %1 %2").arg(info.size()).arg(md5(path));
        }
        return out;
    }

    // Names in the target, with a type letter for anything that is not a plain file.
    QStringList targetEntries() const {
        QStringList out;
        QDirIterator it(target(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QString name = info.fileName();
            if (info.isSymLink())
                name += QStringLiteral(" (link)");
            else if (info.isDir())
                name += QStringLiteral(" (dir)");
            out << name;
        }
        out.sort();
        return out;
    }

    static QString md5(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&file);
        return QString::fromLatin1(hash.result().toHex());
    }

    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& data) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(data);
    }

private:
    QTemporaryDir m_root;
};

}  // namespace ta::test
