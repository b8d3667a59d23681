// The horse window on a data folder: its labels, the index switch and its captions, the
// training tab built once, and the memo and retired flag written when it closes.

#include "core_data.h"
#include "horse_fixture.h"

#include "core/context/context.h"
#include "core/housekeeping/startup.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/chart/index_chart.h"
#include "platform/db/database.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/placement.h"
#include "platform/ui/scripted_messages.h"
#include "platform/ui/twips.h"
#include "screens/profiles/horse_records.h"
#include "screens/profiles/past_races.h"
#include "screens/profiles/profile_commands.h"
#include "screens/profiles/profile_layout.h"
#include "screens/profiles/windows/umajyouhou.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace ta;
using namespace ta::screens::profiles;

// QtTest runs each private slot as a test, with init before and cleanup after it, all on one
// object. The window takes its horse and date from the core globals, so these are set before it is
// constructed. UseServiceIndex is not set by init, so a test that depends on it sets it first.
class HorseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The context comes first because the fixture writes through its cursors, and the
        // connection string must be ready before a window opens its past races.
        m_context = std::make_unique<test::OpenedContext>();
        test::WriteHorseFixture({{20240106, 5, 1, 11, 1400}, {20240105, 5, 2, 23, 1800}});
        core::BuildAdoConnectionString();
        core::FixMasterRows();  // the grid and placement rows a start-up mends
        core::CurrentHorseCode = test::kFixtureHorse;
        core::CurrentRaceDate = 20240106;
    }
    // Released here and not by the next init: assigning a new context there would construct it
    // while the old one still existed.
    void cleanup() { m_context.reset(); }

    // With a win and a second the prize money is 5000 + 2000 = 7000, and the grid has its heading
    // row plus two runs.
    void fillsTheHeaderAndTheStatistics() {
        core::UseServiceIndex = 0;
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("uma"))->text(),
                 QStringLiteral("テストホース"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("genzai"))->text(),
                 QStringLiteral("2024/01/06"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("zen1"))->text(), QStringLiteral("1"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("honsyoukin"))->text(),
                 QStringLiteral("7000"));
        QCOMPARE(w.pastRaces()->grid().rows(), 3);
        // The empty data folder has no グリッド row 3 for the widths: its "err" and nothing else.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("err")});
    }

    // Two clicks take the index from 2 to 0 and then to 1. Button and menu item have to follow
    // together, since both name the index.
    void switchesTheIndexAndItsCaptions() {
        core::UseServiceIndex = 2;
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        auto* button = w.findChild<QPushButton*>(QStringLiteral("B_QRV"));
        QCOMPARE(button->text(), QStringLiteral("ＱＲＶ指数"));
        button->click();
        QCOMPARE(core::UseServiceIndex, uint8_t(0));
        QCOMPARE(w.menus().item(QStringLiteral("M_QRV"))->text(), QStringLiteral("ＱＲＶ指数表示"));
        button->click();
        QCOMPARE(core::UseServiceIndex, uint8_t(1));
        QCOMPARE(button->text(), QStringLiteral("ＴＦＭ指数"));
        QCOMPARE(w.menus().item(QStringLiteral("M_QRV"))->text(), QStringLiteral("ＴＦＭ指数表示"));
        // 90 is the レコード指数 the fixture gives each run, so at index 1 the grid no longer reads the
        // タイム指数, which would show 85.5.
        QCOMPARE(w.statsGrid(7)->grid().text(3, 3), QStringLiteral("90"));
        // The index is a global that outlives this test, so it is put back for the ones that
        // follow.
        core::UseServiceIndex = 0;
    }

    // Grid 9 has no rows until its tab is first shown, so opening the window does not pay for the
    // training data. The menu item selects tab 4, and that change of tab fills the grid: a heading
    // and two runs, which have rows even without workouts.
    void buildsTheTrainingTabOnce() {
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        QCOMPARE(w.statsGrid(9)->grid().rows(), 0);
        w.menus().item(QStringLiteral("M_TYOUKYOU"))->trigger();
        QCOMPARE(w.TAB1()->currentIndex(), 4);
        QCOMPARE(w.statsGrid(9)->grid().rows(), 3);
        w.TAB1()->setCurrentIndex(0);  // leave and come back: built once
        w.TAB1()->setCurrentIndex(4);
        QCOMPARE(w.statsGrid(9)->grid().rows(), 3);
    }

    // Setting the controls writes nothing that this test relies on before close(). A second window
    // then shows that both values came back from the tables and not from the first window's
    // controls.
    void writesTheMemoAndTheRetiredFlagOnClose() {
        ui::ScriptedMessages messages;
        {
            auto* w = new umajyouhou(messages);
            w->findChild<QPlainTextEdit*>(QStringLiteral("memo"))
                ->setPlainText(QStringLiteral("芝向き"));
            w->findChild<QCheckBox*>(QStringLiteral("INTAI"))->setChecked(true);
            w->close();
        }
        QCOMPARE(LoadHorseMemo(test::kFixtureHorse), QStringLiteral("芝向き"));
        ui::ScriptedMessages again;
        auto* w = new umajyouhou(again);
        QCOMPARE(w->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->toPlainText(),
                 QStringLiteral("芝向き"));
        QVERIFY(w->findChild<QCheckBox*>(QStringLiteral("INTAI"))->isChecked());
        // Spaces alone count as an empty memo, so closing deletes the comment row written above,
        // as the last check confirms.
        w->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->setPlainText(QStringLiteral("  "));
        w->close();
        QVERIFY(!core::HorseCommentTable->seek({test::kFixtureHorse}));
    }

    // The overall counts stand under their classes in the heading: each ends where its word
    // of "１着 ２着 ３着 着外" ends.
    void overallCountsStandUnderTheirClasses() {
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        // The qualified name calls the show of QWidget itself, whatever the window class declares
        // under that name. Positions are measured below, so the window has to be exposed first.
        w.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QLabel* heading = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("１着"))) heading = l;
        QVERIFY(heading);
        // The font must be the heading's own, because the width of its text decides where each
        // word ends.
        const QFontMetrics fm(heading->font());
        const QString text = heading->text();
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(words.size(), 4);
        int from = 0;
        for (int i = 0; i < 4; ++i) {
            // The search starts behind the previous word. With single spaces the first word starts
            // at 0 and ends at 2, and the second is found at 3 and ends at 5.
            const int start = int(text.indexOf(words[i], from));
            from = start + int(words[i].size());
            // The text up to the end of the word is measured from the left edge of the label,
            // which fits a heading whose text starts at that edge. Both ends are mapped to the
            // window because the labels need not share a parent.
            const int end =
                heading->mapTo(&w, QPoint(fm.horizontalAdvance(text.left(from)), 0)).x();
            auto* count = w.findChild<QLabel*>(QStringLiteral("zen%1").arg(i + 1));
            QVERIFY(count);
            const int right = count->mapTo(&w, QPoint(count->width(), 0)).x();
            // One pixel is allowed for rounding between twips, font widths and pixels.
            QVERIFY2(
                std::abs(right - end) <= 1,
                qPrintable(QStringLiteral("%1: %2 under %3").arg(words[i]).arg(right).arg(end)));
            QVERIFY(count->isVisibleTo(&w));
        }
    }

    // A race row gone since the window opened stops the statistics: the grids, the figures
    // and the chart's visibility keep what the window showed.
    void aRaceGoneKeepsWhatWasShown() {
        core::UseServiceIndex = 0;
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        // Collects the six figures first and then every cell of grids 1 to 8, so one comparison
        // covers them together. The prize money is therefore at index 4.
        const auto shown = [&w] {
            QStringList texts;
            for (const char* name : {"zen1", "zen2", "zen3", "zen4", "honsyoukin", "fukakin"})
                texts << w.findChild<QLabel*>(QString::fromLatin1(name))->text();
            for (int n = 1; n <= 8; ++n) {
                const grid::CellGrid& g = w.statsGrid(n)->grid();
                for (int r = 0; r < g.rows(); ++r)
                    for (int c = 0; c < g.cols(); ++c) texts << g.text(r, c);
            }
            return texts;
        };
        const QStringList before = shown();
        QCOMPARE(before.value(4), QStringLiteral("7000"));
        // The window is never shown in this test, so isVisible would be false in any case.
        // isHidden tells whether the chart itself was hidden.
        const bool chartShown = !w.MSChart1()->isHidden();
        // The window still holds the run of that day in its list, but its race row is gone when
        // the prizes are next looked up.
        core::RaceDb->exec(QStringLiteral("DELETE FROM 出馬表 WHERE 日付 = 20240105"));
        // Opening the window may already have reported something, such as the missing widths, so
        // the check below looks past those messages.
        const qsizetype earlier = messages.texts().size();
        // Switching the index makes the window work out its statistics again, which is where the
        // missing row is noticed.
        w.findChild<QPushButton*>(QStringLiteral("B_QRV"))->click();
        QCOMPARE(messages.texts().mid(earlier),
                 QStringList{QStringLiteral("出馬表データがありません")});
        QCOMPARE(shown(), before);
        QCOMPARE(!w.MSChart1()->isHidden(), chartShown);
        // The click moved the global index on, although the statistics were not redrawn.
        core::UseServiceIndex = 0;
    }

    // The four codes stand hidden from grid column 27 on, 馬コード first, whatever widths the
    // grid's stored layout brings back; the results command hands over that row's horse code.
    void theCodeColumnsStartAtTheHorseCode() {
        // Row 3 is the stored layout for this grid. It is edited if it exists and added otherwise,
        // so the test does not depend on what init left there.
        if (!core::GridLayoutTable->seek({3})) {
            core::GridLayoutTable->addNew();
            core::GridLayoutTable->set(QStringLiteral("一覧ID"), 3);
        } else {
            core::GridLayoutTable->edit();
        }
        // The columns run from 0 to 30, and each gets a width of 600, the code columns too. If
        // these are hidden afterwards, the window did it and not the stored layout.
        core::GridLayoutTable->set(QStringLiteral("グリッド数"), 30);
        for (int c = 0; c <= 30; ++c)
            core::GridLayoutTable->set(QStringLiteral("カラム%1").arg(c), 600);
        core::GridLayoutTable->update();
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        // With row 3 in place the "err" about missing widths must not appear.
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
        grid::CellGridView* view = w.pastRaces();
        const QStringList codes{QStringLiteral("馬コード"), QStringLiteral("騎手コード"),
                                QStringLiteral("トラックコード"), QStringLiteral("馬番")};
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(view->grid().text(0, kHorseCodeColumn + i), codes[i]);
        }
        const QHeaderView* header = view->horizontalHeader();
        QCOMPARE(header->count(), kHorseCodeColumn + 4);
        // Exactly column 0 and the columns from the horse code on have no width. The comparison
        // also fails if one of the columns between them was hidden.
        for (int c = 0; c < header->count(); ++c)
            QCOMPARE(header->sectionSize(c) == 0, c == 0 || c >= kHorseCodeColumn);
        int opened = 0;
        ProfileWindowOpeners.results = [&] { ++opened; };
        // Cleared after the window has loaded, so the code checked below can come from nowhere but
        // the menu command.
        core::CurrentHorseCode = 0;
        w.menus().item(QStringLiteral("M_SEISEKI"))->trigger();
        QCOMPARE(QString::number(core::CurrentHorseCode),
                 view->grid().text(view->grid().current().row, kHorseCodeColumn));
        QCOMPARE(core::CurrentHorseCode, test::kFixtureHorse);
        // Cleared because the lambda refers to a local variable of this test.
        ProfileWindowOpeners = {};
    }

    // The comparison takes the whole list, so a horse without a row gives this one message and not
    // the "err" of the other tests as well.
    void aMissingHorseSaysSo() {
        core::CurrentHorseCode = 1;
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("競走成績データは読み込まれていません")});
    }

    // The expected numbers follow the size of the window. From 9000 × 7005 the tab loses 150 and
    // 2300, giving 8850 × 4705, and the button stands 1875 from the right and 850 from the bottom,
    // at 7125 and 6155. At the minimum of 7000 × 5000 the same margins give 6850 × 2700 and 5125,
    // 4150.
    void placesItsControlsByTheResizeRules() {
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        w.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto px = [&w](int twips) { return ui::Px(w, twips); };
        auto* body = w.findChild<QWidget*>(QStringLiteral("body"));
        auto* close = w.findChild<QPushButton*>(QStringLiteral("CMD_close"));
        // The rules see the body and a child's frame: 9000 × 7005 twips here.
        const int bar = w.height() - body->height();
        // The extra height that the window has beyond its body is added back, so that the body
        // itself comes out at the intended size.
        w.resize(px(9000 - kFrameWidth), px(7005 - kFrameHeight) + bar);
        QCoreApplication::processEvents();
        QCOMPARE(w.TAB1()->geometry(), QRect(0, px(1400), px(8850), px(4705)));
        QCOMPARE(close->geometry(), QRect(px(7125), px(6155), px(1700), px(400)));
        QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("B_QRV"))->pos(),
                 QPoint(px(120), px(6155)));
        QCOMPARE(w.pastRaces()->size(), QSize(px(8600), px(4255)));
        QCOMPARE(w.MSChart1()->size(), QSize(px(8600), px(4105)));
        // Below the minimum the window grows back to 7000 × 5000.
        w.resize(px(3000), px(2000));
        // The window corrects its size in answer to the resize, so pending events must run before
        // the sizes are read.
        QCoreApplication::processEvents();
        // Its pixels rounded up, so that the rules see no less than their minimum.
        const auto up = [&](int twips) { return ui::PixelsFromTwipsUp(twips, ui::DpiY(w)); };
        QCOMPARE(body->size(), QSize(up(7000 - kFrameWidth), up(5000 - kFrameHeight)));
        QCOMPARE(w.TAB1()->size(), QSize(px(6850), px(2700)));
        QCOMPARE(close->pos(), QPoint(px(5125), px(4150)));
    }

    // Every grid of the course-and-distance tab stands wholly on the page, clear of the others
    // and with no scroll bar, at the opening size and at a larger one.
    void theStatisticsGridsFitTheirTab() {
        ui::ScriptedMessages messages;
        umajyouhou w(messages);
        // The tab is selected before the window is shown. Grids on a page that is not current
        // would count as invisible and fail the check below.
        w.TAB1()->setCurrentIndex(1);
        w.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto px = [&w](int twips) { return ui::Px(w, twips); };
        auto* body = w.findChild<QWidget*>(QStringLiteral("body"));
        const int bar = w.height() - body->height();
        const QSize sizes[] = {kHorseWindowSize, {14000, 10000}};
        for (const QSize& size : sizes) {
            // The opening size is measured as the window sets it up itself. Resizing to it would
            // hide a mistake in the initial layout.
            if (size != kHorseWindowSize)
                w.resize(px(size.width() - kFrameWidth), px(size.height() - kFrameHeight) + bar);
            QCoreApplication::processEvents();
            QWidget* page = w.TAB1()->currentWidget();
            QList<QRect> boxes;
            for (int n = 1; n <= 8; ++n) {
                const grid::CellGridView* g = w.statsGrid(n);
                // The position is taken relative to the page, so that grids inside different
                // containers can be compared.
                const QRect box(g->mapTo(page, QPoint(0, 0)), g->size());
                // Each grid is compared with those before it, which covers every pair once. Boxes
                // that touch without sharing a pixel pass.
                for (const QRect& other : boxes) QVERIFY(!other.intersects(box));
                boxes.append(box);
                QVERIFY2(g->isVisible() && page->rect().contains(box),
                         qPrintable(QStringLiteral("%1 × %2: MSFlexGrid%3 at %4,%5 %6×%7 on a "
                                                   "page of %8×%9")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(n)
                                        .arg(box.x())
                                        .arg(box.y())
                                        .arg(box.width())
                                        .arg(box.height())
                                        .arg(page->width())
                                        .arg(page->height())));
            }
            // findChildren searches the whole tree below the page, so the scroll bars inside the
            // grids are checked too.
            for (const QScrollBar* s : page->findChildren<QScrollBar*>())
                QVERIFY2(!s->isVisible(), qPrintable(s->parentWidget()->objectName()));
        }
    }

private:
    // A pointer, because the one test object lives through all the tests while the context is
    // replaced for each of them.
    std::unique_ptr<test::OpenedContext> m_context;
};

// Supplies the main function and the QApplication that widgets need. The moc file has to be
// included here because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(HorseWindowTest)
#include "horse_window_test.moc"
