#pragma once
// A data folder for the context tests: qss.mdb, qmm.mdb, qhh.mdb and qyy.mdb created from the
// schema declaration as a first start creates them, with test passwords, and the workspace
// pointed at it.

#include "core/context/context.h"
#include "core/dbfiles/passwords.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <map>

namespace ta::test {

class DataFolder {
public:
    // `names` may spell a file differently on disk (qhh.MDB).
    explicit DataFolder(const std::map<core::DbFile, QString>& names = {});
    ~DataFolder();

    QString path() const { return m_dir.path(); }
    QString filePath(core::DbFile file) const;
    QString password(core::DbFile file) const { return m_passwords.of(file); }
    // Contents of qss.mdb, qmm.mdb and qhh.mdb as they lie on disk.
    std::map<core::DbFile, QByteArray> contents() const;
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    std::map<core::DbFile, QString> m_names;
    core::DatabasePasswords m_passwords;
};

}  // namespace ta::test
