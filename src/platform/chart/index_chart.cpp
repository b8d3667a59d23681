/*
 * Draws series of optional values as lines over named categories, with a gap wherever a value is
 * missing. setData rebuilds the whole chart: SegmentsOf cuts each series into unbroken runs, and
 * each run becomes its own QLineSeries. The runs are kept in m_lines under the index of their
 * series, so tooltips, lookups and the hover signal all work with series indexes, however many
 * pieces a series has.
 */
#include "platform/chart/index_chart.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace ta::chart {

// Each run keeps the index of its first value: {1, none, 3, 4} gives a run at 0 with {1} and a run
// at 2 with {3, 4}. Input without values gives no runs.
std::vector<Segment> SegmentsOf(const std::vector<std::optional<double>>& values) {
    std::vector<Segment> segments;
    bool open = false;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const auto& v = values[static_cast<size_t>(i)];
        if (!v) {
            open = false;
            continue;
        }
        if (!open) segments.push_back({i, {}});
        segments.back().values.push_back(*v);
        open = true;
    }
    return segments;
}

IndexChart::IndexChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignRight);
}

void IndexChart::setData(const ChartData& data) {
    m_data = data;
    // removeAllSeries deletes the line objects, so the pointers are dropped first; those handed
    // out earlier by linesOf are dead after this call. The hover state resets without a signal.
    m_lines.clear();
    m_hovered = -1;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) c->removeAxis(axis);

    auto* x = new QBarCategoryAxis;
    x->append(m_data.categories.isEmpty() ? QStringList{QString()} : m_data.categories);
    // The chart would cut "10走前" to "10走..." although its category has room for it.
    x->setTruncateLabels(false);
    auto* y = new QValueAxis;
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);

    double low = 0;
    double high = 0;
    bool any = false;
    for (int s = 0; s < static_cast<int>(m_data.series.size()); ++s) {
        const ChartSeries& series = m_data.series[static_cast<size_t>(s)];
        std::vector<QLineSeries*> lines;
        QColor color;
        for (const Segment& segment : SegmentsOf(series.values)) {
            auto* line = new QLineSeries;
            line->setName(series.name);
            for (size_t i = 0; i < segment.values.size(); ++i) {
                const double v = segment.values[i];
                // x is the position in the category list: the second value of a run starting at 2
                // lands at 3.
                line->append(segment.first + static_cast<double>(i), v);
                // The first value seeds both bounds, so the range does not stretch to 0 for data
                // far from it.
                low = any ? std::min(low, v) : v;
                high = any ? std::max(high, v) : v;
                any = true;
            }
            // A one-point piece shows as a dot.
            line->setPointsVisible(segment.values.size() == 1);
            // The chart must own the line before axes can be attached, and adding it also assigns
            // the theme colour read below.
            c->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
            // The pieces of one series share its colour and one legend entry.
            if (lines.empty())
                color = line->color();
            else
                line->setColor(color);
            if (!lines.empty()) {
                for (QLegendMarker* marker : c->legend()->markers(line)) marker->setVisible(false);
            }
            connect(line, &QLineSeries::hovered, this,
                    [this, s](const QPointF& at, bool over) { hover(s, over, at); });
            lines.push_back(line);
        }
        // A series without values still gets its empty list, keeping m_lines aligned with
        // m_data.series.
        m_lines.push_back(std::move(lines));
    }
    if (any) {
        // The margin is 5% of the spread but at least 1: 40 to 80 shows as 38 to 82, and a flat 50
        // as 49 to 51 rather than an empty range.
        const double margin = std::max((high - low) * 0.05, 1.0);
        y->setRange(low - margin, high + margin);
    }
}

void IndexChart::setLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
}

bool IndexChart::legendVisible() const {
    return chart()->legend()->isVisible();
}

QString IndexChart::toolTipOf(int series) const {
    if (series < 0 || series >= static_cast<int>(m_data.series.size())) return {};
    return m_data.series[static_cast<size_t>(series)].name;
}

std::vector<QLineSeries*> IndexChart::linesOf(int series) const {
    if (series < 0 || series >= static_cast<int>(m_lines.size())) return {};
    return m_lines[static_cast<size_t>(series)];
}

void IndexChart::hover(int series, bool over, const QPointF& at) {
    Q_UNUSED(at);
    // Leaving any piece reports -1, whatever the series.
    m_hovered = over ? series : -1;
    if (over)
        QToolTip::showText(QCursor::pos(), toolTipOf(series), this);
    else
        QToolTip::hideText();
    emit seriesHovered(m_hovered);
}

}  // namespace ta::chart
