/*
 * Paints the pictures at run time with QPainter. The drawing functions start from the transparent
 * pixmap of Blank, add their background or text, and have DrawHorse paint the horse into a box
 * they choose. The phase passed to DrawHorse sets the position of the legs, which is how one
 * drawing serves as logo, button and animation frame.
 */
#include "core/windows/pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ta::core::windows {

namespace {

// A horse in stride: body, neck and head, and legs swung by the frame's phase.
void DrawHorse(QPainter& p, const QRectF& box, double phase, const QColor& colour) {
    const double w = box.width(), h = box.height();
    // Maps fractions of the box to pixels, so the horse scales with it: x 0.5 in a box at left 10
    // and 100 wide is 60.
    auto at = [&](double x, double y) { return QPointF(box.left() + x * w, box.top() + y * h); };
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(at(0.18, 0.30), at(0.78, 0.58)));
    QPainterPath neck;
    neck.moveTo(at(0.66, 0.36));
    neck.lineTo(at(0.84, 0.10));
    neck.lineTo(at(0.97, 0.18));
    neck.lineTo(at(0.78, 0.48));
    neck.closeSubpath();
    p.drawPath(neck);
    QPen leg(colour, std::max(2.0, w * 0.05), Qt::SolidLine, Qt::RoundCap);
    p.setPen(leg);
    // Swings between -0.12 and 0.12 of the width, with the two legs of a pair moving in opposite
    // directions: at phase 0 the first pair's feet are at 0.22 and 0.40, at a quarter turn at 0.34
    // and 0.28.
    const double swing = std::sin(phase) * 0.12;
    p.drawLine(at(0.30, 0.52), at(0.22 + swing, 0.92));
    p.drawLine(at(0.36, 0.52), at(0.40 - swing, 0.92));
    p.drawLine(at(0.64, 0.52), at(0.58 + swing, 0.92));
    p.drawLine(at(0.70, 0.52), at(0.78 - swing, 0.92));
    p.drawLine(at(0.20, 0.38), at(0.06, 0.50 + swing / 2));
}

// An empty size becomes 1 by 1, since QPainter cannot paint on a null pixmap; the fill is needed
// because a new pixmap's content is undefined.
QPixmap Blank(const QSize& size) {
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap LogoPicture(const QSize& size) {
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 70, 40));
    sky.setColorAt(1, QColor(70, 150, 80));
    p.fillRect(pixmap.rect(), sky);
    p.fillRect(QRect(0, size.height() * 3 / 4, size.width(), size.height() / 4),
               QColor(40, 110, 50));
    DrawHorse(p,
              QRectF(size.width() * 0.05, size.height() * 0.25, size.width() * 0.35,
                     size.height() * 0.55),
              0.8, QColor(60, 30, 10));
    QFont title = p.font();
    title.setBold(true);
    // Starts at two fifths of the width, where the horse's box ends, and stays 8 pixels off the
    // right edge.
    const QRect titleBox(size.width() * 2 / 5, 0, size.width() * 3 / 5 - 8, size.height() * 3 / 5);
    const QString name = QStringLiteral("Turfalmanac");
    // The largest type that fits the box.
    for (int pixels = std::max(8, size.height() / 6); pixels > 8; --pixels) {
        // Counts down from a sixth of the height, 46 for a picture 280 high, and measures the
        // width only.
        title.setPixelSize(pixels);
        if (QFontMetrics(title).horizontalAdvance(name) <= titleBox.width()) break;
    }
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(titleBox, Qt::AlignCenter, name);
    return pixmap;
}

QPixmap WaitPicture(const QSize& size) {
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pixmap.rect(), QColor(240, 240, 230));
    DrawHorse(
        p,
        QRectF(size.width() * 0.05, size.height() * 0.15, size.height() * 0.9, size.height() * 0.7),
        0.5, QColor(90, 50, 20));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(8, size.height() / 5));
    p.setFont(font);
    p.setPen(Qt::black);
    // Leaves a square at the left, as wide as the picture is high, and centres the text in the
    // rest: at 320 by 80 the text area starts at 80.
    p.drawText(pixmap.rect().adjusted(size.height(), 0, 0, 0), Qt::AlignCenter,
               QStringLiteral("しばらくおまちください"));
    return pixmap;
}

QPixmap HorseFrame(int animation, int frame, const QSize& size) {
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = animation == 2 ? QColor(200, 200, 200) : QColor(90, 50, 20);
    // Frames 1 to 4 are quarter turns with sines 1, 0, -1 and 0, so the run repeats smoothly after
    // the fourth.
    DrawHorse(p, QRectF(QPointF(0, 0), QSizeF(size)), frame * M_PI / 2, colour);
    return pixmap;
}

QPixmap ToolbarPicture(int button, const QSize& size) {
    static const QColor colours[] = {
        QColor(30, 100, 200), QColor(200, 60, 60),  QColor(60, 150, 60),
        QColor(120, 70, 30),  QColor(40, 120, 160), QColor(150, 60, 160),
        QColor(200, 130, 20), QColor(20, 140, 120), QColor(110, 110, 110)};
    QPixmap pixmap = Blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A button number outside 0 to 8 takes the nearest end colour instead of reading past the
    // table.
    const QColor colour = colours[std::clamp(button, 0, 8)];
    p.setPen(colour.darker());
    p.setBrush(colour.lighter(130));
    p.drawRoundedRect(QRectF(pixmap.rect()).adjusted(1, 1, -1, -1), 4, 4);
    // The button number doubles as the phase in radians, which gives the buttons different
    // strides.
    DrawHorse(p, QRectF(pixmap.rect()).adjusted(4, 4, -4, -4), button, colour.darker(200));
    return pixmap;
}

QPixmap WindowIconPicture() {
    return ToolbarPicture(0, QSize(32, 32));
}

}  // namespace ta::core::windows
