/*
 * Shows one horse as of a reference date: profile header, past races, statistics, an index chart,
 * a memo and past training. The constructor builds the controls, then loads the profile and the
 * past races, and that one result feeds the race grid, the statistics, the chart and the training
 * table. Row commands map the grid's current row back to a run and pass a gate before opening
 * another window. The horse and date arrive through globals, which must be set before
 * construction. Closing stores column widths, retired flag, window placement and memo.
 */
#include "screens/profiles/windows/umajyouhou.h"

#include "core/context/context.h"
#include "core/layout/layout_persistence.h"
#include "core/lookup/marks.h"
#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "core/state/state.h"
#include "core/windows/sibaraku2.h"
#include "platform/chart/index_chart.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_label.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/profiles/horse_records.h"
#include "screens/profiles/horse_statistics.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/training_view.h"
#include "screens/profiles/windows/profile_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace ta::screens::profiles {
namespace {

constexpr uint8_t kScreenNumber = 4;
constexpr uint8_t kGridNumber = 3;
// Index of the training page, counted from 0 in the order the constructor adds the tabs. Moving a
// tab means changing this number and the order of the tab menu items as well.
constexpr int kTrainingTab = 4;

const QString kJockeyTip = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると騎手画面へ遷移します");
const QString kResultsTip = QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると成績画面へ遷移します");

// Hides the fixed column and the code columns after the stored widths came back.
void HideCodeColumns(QHeaderView& header) {
    header.resizeSection(0, 0);
    // Everything from kHorseCodeColumn to the last column gets width 0, so a column the user
    // should see has to stand before it.
    for (int c = kHorseCodeColumn; c < header.count(); ++c) header.resizeSection(c, 0);
}

}  // namespace

// Controls and menus are built before anything is loaded, because the loading steps write to
// labels found by name and tick menu items by name. Sizing comes last, when the geometry and the
// contents are in place.
umajyouhou::umajyouhou(ui::Messages& messages, QWidget* parent)
    : QWidget(parent),
      m_messages(messages),
      m_horseCode(core::CurrentHorseCode),
      m_referenceDate(core::CurrentRaceDate) {
    setObjectName(QStringLiteral("umajyouhou"));
    setWindowTitle(QStringLiteral("競走馬"));
    // An accepted close deletes the window, so whatever has to outlive it is stored in closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);

    m_menus = std::make_unique<core::ChildMenus>(*this);
    m_body = ui::AddMeasuredBody(*this);
    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("header"));
    buildHeader(header);

    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("TAB1"));
    // Each page holds its control where the resize puts it.
    const auto page = [this](const QString& caption) {
        auto* p = new QWidget(m_tabs);
        m_tabs->addTab(p, caption);
        return p;
    };
    // Each call of page() appends a tab, as does the addTab for the statistics. The order of these
    // statements therefore fixes the tab indexes used by the tab menu and kTrainingTab.
    m_pastRaces = new grid::CellGridView(page(QStringLiteral("競走成績")));
    m_pastRaces->setObjectName(QStringLiteral("MSFlexGrid0"));
    m_tabs->addTab(buildStatisticsTab(), QStringLiteral("ｺｰｽ・距離別成績"));
    m_chart = new chart::IndexChart(page(QStringLiteral("指数ｸﾞﾗﾌ")));
    m_chart->setObjectName(QStringLiteral("MSChart1"));
    m_chart->setLegendVisible(false);
    m_memo = new QPlainTextEdit(page(QStringLiteral("メモ")));
    m_memo->setObjectName(QStringLiteral("memo"));
    // The ninth grid has a page of its own and is sized by the resize rules; buildStatisticsTab
    // makes the other eight, which stand at fixed places.
    m_grids[8] = new grid::CellGridView(page(QStringLiteral("過去の調教状態")));
    m_grids[8]->setObjectName(QStringLiteral("MSFlexGrid9"));

    m_qrv = ui::MakeButton(m_body, "B_QRV", QStringLiteral("ＱＲＶ指数"),
                           QStringLiteral("画面の詳細度を切り替えます"));
    auto* close = ui::MakeButton(m_body, "CMD_close", QStringLiteral("閉じる"),
                                 QStringLiteral("この画面を閉じます"));
    connect(m_qrv, &QPushButton::clicked, this, &umajyouhou::switchIndex);
    connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });

    m_geometry.window = this;
    m_geometry.body = m_body;
    m_geometry.tabs = m_tabs;
    // The object names serve as keys for the boxes the rules return. A control renamed on one side
    // only would no longer be found by the placing step and would keep its old box.
    for (QWidget* w : std::initializer_list<QWidget*>{header, m_tabs, m_pastRaces, m_chart, m_memo,
                                                      m_grids[8], m_qrv, close})
        m_geometry.controls.insert(w->objectName(), w);
    m_geometry.rules = ResizeHorseWindow;
    m_geometry.insideTabs = InsideHorseTabs;
    // Installed once the geometry is filled in, because a resize of the body runs its rules at
    // once.
    m_body->installEventFilter(this);

    // Menus.
    QMenu* system = m_menus->addMenu("system", QStringLiteral("システム(&S)"));
    m_menus->addItem(system, "M_QRV", QStringLiteral("ＱＲＶ指数(&K)"), [this] { switchIndex(); });
    m_menus->addItem(system, "sep1", QStringLiteral("-"));
    m_menus->addItem(system, "G_close", QStringLiteral("閉じる(&C)"),
                     [this] { ui::CloseWindow(*this); });
    QMenu* edit = m_menus->addMenu("M_HEN", QStringLiteral("編集(&E)"));
    QMenu* mark = m_menus->addSubmenu(edit, "M_MARK", QStringLiteral("マーク馬(&M)"));
    // マーク馬チェック builds these names again from "M_" and the class letter, so the names and the
    // letters have to stay in step.
    const char* classItems[] = {"M_A", "M_B", "M_C", "M_D", "M_E"};
    const QString classCaptions[] = {QStringLiteral("Ａクラス(&A)"), QStringLiteral("Ｂクラス(&B)"),
                                     QStringLiteral("Ｃクラス(&C)"), QStringLiteral("Ｄクラス(&D)"),
                                     QStringLiteral("Ｅクラス(&E)")};
    for (int i = 0; i < 5; ++i) {
        const QString rank(QChar(u'A' + i));
        m_menus->addItem(mark, classItems[i], classCaptions[i], [this, rank] {
            core::SetHorseMark(m_horseCode, rank);
            マーク馬チェック();
        });
    }
    m_menus->addItem(mark, "M_KAIJYO", QStringLiteral("解除(&K)"), [this] {
        core::SetHorseMark(m_horseCode, QString());
        マーク馬チェック();
    });
    QMenu* view = m_menus->addMenu("hensyuu", QStringLiteral("表示(&V)"));
    QMenu* tabs = m_menus->addSubmenu(view, "M_TAB", QStringLiteral("タブ(&T)"));
    const char* tabItems[] = {"T_kyousou", "T_coceseiseki", "T_sisuug", "M_MEMO", "M_TYOUKYOU"};
    const QString tabCaptions[] = {QStringLiteral("競走成績(&K)"),
                                   QStringLiteral("ｺｰｽ・距離別成績(&C)"),
                                   QStringLiteral("指数ｸﾞﾗﾌ(&G)"), QStringLiteral("メモ(&M)"),
                                   QStringLiteral("過去の調教状態(&C)")};
    // The items follow the order of the tabs, item 4 being the training page. Changing the index
    // emits currentChanged, so the first visit from the menu fills that page just as a click on
    // the tab does.
    for (int i = 0; i < 5; ++i)
        m_menus->addItem(tabs, tabItems[i], tabCaptions[i],
                         [this, i] { m_tabs->setCurrentIndex(i); });
    m_menus->addItem(view, "M_CHOU", QStringLiteral("調教師画面(&C)"),
                     [this] { trainerCommand(); });
    QMenu* popup = m_menus->addPopup("SUB_MAIN");
    m_menus->addItem(popup, "M_SEISEKI", QStringLiteral("成績画面"), [this] { resultsCommand(); });
    m_menus->addItem(popup, "M_SYUTUBA", QStringLiteral("出馬表画面"),
                     [this] { raceCardCommand(); });
    m_menus->addItem(popup, "M_KISYU", QStringLiteral("騎手画面"), [this] { jockeyCommand(); });

    // The past-races grid.
    m_pastRaces->setWidthsHooks(
        [this](QHeaderView& h) {
            core::LoadGridLayout(kGridNumber, h, m_messages);
            HideCodeColumns(h);
        },
        [this](QHeaderView& h) { core::SaveGridLayout(kGridNumber, h, m_messages); });
    // A horse without runs gets no tip, since a double-click then does nothing.
    m_pastRaces->setToolTipSource([this](int, int col) {
        if (m_past.runs.empty()) return QString();
        return col == kJockeyNameColumn ? kJockeyTip : kResultsTip;
    });
    m_pastRaces->setRightPress([this](grid::CellPos, QPoint at) {
        if (!m_past.runs.empty()) m_menus->popup(QStringLiteral("SUB_MAIN"), at);
    });
    connect(m_pastRaces, &grid::CellGridView::cellDoubleClicked, this, [this](int row, int col) {
        // Row 0 is the heading. The commands called below work on the grid's current row and not
        // on the row passed in here.
        if (row < 1 || m_past.runs.empty()) return;
        const ui::BusyCursor busy(m_messages);
        if (col == kJockeyNameColumn)
            jockeyCommand();
        else
            resultsCommand();
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The training table is built on the first visit to its page and then kept. It depends on
        // the past races and the workouts but not on the chosen index, so switchIndex does not
        // need to refill it.
        if (index == kTrainingTab && !m_trainingFilled) {
            調教データ表示();
            m_trainingFilled = true;
        }
    });

    馬情報取得(m_horseCode, m_referenceDate);
    // The memo as loaded is kept because closeEvent hands it to SaveHorseMemo together with the
    // final text.
    m_loadedMemo = LoadHorseMemo(m_horseCode);
    m_memo->setPlainText(m_loadedMemo);
    updateIndexCaptions();
    // An action shows a tick only when it is checkable, so this precedes the first マーク馬チェック.
    for (const char* name : classItems)
        m_menus->item(QString::fromLatin1(name))->setCheckable(true);
    マーク馬チェック();
    // Gives the window its opening size and the controls their first boxes without waiting for a
    // resize event.
    OpenProfileWindowAt(m_geometry, kHorseWindowSize);
}

umajyouhou::~umajyouhou() = default;

// Reads the rank afresh instead of taking it from the menu handler, so ticks and label show what
// the lookup returns after a change. Rank "B" ticks M_B and unticks the other four.
void umajyouhou::マーク馬チェック() {
    const QString rank = core::MarkRankFromHorseCode(m_horseCode);
    for (int i = 0; i < 5; ++i) {
        const QString letter(QChar(u'A' + i));
        m_menus->item(QStringLiteral("M_") + letter)->setChecked(rank == letter);
    }
    // An unknown class ticks nothing but still shows here.
    if (auto* label = findChild<QLabel*>(QStringLiteral("MARK")))
        ui::SetDataText(*label, QStringLiteral("ﾏｰｸ馬：") + rank);
}

// Numbers count from 1 as in the grids' object names: 1 gives m_grids[0], 9 gives the training
// grid, and 0 or 10 gives null.
grid::CellGridView* umajyouhou::statsGrid(int n) const {
    return n >= 1 && n <= 9 ? m_grids[n - 1] : nullptr;
}

// Builds the labels that 馬情報取得 later finds by object name and uses without a null check, so a name
// changed here has to change there too. The caption and value pairs take columns 0 to 3, the date,
// prizes and finish counts the columns from 4 on.
void umajyouhou::buildHeader(QWidget* header) {
    auto* g = new QGridLayout(header);
    const auto data = [header](const char* name) {
        auto* label = ui::MakeDataLabel(header, QString::fromLatin1(name));
        label->setMinimumWidth(ui::Px(*header, 1500));
        return label;
    };
    struct Item {
        const char* caption;
        const char* name;
        int row, col;
    };
    const Item items[] = {{"馬名：", "uma", 0, 0},
                          {"", "syurui", 0, 2},
                          {"生年月日：", "seinen", 1, 0},
                          {"生 産 者：", "seisan", 1, 2},
                          {"父：", "titi", 2, 0},
                          {"母父：", "hahatiti", 2, 2},
                          {"母：", "haha", 3, 0},
                          {"母母：", "hahahaha", 3, 2},
                          {"馬   主：", "banusi", 4, 0},
                          {"産地：", "santi", 4, 2},
                          {"調教師名：", "tyoukyousi_name", 5, 0}};
    for (const Item& it : items) {
        g->addWidget(Caption(header, QString::fromUtf8(it.caption)), it.row, it.col);
        g->addWidget(data(it.name), it.row, it.col + 1);
    }
    m_retired = new QCheckBox(QStringLiteral("引退"), header);
    m_retired->setObjectName(QStringLiteral("INTAI"));
    g->addWidget(m_retired, 5, 2);
    g->addWidget(ui::MakeDataLabel(header, QStringLiteral("MARK")), 5, 3);

    auto* genzai = data("genzai");
    genzai->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(genzai, 0, 4);
    g->addWidget(Caption(header, QStringLiteral("日現在")), 0, 5);
    g->addWidget(Caption(header, QStringLiteral("獲得賞金（千円）")), 1, 4, 1, 2);
    g->addWidget(Caption(header, QStringLiteral("本賞金：")), 2, 4);
    m_prize = ui::MakeDataLabel(header, QStringLiteral("honsyoukin"));
    g->addWidget(m_prize, 2, 5);
    g->addWidget(Caption(header, QStringLiteral("付加金：")), 3, 4);
    m_added = ui::MakeDataLabel(header, QStringLiteral("fukakin"));
    g->addWidget(m_added, 3, 5);
    QLabel* classes = Caption(header, QStringLiteral("１着 ２着 ３着 着外  "));
    g->addWidget(classes, 4, 5, 1, 4);
    g->addWidget(Caption(header, QStringLiteral("競走成績：")), 5, 4);
    // Each count stands right under its class in the one heading, ending where its word ends.
    auto* counts = new QWidget(header);
    // The same first column and span as the heading one row above, so offsets measured in the
    // heading's text also hold inside this widget.
    g->addWidget(counts, 5, 5, 1, 4);
    const QFontMetrics fm(classes->font());
    const QStringList words = classes->text().split(u' ', Qt::SkipEmptyParts);
    int from = 0;
    for (int i = 0; i < 4; ++i) {
        // Searching from the end of the previous word keeps the matches in order. For the second
        // word start is 3, so left is the width of the first word and its space, and from moves on
        // to 5.
        const int start = int(classes->text().indexOf(words[i], from));
        from = start + int(words[i].size());
        const int left = fm.horizontalAdvance(classes->text().left(start));
        m_zen[i] = ui::MakeDataLabel(counts, QStringLiteral("zen%1").arg(i + 1));
        m_zen[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_zen[i]->setGeometry(left, 0, fm.horizontalAdvance(words[i]), ui::Px(*header, 225));
    }
    // Spare width goes to the second value column, leaving the captions and the counts at their
    // own widths.
    g->setColumnStretch(3, 1);
    // Six lines in the header's height: each as tall as its glyphs, not the font's spacing.
    g->setContentsMargins(ui::Px(*header, 60), ui::Px(*header, 30), ui::Px(*header, 60), 0);
    g->setVerticalSpacing(0);
    // Direct children only: the four counts lie inside their own widget and already have this
    // height. At 96 dpi 225 twips are 15 pixels, so six rows and the 2-pixel top margin take 92
    // pixels.
    for (QWidget* w : header->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setFixedHeight(ui::Px(*header, 225));
}

// The page has no layout. The grids and captions are moved to fixed points in twips, and the grids
// get their sizes only when ShowStatisticsGrid fills them.
QWidget* umajyouhou::buildStatisticsTab() {
    auto* page = new QWidget(m_tabs);
    const auto at = [this](QPoint twips) {
        return QPoint(ui::Px(*this, twips.x()), ui::Px(*this, twips.y()));
    };
    for (int n = 1; n <= 8; ++n) {
        m_grids[n - 1] = new grid::CellGridView(page);
        const QString name = QStringLiteral("MSFlexGrid%1").arg(n);
        m_grids[n - 1]->setObjectName(name);
        m_grids[n - 1]->move(at(HorseStatisticsPlaces().value(name)));
    }
    for (const PlacedCaption& c : HorseStatisticsCaptions()) {
        QLabel* label = Caption(page, c.text);
        label->move(at(c.at));
    }
    return page;
}

void umajyouhou::馬情報取得(int32_t horseCode, int32_t referenceDate) {
    const auto profile = LoadHorseProfile(horseCode, referenceDate);
    // Without a profile the method ends before m_found is set. The statistics are then skipped and
    // closeEvent does not store the retired flag, while the window itself still opens.
    if (!profile) {
        show(kHorseMissingMessage);
        return;
    }
    m_found = true;
    const std::pair<const char*, QString> texts[] = {
        {"uma", profile->uma},           {"banusi", profile->banusi},
        {"seisan", profile->seisan},     {"haha", profile->haha},
        {"titi", profile->titi},         {"hahatiti", profile->hahatiti},
        {"hahahaha", profile->hahahaha}, {"seinen", profile->seinen},
        {"syurui", profile->syurui},     {"tyoukyousi_name", profile->trainerName},
        {"genzai", profile->genzai},     {"santi", profile->santi}};
    for (const auto& [name, text] : texts)
        ui::SetDataText(*findChild<QLabel*>(QString::fromLatin1(name)), text);
    // The flag as loaded is kept beside the checkbox, because SaveHorseRetired takes both the
    // present and the loaded state.
    m_loadedRetired = profile->retired;
    m_retired->setChecked(profile->retired);
    m_trainerCode = profile->trainerCode;

    // The past races have to be in m_past before 着度数設定 runs, which counts from its runs. The grid
    // is filled from the same result, which lets currentRun turn a grid row into an index of the
    // run list.
    m_past = OpenPastRaces(core::AdoConnectionString.open(), horseCode, referenceDate);
    m_pastRaces->setGrid(PastRacesGrid(*m_past.rows));
    着度数設定();
}

// Recomputes the figures from the runs already in memory, both after loading and after each index
// switch; nothing is read again for the run list. The result can be a stopped walk, which updates
// only part of the window.
void umajyouhou::着度数設定() {
    if (!m_found) return;
    const HorseStatisticsView v =
        BuildHorseStatistics(m_past.runs, core::UseServiceIndex, RaceCardPrizes(),
                             CursorNameCodes(), CentralVenueNames());
    // A stopped walk keeps the grids, the figures and the chart's visibility as they were.
    if (!v.stopped) {
        // The six count tables fill m_grids[0] to m_grids[5]; the best times for turf and dirt
        // follow in 6 and 7. Index 8 is the training grid and is left alone here.
        for (int n = 0; n < 6; ++n) {
            ShowStatisticsGrid(*m_grids[n], v.countGrids[static_cast<size_t>(n)]);
        }
        ShowStatisticsGrid(*m_grids[6], v.turfBests);
        ShowStatisticsGrid(*m_grids[7], v.dirtBests);
        for (size_t i = 0; i < 4; ++i) ui::SetDataText(*m_zen[i], v.zen[i]);
        ui::SetDataText(*m_prize, v.honsyoukin);
        ui::SetDataText(*m_added, v.fukakin);
    }
    // The chart's rows are rewritten point by point: a stop before the first point leaves them.
    if (!v.stopped || !v.chartPoints.empty()) {
        // A walk stopped after three points puts those three in the chart while the grids keep
        // their earlier figures. A complete walk without points empties the chart.
        chart::ChartData data;
        chart::ChartSeries series{QStringLiteral("指数"), {}};
        for (const ChartPoint& p : v.chartPoints) {
            data.categories << p.label;
            series.values.push_back(p.value);
        }
        data.series.push_back(std::move(series));
        m_chart->setData(data);
    }
    if (!v.stopped) m_chart->setVisible(v.chartVisible);
    if (!v.message.isEmpty()) show(v.message);
}

// Needs the runs in m_past, so it can run only after 馬情報取得; the constructor loads them before the
// user can reach the tab.
void umajyouhou::調教データ表示() {
    const NameCodes codes = CursorNameCodes();
    m_grids[8]->setGrid(TrainingGrid(m_past.runs, codes.venue, TrainingStateWorkouts()));
}

// The index choice is a global that outlives a window. One opened while it is 1 has to replace the
// captions given at construction, which belong to 0.
void umajyouhou::updateIndexCaptions() {
    QAction* item = m_menus->item(QStringLiteral("M_QRV"));
    if (core::UseServiceIndex == 1) {
        m_qrv->setText(QStringLiteral("ＴＦＭ指数"));
        item->setText(QStringLiteral("ＴＦＭ指数"));
    }
}

// Flips the global between the two indexes and redraws from the loaded runs. The pass is held
// until the method returns, so it also covers the recount and a message shown by it; without a
// pass the index stays as it is.
void umajyouhou::switchIndex() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    QAction* item = m_menus->item(QStringLiteral("M_QRV"));
    if (core::UseServiceIndex == 0) {
        core::UseServiceIndex = 1;
        m_qrv->setText(QStringLiteral("ＴＦＭ指数"));
        item->setText(QStringLiteral("ＴＦＭ指数表示"));
    } else {
        core::UseServiceIndex = 0;
        m_qrv->setText(QStringLiteral("ＱＲＶ指数"));
        item->setText(QStringLiteral("ＱＲＶ指数表示"));
    }
    着度数設定();
}

const PastRun* umajyouhou::currentRun() const {
    // Grid row 1 is runs[0], so row 3 gives index 2. The heading row gives -1 and, like a row past
    // the end or an empty list, yields null. The pointer returned refers into m_past.runs and
    // holds only while that list is unchanged.
    const int row = m_pastRaces->grid().current().row - 1;
    if (row < 0 || row >= static_cast<int>(m_past.runs.size())) return nullptr;
    return &m_past.runs[static_cast<size_t>(row)];
}

void umajyouhou::show(const QString& message) {
    // An empty message opens no box, so the commands can pass on their outcome's text without
    // checking it.
    if (!message.isEmpty()) m_messages.info(message);
}

// Serves both the popup menu and the double-click. With no run on the current row it ends
// silently, where trainerCommand beeps.
void umajyouhou::resultsCommand() {
    const auto pass = m_gate.enter();
    const PastRun* run = currentRun();
    if (!pass || !run) return;
    const ui::BusyCursor busy(m_messages);
    show(OpenRunResults(*run).message);
}

void umajyouhou::raceCardCommand() {
    const auto pass = m_gate.enter();
    const PastRun* run = currentRun();
    if (!pass || !run) return;
    const ui::BusyCursor busy(m_messages);
    show(OpenRunRaceCard(*run, this).message);
}

// Opens the jockey of the current run behind a wait window instead of the hourglass used by the
// other two row commands.
void umajyouhou::jockeyCommand() {
    const auto pass = m_gate.enter();
    const PastRun* run = currentRun();
    if (!pass || !run) return;
    core::windows::sibaraku2 wait(this);
    wait.show();
    m_messages.yield();
    m_messages.yield();
    const CommandOutcome outcome = OpenRunJockey(*run);
    // Closed before the message is shown, so that the user does not answer a box while the wait
    // window is still up.
    wait.close();
    show(outcome.message);
}

// Works on the trainer from the horse's profile and not on a row, so it does not ask for a current
// run. It still needs at least one past run: with an empty list it beeps and opens nothing.
void umajyouhou::trainerCommand() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    const ui::BusyCursor busy(m_messages);
    if (m_past.runs.empty()) {
        m_messages.beep();
        return;
    }
    core::windows::sibaraku2 wait(this);
    wait.show();
    m_messages.yield();
    m_messages.yield();
    const CommandOutcome outcome = OpenHorseTrainer(true, m_trainerCode, m_referenceDate);
    wait.close();
    show(outcome.message);
}

bool umajyouhou::eventFilter(QObject* watched, QEvent* event) {
    // The new boxes are set before the body handles the event itself. The event is then passed on
    // to the base class, since the filter only listens.
    if (watched == m_body && event->type() == QEvent::Resize) ApplyProfileResize(m_geometry);
    return QWidget::eventFilter(watched, event);
}

void umajyouhou::closeEvent(QCloseEvent* event) {
    m_pastRaces->saveWidths();
    // The checkbox speaks for the horse only if a profile was loaded; otherwise its state would be
    // stored for a horse that was not found.
    if (m_found) SaveHorseRetired(m_horseCode, m_retired->isChecked(), m_loadedRetired);
    // The placement belongs to the MDI frame around the window, so a window opened without such a
    // frame stores none.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::SaveWindowPlacement(kScreenNumber, *frame, m_messages);
    SaveHorseMemo(m_horseCode, m_memo->toPlainText(), m_loadedMemo);
    event->accept();
}

QWidget* OpenHorseWindow(core::ChildWindows& children, ui::Messages& messages, int32_t horseCode,
                         int32_t referenceDate) {
    // Both globals are set before the window is created, because its constructor reads the horse
    // and the date from them.
    core::CurrentHorseCode = horseCode;
    core::CurrentRaceDate = referenceDate;
    const ui::BusyCursor busy(messages);
    auto* window = new umajyouhou(messages);
    // This has to precede the placement: the frame whose position is restored is looked up as the
    // window's parent, which it becomes when the window is added to the MDI area.
    children.openNew(window);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        core::LoadWindowPlacement(kScreenNumber, *frame, messages);
    return window;
}

}  // namespace ta::screens::profiles
