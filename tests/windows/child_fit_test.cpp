// Every child window with a resize rule, opened on a generated month as the gallery opens it,
// at its opening size, larger, maximised in the MDI area and on its own: the bottom-right
// button lies whole inside what the user sees of the window, and the main grid keeps clear
// of it.

#include "gallery.h"
#include "gallery_month.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/ui/scripted_messages.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace ta;

namespace {

enum class Frame { Opening, Larger, Maximised, OnItsOwn };

struct ChildCase {
    const char* screen;  // the gallery's name for the window
    const char* button;
    const char* grid;
};

const ChildCase kChildren[] = {
    {"SYUTUBA2", "CMD_close", "MSFlexGrid1"},
    {"SEISEKI", "CMD_CLOSE", "MSFlexGrid1"},
    {"umajyouhou", "CMD_close", "MSFlexGrid0"},
    {"KISYUGAMEN", "CMD_close", "MSFlexGrid0"},
    {"tyoukyousi", "CMD_close", "MSFlexGrid0"},
    {"SYUTUBAHYOU_ITIRAN", "CMD_CLOSE", "DataGrid1"},
    {"kyousouuma_ITIRAN", "CMD_CLOSE", "DataGrid1"},
    {"kyousouumaseiseki_ITIRAN_00", "CMD_close", "DataGrid1"},
    {"UMAREN", "CMD_CLOSE", "MSFlexGrid1"},
    {"CARENDER", "CMD_close", "MonthView1"},
};

const struct {
    const char* name;
    Frame frame;
} kFrames[] = {{"opening", Frame::Opening},
               {"larger", Frame::Larger},
               {"maximised", Frame::Maximised},
               {"own", Frame::OnItsOwn}};

// A box of `w` in the coordinates of `to`.
QRect BoxIn(const QWidget& w, const QWidget& to) {
    return QRect(w.mapTo(&to, QPoint(0, 0)), w.size());
}

QWidget* OpenScreen(const QString& name, ui::Messages& messages, QWidget& main) {
    for (const gallery::GalleryScreen& screen : gallery::RegisteredScreens())
        if (screen.name == name) return screen.open(messages, main);
    return nullptr;
}

}  // namespace

class ChildFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_month.valid()); }

    void closeButtonStaysInSight_data() {
        QTest::addColumn<int>("child");
        QTest::addColumn<int>("frame");
        for (int c = 0; c < int(std::size(kChildren)); ++c)
            for (const auto& f : kFrames)
                QTest::addRow("%s/%s", kChildren[c].screen, f.name) << c << int(f.frame);
    }

    void closeButtonStaysInSight() {
        QFETCH(int, child);
        QFETCH(int, frame);
        const ChildCase& c = kChildren[child];
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Room for a child larger than its opening size, whatever the main window restored.
        main.setGeometry(0, 0, 1600, 1200);
        QMdiArea& area = main.children().area();
        QPointer<QWidget> window = OpenScreen(QString::fromLatin1(c.screen), messages, main);
        QVERIFY(window);
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!sub) {
            // The gallery pictures some windows on their own; here they join the area.
            window->setWindowFlags(Qt::Widget);
            sub = area.addSubWindow(window);
        }
        sub->show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::processEvents();
        switch (Frame(frame)) {
            case Frame::Opening:
                break;
            case Frame::Larger:
                sub->move(0, 0);
                sub->resize(sub->size() + QSize(240, 180));
                break;
            case Frame::Maximised:
                sub->showMaximized();
                break;
            case Frame::OnItsOwn:
                sub->setWidget(nullptr);
                delete sub;
                sub = nullptr;
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window));
                break;
        }
        QCoreApplication::processEvents();

        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        auto* grid = window->findChild<QWidget*>(QString::fromLatin1(c.grid));
        QVERIFY(button && grid);
        QVERIFY(button->isVisibleTo(window));
        const QRect box = BoxIn(*button, *window);
        QVERIFY2(window->rect().contains(box),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                .arg(c.button)
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(window->width())
                                .arg(window->height())));
        if (sub) {
            // The window inside its frame, and the frame's client area inside the MDI area.
            QVERIFY(sub->contentsRect().contains(BoxIn(*button, *sub)));
            QVERIFY2(area.viewport()->rect().contains(BoxIn(*button, *area.viewport())),
                     qPrintable(QStringLiteral("frame %1x%2 in an area of %3x%4")
                                    .arg(sub->width())
                                    .arg(sub->height())
                                    .arg(area.viewport()->width())
                                    .arg(area.viewport()->height())));
        }
        if (grid->isVisibleTo(window)) QVERIFY(!BoxIn(*grid, *window).intersects(box));
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
        if (window) window->close();
    }

private:
    gallery::GalleryMonth m_month;
};

QTEST_MAIN(ChildFitTest)
#include "child_fit_test.moc"
