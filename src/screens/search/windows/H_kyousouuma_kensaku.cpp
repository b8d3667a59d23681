/*
 * Builds the horse search window, gathers its controls into one HorseCriteria and passes that to
 * RunHorseSearch. The outcome either names a control to focus or carries a fill, which leaves
 * through the m_handOver callback; MakeHorseSearch wires that callback and the list-closing one
 * before it returns the window. The picker buttons go through the shared HorseSearchPickHook, so
 * the form itself knows no picker window. core::NamePickTarget lives outside the form: it points
 * here from construction, is set again before a sire pick and changes back on the first close.
 */
#include "screens/search/windows/H_kyousouuma_kensaku.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"
#include "screens/search/windows/kyousouuma_ITIRAN.h"
#include "screens/search/windows/search_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

namespace ta::screens::search {
namespace {

// The size goes through setPointSizeF because callers pass fractions such as 9.75, which the
// integer setter would cut to 9.
QFont Gothic(double points, bool bold) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The sire and trainer pickers read NamePickTarget: 3 sends the sire to this form.
constexpr uint8_t kHorseSearchTarget = 3, kLeftTarget = 1;

}  // namespace

// The static inside the function is built on the first call and shared by later ones. Returning a
// reference lets the program assign the hook; until then it is an empty std::function, which
// pick() tests before calling.
HorsePickHook& HorseSearchPickHook() {
    static HorsePickHook hook;
    return hook;
}

H_kyousouuma_kensaku::H_kyousouuma_kensaku(ui::Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages) {
    setObjectName(QStringLiteral("H_kyousouuma_kensaku"));
    setWindowTitle(QStringLiteral("競走馬検索"));
    ui::SetFrameBoxes(*this, ui::FrameBoxes::MinimiseOnly);
    // The default stands before any setConnect call, which replaces it. The lambda opens nothing
    // yet: the connection string is used when a search calls it.
    m_connect = [] { return core::AdoConnectionString.open(); };
    ui::BusyCursor busy(m_messages);

    // Read before the first combo is built, since the entries and the blank index of three boxes
    // come from this one result.
    const HorseSearchCombos combos = ReadHorseSearchCombos();
    m_umamei = box("umamei", 0);
    m_umamei->setFont(Gothic(12, false));
    m_umamei->setMinimumWidth(ui::Px(*this, 3000));
    m_SEIBETU = combo("SEIBETU", combos.sex);
    // The last argument is the maximum length handed to FormBox: 2 characters for ages, months and
    // days, 4 for years, and 0 for the name boxes.
    m_nenrei1 = box("nenrei1", 2), m_nenrei2 = box("nenrei2", 2);
    m_hani1 = check("hani1", QStringLiteral("年齢範囲指定"));
    m_nen = box("nen", 4), m_tuki = box("tuki", 2), m_HI = box("HI", 2);
    m_NEN2 = box("NEN2", 4), m_TUKI2 = box("TUKI2", 2), m_HI2 = box("HI2", 2);
    m_hani = check("hani", QStringLiteral("日付範囲指定"));
    m_UMAKIGOU = combo("UMAKIGOU", combos.symbol);
    m_keiro = combo("keiro", combos.coat);
    m_GENEKI = check("GENEKI", QStringLiteral("現役"));
    m_TITIUMA = box("TITIUMA", 0), m_hahauma = box("hahauma", 0);
    m_UMANUSI = box("UMANUSI", 0), m_tyoukyousi = box("tyoukyousi", 0);
    m_SANTI = box("SANTI", 0), m_SEISANSYA = box("SEISANSYA", 0);
    for (QLineEdit* name : {m_TITIUMA, m_hahauma, m_UMANUSI, m_tyoukyousi, m_SANTI, m_SEISANSYA})
        name->setMinimumWidth(ui::Px(*this, 2200));

    QPushButton* titisen =
        pickButton("titisen", QStringLiteral("父名選択(&T)"),
                   QStringLiteral("父名を一覧より検索します"), HorsePicker::Sire);
    QPushButton* hahasen = pickButton("hahasen", QStringLiteral("母名選択(&H)"),
                                      QStringLiteral("母名を一覧より検索します"), HorsePicker::Dam);
    QPushButton* banusisen =
        pickButton("banusisen", QStringLiteral("馬主名  選択(&U)"),
                   QStringLiteral("馬主名を一覧より検索します"), HorsePicker::Owner);
    QPushButton* tyoukyousen =
        pickButton("tyoukyousen", QStringLiteral("調教師名選択(&C)"),
                   QStringLiteral("調教師名を一覧より検索します"), HorsePicker::Trainer);
    QPushButton* santi =
        pickButton("SANTI_SENTAKU", QStringLiteral("産地選択(&S)"),
                   QStringLiteral("産地名を一覧より検索します"), HorsePicker::BreedingArea);
    QPushButton* breeder =
        pickButton("Command1", QStringLiteral("生産者  選択(&M)"),
                   QStringLiteral("生産者名を一覧より検索します"), HorsePicker::Breeder);

    QPushButton* clearButton = ui::MakeButton(this, "CMD_CLS", QStringLiteral("画面クリア"),
                                              QStringLiteral("画面をクリアします"));
    QPushButton* searchButton =
        ui::MakeButton(this, "kensaku", QStringLiteral("検索"),
                       QStringLiteral("指定された検索条件に従って検索します"));
    QPushButton* closeButton = ui::MakeButton(this, "CMD_close", QStringLiteral("閉じる"),
                                              QStringLiteral("この画面を閉じます"));
    for (QPushButton* b : {clearButton, searchButton, closeButton}) b->setFont(Gothic(9.75, true));
    connect(clearButton, &QPushButton::clicked, this, &H_kyousouuma_kensaku::clear);
    connect(searchButton, &QPushButton::clicked, this, &H_kyousouuma_kensaku::search);
    connect(closeButton, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });

    // These labels are kept in variables because they are used twice or changed: the name label
    // gets a larger font, and the others go both into a row and to RangeSwitch below.
    QLabel* name = FormText(this, QStringLiteral("馬名："));
    name->setFont(Gothic(12, false));
    QLabel *ageTo = FormText(this, QStringLiteral("～")),
           *dateTo = FormText(this, QStringLiteral("～"));
    QLabel *year2 = FormText(this, QStringLiteral("年")),
           *month2 = FormText(this, QStringLiteral("月")),
           *day2 = FormText(this, QStringLiteral("日"));

    auto* form = new QVBoxLayout(this);
    // The menu has to exist before the next line, which finds it by its object name \"menu\";
    // looked up earlier, findChild would give null and the layout would get no menu bar.
    buildMenu();
    form->setMenuBar(findChild<QMenuBar*>(QStringLiteral("menu")));
    form->addLayout(
        FormRow({name, m_umamei, FormText(this, QStringLiteral("性別：")), m_SEIBETU,
                 FormText(this, QStringLiteral("馬齢：")), m_nenrei1, ageTo, m_nenrei2, m_hani1}));
    form->addLayout(FormRow(
        {FormText(this, QStringLiteral("生年月日：")), m_nen, FormText(this, QStringLiteral("年")),
         m_tuki, FormText(this, QStringLiteral("月")), m_HI, FormText(this, QStringLiteral("日")),
         dateTo, m_NEN2, year2, m_TUKI2, month2, m_HI2, day2, m_hani}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("馬記号：")), m_UMAKIGOU,
                             FormText(this, QStringLiteral("毛色：")), m_keiro, m_GENEKI}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("父名：")), m_TITIUMA, titisen,
                             FormText(this, QStringLiteral("母名：")), m_hahauma, hahasen}));
    form->addLayout(
        FormRow({FormText(this, QStringLiteral("馬主名：")), m_UMANUSI, banusisen,
                 FormText(this, QStringLiteral("調教師名：")), m_tyoukyousi, tyoukyousen}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("産地：")), m_SANTI, santi,
                             FormText(this, QStringLiteral("生産者：")), m_SEISANSYA, breeder}));
    form->addLayout(FormRow({clearButton, searchButton, closeButton}));

    // Each range check box is given the boxes and labels of its upper bound. The lower bound is
    // left out, as it also serves for a search on a single value.
    RangeSwitch(m_hani1, {m_nenrei2}, {ageTo});
    RangeSwitch(m_hani, {m_NEN2, m_TUKI2, m_HI2}, {dateTo, year2, month2, day2});

    core::NamePickTarget = kHorseSearchTarget;
    // At the top left of the main window's client area.
    ui::SetFramePlace(*this, {0, 0});
    // The larger of the fixed size and the layout's own hint wins, so a wide font cannot squeeze
    // the rows. If 9015 came to 601 pixels and the hint asked for 640, the width would be 640.
    resize(std::max(ui::Px(*this, 9015), sizeHint().width()),
           std::max(ui::Px(*this, 4500), sizeHint().height()));
}

QLineEdit* H_kyousouuma_kensaku::box(const char* name, int maxLength) {
    return FormBox(*this, name, maxLength);
}

// The list is not editable, so currentText() in criteria() gives one of the entries, or an empty
// text if blankIndex is -1 and nothing is selected.
QComboBox* H_kyousouuma_kensaku::combo(const char* name, const ComboEntries& entries) {
    auto* box = new QComboBox(this);
    // The object name is more than a label: search() finds the control to focus by it, so it must
    // match the names RunHorseSearch returns.
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addItems(entries.names);
    box->setCurrentIndex(entries.blankIndex);
    return box;
}

QCheckBox* H_kyousouuma_kensaku::check(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The picker is captured by value, so each button keeps its own kind after this call ends. With
// the form as context object, the connection goes when the form does.
QPushButton* H_kyousouuma_kensaku::pickButton(const char* name, const QString& caption,
                                              const QString& tip, HorsePicker picker) {
    QPushButton* button = ui::MakeButton(this, name, caption, tip);
    button->setFont(Gothic(9, true));
    connect(button, &QPushButton::clicked, this, [this, picker] { pick(picker); });
    return button;
}

// The menu commands run the same search(), clear() and close as the buttons, so a change there
// reaches both.
void H_kyousouuma_kensaku::buildMenu() {
    SearchMenu(
        *this, [this] { search(); }, [this] { clear(); }, [this] { ui::CloseWindow(*this); });
}

// Copies the controls as they stand, without trimming or converting text. The upper bounds are
// copied even when their range box is unchecked; ageRange and the flag inside birth tell the
// reader whether they count.
HorseCriteria H_kyousouuma_kensaku::criteria() const {
    HorseCriteria c;
    c.name = m_umamei->text();
    c.sex = m_SEIBETU->currentText();
    c.age = m_nenrei1->text(), c.age2 = m_nenrei2->text();
    c.ageRange = m_hani1->isChecked();
    // The values are matched by position: year, month and day of the lower bound, the range flag,
    // then the upper bound. Reordering either side would swap dates without a compile error where
    // the types agree.
    c.birth = {m_nen->text(),  m_tuki->text(),  m_HI->text(), m_hani->isChecked(),
               m_NEN2->text(), m_TUKI2->text(), m_HI2->text()};
    c.symbol = m_UMAKIGOU->currentText(), c.coat = m_keiro->currentText();
    c.activeOnly = m_GENEKI->isChecked();
    c.sire = m_TITIUMA->text(), c.dam = m_hahauma->text(), c.owner = m_UMANUSI->text();
    c.trainer = m_tyoukyousi->text(), c.breedingArea = m_SANTI->text();
    c.breeder = m_SEISANSYA->text();
    return c;
}

void H_kyousouuma_kensaku::search() {
    ui::BusyCursor busy(m_messages);
    // The open horse list goes before the criteria are examined, so it is gone even when the
    // search then ends in a focus change or finds nothing to hand over.
    if (m_closeHorseList) m_closeHorseList();
    HorseSearchOutcome outcome = RunHorseSearch(criteria(), SharedHorseLookups(),
                                                QDate::currentDate().year(), m_connect, m_messages);
    // A non-empty focus is the object name of a control on this form. The search ends here even if
    // no such child is found, and no rows are handed over.
    if (!outcome.focus.isEmpty()) {
        if (auto* target = findChild<QWidget*>(outcome.focus)) target->setFocus();
        return;
    }
    // The fill is moved out, so outcome must not be read for it afterwards. Without a fill or a
    // receiver the search simply ends.
    if (outcome.fill && m_handOver) m_handOver(std::move(*outcome.fill));
}

// Resets the controls and nothing else: an open horse list and NamePickTarget stay as they are.
void H_kyousouuma_kensaku::clear() {
    for (QLineEdit* e :
         {m_umamei, m_nenrei1, m_nenrei2, m_nen, m_tuki, m_HI, m_NEN2, m_TUKI2, m_HI2, m_TITIUMA,
          m_hahauma, m_tyoukyousi, m_UMANUSI, m_SEISANSYA, m_SANTI})
        e->clear();
    // findText gives -1 when kNoChoice is not among the entries; max then turns -1 into 0 and the
    // first entry is chosen instead of none.
    for (QComboBox* c : {m_keiro, m_UMAKIGOU, m_SEIBETU})
        c->setCurrentIndex(std::max(0, c->findText(kNoChoice)));
    // setChecked emits toggled when the state changes, so whatever is connected to these boxes
    // reacts as it would to a click.
    for (QCheckBox* c : {m_hani1, m_hani, m_GENEKI}) c->setChecked(false);
}

// The sire target is set again here because other code may have changed it since the form was
// built. It must be set before the hook runs, as the picker reads it.
void H_kyousouuma_kensaku::pick(HorsePicker picker) {
    if (picker == HorsePicker::Sire) core::NamePickTarget = kHorseSearchTarget;
    if (HorseSearchPickHook()) HorseSearchPickHook()(*this, picker);
}

void H_kyousouuma_kensaku::closeEvent(QCloseEvent* event) {
    // A window can receive more than one close event; the flag makes the list closing and the
    // target reset happen once, so a late second close cannot overwrite a target set since.
    if (!m_closed) {
        m_closed = true;
        if (m_closeHorseList) m_closeHorseList();
        core::NamePickTarget = kLeftTarget;
    }
    QWidget::closeEvent(event);
}

// The callbacks outlive this call and hold plain pointers, so children and messages must live
// longer than the window. The window is returned without a parent, which leaves its ownership to
// the caller.
QWidget* MakeHorseSearch(core::ChildWindows& children, ui::Messages& messages) {
    auto* search = new H_kyousouuma_kensaku(messages);
    core::ChildWindows* area = &children;
    ui::Messages* shown = &messages;
    search->setCloseHorseList([area] { CloseHorseList(*area); });
    search->setHandOver(
        [area, shown](HorseListFill fill) { ShowHorseList(*area, *shown, std::move(fill)); });
    return search;
}

}  // namespace ta::screens::search
