/*
 * Builds the output window, fills it from stored options, and hands its entries to the exports and
 * the print run. The constructor creates the upper area and three tabs, then open() loads the
 * options into the widgets; closeEvent reads them back and saves them once. Buttons and menu items
 * run the same command methods. A command takes the current texts and ticks, has them checked or
 * turned into a race condition, and passes them on; a Refusal comes back as a message with the
 * focus on the named widget. That lookup relies on object names, so these are part of the window's
 * working.
 */
#include "y_print.h"

#include "core/convert/dates.h"
#include "core/lookup/name_lookups.h"
#include "core/state/state.h"
#include "core/windows/INF.h"
#include "core/windows/frmSplash_frmAbout.h"
#include "core/windows/sibaraku2.h"
#include "output/export/added_times_export.h"
#include "output/export/buying_list_file.h"
#include "output/export/text_export.h"
#include "output/export/windows/KOTEI_G.h"
#include "output/print/windows/sheet_previews.h"
#include "platform/db/database.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ta::output {

namespace {

using ui::MakeButton;

// The position of a caption is the index of its check box HED(i) and of the option header[i].
// Changing the order here would put another caption on a stored tick, and changing the count also
// needs the loops over 13 in showOptions and options.
const char* const kHeaderItems[13] = {"日付",     "場名",     "レースＮＯ", "出走頭数", "グレード",
                                      "レース名", "競走種別", "競走記号",   "競走条件", "重量種別",
                                      "トラック", "距離",     "発走時間"};
// Index i is the box MEI(i) and the option detail[i]. The 48 captions fill eight columns of six
// rows in buildTextTab.
const char* const kDetailItems[48] = {
    "日付",           "場名",           "レースＮＯ", "枠番",         "馬番",
    "馬名",           "馬記号",         "馬齢",       "性別",         "毛色",
    "父名",           "母名",           "母父名",     "騎手名",       "斤量",
    "乗替矢印",       "調教師名",       "馬主",       "生産者",       "馬場適性印",
    "距離適性印",     "脚質",           "展開印",     "人気印",       "タイム印",
    "穴印",           "本紙印",         "脚質指数",   "展開指数",     "人気指数",
    "タイム指数",     "穴係数",         "総合指数",   "脚質指数順位", "展開指数順位",
    "人気指数順位",   "タイム指数順位", "穴係数順位", "総合指数順位", "単勝率",
    "連対率",         "複勝率",         "詳細前走",   "詳細２走前",   "詳細３走前",
    "詳細４～５走前", "詳細６～10走前", "ブリンカー"};
// Index i is the box SHO(i) and the option pastRun[i]; four rows give eight columns, the last one
// holding only three boxes.
const char* const kPastRunItems[31] = {
    "日付",       "場名",     "レースＮＯ", "出走頭数", "馬場状態", "グレード", "レース名略称",
    "競走種別",   "競走記号", "競走条件",   "重量種別", "トラック", "距離",     "着順",
    "着差",       "人気",     "単勝オッズ", "馬体重",   "騎手名",   "斤量",     "３ハロン",
    "ペース",     "指数",     "1ｺｰﾅｰ",      "2ｺｰﾅｰ",    "3ｺｰﾅｰ",    "4ｺｰﾅｰ",    "1着馬/２着馬",
    "ブリンカー", "枠番",     "馬番"};

// For captions held as char literals, which contain Japanese text; a Latin-1 conversion, as used
// for the object names, would garble them.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The parent owns the box. The name must be unique in the window, because refuse() finds its
// target by object name.
QCheckBox* check(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Filling an empty list makes its first item current. Callers connect their signals afterwards, so
// the filling triggers no rule.
QComboBox* list(QWidget* parent, const char* name, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    return combo;
}

// A text that is not in the list gives index -1, which leaves nothing selected. currentText() is
// then empty, and options() would store that empty text.
void select(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text));
}

// A row of label, box, label inside a frame.
QWidget* boxRow(QWidget* parent, const QString& before, QLineEdit* box, const QString& after) {
    // Adding the box to the row's layout moves it from its former parent to the row, so hiding or
    // deleting the row takes the box along. An empty label text adds no label.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!before.isEmpty()) layout->addWidget(new QLabel(before, row));
    layout->addWidget(box);
    if (!after.isEmpty()) layout->addWidget(new QLabel(after, row));
    layout->addStretch();
    return row;
}

// The save dialog (FILE_NAME) and the file-exists question over the output screen.
class DialogQuestions : public SaveQuestions {
public:
    // The parent is only borrowed; it is the output window, which also owns this object and so
    // outlives it.
    explicit DialogQuestions(QWidget* parent) : m_parent(parent) {}

    // Returns the chosen path, or an empty string when the dialog is cancelled. filterKind counts
    // from 1: 1 offers all files first and 2 the text files.
    QString fileName(int filterKind, const QString& proposedName) override {
        QFileDialog dialog(m_parent, QStringLiteral("出力ファイル名の指定"), core::OutputFolder);
        ui::PrepareFileDialog(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user type a name that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        // The exports ask their own question about an existing file; no suffix is added.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters{QStringLiteral("すべてのファイル (*)"),
                                  QStringLiteral("テキスト ファイル (*.txt)")};
        dialog.setNameFilters(filters);
        // The kind becomes a list index by subtracting 1, so 2 picks filters[1], the text files. A
        // kind outside 1 and 2 falls back to all files instead of failing.
        dialog.selectNameFilter(filters.value(filterKind - 1, filters[0]));
        dialog.selectFile(proposedName);
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.selectedFiles().value(0);
    }
    int fileExists() override { return core::windows::INF::Ask(m_parent); }

private:
    QWidget* m_parent;
};

}  // namespace

// m_questions takes its value from m_dialogs, so m_dialogs has to be declared before it in the
// class. The build methods need the box layout to be installed first, and open() needs every
// widget they create.
y_print::y_print(ui::Messages& messages, db::Database& systemDb, db::Database& raceDb,
                 QWidget* parent)
    : QWidget(parent),
      m_messages(messages),
      m_systemDb(systemDb),
      m_raceDb(raceDb),
      m_dialogs(std::make_unique<DialogQuestions>(this)),
      m_questions(m_dialogs.get()) {
    setObjectName(QStringLiteral("y_print"));
    setWindowTitle(QStringLiteral("出力画面"));
    ui::SetFrameBoxes(*this, ui::FrameBoxes::MinimiseOnly);
    // The top left corner of the main window's client area.
    ui::SetFramePlace(*this, {0, 0});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    buildMenus();
    // The menu bar goes into the layout's own menu slot, which keeps it above the rows whatever is
    // added later.
    layout->setMenuBar(m_menuBar);
    buildUpperArea();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The order of these three calls fixes the tab numbers: 0 buying lists, 1 print, 2 text. The
    // edit menu and applyTabRule use those numbers directly.
    m_tabs->addTab(buildBuyingTab(), QStringLiteral("買い目出力"));
    m_tabs->addTab(buildPrintTab(), QStringLiteral("出馬表印刷"));
    m_tabs->addTab(buildTextTab(), QStringLiteral("テキスト出力"));
    layout->addWidget(m_tabs, 1);
    // Connected after the pages are added, since adding the first page already changes the current
    // tab. open() applies the rule for tab 0 itself.
    connect(m_tabs, &QTabWidget::currentChanged, this, &y_print::applyTabRule);
    // 10170 x 7500 twips at the top left of the main window's client area.
    setFixedSize(678, 500);
    open();
}

y_print::~y_print() = default;

// Replaces the dialogs by other answers to the save questions; null goes back to the window's own
// dialogs. The object is not owned and must stay alive while commands can use it.
void y_print::setSaveQuestions(SaveQuestions* questions) {
    m_questions = questions ? questions : m_dialogs.get();
}

// The box starts as a child of the window and moves when a row or frame takes it. It is found by
// name wherever it ends up, because findChild searches all levels.
QLineEdit* y_print::box(const char* name, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    // Nine pixels a character plus 12 for the frame, with at least two characters: a limit of 4
    // gives 48 pixels, and limits of 1 and 2 both give 30.
    edit->setFixedWidth(12 + 9 * std::max(maxLength, 2));
    return edit;
}

void y_print::buildMenus() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption,
                          std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // An item without a function is allowed and simply stays unconnected. The window is the
        // context object, so the connection ends with it.
        if (run) connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    QMenu* system = m_menuBar->addMenu(QStringLiteral("システム(&S)"));
    system->setObjectName(QStringLiteral("mem_sys"));
    addItem(system, "mem_kaime", QStringLiteral("買い目出力(&K)"), [this] { 買い目出力(); });
    addItem(system, "mem_insatu", QStringLiteral("印刷(&I)"), [this] { 印刷(); });
    addItem(system, "M_teki", QStringLiteral("テキスト出力(&T)"), [this] { テキスト出力(); });
    addItem(system, "M_FUKA", QStringLiteral("付加指数出力(&F)"), [this] { 付加指数出力(); });
    system->addSeparator()->setObjectName(QStringLiteral("M_sen"));
    addItem(system, "mem_close", QStringLiteral("閉じる(&C)"), [this] { ui::CloseWindow(*this); });
    QMenu* edit = m_menuBar->addMenu(QStringLiteral("編集(&H)"));
    edit->setObjectName(QStringLiteral("mem_hensyuu"));
    addItem(edit, "kaime_tab", QStringLiteral("買い目タブ(&K)"),
            [this] { m_tabs->setCurrentIndex(0); });
    addItem(edit, "insatu_tab", QStringLiteral("印刷タブ(&I)"),
            [this] { m_tabs->setCurrentIndex(1); });
    addItem(edit, "M_teki_t", QStringLiteral("テキスト出力タブ(&T)"),
            [this] { m_tabs->setCurrentIndex(2); });
}

// Has to run after the constructor has set the vertical layout and before the tabs are added,
// since the area takes the next place in that layout.
void y_print::buildUpperArea() {
    // Three rows of boxes on the left, their switches beside them, the order and 閉じる right.
    auto* area = new QGridLayout;
    area->setVerticalSpacing(2);
    // layout() returns the base type; the cast holds because the constructor installs a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(area);
    const auto unitLabels = [](QHBoxLayout* row, QWidget* parent,
                               std::initializer_list<std::pair<QLineEdit*, const char*>> boxes) {
        for (auto [edit, unit] : boxes) {
            // The row may not belong to a widget yet, so the box gets its parent here. For the
            // range ends this is what makes the boxes vanish together with their container.
            edit->setParent(parent);
            row->addWidget(edit);
            row->addWidget(new QLabel(u8(unit), parent));
        }
    };

    // The date, or a range of dates.
    auto* dates = new QHBoxLayout;
    m_nen = box("nen", 4), m_tuki = box("tuki", 2), m_hi = box("hi", 2);
    m_nen2 = box("nen2", 4), m_tuki2 = box("tuki2", 2), m_hi2 = box("hi2", 2);
    dates->addWidget(new QLabel(QStringLiteral("対象日付："), this));
    unitLabels(dates, this, {{m_nen, "年"}, {m_tuki, "月"}, {m_hi, "日"}});
    // The end of the range sits in a widget of its own, so setDateRange can show or hide the sign,
    // the three boxes and their units with one call.
    m_dateEnd = new QWidget(this);
    auto* end = new QHBoxLayout(m_dateEnd);
    end->setContentsMargins(0, 0, 0, 0);
    end->addWidget(new QLabel(QStringLiteral("～"), m_dateEnd));
    unitLabels(end, m_dateEnd, {{m_nen2, "年"}, {m_tuki2, "月"}, {m_hi2, "日"}});
    dates->addWidget(m_dateEnd);
    dates->addStretch();
    area->addLayout(dates, 0, 0);
    m_hani1 = check(this, QStringLiteral("hani1"), QStringLiteral("日付範囲指定"));
    area->addWidget(m_hani1, 0, 1);
    // toggled also reports changes made by code, so the end boxes follow the tick however it is
    // set.
    connect(m_hani1, &QCheckBox::toggled, this, &y_print::setDateRange);

    // The racecourse and the race number, or a range of race numbers.
    auto* races = new QHBoxLayout;
    races->addWidget(new QLabel(QStringLiteral("競馬場名:"), this));
    // The chosen text itself goes into the selection, and commands turn it into a number through
    // VenueCodeFromName. The names must therefore stay in the spelling that lookup knows.
    m_jyou = list(this, "jyou",
                  {QStringLiteral("全て"), QStringLiteral("札幌"), QStringLiteral("函館"),
                   QStringLiteral("福島"), QStringLiteral("新潟"), QStringLiteral("東京"),
                   QStringLiteral("中山"), QStringLiteral("中京"), QStringLiteral("京都"),
                   QStringLiteral("阪神"), QStringLiteral("小倉")});
    races->addWidget(m_jyou);
    races->addSpacing(24);
    m_race1 = box("race1", 2), m_race2 = box("race2", 2);
    races->addWidget(new QLabel(QStringLiteral("レースNO："), this));
    unitLabels(races, this, {{m_race1, "R"}});
    // The same arrangement as for the dates: one container to show or hide for the second race
    // number.
    m_raceEnd = new QWidget(this);
    auto* raceEnd = new QHBoxLayout(m_raceEnd);
    raceEnd->setContentsMargins(0, 0, 0, 0);
    raceEnd->addWidget(new QLabel(QStringLiteral("～"), m_raceEnd));
    unitLabels(raceEnd, m_raceEnd, {{m_race2, "R"}});
    races->addWidget(m_raceEnd);
    races->addStretch();
    area->addLayout(races, 1, 0);
    m_hani2 = check(this, QStringLiteral("hani2"), QStringLiteral("レースNO範囲指定"));
    area->addWidget(m_hani2, 1, 1);
    connect(m_hani2, &QCheckBox::toggled, this, &y_print::setRaceRange);

    // The filters, the order of the print and the text export, and 閉じる.
    m_taisyou = box("TAISYOU", 3);
    area->addWidget(boxRow(this, QStringLiteral("初出走率"), m_taisyou,
                           QStringLiteral("％以下のﾚｰｽのみ出力する")),
                    2, 0);
    m_dataSui = check(this, QStringLiteral("DATA_SUI"), QStringLiteral("ﾃﾞｰﾀ推奨ﾚｰｽのみ出力する"));
    area->addWidget(m_dataSui, 2, 1);
    m_orderFrame = new QGroupBox(QStringLiteral("出力順"), this);
    m_orderFrame->setObjectName(QStringLiteral("order"));
    m_orderFrame->setToolTip(QStringLiteral("出力順を指定します"));
    auto* order = new QHBoxLayout(m_orderFrame);
    order->setContentsMargins(6, 0, 6, 2);
    m_sJyou = new QRadioButton(QStringLiteral("場、ﾚｰｽ順"), m_orderFrame);
    m_sJyou->setObjectName(QStringLiteral("S_JYOU"));
    m_sJikoku = new QRadioButton(QStringLiteral("発走時刻順"), m_orderFrame);
    m_sJikoku->setObjectName(QStringLiteral("S_JIKOKU"));
    order->addWidget(m_sJyou);
    order->addWidget(m_sJikoku);
    // Racecourse order until the tab rule first selects the remembered one on tab 1 or 2, so
    // a command given from tab 0 before that takes the races by racecourse.
    m_sJyou->setChecked(true);
    for (QRadioButton* option : {m_sJyou, m_sJikoku}) {
        // clicked comes only from the user, unlike toggled. The setChecked calls here and in
        // applyTabRule therefore leave the remembered order alone; with toggled, the default set
        // above would go through this handler too.
        connect(option, &QRadioButton::clicked, this,
                [this] { m_outputOrder = m_sJyou->isChecked() ? 0 : 1; });
    }
    area->addWidget(m_orderFrame, 0, 2, 2, 1);
    auto* close = MakeButton(this, "CMD_CLOSE", QStringLiteral("閉じる"),
                             QStringLiteral("この画面を閉じます"));
    connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });
    area->addWidget(close, 2, 2, Qt::AlignRight);
    area->setColumnStretch(0, 1);
}

// Creates the tab without a parent; addTab in the constructor takes it over. The boxes made by
// box() belong to the window first and move into their frames through boxRow.
QWidget* y_print::buildBuyingTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    m_kaime = list(tab, "KAIME", BuyingKindItems());
    grid->addWidget(m_kaime, 0, 0);
    auto* form = new QGroupBox(QStringLiteral("出力形式"), tab);
    auto* formLayout = new QVBoxLayout(form);
    // The two buttons share the frame as parent, which makes them exclude each other. open()
    // selects the first each time, as the choice is not part of the stored options.
    m_keisiki1 = new QRadioButton(QStringLiteral("WARS形式"), form);
    m_keisiki1->setObjectName(QStringLiteral("KEISIKI1"));
    m_keisiki2 = new QRadioButton(QStringLiteral("馬番ｾﾞﾛ付、常にﾊｲﾌﾝ編集する。"), form);
    m_keisiki2->setObjectName(QStringLiteral("KEISIKI2"));
    formLayout->addWidget(m_keisiki1);
    formLayout->addWidget(m_keisiki2);
    grid->addWidget(form, 1, 0);

    const QString points = QStringLiteral("連勝出力点数");
    const QString unit = QStringLiteral("点");
    auto* honshi = new QGroupBox(QStringLiteral("本紙"), tab);
    auto* h = new QVBoxLayout(honshi);
    m_tan = box("TAN", 2), m_ren = box("REN", 2), m_tenHon = box("TEN_HON", 2);
    h->addWidget(
        boxRow(honshi, QStringLiteral("単勝率"), m_tan, QStringLiteral("%以上を出力する")));
    h->addWidget(
        boxRow(honshi, QStringLiteral("連勝6点時"), m_ren, QStringLiteral("%以上を出力する")));
    m_kakuritu = check(honshi, QStringLiteral("KAKURITU"), QStringLiteral("確率を出力する"));
    h->addWidget(m_kakuritu);
    h->addWidget(boxRow(honshi, points, m_tenHon, unit));
    grid->addWidget(honshi, 0, 1, 3, 1);

    auto* ana = new QGroupBox(QStringLiteral("穴"), tab);
    auto* a = new QVBoxLayout(ana);
    m_tyuusyutu = check(ana, QStringLiteral("TYUUSYUTU"), QStringLiteral("推奨穴係数でﾚｰｽを絞込"));
    m_suikai = check(ana, QStringLiteral("SUIKAI"), QStringLiteral("推奨買い目（2点～3点）"));
    m_tenAna = box("TEN_ANA", 2);
    a->addWidget(m_tyuusyutu);
    a->addWidget(m_suikai);
    a->addWidget(boxRow(ana, points, m_tenAna, unit));
    grid->addWidget(ana, 0, 2, 2, 1);
    // Ticking locks the points box and puts 1 into it; unticking unlocks it but leaves the 1
    // standing. Being tied to clicked, this does not run when showOptions sets the tick, which is
    // why that method sets the enabled state itself.
    connect(m_suikai, &QCheckBox::clicked, this, [this](bool ticked) {
        m_tenAna->setEnabled(!ticked);
        if (ticked) m_tenAna->setText(QStringLiteral("1"));
    });

    auto* others = new QHBoxLayout;
    m_tenTen = box("TEN_TEN", 2), m_tenNin = box("TEN_NIN", 2), m_tenTime = box("TEN_TIME", 2);
    for (auto [title, edit] :
         {std::pair{"展開", m_tenTen}, {"人気", m_tenNin}, {"タイム", m_tenTime}}) {
        // The titles are char literals in the list above, hence the conversion from UTF-8.
        auto* frame = new QGroupBox(u8(title), tab);
        auto* f = new QVBoxLayout(frame);
        edit->setParent(frame);
        f->addWidget(boxRow(frame, points, edit, unit));
        others->addWidget(frame);
    }
    grid->addLayout(others, 3, 0, 1, 3);
    auto* run = MakeButton(tab, "Command2", QStringLiteral("買い目出力"),
                           QStringLiteral("買い目を出力します"));
    connect(run, &QPushButton::clicked, this, &y_print::買い目出力);
    grid->addWidget(run, 4, 2, Qt::AlignRight);
    return tab;
}

// The lists are filled before anything is connected, and the format rule is connected only once
// the two buying widgets it switches exist.
QWidget* y_print::buildPrintTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    // The formats on offer depend on the system kind. A stored format that is not among them
    // leaves the list without a selection.
    m_keisiki = list(tab, "KEISIKI", PrintFormatItems(core::SystemKind));
    m_sisuu = list(tab, "SISUU", PrintIndexItems());
    m_sSisuu = list(tab, "S_SISUU", IndexSourceItems());
    grid->addWidget(new QLabel(QStringLiteral("出力形式"), tab), 0, 0);
    grid->addWidget(m_keisiki, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("出力調整指数"), tab), 1, 0);
    grid->addWidget(m_sisuu, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("出力指数"), tab), 2, 0);
    grid->addWidget(m_sSisuu, 2, 1);
    m_cFuka = check(tab, QStringLiteral("C_FUKA"), QStringLiteral("付加指数を反映する"));
    grid->addWidget(m_cFuka, 3, 0, 1, 2);
    auto* buying = new QGroupBox(QStringLiteral("買い目"), tab);
    auto* b = new QGridLayout(buying);
    m_kaime2 = list(buying, "KAIME2", PrintBuyingItems());
    b->addWidget(new QLabel(QStringLiteral("出力買い目"), buying), 0, 0);
    b->addWidget(m_kaime2, 0, 1);
    m_zennten = check(buying, QStringLiteral("ZENNTEN"), QStringLiteral("全点出力する"));
    b->addWidget(m_zennten, 1, 0, 1, 2);
    grid->addWidget(buying, 0, 2, 3, 1);
    // applyFormatRule uses m_kaime2 and m_zennten without a null check, so this connection must
    // come after both are created.
    connect(m_keisiki, &QComboBox::currentIndexChanged, this, &y_print::applyFormatRule);
    auto* print =
        MakeButton(tab, "INSATU", QStringLiteral("印刷"), QStringLiteral("出馬表を印刷します"));
    connect(print, &QPushButton::clicked, this, [this] { 印刷(); });
    grid->addWidget(print, 4, 2, Qt::AlignRight);
    grid->setRowStretch(5, 1);
    return tab;
}

// The three item frames share one helper that fills the member arrays; the object names carry the
// array index, as in HED(0).
QWidget* y_print::buildTextTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    // Ninety-two item boxes share the tab: they take a size smaller than the window's.
    QFont itemFont = font();
    itemFont.setPointSizeF(itemFont.pointSizeF() * 0.85);
    // Filled down the columns, so the long captions at the end of a list share columns that
    // then take the width the short ones leave.
    const auto boxes = [tab, itemFont](QGroupBox* frame, auto& target, const char* name,
                                       const char* const* captions, int rows) {
        // The size of the target array decides how many boxes are made, so the caption list must
        // hold at least that many entries.
        auto* layout = new QGridLayout(frame);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(0);
        for (int i = 0; i < int(target.size()); ++i) {
            target[i] = check(frame, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i),
                              u8(captions[i]));
            target[i]->setFont(itemFont);
            // The remainder is the row and the quotient the column. With two rows, item 7 lands in
            // row 1, column 3, and item 12 in row 0, column 6.
            layout->addWidget(target[i], i % rows, i / rows);
        }
        (void)tab;
        return layout;
    };
    auto* header = new QGroupBox(QStringLiteral("ヘッダレコード出力項目"), tab);
    QGridLayout* headerLayout = boxes(header, m_hed, "HED", kHeaderItems, 2);
    m_midasi = new QLineEdit(header);
    m_midasi->setObjectName(QStringLiteral("MIDASI"));
    m_midasi->setMaxLength(50);
    // The 13 header boxes leave row 1 of column 6 free, and the heading takes that cell and the
    // next column.
    headerLayout->addWidget(m_midasi, 1, 6, 1, 2);
    grid->addWidget(header, 0, 0, 1, 2);

    auto* detail = new QGroupBox(QStringLiteral("明細レコード出力項目"), tab);
    QGridLayout* detailLayout = boxes(detail, m_mei, "MEI", kDetailItems, 6);
    m_sys = check(detail, QStringLiteral("SYS"), QStringLiteral("買い目"));
    // The detail boxes use rows 0 to 5, so this one gets row 6 to itself. open() shows it only
    // when the system kind is not 0.
    detailLayout->addWidget(m_sys, 6, 0);
    grid->addWidget(detail, 1, 0, 1, 2);

    auto* past = new QGroupBox(QStringLiteral("詳細出力内容の設定"), tab);
    boxes(past, m_sho, "SHO", kPastRunItems, 4);
    grid->addWidget(past, 2, 0, 1, 2);

    auto* settings = new QHBoxLayout;
    m_hKugiri = list(tab, "H_KUGIRI", SeparatorItems());
    m_kugiri = list(tab, "KUGIRI", SeparatorItems());
    settings->addWidget(new QLabel(QStringLiteral("ヘッダ区切り文字"), tab));
    settings->addWidget(m_hKugiri);
    settings->addWidget(new QLabel(QStringLiteral("明細区切り文字"), tab));
    settings->addWidget(m_kugiri);
    m_sen = check(tab, QStringLiteral("SEN"), QStringLiteral("区切り線"));
    m_kugiriSuu = box("KUGIRI_SUU", 3);
    m_kaigyou = box("KAIGYOU", 3);
    settings->addWidget(m_sen);
    settings->addWidget(m_kugiriSuu);
    settings->addWidget(new QLabel(QStringLiteral("改行"), tab));
    settings->addWidget(m_kaigyou);
    settings->addStretch();
    grid->addLayout(settings, 3, 0, 1, 2);

    auto* commands = new QHBoxLayout;
    m_hedKotei =
        check(tab, QStringLiteral("HED_KOTEI"), QStringLiteral("ヘッダ行を固定長で出力する"));
    m_meisaiKotei =
        check(tab, QStringLiteral("MEISAI_KOTEI"), QStringLiteral("明細行を固定長で出力する"));
    commands->addWidget(m_hedKotei);
    commands->addWidget(m_meisaiKotei);
    commands->addStretch();
    auto* widths = MakeButton(tab, "Command3", QStringLiteral("固定長の設定"),
                              QStringLiteral("固定長の設定画面を表示します"));
    // The dialog is modal and lives only for this click. It receives core::FixedWidths, the
    // application-wide value that open() loads and options() reads back for saving.
    connect(widths, &QPushButton::clicked, this, [this] {
        KOTEI_G dialog(core::FixedWidths, m_messages, this);
        dialog.exec();
    });
    commands->addWidget(widths);
    auto* text = MakeButton(tab, "Command1", QStringLiteral("テキスト出力"),
                            QStringLiteral("テキストファイルを出力します"));
    connect(text, &QPushButton::clicked, this, &y_print::テキスト出力);
    commands->addWidget(text);
    grid->addLayout(commands, 4, 0, 1, 2);
    return tab;
}

// Runs once, at the end of the constructor. The range calls come after the options are shown, and
// the two last lines set what is not stored.
void y_print::open() {
    // The buying box is hidden and unticked for system kind 0, so テキスト出力 then passes no buying
    // lines.
    m_sys->setVisible(core::SystemKind != 0);
    m_sys->setChecked(core::SystemKind != 0);
    // Tab 0 is current at the start without a signal reaching the rule, so the order frame is
    // hidden by this call.
    applyTabRule(0);
    m_jyou->setCurrentIndex(0);
    // MAX over an empty table is NULL. Without a date above 0 the date boxes stay empty, and
    // setDateRange has nothing to fill in.
    m_newestRaceDate =
        m_raceDb.scalar(QStringLiteral("SELECT MAX(\"日付\") FROM \"出馬表\"")).toInt();
    if (m_newestRaceDate > 0) {
        m_nen->setText(core::YearFromYmd(m_newestRaceDate));
        m_tuki->setText(core::MonthFromYmd(m_newestRaceDate));
        m_hi->setText(core::DayFromYmd(m_newestRaceDate));
    }
    const OutputOptions options = LoadOutputOptions(m_systemDb);
    // The widths have no widget here. They are kept in the shared state, where the text tab's
    // width dialog and options() use them.
    core::FixedWidths = options.fixedWidths;
    showOptions(options);
    // Both range boxes start unticked, so no toggled signal comes to hide the end boxes; the two
    // calls do it directly.
    setDateRange(false);
    setRaceRange(false);
    // Neither this choice nor ZENNTEN is in OutputOptions, so each opening starts with the WARS
    // form and without all points.
    m_keisiki1->setChecked(true);
    m_zennten->setChecked(false);
}

// The counterpart of options(): a field added to one needs adding to the other, or closing the
// window would overwrite its stored value with a default. Texts longer than a box's limit are cut
// to it by the line edit.
void y_print::showOptions(const OutputOptions& o) {
    m_taisyou->setText(o.firstStartShare);
    m_dataSui->setChecked(o.recommendedOnly);
    m_tyuusyutu->setChecked(o.anaNarrowed);
    m_suikai->setChecked(o.anaRecommended);
    m_tan->setText(o.winRateFloor);
    m_ren->setText(o.pairRateFloor);
    select(m_kaime, o.buyingKind);
    m_kakuritu->setChecked(o.withRates);
    m_tenHon->setText(o.pointsHonshi);
    m_tenAna->setText(o.pointsAna);
    m_tenTen->setText(o.pointsTenkai);
    m_tenNin->setText(o.pointsNinki);
    m_tenTime->setText(o.pointsTime);
    // Setting the tick by code does not fire its clicked handler, so the lock is applied here. The
    // stored points text stays as it is, and is not replaced by 1.
    m_tenAna->setEnabled(!o.anaRecommended);
    select(m_keisiki, o.printFormat);
    select(m_sisuu, o.printIndex);
    select(m_kaime2, o.printBuying);
    select(m_sSisuu, o.indexSource);
    m_cFuka->setChecked(o.applyAddedTime);
    // Only remembered here. The radio buttons follow when applyTabRule sees tab 1 or 2.
    m_outputOrder = o.outputOrder;
    for (int i = 0; i < 13; ++i) m_hed[i]->setChecked(o.header[i]);
    for (int i = 0; i < 48; ++i) m_mei[i]->setChecked(o.detail[i]);
    for (int i = 0; i < 31; ++i) m_sho[i]->setChecked(o.pastRun[i]);
    select(m_hKugiri, o.headerSeparator);
    select(m_kugiri, o.detailSeparator);
    m_hedKotei->setChecked(o.headerFixed);
    m_meisaiKotei->setChecked(o.detailFixed);
    m_sen->setChecked(o.ruleLine);
    m_kaigyou->setText(o.blankLines);
    m_kugiriSuu->setText(o.ruleLength);
    m_midasi->setText(o.heading);
    // No widget shows these names; they are held for the exports and go back into the options on
    // saving.
    m_rememberedNames = o.rememberedNames;
    // Selecting a format that is already current sends no signal, so the rule is applied
    // explicitly.
    applyFormatRule();
}

// Reads the widgets as they are, with no check or conversion. It serves both the saving at close
// and the exports, so an export works with unsaved changes too.
OutputOptions y_print::options() const {
    OutputOptions o;
    o.firstStartShare = m_taisyou->text();
    o.recommendedOnly = m_dataSui->isChecked();
    o.anaNarrowed = m_tyuusyutu->isChecked();
    o.anaRecommended = m_suikai->isChecked();
    o.winRateFloor = m_tan->text();
    o.pairRateFloor = m_ren->text();
    o.buyingKind = m_kaime->currentText();
    o.withRates = m_kakuritu->isChecked();
    o.pointsHonshi = m_tenHon->text();
    o.pointsAna = m_tenAna->text();
    o.pointsTenkai = m_tenTen->text();
    o.pointsNinki = m_tenNin->text();
    o.pointsTime = m_tenTime->text();
    o.printFormat = m_keisiki->currentText();
    o.printIndex = m_sisuu->currentText();
    o.printBuying = m_kaime2->currentText();
    o.indexSource = m_sSisuu->currentText();
    o.applyAddedTime = m_cFuka->isChecked();
    // Taken from the remembered value, because the radio buttons do not show it until tab 1 or 2
    // has been opened.
    o.outputOrder = m_outputOrder;
    for (int i = 0; i < 13; ++i) o.header[i] = m_hed[i]->isChecked();
    for (int i = 0; i < 48; ++i) o.detail[i] = m_mei[i]->isChecked();
    for (int i = 0; i < 31; ++i) o.pastRun[i] = m_sho[i]->isChecked();
    o.headerSeparator = m_hKugiri->currentText();
    o.detailSeparator = m_kugiri->currentText();
    o.headerFixed = m_hedKotei->isChecked();
    o.detailFixed = m_meisaiKotei->isChecked();
    o.ruleLine = m_sen->isChecked();
    o.blankLines = m_kaigyou->text();
    o.ruleLength = m_kugiriSuu->text();
    o.heading = m_midasi->text();
    o.rememberedNames = m_rememberedNames;
    o.fixedWidths = core::FixedWidths;
    return o;
}

// Raw texts for CheckOutputEntries, SelectRaces and the added-index export. The end fields are
// empty while their range is off, because the range methods clear them.
SelectionEntries y_print::selectionEntries() const {
    SelectionEntries e;
    e.nen = m_nen->text(), e.tuki = m_tuki->text(), e.hi = m_hi->text();
    e.dateRange = m_hani1->isChecked();
    e.nen2 = m_nen2->text(), e.tuki2 = m_tuki2->text(), e.hi2 = m_hi2->text();
    e.race1 = m_race1->text(), e.race2 = m_race2->text();
    e.raceRange = m_hani2->isChecked();
    e.venue = m_jyou->currentText();
    e.recommendedOnly = m_dataSui->isChecked();
    return e;
}

// The other half of what 画面チェック examines, namely the limits and points as typed. Only the first
// form button is passed; the two exclude each other.
CheckEntries y_print::checkEntries() const {
    CheckEntries c;
    c.firstStartShare = m_taisyou->text();
    c.warsLayout = m_keisiki1->isChecked();
    c.pointsHonshi = m_tenHon->text();
    c.pointsAna = m_tenAna->text();
    c.pointsTenkai = m_tenTen->text();
    c.pointsNinki = m_tenNin->text();
    c.pointsTime = m_tenTime->text();
    c.anaRecommended = m_suikai->isChecked();
    c.winRateFloor = m_tan->text();
    c.pairRateFloor = m_ren->text();
    return c;
}

// The order matters only to the print and text tabs, so its frame is hidden on tab 0. The buttons
// keep their state while hidden, and the commands read them from there.
void y_print::applyTabRule(int tab) {
    const bool ordered = tab == 1 || tab == 2;
    m_orderFrame->setVisible(ordered);
    // Any stored value other than 0 selects the start-time order.
    if (ordered) (m_outputOrder != 0 ? m_sJikoku : m_sJyou)->setChecked(true);
}

// The buying choices are open for the two standard formats and also while no format is selected.
// Disabling keeps their values, and 印刷 passes these on whatever the format.
void y_print::applyFormatRule() {
    const QString format = m_keisiki->currentText();
    const bool withBuying = format.isEmpty() || format == QStringLiteral("標準型") ||
                            format == QStringLiteral("指数型（標）");
    m_kaime2->setEnabled(withBuying);
    m_zennten->setEnabled(withBuying);
}

// Switching on proposes the newest race date as the end, replacing what the boxes held. Switching
// off empties them, so a hidden end date cannot reach the selection.
void y_print::setDateRange(bool on) {
    m_dateEnd->setVisible(on);
    if (on && m_newestRaceDate > 0) {
        m_nen2->setText(core::YearFromYmd(m_newestRaceDate));
        m_tuki2->setText(core::MonthFromYmd(m_newestRaceDate));
        m_hi2->setText(core::DayFromYmd(m_newestRaceDate));
    } else if (!on) {
        m_nen2->clear(), m_tuki2->clear(), m_hi2->clear();
    }
}

// Unlike the date, the second race number gets no proposal when the range is switched on.
void y_print::setRaceRange(bool on) {
    m_raceEnd->setVisible(on);
    if (!on) m_race2->clear();
}

// Shows the message first and then moves the focus, so the user returns to the field concerned. An
// empty or unknown name leaves the focus where it was.
void y_print::refuse(const Refusal& refusal) {
    m_messages.info(refusal.message);
    if (refusal.focus.isEmpty()) return;
    if (auto* target = findChild<QWidget*>(refusal.focus)) target->setFocus();
}

// On false the message has already been shown and the busy state ended, so callers only need to
// return.
bool y_print::画面チェック() {
    if (const auto refusal = CheckOutputEntries(selectionEntries(), checkEntries())) {
        refuse(*refusal);
        m_messages.setBusy(false);
        return false;
    }
    return true;
}

// Turns the entries into the SQL condition for the races. An empty result means that the refusal
// has already been shown; callers must not report it again.
std::optional<SqlCondition> y_print::日付抽出() {
    // SelectRaces gets the venue lookup as a function, which turns the chosen name into the
    // numeric code.
    const Selection selection = SelectRaces(selectionEntries(), [](const QString& name) {
        return core::VenueCodeFromName(name).toInt();
    });
    if (const auto* refusal = std::get_if<Refusal>(&selection)) {
        refuse(*refusal);
        return std::nullopt;
    }
    return std::get<SqlCondition>(selection);
}

// Does not go through 画面チェック; the export receives the selection entries and returns its own
// refusal.
void y_print::付加指数出力() {
    std::optional<Refusal> outcome;
    {
        ui::BusyCursor busy(m_messages);
        outcome = ExportAddedTimes(m_systemDb, selectionEntries(), *m_questions, m_messages);
    }
    // The block above ends the BusyCursor first, so the message does not appear inside its scope.
    if (outcome) refuse(*outcome);
}

// Refusals are gathered in outcome and shown after the busy block. Those from 画面チェック and 日付抽出 are
// shown at once by these methods and leave outcome empty.
void y_print::テキスト出力() {
    std::optional<Refusal> outcome;
    {
        ui::BusyCursor busy(m_messages);
        QDir().mkdir(core::OutputFolder);  // one level; a failure shows up at the save dialog
        if (!画面チェック()) return;
        const SelectionEntries e = selectionEntries();
        // Refuses only when all three boxes are blank after trimming. With just a year entered,
        // for example, the decision passes to 日付抽出.
        if (e.nen.trimmed().isEmpty() && e.tuki.trimmed().isEmpty() && e.hi.trimmed().isEmpty())
            outcome = Refusal{QStringLiteral("日付を入力してください"), {}};
        else if (const auto condition = 日付抽出()) {
            // The order option decides, as for the print run.
            TextExportSettings s =
                TextSettingsFromOptions(options(), m_sJyou->isChecked(), core::SystemKind);
            // The tick is not one of the stored options, so it is added to the settings derived
            // from them.
            s.buyingLines = m_sys->isChecked();
            const TextExportOutcome done = ExportRaceText(
                m_raceDb, *condition, s, m_rememberedNames[0], *m_questions, m_messages);
            // Slot 0 holds the text export's file name: it is proposed at the next export and
            // stored when the window closes. Without a new name the old one stays.
            if (done.rememberedName) m_rememberedNames[0] = *done.rememberedName;
            outcome = done.refusal;
        }
    }
    if (outcome) refuse(*outcome);
}

// Passes straight through to BuildPredictionSheet and keeps no state of its own.
SheetBuild y_print::予想テーブルの作成_新(const SheetArguments& args, db::Database& printDb,
                                          ui::Messages& messages) {
    return BuildPredictionSheet(args, printDb, messages);
}

void y_print::印刷() {
    ui::BusyCursor busy(m_messages);
    // Checked before the previews are closed, so a refused entry leaves the shown reports open.
    if (!画面チェック()) return;
    // No shown report may read the tables while they are refilled.
    CloseAllSheetReports();
    PrintRunInput input;
    input.selection = selectionEntries();
    input.firstStartShare = m_taisyou->text();
    // Reads the button and not m_outputOrder, so the racecourse order applies as long as neither
    // tab 1 nor tab 2 has been opened.
    input.byVenueAndRace = m_sJyou->isChecked();
    input.sheet.allPoints = m_zennten->isChecked() ? 1 : 0;
    input.sheet.printFormat = m_keisiki->currentText();
    input.sheet.buyingChoice = m_kaime2->currentText();
    input.sheet.indexChoice = m_sisuu->currentText();
    input.sheet.applyAddedTime = m_cFuka->isChecked() ? 1 : 0;
    input.sheet.indexSource = m_sSisuu->currentText();
    // The run gets the venue lookup as a function, the same one that 日付抽出 uses, and yields either
    // a refusal, a report with its rows, or neither.
    const PrintRunResult run = RunPrint(
        input, [](const QString& name) { return core::VenueCodeFromName(name).toInt(); },
        m_messages);
    // Ends the busy state before a message or the preview appears; the guard itself lasts until
    // the method returns.
    m_messages.setBusy(false);
    if (run.refusal) {
        refuse(*run.refusal);
        return;
    }
    // With neither a refusal nor a report the command ends without showing anything. The preview
    // is owned by this window and does not block it.
    if (run.report) ShowSheetReport(*run.report, run.feed, this, m_messages);
}

// Checks the entries, then builds the race condition, and stops at the first refusal, which has
// been shown by then.
void y_print::買い目出力() {
    ui::BusyCursor busy(m_messages);
    if (!画面チェック()) return;
    QDir().mkdir(core::OutputFolder);
    const auto selection = 日付抽出();
    if (!selection) return;
    // The request carries a copy of the current options plus the second form button, which the
    // options do not include.
    const BuyingListRequest request{options(), m_keisiki2->isChecked(), *selection,
                                    core::windows::VersionNumbers()};
    // The writer returns the whole set of remembered names, which replaces the old one; closing
    // the window stores it.
    m_rememberedNames = WriteBuyingLists(m_raceDb, request, *m_questions, m_messages);
}

// Saves the options on the first close only. A later close event skips the saving but still closes
// the report.
void y_print::closeEvent(QCloseEvent* event) {
    CloseSheetReports({SheetReport::YOSOUSI10});
    if (!m_stored) {
        // Set before the attempt, so a save that failed is not tried again at another close.
        m_stored = true;
        try {
            SaveOutputOptions(m_systemDb, options());
        } catch (const db::Error& error) {
            // A database error is shown but does not keep the window open; the event goes on to
            // the base class either way.
            m_messages.show(error.userText(), ui::Buttons::Ok, ui::Icon::Critical);
        }
    }
    QWidget::closeEvent(event);
}

}  // namespace ta::output
