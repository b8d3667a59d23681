/*
 * Asks what to do when an output file exists already and reports the answer as 1, 2 or 3 through
 * the shared FileExistsChoice. Ask builds the dialog, runs it modally and returns that value; both
 * ways of ending it, answer and reject, write the value before closing, so an earlier answer
 * cannot leak through.
 */
#include "core/windows/INF.h"

#include "core/state/state.h"
#include "platform/ui/normal_pointer.h"
#include "platform/ui/placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ta::core::windows {

INF::INF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("INF"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Turfalmanac"));
    auto* label = new QLabel(QStringLiteral("指定されたファイルは、既に存在します。"), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont labelFont = font();
    labelFont.setPointSizeF(9.75);
    label->setFont(labelFont);
    static const char16_t* captions[] = {u"上書きする(&O)", u"追記する(&A)", u"キャンセル(&C)"};
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(9);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf16(captions[i]), this);
        m_buttons[i]->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        m_buttons[i]->setFont(bold);
        // Without this, Enter could press a button in a QDialog by default, and the first one
        // overwrites the file.
        m_buttons[i]->setAutoDefault(false);
        // A copy for the lambda to capture, since i moves on: button 0 answers 1, button 2 answers
        // 3.
        const uint8_t choice = uint8_t(i + 1);
        connect(m_buttons[i], &QPushButton::clicked, this, [this, choice] { answer(choice); });
        buttons->addWidget(m_buttons[i]);
    }
    auto* all = new QVBoxLayout(this);
    all->addWidget(label);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    ui::PlaceOnScreen(*this, ui::ScreenPlace::ThirdFromTop);
}

// The NormalPointer object has a name so that it lives until the function returns; a temporary
// would be gone before the question appears.
uint8_t INF::Ask(QWidget* parent) {
    INF question(parent);
    const ui::NormalPointer normal;
    question.exec();
    return FileExistsChoice;
}

// Counts from 1 like the answers; 0 or 4 gives null.
QPushButton* INF::button(int choice) const {
    return choice >= 1 && choice <= 3 ? m_buttons[choice - 1] : nullptr;
}

void INF::reject() {
    FileExistsChoice = 3;
    QDialog::reject();
}

// The answer is stored first, then the dialog closes.
void INF::answer(uint8_t choice) {
    FileExistsChoice = choice;
    QDialog::accept();
}

}  // namespace ta::core::windows
