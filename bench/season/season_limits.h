#pragma once
// The limits the season benchmark measures the import and the analysis against.

#include <QString>
#include <QStringList>

namespace ta::bench {

// The floor of an import: each archive extracted, each record of each file decoded (with the
// code conversions) and every row and column the import writes written once with bare
// statements, each prepared once, one transaction per file, into the open databases: the
// card, result, training, pool, master and JRDB rows; the name rows the horse master names;
// the persons and horses a runner record registers; レース状態, アナログ flags, 基本タイム with
// the margins and time indices a race's last runner brings; the maker's code tables,
// parameter tables, 付加タイム and the standard times with their time indices.
void ImportLimit(const QString& archiveFolder, const QStringList& names, const QString& workFolder);

// The floor of an analysis pass over the open databases, on SQLite's own calls: the races to
// analyse in their order, each race row, and for each runner its row and its horse's ten
// earlier runs with their race rows, read along the indexes; each jockey's rides, read once at
// its first rate and kept one number a ride; then the writes the pass must make (jockey rates,
// the base time, the time indices, the summary row, the flag), committing on each file every
// 32 races as the pass does. It changes the databases: run it on a copy.
void AnalysisLimit();

}  // namespace ta::bench
