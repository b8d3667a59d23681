#pragma once
// A line chart over categories (one point per category and series) on Qt Charts: one line
// per series, category labels along the bottom, a legend that can be shown or hidden, the
// series' name as the tool tip while the mouse is over its line, and a missing value leaving
// a gap instead of a line joining its neighbours.

#include <QChartView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QLineSeries;

namespace ta::chart {

struct ChartSeries {
    QString name;
    std::vector<std::optional<double>> values;  // one per category; none leaves a gap
};

struct ChartData {
    QStringList categories;
    std::vector<ChartSeries> series;
};

// Where the pieces of a series go: each run of consecutive values, by category index.
struct Segment {
    int first = 0;
    std::vector<double> values;
    friend bool operator==(const Segment&, const Segment&) = default;
};
std::vector<Segment> SegmentsOf(const std::vector<std::optional<double>>& values);

class IndexChart : public QChartView {
    Q_OBJECT
public:
    explicit IndexChart(QWidget* parent = nullptr);

    void setData(const ChartData& data);
    const ChartData& data() const { return m_data; }
    void setLegendVisible(bool visible);
    bool legendVisible() const;
    // The series whose line the mouse is over (-1 none) and its tool tip.
    int hoveredSeries() const { return m_hovered; }
    QString toolTipOf(int series) const;
    // The lines drawn for one series (one per segment).
    std::vector<QLineSeries*> linesOf(int series) const;

signals:
    void seriesHovered(int series);

private:
    void hover(int series, bool over, const QPointF& at);

    ChartData m_data;
    std::vector<std::vector<QLineSeries*>> m_lines;
    int m_hovered = -1;
};

}  // namespace ta::chart
