// A trace for driving the program from outside (tests/walk). Only with TA_WALK_TRACE=<file>: one
// application-wide event filter appends a line per window shown or hidden and per message box; a
// request written to <file>.ctl ("dump") appends the screen centre of every visible named control,
// menu item, toolbar button and tab (and where each list is scrolled to), so a driver can click
// them by name ("raise <window>" brings a covered MDI child forward, as a window manager would),
// and which child of each MDI area is active and which stands on top of the others.
// Without the variable nothing is installed.

#include "platform/ui/child_measure.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QString OneLine(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

// Windows the driver waits for: top levels (not pop-ups or tool tips) and MDI children.
bool IsTracedWindow(const QWidget* w) {
    if (qobject_cast<const QMdiSubWindow*>(w)) return true;
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen;
}

QString WindowName(const QWidget* w) {
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w)) {
        if (sub->widget() && !sub->widget()->objectName().isEmpty())
            return sub->widget()->objectName();
    }
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

constexpr const char* kPainted = "walkTracePainted";

class WalkTrace : public QObject {
public:
    explicit WalkTrace(const QString& path)
        : m_out(path), m_control(path + QStringLiteral(".ctl")) {
        m_out.open(QIODevice::WriteOnly | QIODevice::Append);
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!m_polling && type == QEvent::Show) startPolling();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Paint) return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || !IsTracedWindow(w)) return false;
        if (type == QEvent::Paint) {
            // The first paint after a show: the window is on the screen for a picture.
            if (!w->property(kPainted).toBool()) {
                w->setProperty(kPainted, true);
                write({QStringLiteral("painted"), WindowName(w)});
            }
            return false;
        }
        w->setProperty(kPainted, false);
        if (type == QEvent::Hide) {
            write({QStringLiteral("hide"), WindowName(w)});
            return false;
        }
        if (const auto* box = qobject_cast<const QMessageBox*>(w)) {
            QString text = box->text();
            if (!box->informativeText().isEmpty())
                text += QStringLiteral(" / ") + box->informativeText();
            write({QStringLiteral("msg"), box->windowTitle(), OneLine(text)});
            return false;
        }
        const bool mdi = qobject_cast<QMdiSubWindow*>(w) != nullptr;
        write({QStringLiteral("show"), WindowName(w),
               mdi ? QStringLiteral("mdi") : QStringLiteral("top"),
               mdi ? QStringLiteral("0") : QString::number(w->winId()), OneLine(w->windowTitle())});
        return false;
    }

private:
    // Started with the first window, once the event loop machinery stands.
    void startPolling() {
        m_polling = true;
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { poll(); });
        timer->start(50);
    }

    void write(const QStringList& fields) {
        m_out.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
        m_out.flush();
    }

    void poll() {
        QFile control(m_control);
        if (!control.exists() || !control.open(QIODevice::ReadOnly)) return;
        const QString request = QString::fromUtf8(control.readAll()).trimmed();
        control.close();
        control.remove();
        if (request.startsWith(QLatin1String("dump"))) dump(request.mid(4).trimmed());
        if (request.startsWith(QLatin1String("raise"))) raise(request.mid(5).trimmed());
    }

    // What a window manager does for a click on a covered window: brings it forward.
    static void raise(const QString& name) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* sub : top->findChildren<QMdiSubWindow*>()) {
                if (sub->isVisible() && WindowName(sub) == name && sub->widget())
                    ta::ui::BringToFront(*sub->widget());
            }
        }
    }

    // The window a control belongs to, so that equal control names in two windows stay apart.
    static QString Scope(const QWidget* w) {
        for (; w; w = w->parentWidget()) {
            if (IsTracedWindow(w) || w->isWindow()) return WindowName(w);
        }
        return {};
    }

    void place(const QString& kind, const QWidget* owner, const QString& name,
               const QRect& global) {
        if (name.isEmpty() || global.isEmpty()) return;
        const QPoint c = global.center();
        write({kind, Scope(owner) + QLatin1Char('/') + name, QString::number(c.x()),
               QString::number(c.y()), QString::number(global.width()),
               QString::number(global.height())});
    }

    static QRect Global(const QWidget* w, const QRect& local) {
        return QRect(w->mapToGlobal(local.topLeft()), local.size());
    }

    void dumpWidget(QWidget* w) {
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : bar->actions()) {
                const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
                if (a->isVisible())
                    place(QStringLiteral("geom"), bar, name, Global(bar, bar->actionGeometry(a)));
            }
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            for (QAction* a : menu->actions()) {
                const QString name = a->objectName().isEmpty() && a->menu()
                                         ? a->menu()->objectName()
                                         : a->objectName();
                if (a->isVisible() && !a->isSeparator())
                    place(QStringLiteral("geom"), menu, name,
                          Global(menu, menu->actionGeometry(a)));
            }
        } else if (auto* tools = qobject_cast<QToolBar*>(w)) {
            for (QAction* a : tools->actions()) {
                if (QWidget* button = tools->widgetForAction(a); button && button->isVisible())
                    place(QStringLiteral("geom"), tools, a->objectName(),
                          Global(button, button->rect()));
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            QString owner = tabs->objectName();
            if ((owner.isEmpty() || owner.startsWith(QLatin1String("qt_"))) && tabs->parentWidget())
                owner = tabs->parentWidget()->objectName();
            for (int i = 0; i < tabs->count(); ++i) {
                place(QStringLiteral("tab"), tabs, owner + QLatin1Char(':') + QString::number(i),
                      Global(tabs, tabs->tabRect(i)));
            }
        }
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            place(QStringLiteral("geom"), w, w->objectName(), Global(w, w->rect()));
            // Where a list stands: its first row shown, and how far down it could go.
            if (auto* list = qobject_cast<QAbstractItemView*>(w))
                write({QStringLiteral("scroll"), Scope(w) + QLatin1Char('/') + w->objectName(),
                       QString::number(list->verticalScrollBar()->value()),
                       QString::number(list->verticalScrollBar()->maximum())});
        } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            place(QStringLiteral("button"), w, OneLine(button->text()), Global(w, w->rect()));
        }
    }

    void dump(const QString& tag) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            dumpWidget(top);
            for (QWidget* w : top->findChildren<QWidget*>()) {
                if (w->isVisible()) dumpWidget(w);
            }
        }
        // The active child of each area and the one on top of the others (last in the stacking
        // order), or "-" for none.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* area : top->findChildren<QMdiArea*>()) {
                if (!area->isVisible()) continue;
                const QMdiSubWindow* onTop = nullptr;
                for (const QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
                    if (sub->isVisible()) onTop = sub;
                }
                const QMdiSubWindow* active = area->activeSubWindow();
                write({QStringLiteral("front"), active ? WindowName(active) : QStringLiteral("-"),
                       onTop ? WindowName(onTop) : QStringLiteral("-")});
            }
        }
        if (QWidget* modal = QApplication::activeModalWidget())
            write({QStringLiteral("modal"), WindowName(modal)});
        // The pointer the user sees over the program: the busy one or the normal one.
        const QCursor* pointer = QGuiApplication::overrideCursor();
        write({QStringLiteral("pointer"), pointer && pointer->shape() == Qt::WaitCursor
                                              ? QStringLiteral("busy")
                                              : QStringLiteral("normal")});
        write({QStringLiteral("end"), tag});
    }

    QFile m_out;
    QString m_control;
    bool m_polling = false;
};

void StartWalkTrace() {
    const char* path = std::getenv("TA_WALK_TRACE");
    if (!path || !*path) return;
    QCoreApplication::instance()->installEventFilter(new WalkTrace(QString::fromLocal8Bit(path)));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWalkTrace)
