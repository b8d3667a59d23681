#pragma once
// A generated season as the service's LHA archives (-lh0-), in the order an import takes
// them: the maker's parameter files first, then for each race day its race cards (with the
// interim odds, the masters of the people and horses first named and the day's JRDB index
// file) and its results (with the final odds, the added times sent back and, on some days,
// the maker's standard times).

#include "season_model.h"

#include <QString>
#include <QStringList>

namespace ta::season {

QString MakerArchiveName();               // "QRV_00000000_0.lzh"
QString CardArchiveName(int32_t date);    // "QRV_yyyymmdd_1.lzh"
QString ResultArchiveName(int32_t date);  // "QRV_yyyymmdd_2.lzh"

// The archives of `day` as (name, bytes); day 0 also brings the jockey and trainer masters.
struct Archive {
    QString name;
    QByteArray bytes;
};
Archive MakerArchive();
Archive CardArchive(const Season& season, size_t day);
Archive ResultArchive(const Season& season, size_t day);

// Writes `bytes` as the file `name` of `folder` (made when missing); throws
// std::runtime_error when it cannot.
void WriteFileInto(const QString& folder, const QString& name, const QByteArray& bytes);

// Writes every archive into `folder` (made when missing) and returns their names in import
// order; throws std::runtime_error when a file cannot be written.
QStringList WriteSeasonArchives(const Season& season, const QString& folder);

}  // namespace ta::season
