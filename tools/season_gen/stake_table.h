#pragma once
// The stake rows that come with a data folder's database file (`掛率` of qss.mdb): written into
// a data folder for the generated season, its databases made as the program makes them.

#include <QString>

namespace ta::season {

// Makes the data folder's missing database files and adds each row of StakeRates() that its
// `掛率` lacks; returns the number of rows added.
int WriteStakeTable(const QString& dataFolder);

}  // namespace ta::season
