#include "platform/ui/placement.h"

#include "platform/report/report_fonts.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace ta::ui {

namespace {

// Windows name the old faces, and a control or grid that names none had the old platform's
// 9-point proportional one: from the start they resolve to the faces the reports print with,
// whose widths the designed controls and columns were measured for.
void UseTheReportFaces() {
    report::InstallFaceSubstitutes();
    QFont standard(QStringLiteral("ＭＳ Ｐゴシック"));
    standard.setPointSizeF(9);
    QGuiApplication::setFont(standard);
}
Q_COREAPP_STARTUP_FUNCTION(UseTheReportFaces)

constexpr double kDefaultDpi = 96.0;

QScreen* ScreenOf(const QWidget& window) {
    if (QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

}  // namespace

void PlaceOnScreen(QWidget& window, ScreenPlace place) {
    QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    const int free = area.height() - size.height();
    const int top = place == ScreenPlace::Centred ? free / 2 : free / 3;
    window.move(area.left() + (area.width() - size.width()) / 2, area.top() + top);
}

int Px(const QWidget& window, double twips) {
    QScreen* screen = ScreenOf(window);
    return PixelsFromTwips(twips, screen ? screen->logicalDotsPerInch() : kDefaultDpi);
}

double DpiX(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->logicalDotsPerInchX() : kDefaultDpi;
}

double DpiY(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->logicalDotsPerInchY() : kDefaultDpi;
}

}  // namespace ta::ui
