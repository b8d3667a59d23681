#pragma once
// The database files of the data folder and how their names are found there.

#include <QString>
#include <cstdint>

namespace ta::core {

enum class DbFile : uint8_t {
    System,  // qss.mdb: settings, analysis work, parameters, the user's marks and memos
    Race,    // qmm.mdb: race cards, results, horses, people, names and codes
    Votes,   // qhh.mdb: pool odds
    Print,   // qyy.mdb: the print database, opened only by the printing code
};

// The file's name as the program spells it ("qss.mdb", "qmm.mdb", "qhh.mdb", "qyy.mdb").
QString DbFileName(DbFile file);

// `name` inside `folder`, matched without regard to case: an entry that differs only in case
// (qhh.MDB) is returned as it is spelled on disk; with none, the path as given.
QString FindInFolder(const QString& folder, const QString& name);

}  // namespace ta::core
