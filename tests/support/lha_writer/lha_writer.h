#pragma once
// Writes stored (-lh0-) LHA archives for tests, with level 0 or level 2 headers, the way the
// data service's tools lay them out: names in CP932, CRC-16 of the data in the header.

#include <QByteArray>
#include <QString>
#include <vector>

namespace ta::test {

struct LhaEntry {
    QByteArray name;  // stored name bytes (CP932); may hold "\" or "/" paths for hostile cases
    QByteArray data;
    QByteArray directory;  // level 2 only: the directory extension, components joined by 0xFF
};

// An entry whose name is given as text and stored in CP932.
LhaEntry lhaEntry(const QString& name, const QByteArray& data);

enum class LhaLevel { Level0 = 0, Level2 = 2 };

// The archive bytes: one header and the stored data per entry, then the end mark.
QByteArray makeLh0Archive(const std::vector<LhaEntry>& entries, LhaLevel level = LhaLevel::Level0);

// Writes the archive to `path`; false when the file cannot be written.
bool writeLh0Archive(const QString& path, const std::vector<LhaEntry>& entries,
                     LhaLevel level = LhaLevel::Level0);

}  // namespace ta::test
