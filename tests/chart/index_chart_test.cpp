// The index chart: segments around gaps, one legend entry and one colour per series, the
// legend switch and the series' tool tip on hover.

#include "platform/chart/index_chart.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QSignalSpy>
#include <QtTest>

using namespace ta::chart;

// Qt Test carries data columns as QVariant, so these two types must be known to the meta-type
// system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(std::vector<std::optional<double>>)
Q_DECLARE_METATYPE(std::vector<Segment>)

class IndexChartTest : public QObject {
    Q_OBJECT

private slots:
    // A segment is the index of its first value and the run of values from there to the next gap.
    // With 1, gap, 3, 4 the result is one segment at 0 with {1} and one at 2 with {3, 4}. Gaps at
    // either end produce no empty segment, and a series of gaps alone gives no segments.
    void gapsSplitASeries_data() {
        QTest::addColumn<std::vector<std::optional<double>>>("values");
        QTest::addColumn<std::vector<Segment>>("segments");
        using V = std::vector<std::optional<double>>;
        QTest::newRow("whole") << V{1.0, 2.0, 3.0} << std::vector<Segment>{{0, {1, 2, 3}}};
        QTest::newRow("gap") << V{1.0, std::nullopt, 3.0, 4.0}
                             << std::vector<Segment>{{0, {1}}, {2, {3, 4}}};
        QTest::newRow("leading and trailing")
            << V{std::nullopt, 5.0, std::nullopt} << std::vector<Segment>{{1, {5}}};
        QTest::newRow("none") << V{std::nullopt, std::nullopt} << std::vector<Segment>{};
    }
    void gapsSplitASeries() {
        QFETCH(std::vector<std::optional<double>>, values);
        QFETCH(std::vector<Segment>, segments);
        QVERIFY(SegmentsOf(values) == segments);
    }

    void oneLinePerRunnerWithItsNameAndColour() {
        IndexChart chart;
        ChartData data;
        data.categories = {QStringLiteral("5走前"), QStringLiteral("4走前"),
                           QStringLiteral("3走前")};
        data.series = {{QStringLiteral("アルファ"), {50.0, std::nullopt, 61.5}},
                       {QStringLiteral("ベータ"), {40.0, 45.0, 44.0}}};
        chart.setData(data);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // The gap at index 1 splits the first series into two lines, the second at x = 2, while
        // the second series needs one. Both parts of a split series must share a colour, or they
        // would look like two runners.
        QCOMPARE(chart.linesOf(0).size(), size_t(2));
        QCOMPARE(chart.linesOf(1).size(), size_t(1));
        QCOMPARE(chart.linesOf(0)[0]->color(), chart.linesOf(0)[1]->color());
        QVERIFY(chart.linesOf(0)[0]->color() != chart.linesOf(1)[0]->color());
        QCOMPARE(chart.linesOf(0)[1]->at(0), QPointF(2, 61.5));
        // The chart now holds three line series, each with its own legend marker. Just two may be
        // visible, one for each name, so the second part of the split series must have its marker
        // hidden.
        int shownMarkers = 0;
        for (QLegendMarker* m : chart.chart()->legend()->markers())
            if (m->isVisible()) ++shownMarkers;
        QCOMPARE(shownMarkers, 2);
        // Filling again replaces everything.
        data.series.pop_back();
        chart.setData(data);
        // With the second series gone, the two lines of the split one remain. If setData() added
        // to the old content, there would be five.
        QCOMPARE(chart.chart()->series().size(), 2);
    }

    // The run labels under the chart show whole ("10走前", not "10走..."): they stand on a
    // category each, room enough at the card's sizes.
    void runLabelsAreNotCut() {
        IndexChart chart;
        ChartData data;
        // Ten categories from "10走前" down to "1走前", with a single value in the series: the labels
        // come from the categories and do not depend on how many values there are.
        for (int k = 10; k >= 1; --k)
            data.categories << QString::number(k) + QStringLiteral("走前");
        data.series = {{QStringLiteral("アルファ"), {50.0}}};
        chart.setData(data);
        const QList<QAbstractAxis*> axes = chart.chart()->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        QVERIFY(!axes.front()->truncateLabels());
    }

    void legendToggles() {
        IndexChart chart;
        // The outer braces hold the categories and then the list of series, each with its name and
        // values.
        chart.setData({{QStringLiteral("1")}, {{QStringLiteral("x"), {1.0}}}});
        chart.setLegendVisible(false);
        QVERIFY(!chart.legendVisible());
        chart.setLegendVisible(true);
        QVERIFY(chart.legendVisible());
    }

    void hoverNamesTheSeries() {
        IndexChart chart;
        chart.setData({{QStringLiteral("a"), QStringLiteral("b")},
                       {{QStringLiteral("ガンマ"), {1.0, 2.0}},
                        {QStringLiteral("デルタ"), {std::nullopt, 3.0}}}});
        QSignalSpy spy(&chart, &IndexChart::seriesHovered);
        // The signal is emitted directly in place of moving a mouse. The second series starts with
        // a gap, so its only line is number 0 of its own, and the chart must still trace it back
        // to series 1.
        emit chart.linesOf(1)[0]->hovered(QPointF(1, 3), true);
        QCOMPARE(chart.hoveredSeries(), 1);
        QCOMPARE(chart.toolTipOf(chart.hoveredSeries()), QStringLiteral("デルタ"));
        emit chart.linesOf(1)[0]->hovered(QPointF(1, 3), false);
        QCOMPARE(chart.hoveredSeries(), -1);
        // One signal for entering the line and one for leaving it, after which the hovered index
        // is back at -1.
        QCOMPARE(spy.size(), 2);
        // An index beyond the last series gives an empty text, so callers need not check the range
        // first.
        QCOMPARE(chart.toolTipOf(7), QString());
    }
};

QTEST_MAIN(IndexChartTest)
#include "index_chart_test.moc"
