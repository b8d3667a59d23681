#include "platform/ui/controls.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace ta::ui {

QString WidestDigits(const QFont& font, int count) {
    const QFontMetrics metrics(font);
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = d;
    return QString(count, widest);
}

QSize LabelSizeFor(const QLabel& label, const QString& text) {
    const QFontMetrics metrics(label.font());
    const int edges = 2 * (label.margin() + label.frameWidth());
    const QSize line = metrics.size(0, text);
    // Tall glyphs of our faces can reach past the line's ascent or descent: the line grows
    // by the larger overshoot on both sides, so that centred it holds the ink.
    const QRect ink = metrics.tightBoundingRect(text);
    const int over = std::max(0, -(metrics.ascent() + ink.top()));
    const int under = std::max(0, metrics.ascent() + ink.bottom() - (line.height() - 1));
    return {line.width() + edges, line.height() + 2 * std::max(over, under) + edges};
}

int LineEditWidthFor(const QLineEdit& box, const QString& text) {
    // As the text box sizes its own hint: the text, the two pixels it keeps either side, its
    // text and contents margins, and the frame the style puts around them.
    constexpr int kSideMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QFontMetrics metrics(box.font());
    const QMargins textMargins = box.textMargins(), contents = box.contentsMargins();
    const int across = metrics.horizontalAdvance(text) + 2 * kSideMargin + textMargins.left() +
                       textMargins.right() + contents.left() + contents.right();
    return box.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(across, metrics.height()), &box)
        .width();
}

}  // namespace ta::ui
