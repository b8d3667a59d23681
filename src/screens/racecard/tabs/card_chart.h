#pragma once
// The index chart's series: one per chosen runner (all runners, or the upper half by the
// combined index), its earlier indices packed from 1走前 backwards, skipping runs without one.

#include "screens/racecard/card_build.h"
#include "screens/racecard/tabs/buying_list.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ta::screens::racecard {

struct ChartLine {
    int horseNo = 0;
    QString name;                               // the legend's label: the card's name, half width
    QString cardName;                           // the horse's name as the card shows it
    std::vector<std::optional<double>> values;  // one per row label, 10走前 … 1走前
};

struct CardChart {
    QStringList rows;  // 10走前 … 1走前
    std::vector<ChartLine> series;
};

// Scratched runners get no series; the others keep 馬番 order.
CardChart BuildCardChart(const CardBuild& card, const MethodRanks::Ranks& combinedRanks,
                         bool allRunners);
// The tool tip of a series: " 5 " and the horse's name as the card shows it.
QString ChartSeriesTip(const ChartLine& series);

}  // namespace ta::screens::racecard
