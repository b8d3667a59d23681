/*
 * Maps each search box to the name of its widget, and the numeric target a picker is opened for to
 * one of those boxes.
 */
#include "screens/pickers/pick_targets.h"

namespace ta::screens::pickers {

QString BoxName(PickBox box) {
    switch (box) {
        case PickBox::StatsJockey:
            return QStringLiteral("kisyu");
        case PickBox::StatsTrainer:
        // Both trainer boxes share one name, so the name identifies a box only within its own
        // search window.
        case PickBox::HorseTrainer:
            return QStringLiteral("tyoukyousi");
        case PickBox::StatsSire:
            return QStringLiteral("TITI");
        case PickBox::StatsDamSire:
            return QStringLiteral("HAHATITI");
        case PickBox::HorseSire:
            return QStringLiteral("TITIUMA");
        case PickBox::HorseDam:
            return QStringLiteral("hahauma");
        case PickBox::HorseOwner:
            return QStringLiteral("UMANUSI");
        case PickBox::HorseBreeder:
            return QStringLiteral("SEISANSYA");
        case PickBox::HorseBreedingArea:
            return QStringLiteral("SANTI");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new PickBox is left out.
    return {};
}

std::optional<PickBox> TrainerBox(uint8_t namePickTarget) {
    if (namePickTarget == 3) return PickBox::StatsTrainer;
    if (namePickTarget == 2) return PickBox::HorseTrainer;
    return std::nullopt;
}

PickBox SireBox(uint8_t namePickTarget) {
    if (namePickTarget == 1) return PickBox::StatsSire;
    if (namePickTarget == 2) return PickBox::StatsDamSire;
    return PickBox::HorseSire;
}

}  // namespace ta::screens::pickers
