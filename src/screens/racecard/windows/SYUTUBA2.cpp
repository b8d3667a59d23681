/*
 * Builds the race card window and keeps its grids, chart, menus and buttons in step with the card
 * data. The constructor makes the menus and controls first, then 出馬表作成 builds the data into m_card
 * and render passes it to the views; the tab signal is connected after that. Lazy tabs get their
 * cells in fillLazyTab, when tabChanged or a rebuild learns from m_lazyTabs that one is due.
 * Controls and menu items are found by name through control() and item(). m_twips holds the
 * controls' rectangles, which applyResize recomputes and placeControls applies in pixels.
 */
#include "screens/racecard/windows/SYUTUBA2.h"

#include "core/layout/layout_persistence.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "core/state/state.h"
#include "core/windows/sibaraku.h"
#include "platform/chart/index_chart.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/controls.h"
#include "platform/ui/placement.h"
#include "screens/racecard/card_layout.h"
#include "screens/racecard/card_marks.h"
#include "screens/racecard/tabs/buying_list.h"
#include "screens/racecard/tabs/card_chart.h"
#include "screens/racecard/tabs/jrdb_tab.h"
#include "screens/racecard/tabs/past_index.h"
#include "screens/racecard/tabs/training_tab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ta::screens::racecard {

namespace {

// In order of the tab index, which kTabGrid, the tab items in buildMenus and the constants in
// lazy_tabs.h count by too; a tab that moves has to move in all of them.
const char* kTabCaptions[] = {"基本情報", "数値画面", "補足画面",   "買い目",
                              "指数ｸﾞﾗﾌ", "指数",     "調教タイム", "JRDB"};
// The grid number on each grid tab (tab 4 holds the chart).
const int kTabGrid[] = {1, 2, 3, 4, 0, 6, 7, 5};

QFont ButtonFont(double points) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

// Where a caption that needs two lines breaks: where full-width letters meet kanji (ＱＲＶ|指数),
// else in the middle.
qsizetype CaptionBreak(const QString& caption) {
    // The full-width forms of ASCII. ＱＲＶ指数 leaves that range after its third letter and breaks at
    // 3; 付加指数 has no such change and breaks at 4 / 2 = 2.
    const auto latin = [](QChar c) { return c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E; };
    for (qsizetype i = 1; i < caption.size(); ++i)
        if (latin(caption[i - 1]) != latin(caption[i])) return i;
    return caption.size() / 2;
}

void FitCaption(QPushButton& button) {
    // The old line break is taken out first: the new width may need none, and a caption still
    // holding one could be broken a second time.
    SetCaption(button, button.text().remove(u'\n'));
}

}  // namespace

void SetCaption(QPushButton& button, const QString& caption) {
    QFont font = button.font();
    // Starts again from the design size, so a button that was narrow once gets its larger letters
    // back when it widens. Without the property the present font is the start, and the letters can
    // only shrink.
    const QVariant design = button.property("designPoints");
    if (design.isValid()) font.setPointSizeF(design.toDouble());
    const int room = button.width() - 6;
    QString shown = caption;
    const auto widest = [&shown](const QFont& f) {
        int w = 0;
        for (const QString& line : shown.split(u'\n'))
            w = std::max(w, QFontMetrics(f).horizontalAdvance(line));
        return w;
    };
    // A second line is tried before smaller letters, and only where the height holds two lines of
    // the unshrunk font. The length test makes sure that text stands on both sides of the break.
    if (widest(font) > room && caption.size() > 1 &&
        button.height() >= 2 * QFontMetrics(font).height()) {
        const qsizetype at = CaptionBreak(caption);
        shown = caption.left(at) + u'\n' + caption.mid(at);
    }
    // widest reads shown by reference, so it measures the broken lines from here on. The
    // half-point steps end at the first size not above 6: 9 points can go down to 6, 9.75 points
    // down to 5.75.
    while (font.pointSizeF() > 6 && widest(font) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button.setFont(font);
    button.setText(shown);
}

// The race is copied from the globals at the start, so a later change to them does not reach
// m_handedOver. When the build cannot open the race the constructor still runs to its end, and
// OpenRaceCard then drops the window.
SYUTUBA2::SYUTUBA2(ui::Messages& messages, QWidget* parent)
    : QWidget(parent),
      m_messages(messages),
      m_handedOver{core::CurrentRaceDate, core::CurrentVenueCode, core::CurrentRaceNo} {
    setObjectName(QStringLiteral("SYUTUBA2"));
    setWindowTitle(QStringLiteral("出馬表"));
    buildMenus();
    buildControls();
    ui::SetRuleSize(*this, *m_body, {kCardWidth, kCardHeight});
    if (core::ApplyAddedTime == 1) {
        SetCaption(*qobject_cast<QPushButton*>(control(QStringLiteral("B_FUKA"))),
                   QStringLiteral("付加解除"));
        item(QStringLiteral("M_FUKA"))->setText(QStringLiteral("付加解除"));
    }
    if (core::UseServiceIndex == 1) {
        SetCaption(*qobject_cast<QPushButton*>(control(QStringLiteral("B_QRV"))),
                   QStringLiteral("ＴＦＭ指数"));
        item(QStringLiteral("M_QRV"))->setText(QStringLiteral("ＴＦＭ指数"));
    }
    // Needs the menus, controls and grids made above, since render writes to them. The tab signal
    // is connected further down: the first tab is current during this build and is not lazy, so it
    // needs no fill.
    出馬表作成(m_handedOver.date, m_handedOver.venue, m_handedOver.raceNo);
    setupPreviousNext();
    // Together with the items hidden below, this is the state tabChanged gives the first tab; it
    // is set by hand because that slot has not run yet.
    item(QStringLiteral("M_SORT_A"))->setEnabled(false);
    item(QStringLiteral("M_SORT_D"))->setEnabled(false);
    auto* legend = qobject_cast<QPushButton*>(control(QStringLiteral("CMD_HANREI")));
    if (core::ChartLegendVisible == 1) {
        legend->setText(QStringLiteral("ｸﾞﾗﾌ"));
        item(QStringLiteral("M_HANREI"))->setText(QStringLiteral("ｸﾞﾗﾌ"));
    }
    // The caption names the other state, the one a click switches to. switchChart sets the same
    // two texts, so both places have to agree.
    const QString chartCaption = core::ChartAllRunners != 0 ? QStringLiteral("上位1/2を表示")
                                                            : QStringLiteral("全てのｸﾞﾗﾌを表示");
    qobject_cast<QPushButton*>(control(QStringLiteral("CMD_GRAF")))->setText(chartCaption);
    item(QStringLiteral("M_GRAF_K"))->setText(chartCaption);
    wireCommands();
    for (const char* hidden : {"M_GRAF_K", "M_HANREI", "M_SAI"})
        item(QString::fromLatin1(hidden))->setVisible(false);
    connect(m_tabs, &QTabWidget::currentChanged, this, &SYUTUBA2::tabChanged);
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("CMD_GRAF"))), &QPushButton::clicked,
            this, &SYUTUBA2::switchChart);
    connect(item(QStringLiteral("M_GRAF_K")), &QAction::triggered, this, &SYUTUBA2::switchChart);
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("CMD_HANREI"))),
            &QPushButton::clicked, this, &SYUTUBA2::switchLegend);
    connect(item(QStringLiteral("M_HANREI")), &QAction::triggered, this, &SYUTUBA2::switchLegend);
    auto* tolerance = qobject_cast<QLineEdit*>(control(QStringLiteral("KYORI_TYOU")));
    // editingFinished comes on Enter as well as on loss of focus; a refused text gets the focus
    // back.
    connect(tolerance, &QLineEdit::editingFinished, this, [this, tolerance] {
        if (!CheckTolerance(tolerance->text(), m_messages)) tolerance->setFocus();
    });
    auto* chart = qobject_cast<chart::IndexChart*>(control(QStringLiteral("MSChart1")));
    chart->setLegendVisible(core::ChartLegendVisible == 1);
    // The chart names the series; the card's tip puts the horse number before the name.
    connect(chart, &chart::IndexChart::seriesHovered, this, [this, chart](int series) {
        // A series number outside the list, negative ones included, clears the tip instead of
        // indexing m_chartTips.
        const QString tip =
            series >= 0 && series < m_chartTips.size() ? m_chartTips[series] : QString();
        chart->setToolTip(tip);
        if (!tip.isEmpty()) QToolTip::showText(QCursor::pos(), tip, chart);
    });
}

SYUTUBA2::~SYUTUBA2() {
    delete m_wait;
}

QAction* SYUTUBA2::item(const QString& control) const {
    return m_menus->item(control);
}

// A name that was never kept gives null. placeControls skips such names; the other callers expect
// the control to exist.
QWidget* SYUTUBA2::control(const QString& name) const {
    return m_controls.value(name);
}

void SYUTUBA2::buildMenus() {
    m_menus = new core::ChildMenus(*this);
    core::ChildMenus& m = *m_menus;
    QMenu* system = m.addMenu("SYSTEM", QStringLiteral("システム(&S)"));
    m.addItem(system, "SYOUSAI", QStringLiteral("詳細表示(&R)"));
    m.addItem(system, "M_FUKA", QStringLiteral("付加指数補正(&F)"));
    m.addItem(system, "M_QRV", QStringLiteral("QRV指数(&K)"));
    m.addItem(system, "M_PRINT", QStringLiteral("印刷(&P)"));
    m.addItem(system, "SEP1", QStringLiteral("-"));
    m.addItem(system, "CLOSE", QStringLiteral("閉じる(&C)"), [this] { ui::CloseWindow(*this); });
    QMenu* edit = m.addMenu("M_HENSYUU", QStringLiteral("編集(&E)"));
    m.addItem(edit, "M_SORT_A", QStringLiteral("ｿｰﾄ（昇順）(&A)"));
    m.addItem(edit, "M_SORT_D", QStringLiteral("ｿｰﾄ（降順）(&D)"));
    m.addItem(edit, "M_SAI", QStringLiteral("再表示(&R)"));
    QMenu* view = m.addMenu("M_HYOUJI", QStringLiteral("表示(&V)"));
    QMenu* tabs = m.addSubmenu(view, "M_TAB", QStringLiteral("ﾀﾌﾞ(&T)"));
    // In tab order: the index of a row is the tab its item opens.
    const char* tabItems[][2] = {{"M_KIHON", "基本情報(&M)"},   {"M_SUUTI", "数値情報(&N)"},
                                 {"M_HOSOKU", "補足画面(&H)"},  {"M_KAIME", "買い目画面(&K)"},
                                 {"M_GRAF", "指数ｸﾞﾗﾌ(&G)"},    {"M_SISUU", "指数(&S)"},
                                 {"M_CHOUKYOU", "調教ﾀｲﾑ(&C)"}, {"JRDB", "JRDB(&J)"}};
    for (int t = 0; t < 8; ++t)
        m.addItem(tabs, tabItems[t][0], QString::fromUtf8(tabItems[t][1]),
                  [this, t] { m_tabs->setCurrentIndex(t); });
    m.addItem(view, "M_WAKUREN", QStringLiteral("枠連ｵｯｽﾞ表示画面(&W)"));
    m.addItem(view, "M_UMAREN", QStringLiteral("馬連ｵｯｽﾞ表示画面(&U)"));
    m.addSubmenu(view, "M_COSE", QStringLiteral("同一コース成績(&C)"));
    m.addSubmenu(view, "M_RACE", QStringLiteral("同一レース成績(&R)"));
    m.addItem(view, "M_KYOUSOU", QStringLiteral("競走成績(&S)"));
    m.addItem(view, "M_GRAF_K", QStringLiteral("全てのグラフを表示(&A)"));
    m.addItem(view, "M_HANREI", QStringLiteral("凡例(&K)"));
    QMenu* move = m.addMenu("IDOU", QStringLiteral("移動(&M)"));
    m.addItem(move, "M_MAE", QStringLiteral("前ﾚｺｰﾄﾞ(&P)"));
    m.addItem(move, "M_TUGI", QStringLiteral("次ﾚｺｰﾄﾞ(&N)"));

    // The pop-ups live outside the bar, so they are hidden there from the start.
    QMenu* horse = m.addPopup("SUB_UMA");
    QMenu* mark = m.addSubmenu(horse, "M_MARK", QStringLiteral("マーク馬"));
    for (int i = 0; i < static_cast<int>(std::size(kMarkItems)); ++i) {
        QAction* a = m.addItem(mark, kMarkItems[i].control,
                               QString::fromUtf8(kMarkItems[i].caption), [this, i] {
                                   // The runner is looked up when the item is triggered, not when
                                   // the menu is made. A negative runner turns into a huge
                                   // unsigned number and fails the size test, so nothing is
                                   // marked.
                                   const auto runner = static_cast<size_t>(m_selection.runner);
                                   if (runner < m_card.runners.size())
                                       ApplyMarkItem(m_card.runners[runner].horseCode, i);
                               });
        // The first five items are the ones マーク馬チェック ticks and clears; its loop has to cover the
        // same five.
        a->setCheckable(i < 5);
    }
    for (const char* popup : {"SUB_KISYU", "SUB_CYOUKYOUSI", "SUB_SEISEKI", "UMANUSI", "SEISANSYA"})
        m.addPopup(popup);
    QMenu* main = m.addPopup("SUB_MAIN");
    m.addSubmenu(main, "D_cose", QStringLiteral("同一コース成績"));
    m.addSubmenu(main, "D_RACE", QStringLiteral("同一レース成績"));
}

void SYUTUBA2::buildControls() {
    m_body = ui::AddMeasuredBody(*this);
    // Installed before the title, tabs and grids exist, which is why eventFilter and applyResize
    // test for them before use.
    m_body->installEventFilter(this);
    // Files a control under its object name, so the name must be set before this call and be
    // unique on the card; a second control of the same name would replace the first.
    auto keep = [this](QWidget* w) {
        m_controls.insert(w->objectName(), w);
        return w;
    };
    m_title = ui::MakeLabel(m_body, "race_jyouken", QString());
    m_title->setTextFormat(Qt::PlainText);
    keep(m_title);
    m_startTime = ui::MakeLabel(m_body, "LTIME", QStringLiteral("10:00"));
    keep(m_startTime);
    m_tabs = new QTabWidget(m_body);
    m_tabs->setObjectName(QStringLiteral("SSTAB1"));
    // A click on the tab strip or the race title forgets the last grid choice; a right press
    // there opens the card's main pop-up while nothing is chosen.
    m_tabs->tabBar()->installEventFilter(this);
    m_title->installEventFilter(this);
    keep(m_tabs);
    for (int t = 0; t < 8; ++t) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Tab%1").arg(t));
        if (const int number = kTabGrid[t]) {
            auto* view = new grid::CellGridView(page);
            view->setObjectName(QStringLiteral("MSFlexGrid%1").arg(number));
            // m_grids is ordered by grid number less one, not by tab: tab 7 holds grid 5, which
            // stands at index 4.
            m_grids[static_cast<size_t>(number - 1)] = view;
            // Narrow columns show what fits of a name rather than an ellipsis.
            QList<QTableView*> parts = view->findChildren<QTableView*>();
            // findChildren gives the table views inside the view but not the view itself, so it is
            // added by hand.
            parts << view;
            for (QTableView* part : parts) {
                part->setTextElideMode(Qt::ElideNone);
                part->setWordWrap(false);
            }
            QFont font = view->font();
            // The buying list's grid prints in 12 points, the others in 8.
            font.setPointSizeF(number - 1 == kBuyingGrid ? 12 : 8);
            view->setFont(font);
            keep(view);
        } else {
            auto* chart = new chart::IndexChart(page);
            chart->setObjectName(QStringLiteral("MSChart1"));
            keep(chart);
            keep(ui::MakeButton(page, "CMD_GRAF", QStringLiteral("全てのｸﾞﾗﾌを表示"), {}));
            keep(ui::MakeButton(page, "CMD_HANREI", QStringLiteral("凡例"), {}));
        }
        page->installEventFilter(this);
        m_tabs->addTab(page, QString::fromUtf8(kTabCaptions[t]));
        if (t == 7) m_jrdbPage = page;
    }
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
        double points;
    } buttons[] = {
        {"mae", "前", "一覧画面での前ﾚｺｰﾄﾞの出馬表を表示します", 9.75},
        {"tugi", "次", "一覧画面での次ﾚｺｰﾄﾞの出馬表を表示します", 9.75},
        {"BOTAN", "詳細", "画面の詳細度を切り替えます", 9},
        {"B_FUKA", "付加指数", "", 9},
        {"B_QRV", "ＱＲＶ指数", "", 9},
        {"SAIHYOUJI", "再表示", "指数画面を再表示します", 9},
        {"KEKKA", "競走成績画面", "競走成績画面へ遷移します", 9.75},
        {"CMD_close", "閉じる", "この画面を閉じます", 9.75},
    };
    for (const auto& b : buttons) {
        QPushButton* button =
            ui::MakeButton(m_body, b.name, QString::fromUtf8(b.caption), QString::fromUtf8(b.tip));
        button->setFont(ButtonFont(b.points));
        // Kept apart from the font because SetCaption shrinks the font itself and needs the
        // original size again at the next layout.
        button->setProperty("designPoints", b.points);
        keep(button);
    }
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("CMD_close"))), &QPushButton::clicked,
            this, [this] { ui::CloseWindow(*this); });
    QLabel* count = ui::MakeLabel(m_body, "PE_SU", QString());
    count->setFont(ButtonFont(9.75));
    keep(count);
    // These two boxes and the length box below start hidden; tabChanged shows them on the
    // past-index tab and hides them on the others.
    for (const auto& [name, caption] : {std::pair{"TRAC", "ﾄﾗｯｸ"}, std::pair{"KYORI", "距離"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), m_body);
        box->setObjectName(QString::fromLatin1(name));
        box->hide();
        keep(box);
    }
    auto* length = new QLineEdit(QStringLiteral("200"), m_body);
    length->setObjectName(QStringLiteral("KYORI_TYOU"));
    length->setMaxLength(3);
    length->hide();
    keep(length);
    m_twips = InitialCardLayout();
    // The start time and the length box take the widest text they show in our face, which
    // runs wider than the one their design widths were measured for.
    const auto atLeast = [this](const char* name, int pixels) {
        // The reference changes the stored rectangle itself, which is widened and never narrowed.
        // Rounding up keeps the width from falling short in pixels: at 96 dpi a pixel is 15 twips,
        // so 41 pixels need 615.
        QRect& r = m_twips[QString::fromLatin1(name)];
        const double dpi = ui::DpiX(*this);
        if (ui::Px(*this, r.width()) < pixels)
            r.setWidth(static_cast<int>(std::ceil(core::TwipsFromPixels(pixels, dpi))));
    };
    const QFont timeFont = m_startTime->font();
    atLeast("LTIME", ui::LabelSizeFor(*m_startTime, ui::WidestDigits(timeFont, 2) + u':' +
                                                        ui::WidestDigits(timeFont, 2))
                         .width());
    atLeast("KYORI_TYOU",
            ui::LineEditWidthFor(*length, ui::WidestDigits(length->font(), length->maxLength())));
    // What stands inside the tab control is sized from it. With a height of 6000 twips the grids
    // get 5570 and the chart 5100; the chart's buttons start at 5570 and end at 5900. The second
    // button starts at 2520, 120 after the end of the first.
    const QRect tab = m_twips.value(QStringLiteral("SSTAB1"));
    for (int n = 1; n <= kCardGrids; ++n)
        m_twips.insert(QStringLiteral("MSFlexGrid%1").arg(n),
                       {0, 0, tab.width() - 150, tab.height() - 430});
    m_twips.insert(QStringLiteral("MSChart1"), {0, 0, tab.width() - 250, tab.height() - 900});
    m_twips.insert(QStringLiteral("CMD_GRAF"), {0, tab.height() - 430, 2400, 330});
    m_twips.insert(QStringLiteral("CMD_HANREI"), {2520, tab.height() - 430, 1000, 330});
    placeControls(m_twips);
}

void SYUTUBA2::placeControls(const QHash<QString, QRect>& twips) {
    for (auto it = twips.begin(); it != twips.end(); ++it) {
        QWidget* w = control(it.key());
        if (!w) continue;
        QRect r = it.value();
        // Stored before the shift below: m_twips keeps the chart's buttons measured from the tab
        // control's top, so placing them again does not move them up a little further each time.
        m_twips.insert(it.key(), r);
        // The chart's buttons are placed from the tab control's top; their page starts below
        // the tab strip.
        if (it.key() == QLatin1String("CMD_GRAF") || it.key() == QLatin1String("CMD_HANREI"))
            r.translate(0, -static_cast<int>(core::TwipsFromPixels(
                               m_tabs->tabBar()->sizeHint().height(), ui::DpiX(*this))));
        w->setGeometry(ui::Px(*this, r.left()), ui::Px(*this, r.top()), ui::Px(*this, r.width()),
                       ui::Px(*this, r.height()));
        // The size may have changed, so the line break and the letter size are worked out again
        // from the design size.
        if (auto* button = qobject_cast<QPushButton*>(w)) FitCaption(*button);
    }
}

void SYUTUBA2::openWait(int runnerCount) {
    delete m_wait;
    m_wait = new core::windows::sibaraku(runnerCount, this);
    // The card stays the parent and owner, while this flag makes the wait window a window of its
    // own instead of a part drawn inside the card.
    m_wait->setWindowFlag(Qt::Window);
    m_wait->show();
    ui::BringToFront(*m_wait);
    // Lets the wait window appear before the build goes on. Other pending events are handled here
    // too, while m_card still holds what it held before this build.
    QCoreApplication::processEvents();
}

void SYUTUBA2::出馬表作成(int32_t date, int venue, int raceNo) {
    // Read once, so that the build and the captions set after it go by the same settings.
    const CardSettings settings = CardSettings::FromGlobals();
    BuildProgress progress;
    progress.open = [this](int n) { openWait(n); };
    // Steps that arrive while no wait window is open are dropped; second chooses which of its two
    // counters moves.
    progress.advance = [this](int p, bool second) {
        if (!m_wait) return;
        if (second)
            m_wait->カウント2(p);
        else
            m_wait->カウント(p);
    };
    progress.close = [this] { delete m_wait; };
    m_card = BuildRaceCard({date, venue, raceNo}, settings, m_messages, progress, DrawAnimation());
    delete m_wait;
    // A race that could not be opened leaves the views and captions as they were, although m_card
    // has been replaced by then.
    if (!m_card.opened) return;
    render();
    if (settings.detailView) {
        qobject_cast<QPushButton*>(control(QStringLiteral("BOTAN")))
            ->setText(QStringLiteral("簡易"));
        item(QStringLiteral("SYOUSAI"))->setText(QStringLiteral("簡易"));
    }
}

void SYUTUBA2::render() {
    m_title->setText(m_card.header.title);
    if (m_card.header.startTime) m_startTime->setText(*m_card.header.startTime);
    const CardHeader& h = m_card.header;
    // The pop-up and the menu bar each have this submenu, so the two are switched together.
    for (const char* name : {"D_RACE", "M_RACE"})
        m_menus->menu(QString::fromLatin1(name))->setEnabled(h.sameRaceStats);
    item(QStringLiteral("M_UMAREN"))->setEnabled(h.quinellaOdds);
    item(QStringLiteral("M_WAKUREN"))->setEnabled(h.bracketOdds);
    control(QStringLiteral("KEKKA"))->setEnabled(h.results);
    item(QStringLiteral("M_KYOUSOU"))->setEnabled(h.results);
    m_tabs->setTabVisible(7, h.jrdb);
    item(QStringLiteral("JRDB"))->setVisible(h.jrdb);
    for (int g = 0; g < kCardGrids; ++g) {
        // The views open on their first cell: the headers and number columns stay in sight.
        grid::CellGrid shown = m_card.grids[static_cast<size_t>(g)];
        // Selected in the copy: m_card.grids stays as the build left it and is the base from which
        // fillLazyTab starts.
        if (shown.rows() > 0 && shown.cols() > 0) shown.select(0, 0);
        m_grids[static_cast<size_t>(g)]->setGrid(std::move(shown));
    }
    renderChart();
    // A rebuild that hides the current tab moves to a shown one, whose change then runs.
    std::array<bool, kCardTabs> visible{};
    for (int t = 0; t < kCardTabs; ++t) visible[static_cast<size_t>(t)] = m_tabs->isTabVisible(t);
    const int current = m_tabs->currentIndex();
    const int shown = ShownTab(current, visible);
    // When the current tab is hidden, -1 goes in: the flags are cleared and nothing is filled
    // here, because setCurrentIndex below lets tabChanged fill the new tab. The clearing has to
    // come first, or change would take the new tab for one already filled.
    if (const std::optional<int> refill = m_lazyTabs.rebuilt(shown == current ? current : -1))
        fillLazyTab(*refill);
    if (shown != current) m_tabs->setCurrentIndex(shown);
}

void SYUTUBA2::renderChart() {
    auto* view = qobject_cast<chart::IndexChart*>(control(QStringLiteral("MSChart1")));
    const CardChart built =
        BuildCardChart(m_card, MethodRanksOf(m_card).combined, core::ChartAllRunners != 0);
    chart::ChartData data;
    data.categories = built.rows;
    // Tips and series are added in the same loop, so the number of a hovered series is also the
    // index of its tip.
    m_chartTips.clear();
    for (const ChartLine& s : built.series) {
        data.series.push_back({s.name, s.values});
        m_chartTips << ChartSeriesTip(s);
    }
    view->setData(data);
}

void SYUTUBA2::tabChanged(int tab) {
    // The grid choice and the tips belong to the tab being left and are not carried over to the
    // new one.
    m_selection.kind = ClickKind::None;
    control(QStringLiteral("MSChart1"))->setToolTip(QString());
    m_grids[kMainGrid]->setToolTip(QString());
    m_grids[kNumbersGrid]->setToolTip(QString());
    // This call already marks a lazy tab as filled, so the fill below must follow it: a second
    // call for the same tab would name nothing to fill.
    const TabChange change = m_lazyTabs.change(tab);
    for (const char* name : {"KYORI_TYOU", "TRAC", "KYORI"})
        control(QString::fromLatin1(name))->setVisible(change.filtersVisible);
    item(QStringLiteral("M_SAI"))->setVisible(change.filtersVisible);
    item(QStringLiteral("M_GRAF_K"))->setVisible(change.chartItemsVisible);
    item(QStringLiteral("M_HANREI"))->setVisible(change.chartItemsVisible);
    item(QStringLiteral("M_SORT_A"))->setEnabled(change.sortEnabled);
    item(QStringLiteral("M_SORT_D"))->setEnabled(change.sortEnabled);
    if (!change.fill) return;
    // Qt keeps override cursors on a stack, so this pair leaves a wait cursor set further out, as
    // by switchChart, in force until its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillLazyTab(*change.fill);
    QApplication::restoreOverrideCursor();
}

void SYUTUBA2::fillLazyTab(int tab) {
    // Tab 7 gives grid 5 and so index 4 below. The chart tab's number 0 would give index -1, but
    // m_lazyTabs names lazy tabs alone and the chart tab is not one of them.
    const int number = kTabGrid[tab];
    grid::CellGridView* view = grid(number);
    view->hide();
    // A copy, so that each fill starts from the grid as built. FillTraining adds its lines below
    // text already in a cell; filling the stored grid itself would stack a second fill under the
    // first.
    grid::CellGrid g = m_card.grids[static_cast<size_t>(number - 1)];
    const QPalette palette = view->palette();
    if (tab == kBuyingTab) {
        BuyingList list =
            BuildBuyingList(LoadBuyingInputs(m_card, MethodRanksOf(m_card)), m_messages);
        if (!list.shown) return;
        // The buying list comes with a grid of its own, which takes the place of the copy made
        // above.
        g = std::move(list.grid);
    } else if (tab == kPastIndexTab) {
        PastIndexFilters filters;
        filters.sameSurface =
            qobject_cast<QCheckBox*>(control(QStringLiteral("TRAC")))->isChecked();
        filters.withinDistance =
            qobject_cast<QCheckBox*>(control(QStringLiteral("KYORI")))->isChecked();
        filters.tolerance = qobject_cast<QLineEdit*>(control(QStringLiteral("KYORI_TYOU")))->text();
        // The view's own base colour is passed as the plain background, so cells without a shade
        // look like the rest of the view.
        FillPastIndex(g, m_card, filters, core::DetailView == 1, palette.color(QPalette::Base),
                      m_messages);
    } else if (tab == kTrainingTab) {
        // The database is read at the first lookup inside FillTraining. The function object owns
        // the records and lives until this call ends, so the pointers it gives stay valid
        // throughout the fill.
        FillTraining(g, m_card.runnerCount, TrainingRecordsOf(m_card.key));
    } else if (tab == kJrdbTab) {
        FillJrdb(g, m_card.runnerCount, ExpertRowsOf(m_card.key), palette.color(QPalette::Text),
                 m_messages);
    }
    // Comes after the fill, when the cells have their final lines: a cell of three lines makes its
    // row at least 780 twips high.
    FitRowsToLines(g);
    if (g.rows() > 0 && g.cols() > 0) g.select(0, 0);
    view->setGrid(std::move(g));
    view->show();
}

void SYUTUBA2::switchChart() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    core::ChartAllRunners = core::ChartAllRunners == 0 ? 1 : 0;
    const QString caption = core::ChartAllRunners != 0 ? QStringLiteral("上位1/2を表示")
                                                       : QStringLiteral("全てのｸﾞﾗﾌを表示");
    qobject_cast<QPushButton*>(control(QStringLiteral("CMD_GRAF")))->setText(caption);
    item(QStringLiteral("M_GRAF_K"))->setText(caption);
    // The whole card is built again for the same race, not the chart alone; once it opens, render
    // also clears the lazy flags and refills the current tab if it is lazy. The parts of the key
    // go by value, since the build replaces m_card.
    出馬表作成(m_card.key.date, m_card.key.venue, m_card.key.raceNo);
    QApplication::restoreOverrideCursor();
}

void SYUTUBA2::switchLegend() {
    auto* button = qobject_cast<QPushButton*>(control(QStringLiteral("CMD_HANREI")));
    const bool show = button->text() == QLatin1String("凡例");
    core::ChartLegendVisible = show ? 1 : 0;
    qobject_cast<chart::IndexChart*>(control(QStringLiteral("MSChart1")))->setLegendVisible(show);
    const QString caption = show ? QStringLiteral("ｸﾞﾗﾌ") : QStringLiteral("凡例");
    button->setText(caption);
    item(QStringLiteral("M_HANREI"))->setText(caption);
}

void SYUTUBA2::setupPreviousNext() {
    // Stepping to a neighbour needs a card called from the race list and a record set that is
    // still held. The tests run from left to right, so a missing or released list is not asked for
    // its neighbours.
    const bool fromList = core::RaceCardCaller &&
                          core::RaceCardCaller->objectName() == QLatin1String("SYUTUBAHYOU_ITIRAN");
    const auto list = core::RaceListRecordset;
    const bool previous = fromList && list && !list->isReleased() && list->hasPrevious();
    const bool next = fromList && list && !list->isReleased() && list->hasNext();
    control(QStringLiteral("mae"))->setEnabled(previous);
    item(QStringLiteral("M_MAE"))->setEnabled(previous);
    control(QStringLiteral("tugi"))->setEnabled(next);
    item(QStringLiteral("M_TUGI"))->setEnabled(next);
}

void SYUTUBA2::マーク馬チェック(int32_t horseCode) {
    // An empty result equals none of the indices, so all five ticks are cleared; otherwise at most
    // one item is ticked.
    const std::optional<int> checked = CheckedMarkItem(horseCode);
    for (int i = 0; i < 5; ++i)
        item(QString::fromLatin1(kMarkItems[i].control))->setChecked(checked == i);
}

void SYUTUBA2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The placement is restored at the first show, since the constructor runs before the card is
    // handed to its subwindow. The flag keeps later shows from putting the window back after the
    // user has moved it.
    if (m_placementRestored) return;
    m_placementRestored = true;
    // closeEvent saves under the same number 2; the two have to stay equal for the placement to be
    // found again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::LoadWindowPlacement(2, *sub, m_messages);
}

void SYUTUBA2::closeEvent(QCloseEvent* event) {
    // Saved before the base class handles the event, while the subwindow still has the position
    // and size to be kept.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        core::SaveWindowPlacement(2, *sub, m_messages);
    m_lazyTabs.clear();
    QWidget::closeEvent(event);
}

void SYUTUBA2::applyResize() {
    if (!m_grids[kMainGrid]) return;
    const ui::WindowShow shown = ui::FrameShownAs(*this);
    const WindowState state = shown == ui::WindowShow::Minimised   ? WindowState::Minimised
                              : shown == ui::WindowShow::Maximised ? WindowState::Maximised
                                                                   : WindowState::Normal;
    // Grid 1 is out of sight while it moves, whatever happens in between.
    m_grids[kMainGrid]->hide();
    const QSize size = ui::ShownRuleSize(*this, *m_body);
    // Works from the rectangles of the last placement, which placeControls has stored in m_twips,
    // and not from the initial layout.
    const CardResize resize = ResizeCard(size.width(), size.height(), state, m_twips);
    // The size is set only when it differs, so a window that already has it is not resized once
    // more from here.
    if (resize.enforcedSize && *resize.enforcedSize != size)
        ui::SetRuleSize(*this, *m_body, *resize.enforcedSize);
    placeControls(resize.placed);
    m_grids[kMainGrid]->show();
}

bool SYUTUBA2::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only watched: it goes on to the end of the filter, and the body still receives
    // it.
    if (watched == m_body && event->type() == QEvent::Resize) applyResize();
    if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // On the bare body a right press opens the pop-up whatever is chosen; on the strip or a
        // page, below, a choice keeps it shut. Either way the press ends here.
        if (press->button() == Qt::RightButton)
            m_menus->popup(QStringLiteral("SUB_MAIN"), press->globalPosition().toPoint());
        else
            m_selection.kind = ClickKind::None;
        return true;
    }
    // The race title counts as part of the strip, so a press on it is treated like one on the tab
    // bar.
    const bool strip = (m_tabs && watched == m_tabs->tabBar()) || (m_title && watched == m_title);
    // A press on a tab page where no control stands belongs to the tab control, not the window.
    const bool page =
        m_tabs && watched->isWidgetType() && m_tabs->indexOf(static_cast<QWidget*>(watched)) >= 0;
    if ((strip || page) && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            m_selection.kind = ClickKind::None;
            return page;  // the tab strip still changes its tab; a page press ends here
        }
        if (press->button() == Qt::RightButton) {
            if (m_selection.kind == ClickKind::None)
                m_menus->popup(QStringLiteral("SUB_MAIN"), press->globalPosition().toPoint());
            // Consumed also when a choice has kept the pop-up shut, so the tab bar, title or page
            // does not see the right press.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* OpenRaceCard(core::ChildWindows& children, ui::Messages& messages) {
    auto* card = new SYUTUBA2(messages);
    // The constructor has already tried to build the card, so the answer is known before anything
    // is shown. A card that did not open has not been given to children, so it is deleted here and
    // the caller gets null.
    if (!card->opened()) {
        delete card;
        return nullptr;
    }
    return children.openNew(card);
}

}  // namespace ta::screens::racecard
