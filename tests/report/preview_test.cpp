/*
 * Drives the preview window as a user would, finding its buttons and labels by object name and
 * clicking them, then checks what the window shows and signals. Previews are created on the heap
 * with an owner widget as parent, so they go with the owner if closing has not removed them
 * already. Tests that look at native window properties wait for exposure first, because the window
 * handle and frame are not settled before that. The closed signal matters most to callers, who use
 * it to clear their own flag, so it is tested for both ways a preview can end.
 */
#include "platform/report/report_preview.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "sample_layouts.h"

using namespace ta::report;

// Qt Test runs the private slots as tests. The two helpers stand above that section so that they
// are not run as tests themselves.
class PreviewTest : public QObject {
    Q_OBJECT

    std::vector<Page> threePages() const {
        // Two groups of five rows break into three pages with SmallLayout, enough for a first, a
        // middle and a last page.
        return Paginate(test::SmallLayout(), test::NumberedFeed({5, 5}), FontMeasure());
    }

    static void flushDeletes() {
        // Deferred deletions wait for control to return to an event loop, and no loop runs between
        // the lines of a test. They are therefore requested by type; processEvents alone would not
        // be enough to rely on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    void opensModelessAndPages() {
        QWidget owner;
        owner.show();
        auto* preview = new ReportPreview(threePages(), {QStringLiteral("予想紙"), QString()},
                                          QStringLiteral("SHEET"), &owner);
        preview->move(0, 93);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->objectName(), QStringLiteral("SHEET"));
        // A parent normally embeds a widget. Being a window as well means the preview is owned by
        // the other widget but stands on its own.
        QVERIFY(preview->isWindow());
        QCOMPARE(preview->parentWidget(), &owner);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(preview->pageCount(), 3);

        auto* label = preview->findChild<QLabel*>(QStringLiteral("pageLabel"));
        auto* next = preview->findChild<QPushButton*>(QStringLiteral("nextPage"));
        auto* previous = preview->findChild<QPushButton*>(QStringLiteral("previousPage"));
        QVERIFY(label && next && previous);
        QCOMPARE(label->text(), QStringLiteral("1 / 3"));
        // On the first page there is nothing to go back to, and after two clicks on a three-page
        // report nothing to go forward to, so the matching button is disabled.
        QVERIFY(!previous->isEnabled());
        next->click();
        next->click();
        QCOMPARE(label->text(), QStringLiteral("3 / 3"));
        QVERIFY(!next->isEnabled());
        previous->click();
        // currentPage counts from 0 while the label counts from 1: two steps forward reach index
        // 2, shown as "3 / 3", and one step back gives index 1.
        QCOMPARE(preview->currentPage(), 1);

        auto* view = preview->findChild<QWidget*>(QStringLiteral("pageView"));
        const int width = view->width();
        preview->setZoom(2.0);
        // Widths are whole pixels, so doubling may be off by one through rounding. The comparison
        // also relies on the preview opening at a zoom of 1.
        QVERIFY(qAbs(view->width() - 2 * width) <= 1);
        preview->close();
    }

    // A preview the owner could cover would stay open unseen; one taller than the screen
    // hides its lower pages and buttons.
    void staysAboveItsOwnerAndFitsTheScreen() {
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        auto* preview = new ReportPreview(threePages(), {QStringLiteral("x"), QString()},
                                          QStringLiteral("SHEET"), &owner);
        const QRect area = owner.screen()->availableGeometry();
        // The position is given before show, so the window has to fit itself into what remains of
        // the screen below that point.
        preview->placeAt(area.topLeft() + QPoint(0, 93));
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->windowType(), Qt::Dialog);  // window managers keep it above its owner
        // windowHandle is null until the native window exists, hence the two waits for exposure
        // above.
        QCOMPARE(preview->windowHandle()->transientParent(), owner.windowHandle());
        QVERIFY(preview->windowFlags() & Qt::WindowMaximizeButtonHint);
        // frameGeometry includes the title bar and borders, so it is the outer corner that must
        // land on the requested point, and the whole frame that must fit the area.
        QCOMPARE(preview->frameGeometry().topLeft(), area.topLeft() + QPoint(0, 93));
        QVERIFY2(area.contains(preview->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(preview->frameGeometry().width())
                                .arg(preview->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
        preview->close();
    }

    // The caller's loaded flag follows the window: set when shown, cleared when it closes.
    void closingReleasesTheLoadedFlag() {
        QWidget owner;
        uint8_t loaded = 0;
        // QPointer turns null when the object is destroyed, which makes the deletion itself
        // testable at the end.
        QPointer<ReportPreview> preview = new ReportPreview(
            threePages(), {QStringLiteral("x"), QString()}, QStringLiteral("SHEET"), &owner);
        connect(preview, &ReportPreview::closed, [&loaded] { loaded = 0; });
        preview->show();
        loaded = 1;
        QSignalSpy closed(preview.data(), &ReportPreview::closed);
        preview->findChild<QPushButton*>(QStringLiteral("closePreview"))->click();
        flushDeletes();
        QCOMPARE(loaded, uint8_t{0});
        // Closing and the later destruction together must signal once; a second signal could clear
        // a flag the caller has since set for a new preview.
        QCOMPARE(closed.count(), 1);
        QVERIFY(preview.isNull());
    }

    void ownerGoingAwayAlsoReleasesTheFlag() {
        // On the heap, so that the test can delete it while the preview is still open.
        auto* owner = new QWidget;
        uint8_t loaded = 1;
        auto* preview = new ReportPreview(threePages(), {QStringLiteral("x"), QString()},
                                          QStringLiteral("SHEET"), owner);
        int told = 0;
        connect(preview, &ReportPreview::closed, [&] {
            loaded = 0;
            ++told;
        });
        preview->show();
        // Deleting the parent destroys the preview without a call to close, so the signal has to
        // come from the destruction. The captured variables outlive both widgets.
        delete owner;
        QCOMPARE(loaded, uint8_t{0});
        QCOMPARE(told, 1);
    }

    void printWithoutAPrinterTellsWhereThePdfWent() {
        // With a default printer the click would send real pages to it.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a real printer is set up here");
        QTemporaryDir dir;
        QWidget owner;
        auto* preview = new ReportPreview(threePages(), {QStringLiteral("x"), dir.path()},
                                          QStringLiteral("SHEET"), &owner);
        QSignalSpy printed(preview, &ReportPreview::printed);
        preview->findChild<QPushButton*>(QStringLiteral("print"))->click();
        // The signal is expected straight after the click, with no event processing between, so
        // printing finishes within the click.
        QCOMPARE(printed.count(), 1);
        const auto outcome = printed.first().first().value<PrintOutcome>();
        QCOMPARE(outcome.kind, PrintOutcome::Kind::SavedAsPdf);
        QVERIFY(QFileInfo::exists(outcome.pdfPath));
    }

    void emptyReportOpensAndSaysNoPages() {
        QWidget owner;
        auto* preview = new ReportPreview({}, {QStringLiteral("x"), QString()},
                                          QStringLiteral("SHEET"), &owner);
        preview->show();
        // The shown number must not be the index plus one here, which would read "1 / 0".
        QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(),
                 QStringLiteral("0 / 0"));
        preview->close();
    }
};

// Supplies main with an application object, which widgets need before they can be created.
QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
