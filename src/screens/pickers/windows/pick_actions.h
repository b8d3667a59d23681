#pragma once
// What the search windows' picker buttons do: set the hand-over global the picker reads,
// show the picker modally, and write its choice through the caller's NameBoxes. A close
// without a choice writes nothing.

#include "screens/pickers/name_lists.h"
#include "screens/pickers/pick_targets.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class QWidget;

namespace ta::ui {
class Messages;
}

namespace ta::screens::pickers {

// The boxes of a search window found by their object names (QLineEdit children).
class WidgetNameBoxes : public NameBoxes {
public:
    explicit WidgetNameBoxes(QWidget& window) : m_window(window) {}
    void setPickedName(PickBox box, const QString& name) override;

private:
    QWidget& m_window;
};

// Runs a picker modally; tests replace it to drive the dialog themselves.
using ShowModal = std::function<void(QDialog&)>;
void SetShowModal(ShowModal show);  // none: QDialog::exec

// Kuma_kensaku's Command3: PickedJockeyCode 0, then the jockey picker; a choice writes the
// name into kisyu and only then sets PickedJockeyCode, since the box's change resets it.
void PickJockey(QWidget* parent, ui::Messages& messages, NameBoxes& boxes);
// Kuma_kensaku's Command4 (target 3) and H_kyousouuma_kensaku's tyoukyousen (target 2).
void PickTrainer(QWidget* parent, ui::Messages& messages, NameBoxes& boxes, uint8_t target);
// Kuma_kensaku's Command2 (1) and Command5 (2), H_kyousouuma_kensaku's titisen (3).
void PickSire(QWidget* parent, ui::Messages& messages, NameBoxes& boxes, uint8_t target);
// The horse search's hahasen, SANTI_SENTAKU, banusisen and Command1 (no global is set).
void PickHorseName(QWidget* parent, ui::Messages& messages, NameBoxes& boxes, NameTable table);

}  // namespace ta::screens::pickers
