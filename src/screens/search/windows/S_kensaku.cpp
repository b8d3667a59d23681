/*
 * Builds the race search window in code and turns its controls into one RaceCriteria for
 * RunRaceSearch. The constructor creates the controls, lays them out, ties the range switches to
 * their upper-end boxes and then fills the combo boxes. search() closes the open race list, reads
 * the form through criteria(), runs the search and either focuses the control named in the outcome
 * or hands the rows on. clear() restores the starting state and relies on signals wired in the
 * constructor for part of that. The callbacks for the hand-over and for closing the race list may
 * be unset, so they are tested before use.
 */
#include "screens/search/windows/S_kensaku.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "core/windows/sibaraku2.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/search/search_combos.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"
#include "screens/search/windows/search_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ta::screens::search {
namespace {

using ui::MakeButton;

}  // namespace

S_kensaku::S_kensaku(ui::Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages) {
    setObjectName(QStringLiteral("S_kensaku"));
    setWindowTitle(QStringLiteral("出馬表検索"));
    ui::SetFrameBoxes(*this, ui::FrameBoxes::MinimiseOnly);
    // The default connection. search() reads m_connect at the time of each run, so a setConnect()
    // made later still takes effect.
    m_connect = [] { return core::AdoConnectionString.open(); };
    ui::BusyCursor busy(m_messages);

    // The object names are more than labels: search() finds the control to focus by the name the
    // outcome carries, so renaming one here breaks that lookup without a compile error.
    m_JYOU = combo("JYOU");
    m_JYOU->setToolTip(QStringLiteral("検索対象の競馬場名を選択します"));
    m_kai = box("kai", 2);
    m_kai->setToolTip(QStringLiteral("検索対象のﾚｰｽの回次を入力します"));
    m_niti = box("niti", 1);
    m_race = box("race", 2);
    m_race->setToolTip(QStringLiteral("検索対象のﾚｰｽのﾚｰｽNOを入力します"));
    // Ticked before its toggled signal is connected below, so this does not fill the venue list;
    // fillCombos() reads the state at the end of the constructor.
    m_tyuuou = check("tyuuou", QStringLiteral("中央開催のみ検索する"), true);
    m_nen = box("nen", 4), m_tuki = box("tuki", 2), m_HI = box("HI", 2);
    m_NEN2 = box("NEN2", 4), m_TUKI2 = box("TUKI2", 2), m_HI2 = box("HI2", 2);
    m_hani = check("hani", QStringLiteral("日付範囲指定"), false);
    m_grade = combo("grade");
    m_kyousoumei = box("kyousoumei", 0);
    m_jyuuryou = combo("jyuuryou");
    m_syubetu = combo("syubetu");
    m_jyouken = combo("jyouken");
    m_kigou = combo("kigou");
    m_trak = combo("trak");
    m_syousai = check("syousai", QStringLiteral("詳細設定"), false);
    m_kyori = box("kyori", 4), m_kyori2 = box("kyori2", 4);
    m_hani2 = check("hani2", QStringLiteral("距離範囲指定"), false);
    m_babajyoutai = combo("babajyoutai");
    m_tenkou = combo("tenkou");
    m_tousuu = box("tousuu", 2), m_tousuu2 = box("tousuu2", 2);
    m_hani3 = check("hani3", QStringLiteral("出走頭数範囲指定"), false);
    m_TAN1 = box("TAN1", 6), m_TAN2 = box("TAN2", 0);
    m_hani4 = check("hani4", QStringLiteral("範囲指定"), false);
    m_FUKU1 = box("FUKU1", 6), m_FUKU2 = box("FUKU2", 6);
    m_hani8 = check("hani8", QStringLiteral("範囲指定"), false);
    m_WAKU1 = box("WAKU1", 6), m_WAKU2 = box("WAKU2", 0);
    m_hani5 = check("hani5", QStringLiteral("範囲指定"), false);
    m_uma1 = box("uma1", 6), m_uma2 = box("uma2", 6);
    m_hani6 = check("hani6", QStringLiteral("範囲指定"), false);
    m_WID1 = box("WID1", 6), m_WID2 = box("WID2", 6);
    m_hani7 = check("hani7", QStringLiteral("範囲指定"), false);

    // The three radio buttons share this group box as parent, which is what makes Qt treat them as
    // mutually exclusive.
    auto* kinds = new QGroupBox(QStringLiteral("一覧内容"), this);
    kinds->setToolTip(QStringLiteral("表示する出馬表一覧の種類を選択します"));
    m_SYUTUBA = new QRadioButton(QStringLiteral("出馬表詳細"), kinds);
    m_SEISEKI = new QRadioButton(QStringLiteral("成績"), kinds);
    m_DEME = new QRadioButton(QStringLiteral("出目"), kinds);
    auto* kindRow = new QHBoxLayout(kinds);
    for (QRadioButton* r : {m_SYUTUBA, m_SEISEKI, m_DEME}) kindRow->addWidget(r);
    m_SYUTUBA->setObjectName(QStringLiteral("SYUTUBA"));
    m_SEISEKI->setObjectName(QStringLiteral("SEISEKI"));
    m_DEME->setObjectName(QStringLiteral("DEME"));
    m_SYUTUBA->setChecked(true);

    QPushButton* clearButton = MakeButton(this, "Command1", QStringLiteral("画面クリア"),
                                          QStringLiteral("画面をクリアします"));
    QPushButton* searchButton = MakeButton(this, "kensaku", QStringLiteral("検索"),
                                           QStringLiteral("指定された検索条件に従って検索します"));
    QPushButton* closeButton = MakeButton(this, "CMD_close", QStringLiteral("閉じる"),
                                          QStringLiteral("この画面を閉じます"));
    QFont bold(QStringLiteral("ＭＳ Ｐゴシック"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    for (QPushButton* b : {clearButton, searchButton, closeButton}) b->setFont(bold);
    connect(clearButton, &QPushButton::clicked, this, &S_kensaku::clear);
    connect(searchButton, &QPushButton::clicked, this, &S_kensaku::search);
    connect(closeButton, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });

    // The captions held in variables belong to the upper end of a range and are passed to
    // RangeSwitch further down to be hidden with it. Captions created inline in a row belong to
    // the lower end and stay visible.
    const auto to = [this] { return FormText(this, QStringLiteral("～")); };
    const auto yen = [this] { return FormText(this, QStringLiteral("円")); };
    QLabel *to1 = to(), *year2 = FormText(this, QStringLiteral("年")),
           *month2 = FormText(this, QStringLiteral("月")),
           *day2 = FormText(this, QStringLiteral("日"));
    QLabel *to2 = to(), *metres2 = FormText(this, QStringLiteral("ｍ"));
    QLabel *to3 = to(), *heads2 = FormText(this, QStringLiteral("頭立"));
    QLabel *to4 = to(), *yen4 = yen(), *to8 = to(), *yen8 = yen(), *to5 = to(), *yen5 = yen(),
           *to6 = to(), *yen6 = yen(), *to7 = to(), *yen7 = yen();

    auto* form = new QVBoxLayout(this);
    // Has to run before the next line, which picks the bar up by its object name "menu"; in the
    // other order findChild returns null and the layout reserves no room for a menu bar.
    buildMenu();
    form->setMenuBar(findChild<QMenuBar*>(QStringLiteral("menu")));
    form->addLayout(FormRow(
        {FormText(this, QStringLiteral("場名：")), m_JYOU, FormText(this, QStringLiteral("第")),
         m_kai, FormText(this, QStringLiteral("回")), m_niti,
         FormText(this, QStringLiteral("日目")), FormText(this, QStringLiteral("第")), m_race,
         FormText(this, QStringLiteral("レース")), m_tyuuou}));
    form->addLayout(FormRow(
        {FormText(this, QStringLiteral("日付：")), m_nen, FormText(this, QStringLiteral("年")),
         m_tuki, FormText(this, QStringLiteral("月")), m_HI, FormText(this, QStringLiteral("日")),
         to1, m_NEN2, year2, m_TUKI2, month2, m_HI2, day2, m_hani}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("グレード：")), m_grade,
                             FormText(this, QStringLiteral("競走名：")), m_kyousoumei,
                             FormText(this, QStringLiteral("重量種別：")), m_jyuuryou}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("競走種別：")), m_syubetu,
                             FormText(this, QStringLiteral("競走条件：")), m_jyouken,
                             FormText(this, QStringLiteral("競走記号：")), m_kigou}));
    form->addLayout(
        FormRow({FormText(this, QStringLiteral("トラック：")), m_trak, m_syousai,
                 FormText(this, QStringLiteral("距離：")), m_kyori,
                 FormText(this, QStringLiteral("ｍ")), to2, m_kyori2, metres2, m_hani2}));
    form->addLayout(
        FormRow({FormText(this, QStringLiteral("馬場状態：")), m_babajyoutai,
                 FormText(this, QStringLiteral("天候：")), m_tenkou,
                 FormText(this, QStringLiteral("出走頭数：")), m_tousuu,
                 FormText(this, QStringLiteral("頭立")), to3, m_tousuu2, heads2, m_hani3}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("単勝配当：")), m_TAN1, yen(), to4,
                             m_TAN2, yen4, m_hani4, FormText(this, QStringLiteral("複勝配当：")),
                             m_FUKU1, yen(), to8, m_FUKU2, yen8, m_hani8}));
    form->addLayout(FormRow({FormText(this, QStringLiteral("枠連配当：")), m_WAKU1, yen(), to5,
                             m_WAKU2, yen5, m_hani5, FormText(this, QStringLiteral("馬連配当：")),
                             m_uma1, yen(), to6, m_uma2, yen6, m_hani6}));
    form->addLayout(FormRow(
        {FormText(this, QStringLiteral("ﾜｲﾄﾞ配当：")), m_WID1, yen(), to7, m_WID2, yen7, m_hani7}));
    form->addLayout(FormRow({kinds, clearButton, searchButton, closeButton}));

    // Each call also applies the current state at once. The switches start unticked, so the window
    // opens with the upper ends hidden and empty.
    RangeSwitch(m_hani, {m_NEN2, m_TUKI2, m_HI2}, {to1, year2, month2, day2});
    RangeSwitch(m_hani2, {m_kyori2}, {to2, metres2});
    RangeSwitch(m_hani3, {m_tousuu2}, {to3, heads2});
    RangeSwitch(m_hani4, {m_TAN2}, {to4, yen4});
    // The numbers do not follow the rows: m_hani8 switches the FUKU pair, while 4, 5, 6 and 7 go
    // with TAN, WAKU, uma and WID. criteria() repeats the same pairing, and the two must stay in
    // step, or a range would be read with another pair's switch.
    RangeSwitch(m_hani8, {m_FUKU2}, {to8, yen8});
    RangeSwitch(m_hani5, {m_WAKU2}, {to5, yen5});
    RangeSwitch(m_hani6, {m_uma2}, {to6, yen6});
    RangeSwitch(m_hani7, {m_WID2}, {to7, yen7});
    // Toggling replaces the venue list and drops the venue chosen before, since an entry of one
    // list need not exist in the other. The track list below works the same way.
    connect(m_tyuuou, &QCheckBox::toggled, this,
            [this](bool ticked) { setEntries(m_JYOU, VenueEntries(ticked)); });
    connect(m_syousai, &QCheckBox::toggled, this,
            [this](bool ticked) { setEntries(m_trak, TrackEntries(ticked)); });

    // Needs the combo boxes and both list-switching check boxes to exist. It changes no check box,
    // so the handlers just connected do not fill a list a second time.
    fillCombos();
    // At the top left of the main window's client area.
    ui::SetFramePlace(*this, {0, 0});
    // Px converts twips to the window's pixels; at 15 twips to the pixel this asks for 609 by 340.
    // The layout can still hold the window larger if its rows need more.
    resize(ui::Px(*this, 9135), ui::Px(*this, 5100));
}

// The form becomes the parent, so Qt deletes the box with the window. A maxLength of 0 sets
// neither a length limit nor a fixed width, as for the race name.
QLineEdit* S_kensaku::box(const char* name, int maxLength) {
    return FormBox(*this, name, maxLength);
}

// Not editable, so currentText() in criteria() is one of the listed entries, or empty while the
// list is. The size policy lets the width follow when setEntries() swaps the list.
QComboBox* S_kensaku::combo(const char* name) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// The tick is set before a caller can connect to toggled, so creating a check box triggers no
// handler.
QCheckBox* S_kensaku::check(const char* name, const QString& caption, bool ticked) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(ticked);
    return box;
}

// The returned bar is not kept; the constructor finds it by name. The menu items run the same
// three actions as the buttons.
void S_kensaku::buildMenu() {
    SearchMenu(
        *this, [this] { search(); }, [this] { clear(); }, [this] { ui::CloseWindow(*this); });
}

// Replaces the whole list. The index comes last because clear() resets it and adding items to an
// empty combo box makes Qt select the first one; the blank entry may stand elsewhere in the list.
void S_kensaku::setEntries(QComboBox* combo, const ComboEntries& entries) {
    combo->clear();
    combo->addItems(entries.names);
    combo->setCurrentIndex(entries.blankIndex);
}

// Two lists, venue and track, depend on a check box and are therefore also refilled by its toggled
// handler. The other seven come from one ReadSearchCombos() call and are not refilled by anything
// else here.
void S_kensaku::fillCombos() {
    setEntries(m_JYOU, VenueEntries(m_tyuuou->isChecked()));
    const SearchCombos combos = ReadSearchCombos();
    setEntries(m_syubetu, combos.raceType);
    setEntries(m_jyouken, combos.condition);
    setEntries(m_kigou, combos.symbol);
    setEntries(m_jyuuryou, combos.weightRule);
    setEntries(m_grade, combos.grade);
    setEntries(m_tenkou, combos.weather);
    setEntries(m_babajyoutai, combos.going);
    setEntries(m_trak, TrackEntries(m_syousai->isChecked()));
}

// Copies the form as it stands, without checking or converting: numbers and dates stay text, and
// an empty box gives an empty string. It changes nothing, so it can be called at any time after
// construction.
RaceCriteria S_kensaku::criteria() const {
    RaceCriteria c;
    c.venue = m_JYOU->currentText();
    c.centralOnly = m_tyuuou->isChecked();
    c.meeting = m_kai->text(), c.dayOfMeeting = m_niti->text(), c.raceNo = m_race->text();
    c.year = m_nen->text(), c.month = m_tuki->text(), c.day = m_HI->text();
    c.dateRange = m_hani->isChecked();
    c.year2 = m_NEN2->text(), c.month2 = m_TUKI2->text(), c.day2 = m_HI2->text();
    c.grade = m_grade->currentText(), c.raceType = m_syubetu->currentText();
    c.condition = m_jyouken->currentText(), c.symbol = m_kigou->currentText();
    c.weightRule = m_jyuuryou->currentText(), c.going = m_babajyoutai->currentText();
    c.weather = m_tenkou->currentText(), c.track = m_trak->currentText();
    c.trackDetail = m_syousai->isChecked();
    c.raceName = m_kyousoumei->text();
    // With 1600 and 2000 in the distance boxes and m_hani2 ticked this gives {"1600", "2000",
    // true}. Unticking the switch empties the second box through RangeSwitch, so the result
    // becomes {"1600", "", false}.
    const auto range = [](QLineEdit* from, QLineEdit* to, QCheckBox* sw) {
        return RangeBoxes{from->text(), to->text(), sw->isChecked()};
    };
    c.distance = range(m_kyori, m_kyori2, m_hani2);
    c.runners = range(m_tousuu, m_tousuu2, m_hani3);
    c.win = range(m_TAN1, m_TAN2, m_hani4);
    c.place = range(m_FUKU1, m_FUKU2, m_hani8);
    c.bracket = range(m_WAKU1, m_WAKU2, m_hani5);
    c.quinella = range(m_uma1, m_uma2, m_hani6);
    c.wide = range(m_WID1, m_WID2, m_hani7);
    // Details is the fallback, so m_SYUTUBA itself is never read.
    c.layout = m_SEISEKI->isChecked() ? RaceListLayout::Payouts
               : m_DEME->isChecked()  ? RaceListLayout::Numbers
                                      : RaceListLayout::Details;
    return c;
}

void S_kensaku::search() {
    ui::BusyCursor busy(m_messages);
    // Reset before the search runs, so a value left by an earlier opening of the race list does
    // not carry over to this one.
    core::RaceListFromCalendar = 0;
    // The old list goes before the new search starts, so it is gone even when the search then
    // finds nothing or stops at a bad entry.
    if (m_closeRaceList) m_closeRaceList();
    RaceSearchSteps steps;
    steps.codeOf = SharedCursorCodes();
    steps.connect = m_connect;
    steps.showWait = [this] {
        // The window deletes itself on closing. m_wait is a QPointer and turns null at that point,
        // so closeWait can be called again after the race list has closed the window.
        auto* wait = new core::windows::sibaraku2;
        wait->setAttribute(Qt::WA_DeleteOnClose);
        wait->show();
        m_wait = wait;
    };
    steps.closeWait = [this] {
        if (m_wait) m_wait->close();
    };
    RaceSearchOutcome outcome = RunRaceSearch(criteria(), steps, m_messages);
    // A non-empty focus is an object name given in the constructor. This branch returns before the
    // hand-over, so the race list gets no rows; an unknown name just leaves the focus where it
    // was.
    if (!outcome.focus.isEmpty()) {
        if (auto* target = findChild<QWidget*>(outcome.focus)) target->setFocus();
        return;
    }
    // The rows are moved out, so outcome.fill must not be read afterwards. Without a hand-over
    // callback they are dropped when the function returns.
    if (outcome.fill && m_handOver) m_handOver(std::move(*outcome.fill));
    // The list closes the wait window when it loads; without one it would stay up.
    steps.closeWait();
}

void S_kensaku::clear() {
    // findText gives -1 when a list lacks the kNoChoice entry; max turns that into 0, so the first
    // entry is chosen rather than none.
    for (QComboBox* c : {m_JYOU, m_grade, m_jyuuryou, m_syubetu, m_jyouken, m_kigou, m_trak,
                         m_babajyoutai, m_tenkou})
        c->setCurrentIndex(std::max(0, c->findText(kNoChoice)));
    // If the box was unticked, this fires toggled and refills the venue list at its blank entry.
    // If it was ticked already, no signal comes and the loop above has done the reset.
    m_tyuuou->setChecked(true);
    for (QLineEdit* e :
         {m_kai, m_niti, m_race, m_nen, m_tuki, m_HI, m_NEN2, m_TUKI2, m_HI2, m_kyousoumei, m_kyori,
          m_kyori2, m_tousuu, m_TAN1, m_WAKU1, m_uma1, m_WID1, m_FUKU1})
        e->clear();
    // Unticking also empties the upper-end boxes missing from the list above, such as m_tousuu2
    // and m_TAN2, through RangeSwitch. A switch that is already off sends no signal, but its boxes
    // were emptied when it went off. Unticking m_syousai refills the track list.
    for (QCheckBox* c :
         {m_hani, m_syousai, m_hani2, m_hani3, m_hani4, m_hani5, m_hani6, m_hani7, m_hani8})
        c->setChecked(false);
    m_SYUTUBA->setChecked(true);
}

// The race list closes before the base class handles the event, so it does not outlive the form it
// was filled from.
void S_kensaku::closeEvent(QCloseEvent* event) {
    if (m_closeRaceList) m_closeRaceList();
    QWidget::closeEvent(event);
}

}  // namespace ta::screens::search
