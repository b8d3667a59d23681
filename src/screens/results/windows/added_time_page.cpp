/*
 * Shows the added-time grid and, under it, a one-line editor for one runner's value. Input from
 * the list, slider, text box or a grid row goes to m_editor, which holds the state; render() then
 * copies its view back into the controls with their signals blocked. The race's data is not owned
 * here: showRace keeps a pointer to the caller's ResultsScreen, and until it has been called,
 * choosing and registering do nothing.
 */
#include "screens/results/windows/added_time_page.h"

#include "platform/grid/cell_grid_view.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_label.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace ta::screens::results::windows {
namespace {

constexpr int kEditorBand = 720;  // twips under the grid for the editor's row

}  // namespace

AddedTimePage::AddedTimePage(ui::Messages& messages, QWidget* parent)
    : QWidget(parent), m_messages(messages) {
    m_grid = new grid::CellGridView(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid3"));
    m_grid->setToolTipSource([](int, int) {
        return QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると付加タイムを入力することが出来ます");
    });
    connect(m_grid, &grid::CellGridView::cellDoubleClicked, this,
            [this](int, int) { chooseCurrentRow(); });

    m_uma = addLabel("l_uma", QStringLiteral("馬番"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("umaban"));
    m_name = addLabel("umamei", {});
    m_fuka = addLabel("l_fuka", QStringLiteral("付加指数"));
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("F_TIME"));
    m_box->setMaxLength(kAddedTimeBoxLength);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setRange(-kAddedTimeLimit, kAddedTimeLimit);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(5);
    // The end captions are fixed texts and do not follow kAddedTimeLimit; a change of the limit
    // needs them changed too.
    m_mai = addLabel("l_mai", QStringLiteral("-20"));
    m_zero = addLabel("l_zero", QStringLiteral("0"));
    m_zero->setAlignment(Qt::AlignCenter);
    m_pura = addLabel("l_pura", QStringLiteral("+20"));
    m_pura->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_register = ui::MakeButton(this, "TOUROKU", QStringLiteral("登録"), {});

    // activated comes from the user's choice and not from setCurrentIndex, so render() can select
    // an item without choosing it again.
    connect(m_list, &QComboBox::activated, this,
            [this](int index) { choose(m_list->itemText(index)); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        m_editor.sliderMoved(value);
        render();
    });
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::optional<QString> refused = m_editor.boxEdited(text);
        // The controls are brought in line with the editor before the message appears, so they
        // already agree while it is on show.
        render();
        if (refused) m_messages.show(*refused);
    });
    connect(m_register, &QPushButton::clicked, this, &AddedTimePage::registerEntry);
    render();
}

QLabel* AddedTimePage::addLabel(const char* name, const QString& text) {
    return ui::MakeDataLabel(this, QString::fromLatin1(name), text);
}

// The screen must stay alive and in place while the page is used, as later choices read it through
// the pointer. Each race starts with no runner chosen.
void AddedTimePage::showRace(const ResultsScreen& screen) {
    m_screen = &screen;
    m_grid->setGrid(screen.addedTimes);
    {
        const QSignalBlocker blocked(m_list);
        m_list->clear();
        m_list->addItems(screen.horseNumbers);
    }
    choose(kNoRunnerItem);
}

void AddedTimePage::resetEditor() {
    m_editor.reset();
    render();
}

void AddedTimePage::choose(const QString& item) {
    if (!m_screen) return;
    m_editor.choose(item, m_screen->race, m_screen->results.rows);
    render();
}

void AddedTimePage::chooseCurrentRow() {
    if (!m_screen) return;
    // Row 1 is entry 0 of the row tables; the heading row and rows past the finishers are ignored.
    const int e = m_grid->grid().current().row - 1;
    if (e < 0 || e >= std::min(m_screen->results.finisherRows, kRowSlots)) return;
    const int m = m_screen->results.rows.horseNumber[e];
    // The list's items are two-digit texts, so number 3 must be looked up as "03".
    if (m > 0) choose(text::format(m, u"00"));
}

void AddedTimePage::registerEntry() {
    if (!m_screen) return;
    std::optional<QString> refused;
    // The editor changes the cells inside edit(), and a refusal is carried out of it, so the
    // message appears after the edit has ended.
    m_grid->cells().edit([&](grid::CellGrid& g) {
        refused = m_editor.registerEntry(m_screen->race, m_screen->results.rows,
                                         m_screen->results.finisherRows, g);
    });
    if (refused) m_messages.show(*refused);
}

void AddedTimePage::render() {
    const AddedTimeEditorView& v = m_editor.view();
    // Without the blockers setValue would report back through sliderMoved and change the editor
    // while its view is being shown.
    const QSignalBlocker list(m_list), slider(m_slider), box(m_box);
    const int index = m_list->findText(v.choice);
    // A choice that is not in the list, as before the first race, leaves the selection as it is.
    if (index >= 0) m_list->setCurrentIndex(index);
    ui::SetDataText(*m_name, v.horseName);
    for (QWidget* w : std::initializer_list<QWidget*>{m_box, m_register, m_slider})
        w->setEnabled(v.enabled);
    m_slider->setValue(v.slider);
    // setText moves the cursor to the end, so it is skipped when the text already matches;
    // otherwise typing in the middle of the box would lose its place.
    if (m_box->text() != v.box) m_box->setText(v.box);
    for (QWidget* w : std::initializer_list<QWidget*>{m_slider, m_mai, m_zero, m_pura})
        w->setVisible(v.sliderShown);
}

void AddedTimePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void AddedTimePage::layoutControls() {
    const auto px = [this](int twips) { return ui::Px(*this, twips); };
    // The editor's band stays on the page: at the window's least height the grid gives way.
    const int gridHeight = std::max(px(300), height() - px(100 + kEditorBand));
    m_grid->setGeometry(px(100), px(100), std::max(px(1000), width() - px(200)), gridHeight);
    const int top = px(100) + gridHeight + px(80);
    const int row = px(300);
    m_uma->setGeometry(px(120), top + px(60), px(450), px(195));
    m_list->setGeometry(px(600), top, px(800), row);
    m_name->setGeometry(px(1500), top + px(60), px(1900), px(195));
    m_fuka->setGeometry(px(3500), top + px(60), px(800), px(195));
    m_box->setGeometry(px(4300), top, px(600), row);
    m_slider->setGeometry(px(5100), top, px(3000), row);
    // The captions line up with the slider, which runs from 5100 to 8100: the left one starts at
    // 5100, the zero is centred on 6600 and the right one ends at 8100.
    m_mai->setGeometry(px(5100), top + row, px(500), px(195));
    m_zero->setGeometry(px(6350), top + row, px(500), px(195));
    m_pura->setGeometry(px(7600), top + row, px(500), px(195));
    m_register->setGeometry(px(8400), top, px(1000), px(400));
}

}  // namespace ta::screens::results::windows
