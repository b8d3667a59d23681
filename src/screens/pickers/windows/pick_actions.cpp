/*
 * Opens the list dialogs of the search windows and copies the chosen name into one of the caller's
 * boxes. Each Pick function builds its picker, hands it to Run, which shows it through the
 * installed ShowModal or exec, and reads choice() once that returns. The jockey, trainer and sire
 * paths go through globals in core, which are set before the picker is constructed; the trainer
 * and sire paths read theirs again afterwards to find the box.
 */
#include "screens/pickers/windows/pick_actions.h"

#include "core/state/state.h"
#include "screens/pickers/windows/NamePickerWindow.h"
#include "screens/pickers/windows/PersonListWindow.h"

#include <QLineEdit>
#include <QWidget>

namespace ta::screens::pickers {
namespace {

// A function-local static is built on first use, so SetShowModal works whatever the order of
// static initialisation. It stays empty until then.
ShowModal& Shower() {
    static ShowModal show;
    return show;
}

// An empty std::function tests false and would throw if called, hence the branch to exec.
void Run(QDialog& dialog) {
    if (Shower())
        Shower()(dialog);
    else
        dialog.exec();
}

PickBox HorseBox(NameTable table) {
    switch (table) {
        case NameTable::Dam:
            return PickBox::HorseDam;
        case NameTable::BreedingArea:
            return PickBox::HorseBreedingArea;
        case NameTable::Owner:
            return PickBox::HorseOwner;
        case NameTable::Breeder:
            return PickBox::HorseBreeder;
        case NameTable::Sire:
            break;
    }
    return PickBox::HorseSire;
}

}  // namespace

// The lookup matches both object name and type; without such a QLineEdit in the window the name is
// dropped silently.
void WidgetNameBoxes::setPickedName(PickBox box, const QString& name) {
    if (auto* edit = m_window.findChild<QLineEdit*>(BoxName(box))) edit->setText(name);
}

void SetShowModal(ShowModal show) {
    Shower() = std::move(show);
}

void PickJockey(QWidget* parent, ui::Messages& messages, NameBoxes& boxes) {
    // Cleared before the dialog opens, so closing it without a choice leaves 0 and not the code of
    // an earlier pick.
    core::PickedJockeyCode = 0;
    kisyu_list2 picker(messages, parent);
    Run(picker);
    if (const auto& pick = picker.choice()) {
        boxes.setPickedName(PickBox::StatsJockey, pick->name);
        core::PickedJockeyCode = pick->code;
    }
}

void PickTrainer(QWidget* parent, ui::Messages& messages, NameBoxes& boxes, uint8_t target) {
    core::NamePickTarget = target;
    tyoukyousi_list2 picker(messages, parent);
    Run(picker);
    // The picker closes with a choice only where NamePickTarget names a box.
    if (const auto& pick = picker.choice())
        if (const auto box = TrainerBox(core::NamePickTarget))
            boxes.setPickedName(*box, pick->name);
}

void PickSire(QWidget* parent, ui::Messages& messages, NameBoxes& boxes, uint8_t target) {
    core::NamePickTarget = target;
    titiuma_list picker(messages, parent);
    Run(picker);
    // The box follows the global as it stands after the dialog closed, not the parameter.
    if (const auto& name = picker.choice())
        boxes.setPickedName(SireBox(core::NamePickTarget), *name);
}

void PickHorseName(QWidget* parent, ui::Messages& messages, NameBoxes& boxes, NameTable table) {
    // Sires share titiuma_list with the other search window, so this branch does set
    // NamePickTarget, to 3; the pickers below need no target.
    if (table == NameTable::Sire) {
        PickSire(parent, messages, boxes, 3);
        return;
    }
    std::unique_ptr<NamePickerWindow> picker;
    switch (table) {
        case NameTable::Dam:
            picker = std::make_unique<hahauma_list>(messages, parent);
            break;
        case NameTable::BreedingArea:
            picker = std::make_unique<SANTI_LIST>(messages, parent);
            break;
        case NameTable::Owner:
            picker = std::make_unique<UMANUSI_list>(messages, parent);
            break;
        // Breeder lands here. Being the default, it also guarantees that picker is not null when
        // it is dereferenced below.
        default:
            picker = std::make_unique<SEISANSYA_LIST>(messages, parent);
            break;
    }
    Run(*picker);
    if (const auto& name = picker->choice()) boxes.setPickedName(HorseBox(table), *name);
}

}  // namespace ta::screens::pickers
