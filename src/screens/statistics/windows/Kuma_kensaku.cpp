/*
 * Collects the criteria of a statistics search, runs the search and passes its result to the
 * statistics screen. The constructor builds the controls first and registers the boxes, lists and
 * tick boxes by name; the rest of the code reaches them through those names. On a search, values()
 * copies the form into one structure, PrepareStatsSearch turns it into a query or names a control
 * to focus, and the result of RunStatsQuery is handed over before the screen is opened. The picked
 * jockey travels through core::PickedJockeyCode, shared with the picker, and a change of the
 * jockey box sets it back to 0.
 */
#include "screens/statistics/windows/Kuma_kensaku.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ta::screens::statistics {
namespace {

// The size is a double because the bottom buttons use 9.75 points, a fraction that the integer
// setPointSize could not hold.
QFont BoldFont(double points) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

}  // namespace

// The order matters: buildForm() creates and registers the controls, fillLists() then looks up the
// lists and two tick boxes, and the jockey box must exist before its signal is connected. A lookup
// made earlier would give a null pointer.
Kuma_kensaku::Kuma_kensaku(ui::Messages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages) {
    setObjectName(QStringLiteral("Kuma_kensaku"));
    setWindowTitle(QStringLiteral("統計調査"));
    ui::SetFrameBoxes(*this, ui::FrameBoxes::MinimiseOnly);
    // Stores only the way to connect. Nothing is opened here; search() passes the function on in
    // its hooks, so a replacement given through setConnect() counts from the next search.
    m_connect = [] { return core::AdoConnectionString.open(); };
    buildForm();
    fillLists();
    core::StatsSource = 0;
    // A jockey picked in an earlier window is not this window's pick.
    core::PickedJockeyCode = 0;
    // textChanged fires for text set by code as well as for typing. A jockey picker must therefore
    // write the name first and the code second: in the other order, the change of name would reset
    // the code to 0.
    connect(text("kisyu"), &QLineEdit::textChanged, this, [] { core::PickedJockeyCode = 0; });
    ui::SetFramePlace(*this, {0, 0});
    resize(ui::Px(*this, 11610), ui::Px(*this, 7080));
}

// Creates a line edit and registers it under its name for text(). A positive maxLength limits the
// input and fixes the width at two digits more than the limit plus 8 pixels, so a limit of 4 gives
// six digit widths plus 8. Zero means no limit and a width that can grow from 18 digits.
QLineEdit* Kuma_kensaku::box(const char* name, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        edit->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength + 2) +
                            8);
    } else {
        edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 18);
    }
    m_boxes.insert(edit->objectName(), edit);
    return edit;
}

// Creates an empty list and registers it for combo(); setEntries() supplies the rows later. Until
// then the minimum of six characters keeps it from collapsing, and afterwards it follows the width
// of its contents.
QComboBox* Kuma_kensaku::list(const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumContentsLength(6);
    m_lists.insert(combo->objectName(), combo);
    return combo;
}

// The initial tick is set before buildForm() connects any toggled handler, so it triggers nothing.
// Whatever depends on the starting state has to be applied separately, as fillLists() and
// rangeToggle() do.
QCheckBox* Kuma_kensaku::check(const char* name, const QString& caption, bool ticked) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(ticked);
    m_checks.insert(c->objectName(), c);
    return c;
}

QWidget* Kuma_kensaku::label(const char* name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    // Labels are not kept in a hash. Those that must be hidden later get an object name, by which
    // rangeToggle() finds them; a null name marks a label that stays visible.
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Builds the rows group by group, then the buttons and the menu, and wires the tick boxes last,
// because rangeToggle() and the two refill handlers look up controls that must already be
// registered.
void Kuma_kensaku::buildForm() {
    const auto L = [this](const QString& caption) { return label(nullptr, caption); };
    // Adding the row to the group's layout moves its widgets from this window to the group box.
    // The lookups still work, since the hashes hold pointers and findChild() searches all levels.
    // The stretch keeps the row packed to the left.
    const auto row = [](QVBoxLayout* into, std::initializer_list<QWidget*> items) {
        auto* r = new QHBoxLayout;
        for (QWidget* w : items) r->addWidget(w);
        r->addStretch();
        into->addLayout(r);
    };
    // Returns the layout along with the box: rows go into the layout straight away, while the box
    // itself joins the form only after all three groups are complete.
    const auto group = [this](const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        return std::pair{g, new QVBoxLayout(g)};
    };

    auto [raceGroup, race] = group(QStringLiteral("レース情報"));
    row(race, {L(QStringLiteral("場名：")), list("JYOU"), L(QStringLiteral("第")), box("kai", 2),
               L(QStringLiteral("回")), L(QStringLiteral("第")), box("niti", 1),
               L(QStringLiteral("日目")), L(QStringLiteral("第")), box("race", 2),
               L(QStringLiteral("レース")),
               check("tyuuou", QStringLiteral("中央開催のみ検索する"), true)});
    row(race,
        {L(QStringLiteral("日付：")), box("nen", 4), L(QStringLiteral("年")), box("tuki", 2),
         L(QStringLiteral("月")), box("HI", 2), L(QStringLiteral("日")),
         label("kara", QStringLiteral("～")), box("NEN2", 4), label("L_nen2", QStringLiteral("年")),
         box("TUKI2", 2), label("L_tuki2", QStringLiteral("月")), box("HI2", 2),
         label("L_hi2", QStringLiteral("日")), check("hani", QStringLiteral("日付範囲指定"))});
    row(race, {L(QStringLiteral("グレード：")), list("grade"), L(QStringLiteral("競走名：")),
               box("kyousoumei", 0), L(QStringLiteral("重量種別：")), list("jyuuryou")});
    row(race, {L(QStringLiteral("競走種別：")), list("syubetu"), L(QStringLiteral("競走条件：")),
               list("jyouken"), L(QStringLiteral("競走記号：")), list("kigou")});
    row(race,
        {L(QStringLiteral("トラック：")), list("trak"),
         check("syousai", QStringLiteral("詳細設定")), L(QStringLiteral("距離：")), box("kyori", 4),
         L(QStringLiteral("ｍ")), label("kara2", QStringLiteral("～")), box("kyori2", 4),
         label("M", QStringLiteral("ｍ")), check("hani2", QStringLiteral("距離範囲指定"))});
    row(race, {L(QStringLiteral("馬場状態：")), list("babajyoutai"), L(QStringLiteral("天候：")),
               list("tenkou"), L(QStringLiteral("出走頭数：")), box("tousuu", 2),
               L(QStringLiteral("頭立")), label("kara3", QStringLiteral("～")), box("tousuu2", 2),
               label("LAL_tousuu", QStringLiteral("頭立")),
               check("hani3", QStringLiteral("出走頭数範囲指定"))});

    // The button's object name doubles as the argument of pick(), so renaming a button here also
    // means changing the comparison there.
    const auto picker = [this](const char* name, const QString& caption, const QString& tip) {
        QPushButton* b = ui::MakeButton(this, name, caption, tip);
        b->setFont(BoldFont(9));
        connect(b, &QPushButton::clicked, this, [this, n = QString::fromLatin1(name)] { pick(n); });
        return b;
    };
    auto [horseGroup, horse] = group(QStringLiteral("競走馬情報"));
    row(horse, {L(QStringLiteral("競走馬名：")), box("kyousouuma", 0)});
    row(horse,
        {L(QStringLiteral("馬齢：")), box("BAREI1", 2), label("KARA11", QStringLiteral("～")),
         box("BAREI2", 2), check("HANI11", QStringLiteral("馬齢範囲指定"))});
    row(horse,
        {L(QStringLiteral("毛色：")), list("KEIRO"), L(QStringLiteral("性別：")), list("seibetu")});
    row(horse, {L(QStringLiteral("父名：")), box("TITI", 0),
                picker("Command2", QStringLiteral("父名選択(&T)"),
                       QStringLiteral("一覧から父名を選択します"))});
    row(horse, {L(QStringLiteral("母父名：")), box("HAHATITI", 0),
                picker("Command5", QStringLiteral("母父名選択(&H)"),
                       QStringLiteral("一覧から母父名を選択します"))});
    horse->addStretch();

    auto [runGroup, run] = group(QStringLiteral("競走成績情報"));
    row(run, {L(QStringLiteral("調教師名：")), box("tyoukyousi", 0),
              picker("Command4", QStringLiteral("調教師選択(&C)"),
                     QStringLiteral("一覧から調教師名を選択します"))});
    row(run, {L(QStringLiteral("騎手名：")), box("kisyu", 0),
              picker("Command3", QStringLiteral("騎手名選択(&K)"),
                     QStringLiteral("一覧から騎手名を選択します"))});
    // Builds one from-to row. With a unit, the first unit label is unnamed and stays visible,
    // while the second gets unitLabel as its name so that it can be hidden with the upper box. The
    // weight row, for example, reads taijyuu1, Kg, ～, taijyuu2, Kg (named L_Kg2), then the tick
    // box hani5.
    const auto range = [&](const QString& caption, const char* from, int length, const char* kara,
                           const char* to, const char* toggle, const QString& toggleCaption,
                           const QString& unit = {}, const char* unitLabel = nullptr) {
        std::vector<QWidget*> items{L(caption), box(from, length)};
        if (!unit.isEmpty()) items.push_back(L(unit));
        items.push_back(label(kara, QStringLiteral("～")));
        items.push_back(box(to, length));
        if (unitLabel) items.push_back(label(unitLabel, unit));
        items.push_back(check(toggle, toggleCaption));
        auto* r = new QHBoxLayout;
        for (QWidget* w : items) r->addWidget(w);
        r->addStretch();
        run->addLayout(r);
    };
    range(QStringLiteral("枠番："), "waku1", 1, "kara7", "waku2", "hani7",
          QStringLiteral("枠番範囲指定"));
    range(QStringLiteral("馬番："), "umaban1", 2, "kara8", "umaban2", "hani8",
          QStringLiteral("馬番範囲指定"));
    range(QStringLiteral("着順："), "tyaku1", 2, "kara9", "tyaku2", "hani9",
          QStringLiteral("着順範囲指定"));
    range(QStringLiteral("馬体重："), "taijyuu1", 3, "kara5", "taijyuu2", "hani5",
          QStringLiteral("範囲指定"), QStringLiteral("Kg"), "L_Kg2");
    range(QStringLiteral("斤量："), "kin1", 4, "kara4", "kin2", "hani4", QStringLiteral("範囲指定"),
          QStringLiteral("Kg"), "L_Kg");
    range(QStringLiteral("単勝ｵｯｽﾞ："), "OZZ1", 5, "kara10", "OZZ2", "hani10",
          QStringLiteral("単勝ｵｯｽﾞ範囲指定"));
    range(QStringLiteral("人気："), "NINKI1", 2, "kara6", "NINKI2", "hani6",
          QStringLiteral("範囲指定"), QStringLiteral("人気"), "lbl_ninki");
    range(QStringLiteral("指数："), "SISUU1", 3, "kara12", "SISUU2", "hani12",
          QStringLiteral("範囲指定"));
    range(QStringLiteral("増減："), "ZOU1", 3, "KARA13", "ZOU2", "HANI13",
          QStringLiteral("範囲指定"));
    row(run, {L(QStringLiteral("脚質：")), list("kyakusitu")});

    QPushButton* clearButton = ui::MakeButton(this, "CMD_cls", QStringLiteral("画面クリア"),
                                              QStringLiteral("画面をクリアします"));
    QPushButton* searchButton =
        ui::MakeButton(this, "CMD_kensaku", QStringLiteral("検索"),
                       QStringLiteral("指定された検索条件に従って検索します"));
    QPushButton* closeButton = ui::MakeButton(this, "Command1", QStringLiteral("閉じる"),
                                              QStringLiteral("この画面を閉じます"));
    for (QPushButton* b : {clearButton, searchButton, closeButton}) b->setFont(BoldFont(9.75));
    connect(clearButton, &QPushButton::clicked, this, &Kuma_kensaku::clear);
    connect(searchButton, &QPushButton::clicked, this, &Kuma_kensaku::search);
    connect(closeButton, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menu"));
    QMenu* system = bar->addMenu(QStringLiteral("システム(&S)"));
    system->setObjectName(QStringLiteral("system"));
    // The slot parameter is generic because the entries pass both member functions and a lambda.
    // The menu and the buttons lead to the same search() and clear(), so both ways behave alike.
    const auto item = [&](const char* name, const QString& caption, auto slot) {
        QAction* a = system->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item("kensaku", QStringLiteral("検索(&F)"), &Kuma_kensaku::search);
    item("cls", QStringLiteral("画面ｸﾘｱ(&A)"), &Kuma_kensaku::clear);
    system->addSeparator();
    item("close", QStringLiteral("閉じる(&C)"), [this] { ui::CloseWindow(*this); });

    auto* form = new QVBoxLayout(this);
    form->setMenuBar(bar);
    form->addWidget(raceGroup);
    auto* lower = new QHBoxLayout;
    lower->addWidget(horseGroup);
    lower->addWidget(runGroup);
    form->addLayout(lower);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {clearButton, searchButton, closeButton}) buttons->addWidget(b);
    form->addLayout(buttons);

    // Each call ties a tick box to its upper boxes and to the labels around them. The numbers do
    // not follow the order on screen (hani4 belongs to kin2, hani5 to taijyuu2), and upper and
    // lower case differ between names, so copy them exactly.
    rangeToggle("hani", {"NEN2", "TUKI2", "HI2"}, {"kara", "L_nen2", "L_tuki2", "L_hi2"});
    rangeToggle("hani2", {"kyori2"}, {"kara2", "M"});
    rangeToggle("hani3", {"tousuu2"}, {"kara3", "LAL_tousuu"});
    rangeToggle("hani4", {"kin2"}, {"kara4", "L_Kg"});
    rangeToggle("hani5", {"taijyuu2"}, {"kara5", "L_Kg2"});
    rangeToggle("hani6", {"NINKI2"}, {"kara6", "lbl_ninki"});
    rangeToggle("hani7", {"waku2"}, {"kara7"});
    rangeToggle("hani8", {"umaban2"}, {"kara8"});
    rangeToggle("hani9", {"tyaku2"}, {"kara9"});
    rangeToggle("hani10", {"OZZ2"}, {"kara10"});
    rangeToggle("HANI11", {"BAREI2"}, {"KARA11"});
    rangeToggle("hani12", {"SISUU2"}, {"kara12"});
    rangeToggle("HANI13", {"ZOU2"}, {"KARA13"});
    // Both tick boxes replace the rows of another list, which also drops the choice made there.
    // The first fill comes from fillLists(), as no toggled signal is raised for the starting
    // state.
    connect(tick("tyuuou"), &QCheckBox::toggled, this,
            [this](bool ticked) { setEntries(combo("JYOU"), search::VenueEntries(ticked)); });
    connect(tick("syousai"), &QCheckBox::toggled, this,
            [this](bool ticked) { setEntries(combo("trak"), search::TrackEntries(ticked)); });
}

// Shows the upper end of a range only while its tick box is set. The controls are looked up once,
// here, and must exist by now; a wrong box name would put a null pointer into the list.
void Kuma_kensaku::rangeToggle(const char* toggle, std::initializer_list<const char*> boxes,
                               std::initializer_list<const char*> labels) {
    std::vector<QLineEdit*> edits;
    for (const char* b : boxes) edits.push_back(text(b));
    std::vector<QWidget*> shown;
    for (const char* l : labels) shown.push_back(findChild<QWidget*>(QString::fromLatin1(l)));
    // The vectors are captured by value because the handler outlives this call. Unticking also
    // empties the upper boxes, so values() does not pick up a bound that the user can no longer
    // see.
    const auto apply = [edits, shown](bool ticked) {
        for (QLineEdit* e : edits) {
            e->setVisible(ticked);
            if (!ticked) e->clear();
        }
        for (QWidget* w : shown) w->setVisible(ticked);
    };
    connect(tick(toggle), &QCheckBox::toggled, this, apply);
    // The signal fires only on a change, so the unticked starting state has to be applied by hand;
    // without this the upper boxes would be visible at first.
    apply(false);
}

// Replaces all rows and selects the entry that blankIndex points to, so an earlier choice does not
// survive a refill.
void Kuma_kensaku::setEntries(QComboBox* combo, const ComboEntries& entries) {
    combo->clear();
    combo->addItems(entries.names);
    combo->setCurrentIndex(entries.blankIndex);
}

// The venue and track lists depend on the current state of their tick boxes, and the same two
// functions refill them when those are toggled. The other lists come from one read and stay
// unchanged while the window is open.
void Kuma_kensaku::fillLists() {
    setEntries(combo("JYOU"), search::VenueEntries(tick("tyuuou")->isChecked()));
    const StatsSearchLists lists = ReadStatsSearchLists();
    setEntries(combo("syubetu"), lists.race.raceType);
    setEntries(combo("jyouken"), lists.race.condition);
    setEntries(combo("kigou"), lists.race.symbol);
    setEntries(combo("jyuuryou"), lists.race.weightRule);
    setEntries(combo("grade"), lists.race.grade);
    setEntries(combo("tenkou"), lists.race.weather);
    setEntries(combo("babajyoutai"), lists.race.going);
    setEntries(combo("KEIRO"), lists.coatColor);
    setEntries(combo("seibetu"), lists.sex);
    setEntries(combo("kyakusitu"), lists.runningStyle);
    setEntries(combo("trak"), search::TrackEntries(tick("syousai")->isChecked()));
}

// Copies the form as it stands, without checking or converting anything: numbers and dates stay
// text, and an unticked range has an empty upper end.
StatsSearchValues Kuma_kensaku::values() const {
    StatsSearchValues v;
    // These three lambdas dereference the lookup directly, so every name used below must match a
    // registered control letter for letter. HANI11 and hani10, for instance, differ in case.
    const auto t = [this](const char* name) { return text(name)->text(); };
    const auto l = [this](const char* name) { return combo(name)->currentText(); };
    const auto c = [this](const char* name) { return tick(name)->isChecked(); };
    v.JYOU = l("JYOU"), v.kai = t("kai"), v.niti = t("niti"), v.race = t("race");
    v.tyuuou = c("tyuuou");
    v.nen = t("nen"), v.tuki = t("tuki"), v.HI = t("HI");
    v.NEN2 = t("NEN2"), v.TUKI2 = t("TUKI2"), v.HI2 = t("HI2"), v.hani = c("hani");
    v.grade = l("grade"), v.kyousoumei = t("kyousoumei"), v.jyuuryou = l("jyuuryou");
    v.syubetu = l("syubetu"), v.jyouken = l("jyouken"), v.kigou = l("kigou");
    v.trak = l("trak"), v.syousai = c("syousai");
    v.kyori = t("kyori"), v.kyori2 = t("kyori2"), v.hani2 = c("hani2");
    v.babajyoutai = l("babajyoutai"), v.tenkou = l("tenkou");
    v.tousuu = t("tousuu"), v.tousuu2 = t("tousuu2"), v.hani3 = c("hani3");
    v.kyousouuma = t("kyousouuma");
    v.BAREI1 = t("BAREI1"), v.BAREI2 = t("BAREI2"), v.HANI11 = c("HANI11");
    v.KEIRO = l("KEIRO"), v.seibetu = l("seibetu");
    v.TITI = t("TITI"), v.HAHATITI = t("HAHATITI");
    v.tyoukyousi = t("tyoukyousi"), v.kisyu = t("kisyu");
    // The picked code stands for the name only while the box still shows it.
    v.PickedJockeyCode =
        !v.kisyu.isEmpty() && v.kisyu == m_pickedJockeyName ? core::PickedJockeyCode : 0;
    v.waku1 = t("waku1"), v.waku2 = t("waku2"), v.hani7 = c("hani7");
    v.umaban1 = t("umaban1"), v.umaban2 = t("umaban2"), v.hani8 = c("hani8");
    v.tyaku1 = t("tyaku1"), v.tyaku2 = t("tyaku2"), v.hani9 = c("hani9");
    v.taijyuu1 = t("taijyuu1"), v.taijyuu2 = t("taijyuu2"), v.hani5 = c("hani5");
    v.kin1 = t("kin1"), v.kin2 = t("kin2"), v.hani4 = c("hani4");
    v.OZZ1 = t("OZZ1"), v.OZZ2 = t("OZZ2"), v.hani10 = c("hani10");
    v.NINKI1 = t("NINKI1"), v.NINKI2 = t("NINKI2"), v.hani6 = c("hani6");
    v.SISUU1 = t("SISUU1"), v.SISUU2 = t("SISUU2"), v.hani12 = c("hani12");
    v.kyakusitu = l("kyakusitu");
    v.ZOU1 = t("ZOU1"), v.ZOU2 = t("ZOU2"), v.HANI13 = c("HANI13");
    return v;
}

// Runs one search from form to screen and stops at the first step that yields nothing. An invalid
// m_today means that no day was set, and the current date is read anew for each search.
void Kuma_kensaku::search() {
    const QDate today = m_today.isValid() ? m_today : QDate::currentDate();
    StatsPrepared prepared = PrepareStatsSearch(values(), SharedCursorLookups(), today, m_messages);
    if (!prepared.query) {
        // The focus name is tested as well as the pointer, because findChild() given a null name
        // matches any child and would move the focus to an arbitrary control.
        if (auto* target = findChild<QWidget*>(prepared.focus); target && !prepared.focus.isEmpty())
            target->setFocus();
        return;
    }
    StatsRunHooks hooks;
    hooks.openConnection = m_connect;
    hooks.closeScreen = m_closeScreen;
    std::optional<StatsRun> run = RunStatsQuery(*prepared.query, hooks, m_messages);
    if (!run) return;
    // The hand-over has to come before the screen is opened, since the screen takes it in its
    // constructor. The wait window, if there is one, is closed only after that, so it covers the
    // opening too.
    HandOverStatsRun(*run);
    if (m_openScreen) m_openScreen();
    if (run->wait) run->wait->close();
}

// Returns the form to its starting state. Some steps work through the toggled handlers, which
// empty upper boxes and refill lists, so a control missing from the lists below may still be reset
// by its tick box.
void Kuma_kensaku::clear() {
    const auto blank = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            QComboBox* c = combo(n);
            // findText() returns -1 when the list has no such row; the maximum turns that into 0,
            // so the first row is selected instead of none.
            c->setCurrentIndex(std::max(0, c->findText(kNoChoice)));
        }
    };
    const auto empty = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) text(n)->clear();
    };
    const auto untick = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) tick(n)->setChecked(false);
    };
    blank({"JYOU", "grade", "jyuuryou", "syubetu", "jyouken", "kigou", "trak"});
    // If this was unticked, setting it refills JYOU and selects its blank entry. If it was already
    // ticked no signal is raised, and the blank() call above has done the work.
    tick("tyuuou")->setChecked(true);
    empty({"kai", "niti", "race", "nen", "tuki", "HI", "NEN2", "TUKI2", "HI2", "kyousoumei",
           "kyori", "kyori2"});
    blank({"babajyoutai", "tenkou"});
    // tousuu2 is not named because unticking hani3 empties it; with hani3 already off, the box was
    // emptied when it was hidden.
    empty({"tousuu"});
    untick({"hani", "syousai", "hani2", "hani3"});
    empty({"kyousouuma", "tyoukyousi", "kisyu", "kin1", "kin2", "taijyuu1", "taijyuu2", "waku1",
           "waku2", "umaban1", "umaban2", "tyaku1", "tyaku2", "OZZ1", "OZZ2", "NINKI1", "NINKI2"});
    untick({"hani4", "hani5", "hani7", "hani8", "hani9", "hani10", "hani6", "hani12"});
    empty({"BAREI1", "BAREI2", "SISUU1", "SISUU2"});
    untick({"HANI11"});
    blank({"seibetu", "KEIRO"});
    empty({"TITI", "HAHATITI", "ZOU1", "ZOU2"});
    untick({"HANI13"});
    blank({"kyakusitu"});
    // Emptying an empty box raises no change.
    core::PickedJockeyCode = 0;
}

// Chooses the picker by button name. NamePickTarget has to be set before the picker runs: 1 and 2
// tell the shared sire picker which of the two boxes was meant, 3 goes with the trainer. A picker
// that was not supplied is skipped.
void Kuma_kensaku::pick(const QString& button) {
    if (button == QLatin1String("Command2") || button == QLatin1String("Command5")) {
        core::NamePickTarget = button == QLatin1String("Command2") ? 1 : 2;
        if (m_pickers.sire) m_pickers.sire();
    } else if (button == QLatin1String("Command4")) {
        core::NamePickTarget = 3;
        if (m_pickers.trainer) m_pickers.trainer();
    } else if (button == QLatin1String("Command3")) {
        // Cleared first so that a nonzero code afterwards can only come from this run of the
        // picker.
        core::PickedJockeyCode = 0;
        if (m_pickers.jockey) m_pickers.jockey();
        // Relies on the picker being modal: the box is read after it has closed. If no code was
        // written, the remembered name becomes empty and values() passes 0, even when the box
        // still shows a jockey picked before.
        m_pickedJockeyName = core::PickedJockeyCode != 0 ? text("kisyu")->text() : QString();
    }
}

// The statistics screen is closed along with this window, before the event is passed on.
void Kuma_kensaku::closeEvent(QCloseEvent* event) {
    if (m_closeScreen) m_closeScreen();
    QWidget::closeEvent(event);
}

}  // namespace ta::screens::statistics
