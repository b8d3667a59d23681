// The output screen's 印刷 on a generated month: the chosen layout shown in a modeless preview
// with its flag, a second print closing the first preview, closing the screen closing only the
// 簡易SYS report, and the race card's print of one race without a dialog.
#include "output/print/windows/sheet_previews.h"
#include "output/print/windows/y_print.h"

#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "platform/report/report_preview.h"
#include "platform/ui/scripted_messages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ta;
using output::SheetReport;

// Qt Test runs the private slots in the order they are declared, on this one object. The data
// folder, the messages and the open previews therefore carry over from slot to slot, and each slot
// has to close what the next must not find.
class PrintWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<season_run::OpenedDataFolder> m_folder;
    // Gathers the messages of all slots and is never cleared, so the tests compare its size before
    // and after a step, not with a fixed number.
    ui::ScriptedMessages m_messages;
    int32_t m_day = 0;

    // Gives back a shown screen with the day and layout entered. The caller owns it, and it is
    // destroyed at the end of the slot. The controls are found by object name, so renaming one in
    // the window makes findChild return null and the call on it crash.
    std::unique_ptr<output::y_print> open(const QString& format) {
        auto s = std::make_unique<output::y_print>(m_messages, *core::SystemDb, *core::RaceDb);
        s->show();
        s->findChild<QLineEdit*>(QStringLiteral("nen"))->setText(QString::number(m_day / 10000));
        s->findChild<QLineEdit*>(QStringLiteral("tuki"))
            ->setText(QString::number(m_day / 100 % 100));
        s->findChild<QLineEdit*>(QStringLiteral("hi"))->setText(QString::number(m_day % 100));
        s->findChild<QLineEdit*>(QStringLiteral("TAISYOU"))->setText(QStringLiteral("100"));
        auto* keisiki = s->findChild<QComboBox*>(QStringLiteral("KEISIKI"));
        // findText gives -1 for a layout not offered, which leaves the box without a choice, so
        // the text must match an entry exactly.
        keisiki->setCurrentIndex(keisiki->findText(format));
        return s;
    }
    // A plain processEvents does not carry out deleteLater here, so the pending deletions are sent
    // first and the remaining events handled after them. Without this, a closed preview would
    // still exist and the null checks on QPointer would fail.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        m_dir = std::make_unique<QTemporaryDir>();
        const season::Season s = season::GenerateSeason({3, 5, 20240106});
        const QString down = m_dir->filePath(QStringLiteral("data/Down"));
        const QStringList names = season::WriteSeasonArchives(s, down);
        m_folder =
            std::make_unique<season_run::OpenedDataFolder>(m_dir->filePath(QStringLiteral("data")));
        season_run::ImportArchives(down, names, m_messages);
        core::OutputFolder = m_dir->filePath(QStringLiteral("data/Out"));
        core::CreateSettingsRow(*core::SystemDb);
        core::CompleteOutputSettings(*core::SystemDb);
        core::CompleteFileNameSettings(*core::SystemDb);
        // The earliest day with races. The screens opened by these tests all start from it.
        m_day =
            core::RaceDb->scalar(QStringLiteral("SELECT MIN(\"日付\") FROM \"出馬表\"")).toInt();
        core::SystemKind = 1;  // 簡易SYS is offered
    }
    // The previews go first and their deletion is completed, then the data folder is closed, and
    // last the directory with its files is removed.
    void cleanupTestCase() {
        output::CloseAllSheetReports();
        settle();
        m_folder.reset();
        m_dir.reset();
    }

    void secondPrintClosesTheFirstPreview() {
        auto s = open(QStringLiteral("標準型"));
        // Taken after the screen is open, so only messages of the print itself count. A successful
        // print must add none.
        const int shownBefore = m_messages.texts().size();
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        QCOMPARE(m_messages.texts().size(), shownBefore);
        // A QPointer turns null when its object is deleted, which is how the test sees that the
        // first preview is really gone. A raw pointer would be left dangling.
        QPointer<report::ReportPreview> first = output::ShownSheetReport(SheetReport::YOSOUSI2);
        QVERIFY(first);
        QCOMPARE(first->objectName(), QStringLiteral("YOSOUSI2"));
        QVERIFY(first->isVisible());
        // 標準型 starts a page for each race, so a day of several races needs more than one.
        QVERIFY(first->pageCount() > 1);
        // The flag is a byte, and QCOMPARE wants both sides of the same type, hence the
        // conversion.
        QCOMPARE(core::StandardReportLoaded, uint8_t(1));

        // The menu entry must start the same print as the button. It comes while the first preview
        // is still open.
        s->findChild<QAction*>(QStringLiteral("mem_insatu"))->trigger();
        settle();
        QVERIFY(!first);
        QVERIFY(output::ShownSheetReport(SheetReport::YOSOUSI2));
        // Closing a preview lowers the flag, as the end of this test shows. Here the old preview
        // goes as the new one comes, and the flag must still tell of the new one.
        QCOMPARE(core::StandardReportLoaded, uint8_t(1));

        // Closes the preview as a user would, then waits for its deletion: the flag drops to 0 and
        // the lookup finds nothing.
        output::ShownSheetReport(SheetReport::YOSOUSI2)->close();
        settle();
        QCOMPARE(core::StandardReportLoaded, uint8_t(0));
        QVERIFY(!output::ShownSheetReport(SheetReport::YOSOUSI2));
    }

    void closingTheScreenClosesOnlyTheSimpleSysReport() {
        auto s = open(QStringLiteral("簡易SYS"));
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        QVERIFY(output::ShownSheetReport(SheetReport::YOSOUSI10));
        auto* keisiki = s->findChild<QComboBox*>(QStringLiteral("KEISIKI"));
        keisiki->setCurrentIndex(keisiki->findText(QStringLiteral("簡易型")));
        // Printing another layout closes the one shown.
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        settle();
        QVERIFY(!output::ShownSheetReport(SheetReport::YOSOUSI10));
        QCOMPARE(core::SimpleSysReportLoaded, uint8_t(0));
        QVERIFY(output::ShownSheetReport(SheetReport::YOSOUSI1));
        // Back to 簡易SYS, so that its report is the one open when the screen closes.
        keisiki->setCurrentIndex(keisiki->findText(QStringLiteral("簡易SYS")));
        auto* simple = output::ShownSheetReport(SheetReport::YOSOUSI1);
        QVERIFY(simple);
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        settle();
        QVERIFY(output::ShownSheetReport(SheetReport::YOSOUSI10));
        // Only the screen is closed here. That the report and its flag go as well must be the work
        // of the screen.
        s->close();
        settle();
        QVERIFY(!output::ShownSheetReport(SheetReport::YOSOUSI10));
        QCOMPARE(core::SimpleSysReportLoaded, uint8_t(0));
    }

    void refusalIsShownAndNoReport() {
        auto s = open(QStringLiteral("標準型"));
        // One box with blanks and two empty ones: both kinds must count as no date.
        s->findChild<QLineEdit*>(QStringLiteral("hi"))->setText(QStringLiteral("  "));
        s->findChild<QLineEdit*>(QStringLiteral("tuki"))->setText(QString());
        s->findChild<QLineEdit*>(QStringLiteral("nen"))->setText(QString());
        const int shownBefore = m_messages.texts().size();
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        // At least one message is required. Its wording is checked where the run itself is tested.
        QVERIFY(m_messages.texts().size() > shownBefore);
        // Holds only because the slots before this one leave no 標準型 preview open. One left over
        // would be found here and taken for a new one.
        QVERIFY(!output::ShownSheetReport(SheetReport::YOSOUSI2));
    }

    void previewPrintTellsWhereThePdfWent() {
        auto s = open(QStringLiteral("標準型"));
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        report::ReportPreview* shown = output::ShownSheetReport(SheetReport::YOSOUSI2);
        QVERIFY(shown);
        const int shownBefore = m_messages.texts().size();
        // No printer here: the preview's 印刷 writes a PDF and says where.
        shown->findChild<QPushButton*>(QStringLiteral("print"))->click();
        // Exactly one message: the note about the PDF, with no second one about a missing printer.
        QCOMPARE(m_messages.texts().size(), shownBefore + 1);
        QVERIFY(m_messages.texts().last().contains(QStringLiteral("PDF")));
        // Closed and settled so that no preview outlives the slot.
        shown->close();
        settle();
    }

    void raceCardPrintGoesOutWithoutADialog() {
        // Any race of the day serves, so the query takes the first it meets.
        auto q = core::RaceDb->query(
            QStringLiteral("SELECT \"場コード\", \"レースＮＯ\" FROM \"出馬表\" WHERE \"日付\" = ? "
                           "LIMIT 1"),
            {m_day});
        QVERIFY(q.next());
        auto s = open(QStringLiteral("標準型"));
        // Puts a preview on screen first, so there is something for the card's print to close.
        s->findChild<QPushButton*>(QStringLiteral("INSATU"))->click();
        QPointer<report::ReportPreview> shown = output::ShownSheetReport(SheetReport::YOSOUSI2);
        QVERIFY(shown);
        // Counted after the screen's own print, which leaves the card's message as the only new
        // one.
        const int shownBefore = m_messages.texts().size();
        // No printer here: the sheet goes into a PDF of the output folder.
        const report::PrintOutcome out =
            output::PrintCardRace(m_day, q.value(0).toInt(), q.value(1).toInt(),
                                  {.detailed = false, .tab = 0}, m_messages, QPrinterInfo());
        settle();
        QVERIFY(!shown);  // the card closes the layouts it uses
        QCOMPARE(out.kind, report::PrintOutcome::Kind::SavedAsPdf);
        // The output folder is made absolute before the comparison, since the path of the PDF may
        // be written in another form. The file must lie directly in the folder, not below it.
        QVERIFY(QFileInfo(out.pdfPath).absolutePath() ==
                QFileInfo(core::OutputFolder).absoluteFilePath());
        // A view that is not detailed, on tab 0, prints as 簡易型. The flag that rises is therefore
        // this one, and not the StandardReportLoaded of the 標準型 preview opened above.
        QCOMPARE(core::SimpleReportLoaded, uint8_t(1));
        QCOMPARE(m_messages.texts().size(), shownBefore + 1);  // where the PDF went
    }
};

// Supplies a main with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
