#pragma once
// Laid-out pages: every item at its final place on the paper, in twips, with the lines of
// text it prints. Renderers only draw these.

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <limits>
#include <variant>
#include <vector>

#include "platform/report/report_layout.h"

namespace ta::report {

struct TextItem {
    QRectF twips;       // the box; nothing is drawn outside it
    QStringList lines;  // only the lines that show, top to bottom
    FontSpec font;      // as the layout names it
    Qt::Alignment align = Qt::AlignLeft;
    double lineTwips = 0;        // pitch of the lines
    std::vector<double> scales;  // per line, its horizontal scale; a line without one: 1
    // The widest line as it prints (its scale applied); not known: as wide as can be.
    double widestTwips = std::numeric_limits<double>::infinity();
    double scaleOf(qsizetype line) const {
        return line < static_cast<qsizetype>(scales.size()) ? scales[static_cast<size_t>(line)]
                                                            : 1.0;
    }
    QString text() const { return lines.join(QLatin1Char('\n')); }
    // Whether a line reaches out of the box, or the lines below it: only then does drawing
    // need to clip, which costs a PDF its graphics state anew for every text.
    bool overflows() const {
        constexpr double kSlack = 0.01;
        return widestTwips > twips.width() + kSlack ||
               lines.size() * lineTwips > twips.height() + kSlack;
    }
};

struct LineItem {
    QLineF twips;
    double penTwips = 0;
};

struct BoxItem {
    QRectF twips;
    double penTwips = 0;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem>;

struct Page {
    QSizeF twips;
    std::vector<PageItem> items;
};

}  // namespace ta::report
