// Window placements and grid widths saved and restored through 画面サイズ and グリッド, on an
// offscreen MDI sub-window and a table view's header.

#include "core_data.h"

#include "core/context/context.h"
#include "core/layout/cell_colors.h"
#include "core/layout/layout_persistence.h"
#include "platform/ui/scripted_messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace ta;
using namespace ta::core;

// Writes window placements and grid column widths to their tables, reads them back into widgets
// and compares the two. Before each test a new context is opened, the recorded messages are
// emptied and an MDI area is shown. A test then adds a row, calls the load and save functions, and
// checks either the widget or the row as placement and storedWidth read it. The rows share one set
// of table cursors, which the helpers move. Most expected sizes go through dpiX and dpiY, because
// the stored unit is the twip and its pixel size depends on the screen.
class LayoutTest : public QObject {
    Q_OBJECT

private:
    // Replaced before each test, so rows added by one test are not seen by the next;
    // missingRowsSayErrAndChangeNothing counts on empty tables.
    std::unique_ptr<test::OpenedContext> m_context;
    ui::ScriptedMessages m_messages;
    // Parent of the sub-windows, so resetting it deletes them and the tests need not.
    std::unique_ptr<QMdiArea> m_area;

    // Left, width and column widths convert with the horizontal DPI, top and height with the
    // vertical one. The two can differ, so they must not be swapped.
    double dpiX() const { return QGuiApplication::primaryScreen()->logicalDotsPerInchX(); }
    double dpiY() const { return QGuiApplication::primaryScreen()->logicalDotsPerInchY(); }

    // The area takes ownership of the new window and its inner widget. Delete-on-close is switched
    // off so that a closed window stays valid until the area itself goes.
    QMdiSubWindow* newSubWindow() {
        auto* sub = m_area->addSubWindow(new QWidget);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        return sub;
    }

    // The order is top, left, height, width, whereas QRect takes x, y, width, height: a window at
    // QRect(40, 30, 500, 400) has top 30 and left 40.
    void addPlacement(int screen, QVariant top, QVariant left, QVariant height, QVariant width) {
        test::AddRow(ScreenSizeTable, {{"画面ID", screen},
                                       {"ＴＯＰ", top},
                                       {"ＬＥＦＴ", left},
                                       {"縦", height},
                                       {"横", width}});
    }

    // Gives top, left, height and width in that order, or four times -1 if the screen has no row.
    // A Null field reads as 0, the same as a stored 0.
    std::array<double, 4> placement(int screen) {
        if (!ScreenSizeTable->seek({screen})) return {-1, -1, -1, -1};
        std::array<double, 4> v{};
        const char16_t* fields[] = {u"ＴＯＰ", u"ＬＥＦＴ", u"縦", u"横"};
        for (int i = 0; i < 4; ++i)
            v[size_t(i)] = ScreenSizeTable->value(QString::fromUtf16(fields[i])).toDouble();
        return v;
    }

    // Builds the field name from the column number, so column 3 reads カラム3. Without a row it gives
    // a text that toInt turns into 0, which fails against the widths expected here.
    QVariant storedWidth(int grid, int column) {
        if (!GridLayoutTable->seek({grid})) return QStringLiteral("no row");
        return GridLayoutTable->value(QStringLiteral("カラム%1").arg(column));
    }

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        m_messages = {};
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1200, 900);
        m_area->show();
    }

    // The windows go first, while the context is still open.
    void cleanup() {
        m_area.reset();
        m_context.reset();
    }

    void twipsArePixelsAtTheLogicalDpi() {
        // There are 1440 twips to the inch, so 1500 * 96 / 1440 = 100 pixels, and at 144 DPI the
        // same twips give 150.
        QCOMPARE(PixelsFromTwips(1500, 96), 100);
        QCOMPARE(TwipsFromPixels(100, 96), 1500.0);
        QCOMPARE(PixelsFromTwips(1500, 144), 150);
        QCOMPARE(PixelsFromTwips(10, 96), 1);  // two thirds of a pixel
        // 1234 twips are 82.27 pixels, shown as 82. Turning 82 back would give 1230, so the old
        // value is kept while the pixel size is unchanged. 90 pixels differ from 82 and are
        // converted: 90 * 15 = 1350.
        QCOMPARE(TwipsToStore(1234, PixelsFromTwips(1234, 96), 96), 1234.0);
        QCOMPARE(TwipsToStore(1234, 90, 96), 1350.0);
    }

    void subWindowComesBackWhereItWas() {
        // Saving only updates an existing row, so an all-zero one is added first.
        addPlacement(2, 0, 0, 0, 0);
        QMdiSubWindow* sub = newSubWindow();
        sub->setGeometry(40, 30, 500, 400);
        sub->show();
        SaveWindowPlacement(2, *sub, m_messages);
        const auto saved = placement(2);
        QCOMPARE(saved[0], TwipsFromPixels(30, dpiY()));
        QCOMPARE(saved[1], TwipsFromPixels(40, dpiX()));
        QCOMPARE(saved[2], TwipsFromPixels(400, dpiY()));
        QCOMPARE(saved[3], TwipsFromPixels(500, dpiX()));

        // A new window has no geometry of its own to fall back on, so a match can only come from
        // the row.
        QMdiSubWindow* again = newSubWindow();
        LoadWindowPlacement(2, *again, m_messages);
        again->show();
        QCOMPARE(again->geometry(), QRect(40, 30, 500, 400));
        QVERIFY(m_messages.shown().empty());
    }

    void topLevelWindowDoesNotCreepByItsFrame() {
        // The main window is placed by its frame's corner; storing its client-area corner
        // would move it down and right by the frame at every start.
        addPlacement(0, 1500, 1500, 6000, 9000);
        QWidget window;
        LoadWindowPlacement(0, window, m_messages);
        window.show();
        // The frame's size is settled only once the window system has shown the window, and pos()
        // includes that frame.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint placed = window.pos();
        // Each round saves the first window again and opens another from the row, which must land
        // on the same corner with the same size.
        for (int run = 0; run < 3; ++run) {
            SaveWindowPlacement(0, window, m_messages);
            QWidget next;
            LoadWindowPlacement(0, next, m_messages);
            next.show();
            QVERIFY(QTest::qWaitForWindowExposed(&next));
            QCOMPARE(next.pos(), placed);
            QCOMPARE(next.size(), window.size());
        }
        QVERIFY(m_messages.shown().empty());
    }

    void unchangedPlacementKeepsItsTwips() {
        // None of these is a whole number of pixels at 96 DPI. A left of 2003 twips shows as 134
        // pixels, which would come back as 2010 if it were converted again.
        addPlacement(3, 1000, 2003, 4507, 6001);
        QMdiSubWindow* sub = newSubWindow();
        LoadWindowPlacement(3, *sub, m_messages);
        sub->show();
        SaveWindowPlacement(3, *sub, m_messages);
        const auto saved = placement(3);
        QCOMPARE(saved[0], 1000.0);
        QCOMPARE(saved[1], 2003.0);
        QCOMPARE(saved[2], 4507.0);
        QCOMPARE(saved[3], 6001.0);
    }

    void maximisedWritesTwoEverywhereAndOpensMaximised() {
        addPlacement(4, 300, 300, 3000, 3000);
        QMdiSubWindow* sub = newSubWindow();
        sub->show();
        sub->showMaximized();
        SaveWindowPlacement(4, *sub, m_messages);
        const auto saved = placement(4);
        // The former position and size are overwritten too, so the row no longer tells where the
        // window stood before it was maximised.
        for (double v : saved) QCOMPARE(v, 2.0);

        QMdiSubWindow* again = newSubWindow();
        LoadWindowPlacement(4, *again, m_messages);
        again->show();
        QVERIFY(again->isMaximized());
    }

    void minimisedLeavesTheRowAsItWas() {
        addPlacement(5, 450, 600, 3000, 4500);
        QMdiSubWindow* sub = newSubWindow();
        sub->show();
        sub->showMinimized();
        SaveWindowPlacement(5, *sub, m_messages);
        // A minimised window's own geometry is not worth restoring, so saving must leave the
        // earlier top and width standing.
        const auto saved = placement(5);
        QCOMPARE(saved[0], 450.0);
        QCOMPARE(saved[3], 4500.0);
    }

    void storedOneAndTwoAreStates() {
        // The state is taken from ＴＯＰ alone; the other three fields hold ordinary sizes and do not
        // prevent it.
        addPlacement(6, 1, 600, 3000, 4500);
        addPlacement(7, 2, 600, 3000, 4500);
        QMdiSubWindow* minimised = newSubWindow();
        LoadWindowPlacement(6, *minimised, m_messages);
        minimised->show();
        QVERIFY(minimised->isMinimized());
        QMdiSubWindow* maximised = newSubWindow();
        LoadWindowPlacement(7, *maximised, m_messages);
        maximised->show();
        QVERIFY(maximised->isMaximized());
    }

    void firstRunRowOpensTheMainWindowMaximised() {
        // The start-up writes only 画面ID 0 and ＴＯＰ 2.
        test::AddRow(ScreenSizeTable, {{"画面ID", 0}, {"ＴＯＰ", 2}});
        // The other three fields were not set in the row, and loading must cope with that without
        // a message.
        QWidget main;
        LoadWindowPlacement(0, main, m_messages);
        main.show();
        QVERIFY(main.isMaximized());
        QVERIFY(m_messages.shown().empty());
    }

    void missingRowsSayErrAndChangeNothing() {
        QMdiSubWindow* sub = newSubWindow();
        sub->setGeometry(10, 20, 300, 200);
        sub->show();
        LoadWindowPlacement(11, *sub, m_messages);
        SaveWindowPlacement(11, *sub, m_messages);
        QCOMPARE(sub->geometry(), QRect(10, 20, 300, 200));
        QTableView grid;
        QStandardItemModel model(2, 3);
        grid.setModel(&model);
        LoadGridLayout(9, *grid.horizontalHeader(), m_messages);
        SaveGridLayout(9, *grid.horizontalHeader(), m_messages);
        // Two window calls and two grid calls each report once, and none of them creates the
        // missing row.
        QCOMPARE(m_messages.texts(), QStringList(4, QStringLiteral("err")));
        QCOMPARE(ScreenSizeTable->recordCount(), 0);
        QCOMPARE(GridLayoutTable->recordCount(), 0);
    }

    void gridWidthsSavedAndRestored() {
        // The row names more columns than the grid has: only the grid's own are touched.
        test::AddRow(GridLayoutTable, {{"一覧ID", 3},
                                       {"グリッド数", 7},
                                       {"カラム0", 1500},
                                       {"カラム1", 3000},
                                       {"カラム2", 150},
                                       {"カラム3", 1234},
                                       {"カラム4", 600},
                                       {"カラム5", 999}});
        QTableView grid;
        QStandardItemModel model(2, 4);
        grid.setModel(&model);
        grid.show();
        QHeaderView& header = *grid.horizontalHeader();
        LoadGridLayout(3, header, m_messages);
        QCOMPARE(header.sectionSize(0), PixelsFromTwips(1500, dpiX()));
        QCOMPARE(header.sectionSize(1), PixelsFromTwips(3000, dpiX()));
        QCOMPARE(header.sectionSize(2),
                 PixelsFromTwips(150, dpiX()));  // narrower than the style allows
        QCOMPARE(header.sectionSize(3), PixelsFromTwips(1234, dpiX()));

        // At 96 DPI 80 pixels become 1200 twips. Sections 0 and 3 are not resized, so their stored
        // twips must stay exact.
        header.resizeSection(1, 80);
        header.resizeSection(2, 0);  // dragged shut
        SaveGridLayout(3, header, m_messages);
        QCOMPARE(storedWidth(3, 0).toInt(), 1500);
        QCOMPARE(storedWidth(3, 1).toInt(), int(TwipsFromPixels(80, dpiX())));
        // A column dragged to nothing is stored as 10 twips, so that it comes back with a visible
        // edge to drag.
        QCOMPARE(storedWidth(3, 2).toInt(), 10);
        // Saving also widens the open grid's column. The lower bound of 1 covers screens where 10
        // twips round to no pixel.
        QCOMPARE(header.sectionSize(2), std::max(1, PixelsFromTwips(10, dpiX())));  // at once
        QCOMPARE(storedWidth(3, 3).toInt(), 1234);
        QCOMPARE(storedWidth(3, 4).toInt(), 600);  // beyond the grid: left as it was
        QCOMPARE(storedWidth(3, 5).toInt(), 999);

        QTableView other;
        QStandardItemModel otherModel(1, 4);
        other.setModel(&otherModel);
        LoadGridLayout(3, *other.horizontalHeader(), m_messages);
        QCOMPARE(other.horizontalHeader()->sectionSize(1), 80);
        QCOMPARE(other.horizontalHeader()->sectionSize(2),
                 std::max(1, PixelsFromTwips(10, dpiX())));
        QVERIFY(m_messages.shown().empty());
    }

    void gridNumbersKeepSeparateWidths() {
        test::AddRow(GridLayoutTable,
                     {{"一覧ID", 2}, {"グリッド数", 1}, {"カラム0", 1500}, {"カラム1", 1500}});
        test::AddRow(GridLayoutTable,
                     {{"一覧ID", 12}, {"グリッド数", 1}, {"カラム0", 3000}, {"カラム1", 450}});
        QTableView grid;
        QStandardItemModel model(1, 2);
        grid.setModel(&model);
        // Both rows are loaded into the same header in turn, so the second load must replace the
        // widths of the first.
        LoadGridLayout(12, *grid.horizontalHeader(), m_messages);
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), PixelsFromTwips(3000, dpiX()));
        LoadGridLayout(2, *grid.horizontalHeader(), m_messages);
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), PixelsFromTwips(1500, dpiX()));
    }

    void bracketColoursOnTheCurrentCellOnly() {
        QStandardItemModel model(3, 3);
        const QModelIndex cell = model.index(1, 1);
        SetBracketCellColors(model, cell, 2);
        QCOMPARE(model.data(cell, Qt::BackgroundRole).value<QBrush>().color(),
                 QGuiApplication::palette().color(QPalette::ButtonText));
        QCOMPARE(model.data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
        SetBracketCellColors(model, cell, 7);
        QCOMPARE(model.data(cell, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 128, 0));
        // The neighbour was not coloured, so the colours belong to the one cell and not to its
        // row.
        QVERIFY(!model.data(model.index(1, 2), Qt::BackgroundRole).isValid());
        const QModelIndex other = model.index(0, 0);
        // Neither number has a colour. The cell is a fresh one, so this shows that nothing is set,
        // not that earlier colours are removed.
        for (int bracket : {0, 9}) {
            SetBracketCellColors(model, other, bracket);
            QVERIFY(!model.data(other, Qt::BackgroundRole).isValid());
            QVERIFY(!model.data(other, Qt::ForegroundRole).isValid());
        }
    }
};

// Makes a main with a QApplication that runs the private slots as tests. The moc include after it
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
