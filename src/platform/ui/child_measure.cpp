/*
 * Translates between the twips that resize rules count in and the pixels of a window's body, and
 * lets callers treat a window and the MDI frame around it as one. RuleSize reads the body into
 * twips; SetRuleSize and SetRuleMinimum go the other way through BodyPixels. The frame place, the
 * caption boxes and the measured body are kept as dynamic properties on the window itself, so they
 * can be set before a frame exists and are read again once there is one.
 */
#include "platform/ui/child_measure.h"

#include "platform/ui/placement.h"
#include "platform/ui/twips.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <algorithm>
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
    // isHidden() rather than isVisible(), because no child counts as visible while its window is
    // still unshown. A bar hidden on purpose adds no height.
    if (const QWidget* bar = layout->menuBar(); bar && !bar->isHidden())
        height += bar->sizeHint().height();
    return {margins.left() + margins.right(), height};
}

// Pixels rounded up: the rules must see at least the size they asked for.
QSize BodyPixels(const QWidget& window, QSize twips) {
    // At 96 dpi a pixel is 15 twips. A rule width of 1000 leaves 880 for the body, 58.7 pixels,
    // taken as 59; RuleSize then reads 885 + 120 = 1005. With 58 pixels it would read 990, under
    // the size asked for.
    return {PixelsFromTwipsUp(twips.width() - kChildFrameWidth, DpiX(window)),
            PixelsFromTwipsUp(twips.height() - kChildFrameHeight, DpiY(window))};
}

constexpr const char* kFrameBoxes = "frameBoxes";
constexpr const char* kFramePlace = "framePlace";
constexpr const char* kMeasureBody = "measureBody";

}  // namespace

// Only the direct parent is looked at, so a widget deeper inside a framed window counts as its own
// frame.
QWidget& OuterFrame(QWidget& window) {
    QWidget* parent = window.parentWidget();
    return qobject_cast<QMdiSubWindow*>(parent) ? *parent : window;
}

const QWidget& OuterFrame(const QWidget& window) {
    const QWidget* parent = window.parentWidget();
    return qobject_cast<const QMdiSubWindow*>(parent) ? *parent : window;
}

bool CloseWindow(QWidget& window) {
    return OuterFrame(window).close();
}

void BringToFront(QWidget& window) {
    QWidget& frame = OuterFrame(window);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&frame); sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        // The keyboard focus goes in too. While another window is active (a wait window that
        // has just gone) the area activates no child; when the main window comes back, the
        // child holding its focus becomes the active one.
        const QWidget* focus = sub->window()->focusWidget();
        // Focus already inside the child stays on its control; only focus elsewhere, or none, is
        // moved to the frame.
        if (!focus || !sub->isAncestorOf(focus)) sub->setFocus(Qt::OtherFocusReason);
        return;
    }
    frame.raise();
    frame.activateWindow();
}

// Only stores the place. The frame moves when PlaceFrame is called, which needs the window to be
// in its frame by then.
void SetFramePlace(QWidget& window, QPoint twips) {
    window.setProperty(kFramePlace, twips);
}

void PlaceFrame(QWidget& window) {
    const QVariant place = window.property(kFramePlace);
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!place.isValid() || !frame) return;
    const QPoint twips = place.toPoint();
    frame->move(Px(*frame, twips.x()), Px(*frame, twips.y()));
    KeepInsideArea(*frame);
}

void SetFrameBoxes(QWidget& window, FrameBoxes boxes) {
    window.setProperty(kFrameBoxes, int(boxes));
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        // Read first because setWindowFlags hides the widget; without the show() below, a visible
        // frame would vanish. The property is stored before this because FrameFlags reads it back.
        const bool shown = frame->isVisible();
        frame->setWindowFlags(FrameFlags(window));
        if (shown) frame->show();
    }
}

Qt::WindowFlags FrameFlags(const QWidget& window) {
    const QVariant set = window.property(kFrameBoxes);
    if (!set.isValid()) return {};
    // CustomizeWindowHint turns off the default title bar hints, so the frame gets just the
    // buttons named here and below.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const auto boxes = FrameBoxes(set.toInt());
    if (boxes != FrameBoxes::None) flags |= Qt::WindowMinimizeButtonHint;
    if (boxes == FrameBoxes::MinimiseAndMaximise) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

WindowShow FrameShownAs(const QWidget& window) {
    return ShownAs(OuterFrame(window));
}

QSize RuleSize(const QWidget& body) {
    return {Twips(body.width(), DpiX(body)) + kChildFrameWidth,
            Twips(body.height(), DpiY(body)) + kChildFrameHeight};
}

QSize ShownRuleSize(const QWidget& window, const QWidget& body) {
    const QSize size = RuleSize(body);
    const auto* frame = qobject_cast<const QMdiSubWindow*>(window.parentWidget());
    if (!frame || !frame->isMaximized() || !frame->mdiArea()) return size;
    // What the maximised frame has beyond the visible area comes off the body's size. A frame 1000
    // pixels wide on a viewport of 900 takes off 100 pixels, 1500 twips at 96 dpi. A frame smaller
    // than the viewport takes off nothing.
    const QSize beyond = frame->size() - frame->mdiArea()->viewport()->size();
    return {size.width() - Twips(std::max(0, beyond.width()), DpiX(body)),
            size.height() - Twips(std::max(0, beyond.height()), DpiY(body))};
}

void MeasureByBody(QWidget& window, QWidget& body) {
    // Stored as QObject* because MeasuredBody asks for exactly that type. It is a bare pointer, so
    // the body must live as long as the window is measured by it.
    window.setProperty(kMeasureBody, QVariant::fromValue<QObject*>(&body));
}

// The window must already have its layout. The window owns the new body as its parent.
QWidget* AddMeasuredBody(QWidget& window) {
    auto* body = new QWidget(&window);
    body->setObjectName(QStringLiteral("body"));
    MeasureByBody(window, *body);
    window.layout()->addWidget(body);
    return body;
}

void SetRuleMinimum(QWidget& window, QWidget& body, QSize twips) {
    body.setMinimumSize(BodyPixels(window, twips));
}

QWidget* MeasuredBody(const QWidget& frame) {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(&frame);
    const QWidget* window = sub ? sub->widget() : &frame;
    if (!window) return nullptr;
    // A window without the property yields a null pointer here, which the cast passes on.
    return qobject_cast<QWidget*>(window->property(kMeasureBody).value<QObject*>());
}

QRect BodyBox(const QWidget& body, const QRect& twips) {
    return {Px(body, twips.left()), Px(body, twips.top()), Px(body, twips.width()),
            Px(body, twips.height())};
}

void SetRuleSize(QWidget& window, const QWidget& body, QSize twips) {
    const QSize wanted = BodyPixels(window, twips);
    // Before the first showing the body has no laid-out size to compare with, so the window's size
    // is built up from its parts instead.
    if (!window.isVisible()) {
        window.resize(wanted + ChromeBeforeLayout(window));
        return;
    }
    QWidget& frame = OuterFrame(window);
    // Frame, menu bar and margins keep their size, so the body's difference goes to the frame as
    // it is: a body of 580 pixels that should be 600 widens a 620 pixel frame to 640.
    frame.resize(frame.size() + (wanted - body.size()));
}

}  // namespace ta::ui
