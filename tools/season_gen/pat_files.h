#pragma once
// The odds files that the PAT betting software leaves for a race: "Zo-" with the win and
// bracket-quinella odds (829-byte record), "Uo-" with the quinella odds (1978-byte record,
// or 3969 bytes in the later software's format). Their names carry no date, so a folder
// holds the files of the latest race days only.

#include "season_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace ta::season {

// Zo-53B.JRA: "Zo-" or "Uo-", the racecourse in capital hex, the meeting day in decimal, the
// race number in hex.
QString PatFileName(bool quinella, const Race& race);

QByteArray PatWinBracketFile(const Race& race);
QByteArray PatQuinellaFile(const Race& race, bool format98);

// Odds × 10 as a file shows them in `width` characters: one decimal while it fits, whole
// units beyond (12345 in five characters is "1235"), at most all nines.
int PatShownOdds10(int odds10, int width);

struct PatFile {
    QString name;
    QByteArray bytes;
};
// The files of the season's last `days` race days, a later race taking a name first.
std::vector<PatFile> SeasonPatFiles(const Season& season, bool format98, int days = 2);
// Writes them into `folder` (made when missing) and returns their names; throws
// std::runtime_error when a file cannot be written.
QStringList WritePatFiles(const Season& season, const QString& folder, bool format98);

}  // namespace ta::season
