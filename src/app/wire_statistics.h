#pragma once
// The statistics windows of this run, for the areas that open the statistics screen or fill
// its search boxes (the race card's shortcuts, the pickers); null before the wiring ran.

namespace ta::screens::statistics {
class StatisticsWindows;
}

namespace ta::app {

screens::statistics::StatisticsWindows* AppStatistics();

}  // namespace ta::app
