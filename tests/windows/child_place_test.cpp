// Child windows on a generated month, opened in the MDI area of a 1280 x 1000 main window as
// the program opens them: a window that its design places stands there by its frame, whatever
// is open already; a stored placement off the area still opens wholly inside it; the size the
// resize rules read is the size stored and restored, and the least size the user can drag the
// window to; the frame shows only the boxes the design gives it; the odds windows open large
// enough for their grids.

#include "gallery_month.h"
#include "gallery_window.h"

#include "core/context/context.h"
#include "core/windows/MDI_MAIN.h"
#include "platform/db/database.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/placement.h"
#include "platform/ui/scripted_messages.h"
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/profiles/windows/umajyouhou.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

using namespace ta;

namespace {

// The profile windows as their openers open them, for the busiest horse and people of the
// month as of its last race day.
QWidget* OpenProfile(const QString& name, ui::Messages& messages, core::ChildWindows& children) {
    const auto busiest = [](const char* column) {
        return core::RaceDb
            ->scalar(QStringLiteral("SELECT %1 FROM 競走成績 WHERE %1 <> 0 GROUP BY %1 "
                                    "ORDER BY COUNT(*) DESC LIMIT 1")
                         .arg(QString::fromUtf8(column)))
            .toInt();
    };
    const int32_t date =
        core::RaceDb->scalar(QStringLiteral("SELECT MAX(日付) FROM 競走成績")).toInt();
    if (name == QStringLiteral("umajyouhou"))
        return screens::profiles::OpenHorseWindow(children, messages, busiest("馬コード"), date);
    if (name == QStringLiteral("KISYUGAMEN"))
        return screens::profiles::OpenJockeyWindow(children, messages,
                                                   {busiest("騎手コード"), date, 3});
    if (name == QStringLiteral("tyoukyousi"))
        return screens::profiles::OpenTrainerWindow(children, messages,
                                                    {busiest("調教師コード"), date, 3});
    return nullptr;
}

QWidget* OpenScreen(const QString& name, ui::Messages& messages, QWidget& main) {
    auto& frame = static_cast<core::windows::MDI_MAIN&>(main);
    if (QWidget* profile = OpenProfile(name, messages, frame.children())) return profile;
    return test::OpenGalleryWindow(name, messages, frame);
}

// The window in the area as the program opens it, its frame shown.
QMdiSubWindow* InArea(core::windows::MDI_MAIN& main, QWidget* window) {
    if (!window) return nullptr;
    if (!qobject_cast<QMdiSubWindow*>(window->parentWidget())) main.children().openNew(window);
    QCoreApplication::processEvents();
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

QString Box(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void StorePlacement(int screen, double top, double left, double height, double width) {
    QCOMPARE(core::SystemDb->exec(QStringLiteral("UPDATE 画面サイズ SET ＴＯＰ = ?, ＬＥＦＴ = ?, "
                                                 "縦 = ?, 横 = ? WHERE 画面ID = ?"),
                                  {top, left, height, width, screen}),
             1);
}

QSize StoredSize(int screen) {
    auto q = core::SystemDb->query(QStringLiteral("SELECT 縦, 横 FROM 画面サイズ WHERE 画面ID = ?"),
                                   {screen});
    if (!q.next()) return {};
    return {int(std::lround(q.value(1).toDouble())), int(std::lround(q.value(0).toDouble()))};
}

// Sizes in twips compare to within a pixel of the screen (15 twips at 96 dots per inch).
bool Near(QSize a, QSize b) {
    return std::abs(a.width() - b.width()) <= 15 && std::abs(a.height() - b.height()) <= 15;
}

struct Measured {
    const char* screen;  // the gallery's name
    int number;          // its placement row
    QSize least;         // the least size of its resize rules (twips)
};

const Measured kMeasured[] = {
    {"SYUTUBAHYOU_ITIRAN", 1, {10200, 5000}},
    {"SYUTUBA2", 2, {7000, 5000}},
    {"SEISEKI", 3, {7000, 5000}},
    {"kyousouumaseiseki_ITIRAN_00", 7, {7000, 5000}},
    {"kyousouuma_ITIRAN", 10, {7000, 5000}},
    {"UMAREN", 11, {7000, 5200}},
    {"umajyouhou", 4, {7000, 5000}},
    {"KISYUGAMEN", 5, {7000, 5000}},
    {"tyoukyousi", 6, {7000, 5000}},
};

}  // namespace

class ChildPlaceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::ScriptedMessages> m_messages;
    std::unique_ptr<core::windows::MDI_MAIN> m_main;

    QMdiArea& area() { return m_main->children().area(); }
    QRect areaRect() { return area().viewport()->rect(); }

private slots:
    void initTestCase() { QVERIFY(m_month.valid()); }

    void init() {
        m_messages = std::make_unique<ui::ScriptedMessages>();
        m_main = std::make_unique<core::windows::MDI_MAIN>(*m_messages);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->setGeometry(0, 0, 1280, 1000);
        QCoreApplication::processEvents();
    }

    void cleanup() {
        area().closeAllSubWindows();
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void designPlaceIsTheFrames_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name :
             {"S_kensaku", "H_kyousouuma_kensaku", "Kuma_kensaku", "y_print", "CARENDER"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void designPlaceIsTheFrames() {
        QFETCH(QString, screen);
        // Another window open first: the area would cascade the next one.
        QVERIFY(InArea(*m_main, OpenScreen(QStringLiteral("WAKUREN"), *m_messages, *m_main)));
        QMdiSubWindow* frame = InArea(*m_main, OpenScreen(screen, *m_messages, *m_main));
        QVERIFY(frame);
        QCOMPARE(frame->pos(), QPoint(0, 0));
        QVERIFY2(areaRect().contains(frame->geometry()), qPrintable(Box(frame->geometry())));
    }

    void storedPlacementOffTheAreaOpensInsideIt_data() {
        QTest::addColumn<int>("child");
        for (int c = 0; c < int(std::size(kMeasured)); ++c) QTest::newRow(kMeasured[c].screen) << c;
    }
    void storedPlacementOffTheAreaOpensInsideIt() {
        QFETCH(int, child);
        const Measured& m = kMeasured[child];
        StorePlacement(m.number, 12000, 16000, 6000, 10500);
        QMdiSubWindow* frame =
            InArea(*m_main, OpenScreen(QString::fromLatin1(m.screen), *m_messages, *m_main));
        QVERIFY(frame);
        QVERIFY2(areaRect().contains(frame->geometry()),
                 qPrintable(Box(frame->geometry()) + QStringLiteral(" in ") + Box(areaRect())));
    }

    // What the rules read is what is stored and restored: a stored size comes back as the rules'
    // size, one below the least comes back at the least, and closing stores the rules' size.
    void rulesStoreAndRestoreOneMeasure_data() {
        QTest::addColumn<int>("child");
        QTest::addColumn<QSize>("stored");
        for (int c = 0; c < int(std::size(kMeasured)); ++c) {
            QTest::addRow("%s/design", kMeasured[c].screen) << c << QSize(10500, 6285);
            QTest::addRow("%s/small", kMeasured[c].screen) << c << QSize(6000, 2800);
        }
    }
    void rulesStoreAndRestoreOneMeasure() {
        QFETCH(int, child);
        QFETCH(QSize, stored);
        const Measured& m = kMeasured[child];
        StorePlacement(m.number, 0, 0, stored.height(), stored.width());
        QPointer<QWidget> window = OpenScreen(QString::fromLatin1(m.screen), *m_messages, *m_main);
        QMdiSubWindow* frame = InArea(*m_main, window);
        QVERIFY(frame);
        QWidget* body = ui::MeasuredBody(*frame);
        QVERIFY(body);
        QSize expected = stored.expandedTo(m.least);
        if (QString::fromLatin1(m.screen) == QStringLiteral("UMAREN"))
            expected.setHeight(5200);  // its rules hold it at one height
        const QSize opened = ui::RuleSize(*body);
        // The quinella odds window opens wide enough for its grid.
        const QSize compared =
            m.number == 11 ? QSize(std::min(opened.width(), expected.width()), opened.height())
                           : opened;
        QVERIFY2(Near(compared, expected),
                 qPrintable(QStringLiteral("%1x%2").arg(opened.width()).arg(opened.height())));
        // Dragged below the least size, the frame stops where the rules' size is the least.
        frame->resize(50, 50);
        QCoreApplication::processEvents();
        const QSize least = ui::RuleSize(*body);
        QVERIFY2(Near(least, m.least),
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        // Not a pixel short of it either: the rules still place the controls there.
        QVERIFY2(least.width() >= m.least.width() && least.height() >= m.least.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
        ui::CloseWindow(*window);
        QCoreApplication::processEvents();
        QVERIFY(Near(StoredSize(m.number), least));
    }

    // Maximised on an area smaller than its least size, a window keeps the layout it had: its
    // frame cannot shrink below the least size, but what the user sees is the area.
    void smallMaximisedWindowKeepsItsLayout_data() {
        QTest::addColumn<int>("child");
        for (int c = 0; c < int(std::size(kMeasured)); ++c) QTest::newRow(kMeasured[c].screen) << c;
    }
    void smallMaximisedWindowKeepsItsLayout() {
        QFETCH(int, child);
        const Measured& m = kMeasured[child];
        StorePlacement(m.number, 0, 0, 6600, 11000);
        QMdiSubWindow* frame =
            InArea(*m_main, OpenScreen(QString::fromLatin1(m.screen), *m_messages, *m_main));
        QVERIFY(frame);
        QWidget* body = ui::MeasuredBody(*frame);
        QVERIFY(body);
        const auto layout = [body] {
            QStringList boxes;
            for (QWidget* w : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!w->objectName().isEmpty())
                    boxes << w->objectName() + QLatin1Char(' ') + Box(w->geometry());
            return boxes;
        };
        const QStringList before = layout();
        QVERIFY(!before.isEmpty());
        m_main->resize(420, 330);
        QCoreApplication::processEvents();
        QVERIFY(areaRect().width() < ui::Px(*frame, m.least.width()) ||
                areaRect().height() < ui::Px(*frame, m.least.height()));
        frame->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(layout(), before);
    }

    // The statistics screen lays its parts out from the size it stored.
    void statisticsScreenPartsFollowTheStoredSize() {
        StorePlacement(7, 0, 0, 6285, 10230);
        QWidget* window =
            OpenScreen(QStringLiteral("kyousouumaseiseki_ITIRAN_00"), *m_messages, *m_main);
        QVERIFY(InArea(*m_main, window));
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        auto* close = window->findChild<QPushButton*>(QStringLiteral("CMD_close"));
        QVERIFY(tabs && close);
        QVERIFY(std::abs(tabs->height() - ui::Px(*window, 6285 - 1050)) <= 1);
        QVERIFY(std::abs(close->y() - ui::Px(*window, 6285 - 850)) <= 1);
        QVERIFY(close->isVisibleTo(window));
        QVERIFY(window->rect().contains(QRect(close->mapTo(window, QPoint()), close->size())));
    }

    void framesShowTheBoxesTheDesignGives_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<bool>("maximise");
        QTest::newRow("S_kensaku") << "S_kensaku" << true << false;
        QTest::newRow("H_kyousouuma_kensaku") << "H_kyousouuma_kensaku" << true << false;
        QTest::newRow("Kuma_kensaku") << "Kuma_kensaku" << true << false;
        QTest::newRow("y_print") << "y_print" << true << false;
        QTest::newRow("WAKUREN") << "WAKUREN" << false << false;
        QTest::newRow("kisyu_list") << "kisyu_list" << false << false;
        QTest::newRow("tyoukyousi_list") << "tyoukyousi_list" << false << false;
        QTest::newRow("SEISEKI") << "SEISEKI" << true << true;
        QTest::newRow("SYUTUBA2") << "SYUTUBA2" << true << true;
    }
    void framesShowTheBoxesTheDesignGives() {
        QFETCH(QString, screen);
        QFETCH(bool, minimise);
        QFETCH(bool, maximise);
        QMdiSubWindow* frame = InArea(*m_main, OpenScreen(screen, *m_messages, *m_main));
        QVERIFY(frame);
        QCOMPARE(bool(frame->windowFlags() & Qt::WindowMinimizeButtonHint), minimise);
        QCOMPARE(bool(frame->windowFlags() & Qt::WindowMaximizeButtonHint), maximise);
        QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // The odds windows show their whole grid, as far as the area holds it: UMAREN when it has
    // no stored placement (a stored one comes back as stored).
    void oddsWindowsOpenLargeEnoughForTheirGrids_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("WAKUREN") << "WAKUREN";
        QTest::newRow("UMAREN") << "UMAREN";
    }
    void oddsWindowsOpenLargeEnoughForTheirGrids() {
        QFETCH(QString, screen);
        core::SystemDb->exec(
            QStringLiteral("UPDATE 画面サイズ SET ＴＯＰ = NULL, ＬＥＦＴ = NULL, "
                           "縦 = NULL, 横 = NULL WHERE 画面ID = 11"));
        QWidget* window = OpenScreen(screen, *m_messages, *m_main);
        QMdiSubWindow* frame = InArea(*m_main, window);
        QVERIFY(frame);
        auto* grid = window->findChild<grid::CellGridView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid);
        QVERIFY(grid->grid().cols() > 0);
        const bool filled = frame->width() >= areaRect().width() - 1;
        QVERIFY2(grid->horizontalScrollBar()->maximum() == 0 || filled,
                 qPrintable(QStringLiteral("frame %1 wide, grid scrolls %2 across")
                                .arg(frame->width())
                                .arg(grid->horizontalScrollBar()->maximum())));
        QVERIFY(areaRect().contains(frame->geometry()));
        if (screen == QStringLiteral("WAKUREN")) QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
    }

private:
    gallery::GalleryMonth m_month;
};

QTEST_MAIN(ChildPlaceTest)
#include "child_place_test.moc"
