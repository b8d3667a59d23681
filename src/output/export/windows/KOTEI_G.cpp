/*
 * Builds a modal dialog of eighteen small text boxes and one check box over a width table that it
 * holds by reference, so the table must outlive the dialog. The constructor fills the boxes from
 * the table through EntriesFromWidths. 登録 goes the other way: it gathers the texts, and
 * CheckFixedWidths turns them into either a whole new table or a refusal. Typed values stay in the
 * boxes until that check succeeds.
 */
#include "KOTEI_G.h"

#include "output/export/fixed_widths.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ta::output {

namespace {

// Indexed like the boxes of FixedWidthEntries, so the order is part of the data. 騎手名 stands twice,
// at 4 and at 16, for two separate boxes.
const char* const kLabels[kWidthBoxes] = {
    "馬名",     "父名",     "母名",     "母父名",   "騎手名",       "調教師名",
    "馬主",     "生産者",   "場名",     "馬場状態", "レース名略称", "競走種別",
    "競走記号", "競走条件", "重量種別", "トラック", "騎手名",       "１着馬（２着馬）"};

}  // namespace

KOTEI_G::KOTEI_G(std::array<uint8_t, 19>& widths, ui::Messages& messages, QWidget* parent)
    : QDialog(parent, ui::kFixedDialog), m_widths(widths), m_messages(messages) {
    setObjectName(QStringLiteral("KOTEI_G"));
    setWindowTitle(QStringLiteral("固定長の設定"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // A field takes three grid columns (label, box, unit), so col 1 starts at grid column 3.
    const auto addBox = [this](QGridLayout* grid, QWidget* parent, int i, int row, int col) {
        auto* label = new QLabel(QString::fromUtf8(kLabels[i]), parent);
        auto* edit = new QLineEdit(parent);
        // 登録 finds the box to focus by object name, so these names must agree with those a refusal
        // carries.
        edit->setObjectName(QStringLiteral("K_KOTEI(%1)").arg(i));
        // Box 8 (場名) takes one character, the others two.
        edit->setMaxLength(i == 8 ? 1 : 2);
        edit->setFixedWidth(36);
        edit->setAlignment(Qt::AlignRight);
        grid->addWidget(label, row, col * 3);
        grid->addWidget(edit, row, col * 3 + 1);
        grid->addWidget(new QLabel(QStringLiteral("バイト"), parent), row, col * 3 + 2);
        m_boxes[size_t(i)] = edit;
    };
    auto* upper = new QGridLayout;
    for (int i = 0; i < 8; ++i) addBox(upper, this, i, i / 2, i % 2);
    layout->addLayout(upper);
    auto* frame = new QGroupBox(QStringLiteral("詳細"), this);
    auto* lower = new QGridLayout(frame);
    for (int i = 8; i < kWidthBoxes; ++i) addBox(lower, frame, i, (i - 8) / 2, (i - 8) % 2);
    layout->addWidget(frame);
    m_monthAndDay = new QCheckBox(QStringLiteral("日付（月日）"), this);
    m_monthAndDay->setObjectName(QStringLiteral("K_HIDUKE"));
    layout->addWidget(m_monthAndDay);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* store = ui::MakeButton(this, "C_TOUROKU", QStringLiteral("登録(&E)"),
                                 QStringLiteral("画面の内容を保存して画面を閉じます"));
    auto* cancel = ui::MakeButton(this, "C_CANCEL", QStringLiteral("キャンセル(&C)"),
                                  QStringLiteral("画面の内容を保存しないで画面を閉じます"));
    buttons->addWidget(store);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(store, &QPushButton::clicked, this, &KOTEI_G::登録);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after both addBox loops, since m_boxes holds null pointers until then.
    const FixedWidthEntries entries = EntriesFromWidths(m_widths);
    for (int i = 0; i < kWidthBoxes; ++i) m_boxes[size_t(i)]->setText(entries.boxes[size_t(i)]);
    m_monthAndDay->setChecked(entries.monthAndDay);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void KOTEI_G::showEvent(QShowEvent* event) {
    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);
    QDialog::showEvent(event);
}

void KOTEI_G::登録() {
    FixedWidthEntries entries;
    for (int i = 0; i < kWidthBoxes; ++i) entries.boxes[size_t(i)] = m_boxes[size_t(i)]->text();
    entries.monthAndDay = m_monthAndDay->isChecked();
    const auto checked = CheckFixedWidths(entries);
    if (const auto* refusal = std::get_if<Refusal>(&checked)) {
        // A refusal whose name matches no child moves no focus, but its message still appears.
        if (auto* box = findChild<QWidget*>(refusal->focus)) box->setFocus();
        m_messages.info(refusal->message);
        return;
    }
    // The table is replaced in one piece before accept, so a caller that sees the dialog accepted
    // already reads the new widths.
    m_widths = std::get<std::array<uint8_t, 19>>(checked);
    accept();
}

}  // namespace ta::output
