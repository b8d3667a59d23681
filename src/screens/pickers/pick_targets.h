#pragma once
// Where a picker's choice goes: the search boxes that pickers fill, named as their windows
// name them, and the interface through which a search window lets a picker write one. The
// pickers never link the search windows; a search window implements NameBoxes.

#include <QString>
#include <cstdint>
#include <optional>

namespace ta::screens::pickers {

enum class PickBox {
    StatsJockey,        // kisyu of Kuma_kensaku
    StatsTrainer,       // tyoukyousi of Kuma_kensaku
    StatsSire,          // TITI of Kuma_kensaku
    StatsDamSire,       // HAHATITI of Kuma_kensaku
    HorseTrainer,       // tyoukyousi of H_kyousouuma_kensaku
    HorseSire,          // TITIUMA
    HorseDam,           // hahauma
    HorseOwner,         // UMANUSI
    HorseBreeder,       // SEISANSYA
    HorseBreedingArea,  // SANTI
};

// The objectName of the box in its search window.
QString BoxName(PickBox box);

class NameBoxes {
public:
    virtual ~NameBoxes() = default;
    // Replaces the box's text with the picked name; the box's own change handling runs.
    virtual void setPickedName(PickBox box, const QString& name) = 0;
};

// NamePickTarget as the trainer picker reads it: 3 the statistics search, 2 the horse
// search, anything else no box at all.
std::optional<PickBox> TrainerBox(uint8_t namePickTarget);
// NamePickTarget as the sire picker reads it: 1 the sire box and 2 the dam's-sire box of the
// statistics search, anything else the horse search's sire box.
PickBox SireBox(uint8_t namePickTarget);

}  // namespace ta::screens::pickers
