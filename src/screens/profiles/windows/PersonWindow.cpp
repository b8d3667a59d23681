/*
 * Builds and runs the window of one person, jockey or trainer, with m_kind choosing the captions,
 * names and storage numbers. The constructor creates the controls, resize rules and menus, then
 * fillHeader loads the person and showPeriod loads the runs of a period into m_runs. The list, the
 * statistics and the row commands all work from m_runs, so a list row and its run must stay in
 * step. Menu commands and period changes pass through m_gate, since a command may yield while it
 * holds a pointer to a run. Closing stores the column widths, the retired mark and the window
 * placement.
 */
#include "screens/profiles/windows/PersonWindow.h"

#include "core/context/context.h"
#include "core/layout/layout_persistence.h"
#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "core/windows/sibaraku2.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_label.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"
#include "screens/profiles/horse_statistics.h"
#include "screens/profiles/person_statistics.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/trainer_horses.h"
#include "screens/profiles/windows/profile_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include <QLayout>
#include <tuple>

namespace ta::screens::profiles {
namespace {

bool IsJockey(PersonKind kind) {
    return kind == PersonKind::Jockey;
}

// The number under which the placement is stored. OpenPerson loads with it and closeEvent saves
// with it, so both must get it from here.
uint8_t ScreenNumber(PersonKind kind) {
    return IsJockey(kind) ? 5 : 6;
}

// The number under which the list's column widths are loaded and saved; it is separate from the
// screen number, and the two agree only for the jockey.
uint8_t GridNumber(PersonKind kind) {
    return IsJockey(kind) ? 5 : 8;
}

// The stored widths come back, then the empty fixed column and the codes hide again.
void HideCodeColumns(QHeaderView& header) {
    // The columns are narrowed to nothing, not removed, so column numbers such as kHorseNameColumn
    // stay valid.
    header.resizeSection(0, 0);
    for (int c = kFirstPersonCodeColumn; c < header.count(); ++c) header.resizeSection(c, 0);
}

// Starts from the widget's own font and changes only size and weight; the family is left alone.
QFont Gothic(const QWidget& w, double points, bool bold) {
    QFont font = w.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// One entry of the period submenu. The positive literals in the table are months, 12 for the year;
// 0 is the current day's runs, and the named constants select graded races, graded wins or all
// runs.
struct PeriodItem {
    const char* control;
    const char* jockeyCaption;
    const char* trainerCaption;
    int period;
};
const PeriodItem kPeriodItems[] = {
    {"M_HONJITU", "本日の騎乗馬(&H)", "本日の出走馬(&T)", 0},
    {"jyuusyou", "重賞ﾚｰｽ(&J)", "重賞ﾚｰｽ(&J)", kGradedRaces},
    {"jyuusyou_katikura", "重賞勝鞍(&H)", "重賞勝鞍(&H)", kGradedWins},
    {"kako_1tuki", "過去（１ｹ月）(&1)", "過去（１ｹ月）(&1)", 1},
    {"kako_3tuki", "過去（3ｹ月）(&3)", "過去（3ｹ月）(&3)", 3},
    {"kako_6tuki", "過去（6ｹ月）(&6)", "過去（6ｹ月）(&6)", 6},
    {"kako_1nen", "過去（1年）(&Y)", "過去（1年）(&Y)", 12},
    {"zenkijyou", "全騎乗(&A)", "全出走(&A)", kAllRuns},
};

}  // namespace

PersonWindow::PersonWindow(PersonKind kind, ui::Messages& messages, const PersonKey& key,
                           QWidget* parent)
    : QWidget(parent), m_kind(kind), m_messages(messages), m_key(key), m_period(key.period) {
    const bool jockey = IsJockey(kind);
    setObjectName(jockey ? QStringLiteral("KISYUGAMEN") : QStringLiteral("tyoukyousi"));
    setWindowTitle(jockey ? QStringLiteral("騎手") : QStringLiteral("調教師"));
    // Qt deletes the window once it has closed, so whatever has to be stored must be stored in
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);

    m_menus = std::make_unique<core::ChildMenus>(*this);
    m_body = ui::AddMeasuredBody(*this);
    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("header"));
    buildHeader(header);

    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(PersonTabName(kind));
    auto* listPage = new QWidget(m_tabs);
    m_list = new grid::CellGridView(listPage);
    m_list->setObjectName(QStringLiteral("MSFlexGrid0"));
    m_tabs->addTab(listPage, QStringLiteral("出走詳細"));
    // The statistics page is laid out by Qt and can scroll, so its grids are not among the
    // controls that the resize rules place.
    m_tabs->addTab(ScrollingPage(buildStatisticsTab()), QStringLiteral("ｺｰｽ・距離別成績"));

    auto* close = ui::MakeButton(m_body, "CMD_close", QStringLiteral("閉じる"),
                                 QStringLiteral("この画面を閉じます"));
    close->setFont(Gothic(*close, 9.75, true));
    connect(close, &QPushButton::clicked, this, [this] { ui::CloseWindow(*this); });

    m_geometry.window = this;
    m_geometry.body = m_body;
    m_geometry.tabs = m_tabs;
    // Keyed by object name, which has to equal the name in the layout tables; a control whose name
    // differs would not be matched with its box.
    for (QWidget* w : std::initializer_list<QWidget*>{header, m_tabs, m_list, close})
        m_geometry.controls.insert(w->objectName(), w);
    // Captures the kind by value because the rule is kept in m_geometry and runs long after the
    // constructor has returned.
    m_geometry.rules = [kind](int w, int h, ui::WindowShow state) {
        return ResizePersonWindow(kind, w, h, state);
    };
    m_geometry.insideTabs = InsidePersonTabs;
    // Installed only after m_geometry is filled, because the filter hands it to ApplyProfileResize
    // at each resize of the body.
    m_body->installEventFilter(this);
    buildMenus();

    const uint8_t gridNumber = GridNumber(kind);
    // Both hooks must use the same grid number, or the widths saved on one visit would not be
    // found on the next.
    m_list->setWidthsHooks(
        [this, gridNumber](QHeaderView& h) {
            core::LoadGridLayout(gridNumber, h, m_messages);
            HideCodeColumns(h);
        },
        [this, gridNumber](QHeaderView& h) { core::SaveGridLayout(gridNumber, h, m_messages); });
    // No menu appears on an empty list, as its commands need a run to act on.
    m_list->setRightPress([this](grid::CellPos, QPoint at) {
        if (!m_runs.runs.empty()) m_menus->popup(QStringLiteral("SUB_MAIN"), at);
    });
    connect(m_list, &grid::CellGridView::cellDoubleClicked, this, [this](int row, int col) {
        // Row 0 is the heading. The column then picks the command: the horse's name opens the
        // horse, the other person's name opens that person, and the remaining columns open the
        // results.
        if (row < 1 || m_runs.runs.empty()) return;
        if (col == kHorseNameColumn)
            horseCommand();
        else if (col == kOtherPersonColumn)
            otherPersonCommand();
        else
            resultsCommand();
    });

    // Comes before showPeriod because it sets m_licenceYear, which goes into the period's bounds.
    fillHeader();
    showPeriod(m_period);
    ui::SetDataText(*m_labels.value(QStringLiteral("genzai")), YmdText(m_key.referenceDate));

    // A stored placement replaces the opening size.
    OpenProfileWindowAt(m_geometry, kPersonWindowSize);
}

PersonWindow::~PersonWindow() = default;

// Takes the number in the control's name, 1 to 6, and maps it to index 0 to 5; other numbers give
// null.
grid::CellGridView* PersonWindow::statsGrid(int n) const {
    return n >= 1 && n <= 6 ? m_grids[n - 1] : nullptr;
}

void PersonWindow::buildHeader(QWidget* header) {
    const bool jockey = IsJockey(m_kind);
    // The header's lines at their heights (twips): reading and date, name, period, figures.
    const auto line = [header](int top, int height) {
        // Each line is a widget at a fixed place with a row layout inside, so texts can move
        // sideways without changing the line's height.
        auto* row = new QWidget(header);
        row->setGeometry(ui::Px(*header, 60), ui::Px(*header, top), ui::Px(*header, 11655),
                         ui::Px(*header, height));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(ui::Px(*header, 45));
        return layout;
    };
    // Creates a value label and registers it in m_labels under its object name. The filling code
    // looks labels up by that name and dereferences the result directly, so a name used there must
    // be created here first.
    const auto data = [this, header](const char* name, int minTwips = 0) {
        auto* label = ui::MakeDataLabel(header, QString::fromLatin1(name));
        if (minTwips > 0) label->setMinimumWidth(ui::Px(*header, minTwips));
        m_labels.insert(label->objectName(), label);
        return label;
    };
    const auto caption = [header](const QString& text) { return Caption(header, text); };

    QHBoxLayout* top = line(0, 240);
    top->addSpacing(ui::Px(*header, 1260));
    top->addWidget(data("YOMI", 2400));
    top->addStretch(1);
    QLabel* genzai = data("genzai", 1000);
    genzai->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(genzai);
    top->addWidget(caption(QStringLiteral("日現在")));

    QHBoxLayout* who = line(240, 360);
    QLabel* nameCaption =
        caption(jockey ? QStringLiteral("騎手名：") : QStringLiteral("調教師名："));
    nameCaption->setFont(Gothic(*header, 12, false));
    who->addWidget(nameCaption);
    QLabel* name = data("K_NAME", 2400);
    name->setFont(Gothic(*header, 12, true));
    who->addWidget(name);
    who->addSpacing(ui::Px(*header, 200));
    who->addWidget(caption(QStringLiteral("生年月日：")));
    who->addWidget(data("SEINEN", 1000));
    who->addWidget(data("NENREI", 300));
    who->addWidget(caption(QStringLiteral("歳")));
    who->addSpacing(ui::Px(*header, 200));
    who->addWidget(
        caption(jockey ? QStringLiteral("騎手免許取得：") : QStringLiteral("調教師免許取得：")));
    who->addWidget(data("MENKYO", 500));
    who->addSpacing(ui::Px(*header, 200));
    who->addWidget(caption(QStringLiteral("所属：")));
    who->addWidget(data("syozoku", 500));
    who->addStretch(1);
    m_retired = new QCheckBox(QStringLiteral("引退"), header);
    m_retired->setObjectName(QStringLiteral("INTAI"));
    who->addWidget(m_retired);
    // The smaller texts of the line sit on the name's base line.
    for (int i = 0; i < who->count(); ++i)
        if (QWidget* w = who->itemAt(i)->widget()) who->setAlignment(w, Qt::AlignBottom);

    QLabel* kako = data("kako");
    kako->setFont(Gothic(*header, 9, true));
    line(600, 240)->addWidget(kako);

    QHBoxLayout* figures = line(840, 240);
    const auto figure = [&](const QString& text, const char* name, int minTwips) {
        QLabel* c = caption(text);
        figures->addWidget(c);
        figures->addWidget(data(name, minTwips));
        figures->addSpacing(ui::Px(*header, 150));
        return c;
    };
    // Returns the caption, not the value label, so that the trainer window can give the wins
    // caption its own object name below.
    figure(jockey ? QStringLiteral("騎乗回数：") : QStringLiteral("出走回数："), "kijyou", 500);
    QLabel* wins = figure(QStringLiteral("勝鞍："), "KATISUU", 400);
    if (!jockey) wins->setObjectName(QStringLiteral("katikura"));
    figure(QStringLiteral("勝率："), "SYOURITU", 600);
    figure(QStringLiteral("連対率："), "RENTAIRITU", 600);
    figure(QStringLiteral("複勝率："), "fukusyouritu", 600);
    figures->addWidget(caption(QStringLiteral("獲得賞金：")));
    QLabel* prize = data("kakutokusyoukin", 1000);
    prize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(prize);
    figures->addWidget(caption(QStringLiteral("（千円）")));
    figures->addStretch(1);
}

QWidget* PersonWindow::buildStatisticsTab() {
    auto* page = new QWidget(m_tabs);
    auto* g = new QGridLayout(page);
    // MSFlexGrid1 to MSFlexGrid6 sit at index 0 to 5, the same order in which fillStatistics hands
    // out the count grids.
    for (int n = 1; n <= 6; ++n) {
        m_grids[n - 1] = new grid::CellGridView(page);
        m_grids[n - 1]->setObjectName(QStringLiteral("MSFlexGrid%1").arg(n));
    }
    const auto heading = [this, page](const QString& text) {
        QLabel* label = Caption(page, text);
        label->setFont(Gothic(*page, 9, true));
        return label;
    };
    // Track categories, turf and dirt distances and the racecourses in the first row; the
    // turf and dirt going below the distances. The headings stand above their grids, so the
    // four grids fit the window's opening width.
    g->setHorizontalSpacing(ui::Px(*page, 120));
    g->setVerticalSpacing(0);
    // Text, grid index, row and column. A heading stands in the given row and its grid in the next
    // one, so the first set uses rows 0 and 1 and the going grids rows 2 and 3.
    const std::tuple<QString, int, int, int> placed[] = {
        {QStringLiteral("全"), 0, 0, 0},   {QStringLiteral("芝"), 1, 0, 1},
        {QStringLiteral("ﾀﾞｰﾄ"), 2, 0, 2}, {QStringLiteral("競馬場別"), 5, 0, 3},
        {QStringLiteral("芝"), 3, 2, 1},   {QStringLiteral("ﾀﾞｰﾄ"), 4, 2, 2}};
    for (const auto& [text, n, row, col] : placed) {
        g->addWidget(heading(text), row, col, Qt::AlignLeft | Qt::AlignBottom);
        // Grids 0 and 5 span rows 1 to 3, the height of the two grids stacked in the columns
        // between them; without the span they would push the going headings down.
        g->addWidget(m_grids[n], row + 1, col, row == 0 && (n == 0 || n == 5) ? 3 : 1, 1,
                     Qt::AlignLeft | Qt::AlignTop);
    }
    // Row 4 and column 4 hold nothing and take up the spare space, which keeps the grids together
    // at the top left.
    g->setRowStretch(4, 1);
    g->setColumnStretch(4, 1);
    return page;
}

void PersonWindow::buildMenus() {
    const bool jockey = IsJockey(m_kind);
    auto& m = *m_menus;
    QMenu* system = m.addMenu("system", QStringLiteral("システム(&S)"));
    m.addItem(system, "close", QStringLiteral("閉じる(&C)"), [this] { ui::CloseWindow(*this); });
    QMenu* view = m.addMenu("hyouji", QStringLiteral("表示(&V)"));
    // Item names differ between the two windows but the actions are shared; the indexes 0 and 1
    // follow the order in which the constructor added the tabs.
    m.addItem(view, jockey ? "M_KAKO" : "T_syussou",
              jockey ? QStringLiteral("出走詳細ﾀﾌﾞ(&K)") : QStringLiteral("出走詳細ﾀﾌﾞ(&S)"),
              [this] { m_tabs->setCurrentIndex(0); });
    m.addItem(view, jockey ? "M_coce" : "T_ko_su", QStringLiteral("ｺｰｽ・距離別成績ﾀﾌﾞ(&C)"),
              [this] { m_tabs->setCurrentIndex(1); });
    QMenu* periods = m.addSubmenu(view, "SUB_SYUSSOU", QStringLiteral("出走詳細の変更(&S)"));
    for (const PeriodItem& item : kPeriodItems) {
        const int period = item.period;
        m.addItem(periods, item.control,
                  QString::fromUtf8(jockey ? item.jockeyCaption : item.trainerCaption),
                  [this, period] {
                      // The pass is a named local so that it is held until showPeriod returns. A
                      // refused pass ignores the click.
                      const auto pass = m_gate.enter();
                      if (pass) showPeriod(period);
                  });
    }
    // Only the trainer window offers the list of managed horses, whose query takes a trainer's
    // code.
    if (!jockey)
        m.addItem(view, "M_KANRIBA", QStringLiteral("管理馬一覧(&K)"),
                  [this] { horseListCommand(); });
    // The right press in the constructor opens this menu by the same name.
    QMenu* popup = m.addPopup("SUB_MAIN");
    m.addItem(popup, "M_SEISEKI", jockey ? QStringLiteral("成績画面") : QStringLiteral("成績"),
              [this] { resultsCommand(); });
    m.addItem(popup, "M_SYUTUBAHYOU",
              jockey ? QStringLiteral("出馬表画面") : QStringLiteral("出馬表"),
              [this] { raceCardCommand(); });
    m.addItem(popup, "M_KYOUSOUUMA",
              jockey ? QStringLiteral("競走馬画面") : QStringLiteral("競走馬"),
              [this] { horseCommand(); });
    m.addItem(popup, jockey ? "M_TYOUKYOUSI" : "M_KISYU",
              jockey ? QStringLiteral("調教師画面") : QStringLiteral("騎手"),
              [this] { otherPersonCommand(); });
}

void PersonWindow::fillHeader() {
    // A person who is not found leaves m_found false, so closeEvent does not write the retired
    // mark, and m_licenceYear keeps the value it had.
    const auto header = LoadPersonHeader(m_kind, m_key.code, m_key.referenceDate);
    if (!header) {
        // A trainer missing from 調教師 shows dashes; a missing jockey is reported.
        if (IsJockey(m_kind)) {
            show(kJockeyMissingMessage);
        } else {
            ui::SetDataText(*m_labels.value(QStringLiteral("K_NAME")), kTrainerMissingName);
            ui::SetDataText(*m_labels.value(QStringLiteral("YOMI")), {});
        }
        return;
    }
    m_found = true;
    const std::pair<const char*, QString> texts[] = {
        {"K_NAME", header->name}, {"YOMI", header->reading},   {"SEINEN", header->birth},
        {"NENREI", header->age},  {"MENKYO", header->licence}, {"syozoku", header->affiliation}};
    for (const auto& [name, text] : texts)
        ui::SetDataText(*m_labels.value(QString::fromLatin1(name)), text);
    m_retired->setChecked(header->retired);
    // Kept beside the check box so that saving can compare the mark now with the mark as loaded.
    m_loadedRetired = header->retired;
    m_licenceYear = header->licenceYear;
}

// Loads a period and refreshes everything that depends on it. The runs must be replaced before the
// grid and the statistics are filled, because both read m_runs.
void PersonWindow::showPeriod(int period) {
    const ui::BusyCursor busy(m_messages);
    m_messages.yield();
    m_period = period;
    const PeriodBounds bounds = BoundsOf(m_kind, period, m_key.referenceDate, m_licenceYear);
    m_runs = OpenPersonRuns(core::AdoConnectionString.open(), m_kind, m_key.code, period, bounds);
    ui::SetDataText(*m_labels.value(QStringLiteral("kako")), PeriodCaption(m_kind, period));
    m_messages.yield();
    // The grid is built from m_runs.rows while the commands use m_runs.runs; both come from the
    // same load, and currentRun relies on their order being the same.
    m_list->setGrid(PersonRunsGrid(*m_runs.rows));
    fillStatistics();
}

// Counts over the runs already loaded in m_runs and does not query the runs again, so it belongs
// after each change of period.
void PersonWindow::fillStatistics() {
    const PersonStatisticsView v =
        BuildPersonStatistics(m_kind, m_period, m_runs.runs, RaceCardPrizes(),
                              CursorNameCodes().venue, CentralVenueNames());
    // A stopped walk keeps the grids and the figures as they were.
    if (!v.stopped) {
        for (int n = 0; n < 6; ++n) {
            ShowStatisticsGrid(*m_grids[n], v.countGrids[static_cast<size_t>(n)]);
        }
        const std::pair<const char*, QString> texts[] = {{"kijyou", v.kijyou},
                                                         {"KATISUU", v.katisuu},
                                                         {"SYOURITU", v.syouritu},
                                                         {"RENTAIRITU", v.rentairitu},
                                                         {"fukusyouritu", v.fukusyouritu},
                                                         {"kakutokusyoukin", v.kakutokusyoukin}};
        for (const auto& [name, text] : texts)
            ui::SetDataText(*m_labels.value(QString::fromLatin1(name)), text);
    }
    // Shown whether or not the walk was stopped; an empty message shows nothing.
    show(v.message);
}

const PersonRun* PersonWindow::currentRun() const {
    // Grid row 1 is run 0. The heading row, or a row beyond the runs as in an empty list, gives
    // null. The pointer leads into m_runs.runs and is valid only until the next showPeriod.
    const int row = m_list->grid().current().row - 1;
    if (row < 0 || row >= static_cast<int>(m_runs.runs.size())) return nullptr;
    return &m_runs.runs[static_cast<size_t>(row)];
}

void PersonWindow::show(const QString& message) {
    if (!message.isEmpty()) m_messages.info(message);
}

// Common path of the row commands: takes the gate, finds the current run, executes the command
// under a busy cursor or the wait window, and shows the message it returns.
void PersonWindow::onCurrentRun(bool waitWindow,
                                const std::function<CommandOutcome(const PersonRun&)>& command) {
    // Held to the end of the method. While the code below yields, a period change asks for the
    // same gate; letting it through would replace m_runs under the run pointer.
    const auto pass = m_gate.enter();
    const PersonRun* run = currentRun();
    if (!pass || !run) return;
    if (!waitWindow) {
        const ui::BusyCursor busy(m_messages);
        show(command(*run).message);
        return;
    }
    // The wait window is shown and given its yields before the command, which then runs to its end
    // in this same call.
    core::windows::sibaraku2 wait(this);
    wait.show();
    m_messages.yield();
    m_messages.yield();
    const CommandOutcome outcome = command(*run);
    // Closed before the message, so the two do not stand on the screen together.
    wait.close();
    show(outcome.message);
}

void PersonWindow::resultsCommand() {
    onCurrentRun(false, [](const PersonRun& run) { return OpenRunResults(run); });
}

void PersonWindow::raceCardCommand() {
    // Passes this window as the caller, which the race card command records.
    onCurrentRun(false, [this](const PersonRun& run) { return OpenRunRaceCard(run, this); });
}

void PersonWindow::horseCommand() {
    onCurrentRun(false, [](const PersonRun& run) { return OpenRunHorse(run); });
}

// Opens the opposite kind: the trainer from a jockey's window, the jockey from a trainer's. This
// is the one row command that uses the wait window. The false lets a jockey of code 0 be opened
// too.
void PersonWindow::otherPersonCommand() {
    const bool jockey = IsJockey(m_kind);
    onCurrentRun(true, [jockey](const PersonRun& run) {
        return jockey ? OpenRunTrainer(run) : OpenRunJockey(run, false);
    });
}

// Takes the gate itself instead of using onCurrentRun, because it needs the trainer's code and no
// run, and so works with an empty list as well.
void PersonWindow::horseListCommand() {
    const auto pass = m_gate.enter();
    if (!pass) return;
    const ui::BusyCursor busy(m_messages);
    show(OpenTrainerHorses(m_key.code).message);
}

bool PersonWindow::eventFilter(QObject* watched, QEvent* event) {
    // Follows the body and not the window, as the body is the parent of the placed controls. The
    // event still goes on to the base class.
    if (watched == m_body && event->type() == QEvent::Resize) ApplyProfileResize(m_geometry);
    return QWidget::eventFilter(watched, event);
}

void PersonWindow::closeEvent(QCloseEvent* event) {
    // Stored here because the window and its controls are deleted after the close.
    m_list->saveWidths();
    // Without a loaded person the check box shows only its default state, which must not be
    // written as the person's mark.
    if (m_found) SavePersonRetired(m_kind, m_key.code, m_retired->isChecked(), m_loadedRetired);
    // The placement belongs to the surrounding MDI frame; a window that stands without one stores
    // none.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::SaveWindowPlacement(ScreenNumber(m_kind), *frame, m_messages);
    event->accept();
}

namespace {

// Adds the window to the children first, because the frame that receives the stored placement is
// looked up as the window's parent. The placement then overrides the size set in the constructor.
QWidget* OpenPerson(PersonWindow* window, core::ChildWindows& children, ui::Messages& messages) {
    children.openNew(window);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        core::LoadWindowPlacement(ScreenNumber(window->kind()), *frame, messages);
    return window;
}

}  // namespace

QWidget* OpenJockeyWindow(core::ChildWindows& children, ui::Messages& messages,
                          const PersonKey& key) {
    // Covers the constructor as well, which already loads the header and the runs of the first
    // period.
    const ui::BusyCursor busy(messages);
    return OpenPerson(new KISYUGAMEN(messages, key), children, messages);
}

QWidget* OpenTrainerWindow(core::ChildWindows& children, ui::Messages& messages,
                           const PersonKey& key) {
    const ui::BusyCursor busy(messages);
    return OpenPerson(new tyoukyousi(messages, key), children, messages);
}

}  // namespace ta::screens::profiles
