// The grid view: mouse protocol (left click, right press, double-click), tool tips by cell,
// frozen rows and columns, sizes in twips and the widths hooks.

#include "platform/grid/cell_grid_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

using namespace ta::grid;

namespace {

// Builds the grid most tests start from: 12 rows by 6 columns, with row 0 and columns 0 and 1
// fixed, and texts such as "7-2" that name their own row and column. It is returned by value, so a
// test can change its copy before handing it to setGrid.
CellGrid Sample() {
    CellGrid g(12, 6);
    g.setFixedRows(1);
    g.setFixedCols(2);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) g.setText(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
    // Must follow the loop, which would otherwise overwrite it. The CR LF lets rendersTheCells
    // check that the model hands out a plain LF.
    g.setText(3, 3, QStringLiteral("上\r\n下"));
    // 720 twips are half an inch, 48 pixels at 96 dpi; the 600 twips of row 3 come to 40.
    for (int c = 0; c < g.cols(); ++c) g.setColWidth(c, 720);
    g.setRowHeight(3, 600);
    // The first cell outside the fixed row and columns, so the current cell starts at the top of
    // the scrolling body.
    g.select(1, 2);
    return g;
}

// The point is in viewport coordinates, so it has to be sent to view.viewport(), not to the view.
// The cell must be in sight, or the point falls outside the viewport.
QPoint CentreOf(QTableView& view, int row, int col) {
    return view.visualRect(view.model()->index(row, col)).center();
}

}  // namespace

// Each slot builds its own view, so no state passes from one to the next. Slots that measure
// overlays, scrolling, clicks or painting wait until the window is exposed, since the layout is
// not settled before that; the others read the model, the section sizes or the hooks of a view
// that is never shown.
class CellGridViewTest : public QObject {
    Q_OBJECT

private slots:
    void rendersTheCells() {
        CellGridView view;
        view.setGrid(Sample());
        const QAbstractItemModel& m = *view.model();
        QCOMPARE(m.data(m.index(3, 3)).toString(), QStringLiteral("上\n下"));
        // Row 0 is fixed, so its background is the palette's button brush although the grid gives
        // it no colour.
        QCOMPARE(m.data(m.index(0, 4), Qt::BackgroundRole).value<QBrush>(),
                 QGuiApplication::palette().button());
        // A body cell without a colour yields an invalid variant, which leaves the background to
        // the view's own painting.
        QVERIFY(!m.data(m.index(4, 4), Qt::BackgroundRole).isValid());
        QCOMPARE(view.columnWidth(2), view.pixels(720));
        QCOMPARE(view.rowHeight(3), view.pixels(600));
        // 1440 twips make one inch, which pins the scale behind the other size checks.
        QCOMPARE(view.pixels(1440), view.logicalDpiX());
        // Colours set through the item model land in the grid's cell.
        view.cells().setData(m.index(5, 1), QBrush(Qt::red), Qt::BackgroundRole);
        QCOMPARE(view.grid().cell(5, 1).back, QColor(Qt::red));
    }

    void frozenRowsAndColumnsStayInPlace() {
        CellGridView view;
        view.resize(300, 200);
        view.setGrid(Sample());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto overlays = view.findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(overlays.size(), 3);
        // Doubles the converted width instead of converting 1440 twips, because each column is a
        // whole number of pixels by itself.
        const int fixedWidth = 2 * view.pixels(720);
        const int fixedHeight = view.rowHeight(0);
        // The overlays are told apart by size, not by their order in the list. As a set counts
        // equal names once, it reaches 3 only when left, top and corner are all present.
        QSet<QString> shapes;
        for (QTableView* o : overlays) {
            QVERIFY(o->isVisible());
            const QSize size = o->size();
            if (size == QSize(fixedWidth, view.viewport()->height()))
                shapes << QStringLiteral("left");
            if (size == QSize(view.viewport()->width(), fixedHeight))
                shapes << QStringLiteral("top");
            if (size == QSize(fixedWidth, fixedHeight)) shapes << QStringLiteral("corner");
        }
        QCOMPARE(shapes.size(), 3);
        // Scrolling the body keeps the fixed columns' rows in step with it.
        view.verticalScrollBar()->setValue(4);
        for (QTableView* o : overlays) {
            // Fixed width but taller than the heading row: this picks the left overlay and passes
            // over the corner, which is just as wide.
            if (o->width() == fixedWidth && o->height() > fixedHeight)
                QCOMPARE(o->verticalScrollBar()->value(), 4);
        }
        // A grid without fixed rows or columns has no overlays showing.
        CellGrid plain(3, 3);
        view.setGrid(plain);
        // The pointers were fetched before the second setGrid, so the view has to hide its
        // overlays and keep the objects alive.
        for (QTableView* o : overlays) QVERIFY(!o->isVisible());
    }

    void headingsStayWhereverTheCurrentCellMoves() {
        CellGridView view;
        view.resize(300, 200);
        view.setGrid(Sample());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The far corner, the first body cell, a cell in a fixed column and one in the fixed row.
        // The indices are used again after each setGrid, so they count on the view keeping the
        // same model object.
        const QModelIndex cells[] = {view.model()->index(11, 5), view.model()->index(1, 2),
                                     view.model()->index(8, 0), view.model()->index(0, 5)};
        for (const QModelIndex& at : cells) {
            view.selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
            view.setGrid(view.grid());  // a rebuild with the current cell kept
            for (QTableView* o :
                 view.findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly)) {
                // The top and corner overlays have the heading's height and must not move
                // vertically; the left and corner ones have the fixed width and must not move
                // sideways. An overlay that followed a current cell in row 11 would scroll its
                // heading out of sight.
                if (o->height() == view.rowHeight(0)) QCOMPARE(o->verticalScrollBar()->value(), 0);
                if (o->width() == 2 * view.pixels(720))
                    QCOMPARE(o->horizontalScrollBar()->value(), 0);
            }
        }
    }

    void rightPressKeepsTheCurrentCell() {
        CellGridView view;
        view.resize(600, 400);
        view.setGrid(Sample());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(&view, &CellGridView::cellClicked);
        QSignalSpy right(&view, &CellGridView::rightPressed);
        QSignalSpy doubled(&view, &CellGridView::cellDoubleClicked);
        // No cell has this position, so a callback that never ran fails the comparison below.
        CellPos shownFor{-1, -1};
        view.setRightPress([&](CellPos at, QPoint) { shownFor = at; });

        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CentreOf(view, 4, 3));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.front(), (QVariantList{4, 3}));
        QCOMPARE(view.grid().current(), (CellPos{4, 3}));

        // The press lands on (6, 5) while (4, 3) is current. The callback must receive the current
        // cell, not the one under the pointer, and neither the grid's current cell nor the view's
        // index may move.
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, CentreOf(view, 6, 5));
        QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, CentreOf(view, 6, 5));
        QCOMPARE(right.size(), 1);
        QCOMPARE(shownFor, (CellPos{4, 3}));
        QCOMPARE(view.grid().current(), (CellPos{4, 3}));
        QCOMPARE(view.currentIndex(), view.model()->index(4, 3));

        // Waits past the double-click interval so that the earlier clicks cannot be counted into
        // the double-click that follows.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, CentreOf(view, 5, 4));
        QCOMPARE(doubled.size(), 1);
        QCOMPARE(doubled.front(), (QVariantList{5, 4}));
        QCOMPARE(view.grid().current(), (CellPos{5, 4}));
    }

    void aFillScrollsOnlyWhereTheUserHadIt() {
        CellGridView view;
        view.resize(300, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        CellGrid g = Sample();
        g.select(g.rows() - 1, 2);  // a build that leaves its current cell on the last row
        view.setGrid(g);
        // Row 11 is current but lies below the visible rows: a fill keeps the current cell without
        // scrolling to it.
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        QCOMPARE(view.grid().current(), (CellPos{g.rows() - 1, 2}));
        view.verticalScrollBar()->setValue(3);
        view.setGrid(g);  // a rebuild keeps the rows the user scrolled to
        QCOMPARE(view.verticalScrollBar()->value(), 3);
    }

    // A table filled on a tab the user has not looked at yet opens at its first row.
    void aGridFilledWhileHiddenOpensAtItsFirstRow() {
        QWidget page;
        // The page owns the view and deletes it when it goes out of scope.
        auto* view = new CellGridView(&page);
        view->resize(300, 120);
        page.resize(300, 120);
        CellGrid g = Sample();
        g.select(g.rows() - 1, 2);
        view->setGrid(g);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Lets work queued by the showing run first, so a late scroll to the current cell would be
        // caught here.
        QCoreApplication::processEvents();
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->grid().current(), (CellPos{g.rows() - 1, 2}));
    }

    void everyLineOfATallCellShowsInItsRow() {
        CellGridView view;
        QFont small = view.font();
        small.setPointSizeF(8);
        view.setFont(small);
        // Without wrapping, the CR LF pairs are the only line breaks, so the cell has exactly
        // three lines.
        view.setWordWrap(false);
        CellGrid g(2, 1);
        g.setText(1, 0, QStringLiteral("ウイエアラバ\r\nウイエアラバ\r\nウイエアラバ"));
        // 38 pixels at 96 dpi, which leaves about 12 for each line.
        g.setRowHeight(1, 570);  // three lines of the old grid's font
        g.setColWidth(0, 1620);
        // Keeps the current cell out of row 1, where a highlight would change the pixels being
        // counted.
        g.select(0, 0);
        view.setGrid(g);
        view.resize(200, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect cell = view.visualRect(view.model()->index(1, 0));
        const QImage image = view.viewport()->grab().toImage();
        // The three alike lines leave alike ink in each third of the cell: none is cut.
        const auto inkBetween = [&](int from, int to) {
            // Ink is a pixel darker than grey 100 of 255. The columns at the cell's edges are
            // skipped to leave out the grid lines.
            int ink = 0;
            for (int y = from; y < to; ++y)
                for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
                    if (qGray(image.pixel(x, y)) < 100) ++ink;
            return ink;
        };
        const int third = cell.height() / 3;
        const int first = inkBetween(cell.top(), cell.top() + third);
        const int last = inkBetween(cell.top() + 2 * third, cell.bottom());
        // Guards the ratio below, which a blank picture would pass with 0 against 0.
        QVERIFY(first > 10);
        // The last line needs 70% of the first line's ink, in whole numbers: 100 dark pixels above
        // ask for at least 70 below.
        QVERIFY2(last * 10 >= first * 7,
                 qPrintable(QStringLiteral("%1 / %2").arg(last).arg(first)));
    }

    void toolTipsByCell() {
        CellGridView view;
        CellGrid g = Sample();
        g.setToolTip(QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走馬成績画面へ遷移します"));
        view.setGrid(g);
        QCOMPARE(view.toolTipAt(2, 2), QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸすると競走馬成績画面へ遷移します"));
        // Once a source is set it replaces the grid's own tip altogether: an empty answer, as for
        // (7, 3), does not fall back to that tip.
        view.setToolTipSource([](int row, int col) {
            return col == 2 ? QStringLiteral("row %1").arg(row) : QString();
        });
        QCOMPARE(view.toolTipAt(7, 2), QStringLiteral("row 7"));
        QCOMPARE(view.toolTipAt(7, 3), QString());
    }

    void widthsHooksLoadAfterAFillAndSaveBeforeTheNext() {
        CellGridView view;
        QStringList calls;
        view.setWidthsHooks(
            [&](QHeaderView& header) {
                calls << QStringLiteral("load");
                // Differs from the 720 twips in the grid, so finding 33 after setGrid proves that
                // the load runs after the grid's widths are applied.
                header.resizeSection(1, 33);
            },
            [&](QHeaderView& header) {
                calls << QStringLiteral("save %1").arg(header.sectionSize(1));
            });
        view.saveWidths();  // nothing filled yet: nothing to save
        QVERIFY(calls.isEmpty());
        view.setGrid(Sample());
        QCOMPARE(view.columnWidth(1), 33);
        view.setGrid(Sample());
        view.saveWidths();
        // The first fill only loads, the second saves 33 and then loads again, and the explicit
        // saveWidths adds the last entry.
        QCOMPARE(calls, (QStringList{QStringLiteral("load"), QStringLiteral("save 33"),
                                     QStringLiteral("load"), QStringLiteral("save 33")}));
    }

    void sortingThroughTheModelReordersTheView() {
        CellGridView view;
        CellGrid g(4, 2);
        g.setFixedRows(1);
        // As plain text "9.50%" would come first in descending order and "100.00%" last, so the
        // expected order holds only if the values are compared as numbers.
        g.setText(1, 1, QStringLiteral("9.50%"));
        g.setText(2, 1, QStringLiteral("100.00%"));
        g.setText(3, 1, QStringLiteral("25.00%"));
        // sortSelection is given no column; the current cell in column 1 is what points it to the
        // percentages.
        g.select(1, 1);
        view.setGrid(g);
        view.cells().sortSelection(SortOrder::Descending);
        QCOMPARE(view.model()->data(view.model()->index(1, 1)).toString(),
                 QStringLiteral("100.00%"));
        QCOMPARE(view.model()->data(view.model()->index(3, 1)).toString(), QStringLiteral("9.50%"));
    }
};

// Supplies main with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CellGridViewTest)
#include "cell_grid_view_test.moc"
