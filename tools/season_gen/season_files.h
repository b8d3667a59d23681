#pragma once
// The service's fixed-length files of a generated race day, built from their layouts with the
// shared record builders: the race cards, the interim and final pool odds, the results, and
// the jockey, trainer and horse masters.

#include "season_model.h"

#include <QByteArray>
#include <vector>

namespace ta::season {

QByteArray CardRaceFile(const RaceDay& day);                                 // QRV_DEN1.QD2
QByteArray CardRunnerFile(const Season& season, const RaceDay& day);         // QRV_DEN2.QD2
QByteArray OddsFile(const RaceDay& day, bool final);                         // QRV_KOD / QRV_ODS
QByteArray ResultRaceFile(const RaceDay& day);                               // QRV_SEI1.QD2
QByteArray ResultRunnerFile(const Season& season, const RaceDay& day);       // QRV_SEI2.QD2
QByteArray JockeyFile(const Season& season);                                 // QRV_KIS.QD2
QByteArray TrainerFile(const Season& season);                                // QRV_KYU.QD2
QByteArray HorseFile(const Season& season, const std::vector<int>& horses);  // QRV_UMA.QD2

}  // namespace ta::season
