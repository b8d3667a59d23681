#include "platform/ui/child_measure.h"

#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <cmath>

namespace ta::ui {
namespace {

int Twips(int pixels, double dpi) {
    return static_cast<int>(std::lround(TwipsFromPixels(pixels, dpi)));
}

// What the window holds around its body before it is laid out: the menu bar on top of its
// layout and the layout's margins.
QSize ChromeBeforeLayout(const QWidget& window) {
    const QLayout* layout = window.layout();
    if (!layout) return {};
    const QMargins margins = layout->contentsMargins();
    int height = margins.top() + margins.bottom();
    if (const QWidget* bar = layout->menuBar(); bar && !bar->isHidden())
        height += bar->sizeHint().height();
    return {margins.left() + margins.right(), height};
}

}  // namespace

QWidget& OuterFrame(QWidget& window) {
    QWidget* parent = window.parentWidget();
    return qobject_cast<QMdiSubWindow*>(parent) ? *parent : window;
}

const QWidget& OuterFrame(const QWidget& window) {
    const QWidget* parent = window.parentWidget();
    return qobject_cast<const QMdiSubWindow*>(parent) ? *parent : window;
}

WindowShow FrameShownAs(const QWidget& window) {
    return ShownAs(OuterFrame(window));
}

QSize RuleSize(const QWidget& body) {
    return {Twips(body.width(), DpiX(body)) + kChildFrameWidth,
            Twips(body.height(), DpiY(body)) + kChildFrameHeight};
}

QRect BodyBox(const QWidget& body, const QRect& twips) {
    return {Px(body, twips.left()), Px(body, twips.top()), Px(body, twips.width()),
            Px(body, twips.height())};
}

void SetRuleSize(QWidget& window, const QWidget& body, QSize twips) {
    const QSize wanted(Px(window, twips.width() - kChildFrameWidth),
                       Px(window, twips.height() - kChildFrameHeight));
    if (!window.isVisible()) {
        window.resize(wanted + ChromeBeforeLayout(window));
        return;
    }
    QWidget& frame = OuterFrame(window);
    frame.resize(frame.size() + (wanted - body.size()));
}

}  // namespace ta::ui
