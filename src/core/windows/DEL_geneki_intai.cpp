/*
 * Two modal dialogs gather the input for housekeeping commands. DEL turns three date boxes into
 * one cutoff and leaves it in the shared DeleteCutoffDate; it deletes nothing itself, so the
 * caller must read that value after exec returns. geneki_intai hands its three period texts to
 * RunActiveRetired each time the user runs it, and stays open so that a rejected entry can be
 * corrected and run again. In both, a bad entry brings the focus back to a box.
 */
#include "core/windows/DEL_geneki_intai.h"

#include "core/housekeeping/active_retired.h"
#include "core/housekeeping/bulk_delete.h"
#include "core/state/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ta::core::windows {

namespace {

// A maxLength of 0 or less sets no limit and leaves QLineEdit's default in force. The parent owns
// the box.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength, const QString& text = {}) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    return box;
}

}  // namespace

DEL::DEL(ui::Messages& messages, QWidget* parent)
    : QDialog(parent, ui::kFixedDialog), m_messages(messages) {
    setObjectName(QStringLiteral("DEL"));
    setWindowTitle(QStringLiteral("出馬表の一括削除"));
    m_year = Box(this, "NEN", 4);
    m_month = Box(this, "TUKI", 2);
    m_day = Box(this, "HI", 0);
    // The year box gets 700 and the other two 450, both converted by ui::Px for this dialog.
    for (QLineEdit* box : {m_year, m_month, m_day})
        box->setFixedWidth(ui::Px(*this, box == m_year ? 700 : 450));
    m_delete = ui::MakeButton(this, "Command1", QStringLiteral("削除する(&D)"),
                              QStringLiteral("出馬表の一括削除を行ないます"));
    m_cancel = ui::MakeButton(this, "Command2", QStringLiteral("キャンセル(&C)"),
                              QStringLiteral("この画面を閉じます"));

    auto* row = new QHBoxLayout;
    row->addWidget(m_year);
    row->addWidget(ui::MakeLabel(this, "Label1", QStringLiteral("年")));
    row->addWidget(m_month);
    row->addWidget(ui::MakeLabel(this, "Label2", QStringLiteral("月")));
    row->addWidget(m_day);
    row->addWidget(ui::MakeLabel(this, "Label3", QStringLiteral("日以前の出馬表を削除します。")));
    row->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_delete);
    buttons->addWidget(m_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addLayout(buttons);
    // SetFixedSize ties the dialog to its layout's size hint. adjustSize then applies that size at
    // once, so that PlaceOnScreen works with the final one.
    all->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);

    connect(m_delete, &QPushButton::clicked, this, &DEL::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &DEL::reject);
}

// The three texts are judged together, so a failure puts the focus on the year whichever box was
// wrong. The dialog then stays open and DeleteCutoffDate keeps its value.
void DEL::confirm() {
    const auto cutoff = CutoffFromBoxes(m_year->text(), m_month->text(), m_day->text());
    if (!cutoff) {
        m_year->setFocus();
        m_messages.show(QStringLiteral("日付の入力が不正です"));
        return;
    }
    // Stored before accept, so the answer is in place when exec returns to the caller.
    DeleteCutoffDate = *cutoff;
    accept();
}

// Clears any earlier cutoff as well: zero is what the main window reads as "delete nothing".
void DEL::reject() {
    DeleteCutoffDate = 0;
    QDialog::reject();
}

geneki_intai::geneki_intai(ui::Messages& messages, QWidget* parent)
    : QDialog(parent, ui::kFixedDialog), m_messages(messages) {
    setObjectName(QStringLiteral("geneki_intai"));
    setWindowTitle(QStringLiteral("現役&引退処理"));

    auto* menuBar = new QMenuBar(this);
    QMenu* system = menuBar->addMenu(QStringLiteral("ｼｽﾃﾑ(&S)"));
    system->setObjectName(QStringLiteral("system"));
    QAction* run = system->addAction(QStringLiteral("実行(&J)"));
    run->setObjectName(QStringLiteral("M_jikkou"));
    system->addSeparator()->setObjectName(QStringLiteral("M_SEN"));
    QAction* close = system->addAction(QStringLiteral("閉じる(&C)"));
    close->setObjectName(QStringLiteral("close"));

    // The index order, jockey, trainer, horse, is shared with the accessors, the argument order of
    // RunActiveRetired and the failed index it reports. Change them together.
    m_boxes[0] = Box(this, "kisyu_intai", 0, QStringLiteral("1"));
    m_boxes[1] = Box(this, "tyoukyousi_intai", 0, QStringLiteral("1"));
    m_boxes[2] = Box(this, "kyousouuma_intai", 0, QStringLiteral("3"));
    auto* grid = new QGridLayout;
    const char* names[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};
    const char16_t* captions[] = {u"騎手ﾃﾞｰﾀ：",   u"年以上騎乗のない騎手を引退騎手にする。",
                                  u"調教師ﾃﾞｰﾀ：", u"年以上出走のない調教師を引退調教師にする。",
                                  u"競走馬ﾃﾞｰﾀ：", u"年以上出走のない競走馬を引退競走馬にする。"};
    // Names and captions lie in pairs, the text before the box and the text after it. Row 1, for
    // example, takes entries 2 and 3, Label3 and Label4.
    for (int i = 0; i < 3; ++i) {
        m_boxes[i]->setFixedWidth(ui::Px(*this, 600));
        grid->addWidget(ui::MakeLabel(this, names[2 * i], QString::fromUtf16(captions[2 * i])), i,
                        0);
        grid->addWidget(m_boxes[i], i, 1);
        grid->addWidget(
            ui::MakeLabel(this, names[2 * i + 1], QString::fromUtf16(captions[2 * i + 1])), i, 2);
    }
    auto* runButton = ui::MakeButton(this, "jikkou", QStringLiteral("実行"),
                                     QStringLiteral("現役&引退処理を実行します"));
    auto* closeButton = ui::MakeButton(this, "CMD_CLOSE", QStringLiteral("閉じる"),
                                       QStringLiteral("現役&引退処理画面を閉じます"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(runButton);
    buttons->addWidget(closeButton);
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(menuBar);
    all->addLayout(grid);
    all->addLayout(buttons);
    adjustSize();
    // The height is 2475 converted by ui::Px, or the layout's minimum where that is larger, so a
    // large font cuts nothing off.
    resize(width(), std::max(ui::Px(*this, 2475), minimumSizeHint().height()));
    ui::PlaceOnScreen(*this, ui::ScreenPlace::Centred);

    connect(run, &QAction::triggered, this, &geneki_intai::実行);
    connect(runButton, &QPushButton::clicked, this, &geneki_intai::実行);
    connect(close, &QAction::triggered, this, &QDialog::accept);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The texts go over unparsed, and the date is asked for anew at each run. The -1 stands for "no
// box to correct"; any other value is used directly as an index into m_boxes, so it must be 0 to
// 2.
void geneki_intai::実行() {
    int failed = -1;
    RunActiveRetired(m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text(), m_today(),
                     m_messages, &failed);
    if (failed >= 0) m_boxes[failed]->setFocus();
}

}  // namespace ta::core::windows
