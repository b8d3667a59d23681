/*
 * Tests printing on a machine without a printer, where PrintPages saves a PDF in a given folder
 * instead. A default QPrinterInfo stands for the absent printer, so the results do not depend on
 * the machine's own setup. The outcome's kind says what happened, and the tests check that its
 * path, its reason and the files on disk agree with it. FallbackPdfPath, which picks the file
 * name, is tested by itself with a fixed time so that whole names can be compared.
 */
#include "platform/report/report_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "gui_app.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "sample_layouts.h"
#include "small_disk.h"

using namespace ta::report;

namespace {

class Printing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureGuiApplication(); }
    // One group of two rows takes 300 + 2 x 500 + 300 = 1600 twips and fits on a single page.
    std::vector<Page> pages() const {
        return Paginate(test::SmallLayout(), test::NumberedFeed({2}), FontMeasure());
    }
};

struct NameCase {
    const char* documentName;
    const char* expectedFile;
};

// Separators, reserved characters and control characters turn into underscores, and leading dots
// are dropped: "../../etc/passwd" becomes "_.._etc_passwd". In the name with many symbols, five
// underscores replace the characters after z and a sixth joins the time stamp. A name of blanks
// falls back to "report".
TEST_F(Printing, FallbackFileStaysInsideItsFolderWhateverTheName) {
    QTemporaryDir dir;
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    const NameCase cases[] = {
        {"予想紙", "予想紙_20240102_030405.pdf"},
        {"a/b\\c", "a_b_c_20240102_030405.pdf"},
        {"../../etc/passwd", "_.._etc_passwd_20240102_030405.pdf"},
        {"", "report_20240102_030405.pdf"},
        {"  ", "report_20240102_030405.pdf"},
        {"x:y*z?\"<>|", "x_y_z______20240102_030405.pdf"},
        {"tab\there", "tab_here_20240102_030405.pdf"},
    };
    for (const NameCase& c : cases) {
        const QString path = FallbackPdfPath(dir.path(), QString::fromUtf8(c.documentName), when);
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.expectedFile)) << c.documentName;
        // The file must lie directly in the folder; a name that kept a slash would point
        // elsewhere.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath())
            << c.documentName;
    }
}

TEST_F(Printing, FallbackNeverOverwritesAnEarlierFile) {
    QTemporaryDir dir;
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    const QString first = FallbackPdfPath(dir.path(), QStringLiteral("x"), when);
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. The second call has the same arguments, so just the file on disk can make its
    // answer differ.
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = FallbackPdfPath(dir.path(), QStringLiteral("x"), when);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("x_20240102_030405_2.pdf"));
}

TEST_F(Printing, WithoutAPrinterThePagesGoToAPdfInTheGivenFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Out/nested"));  // made when missing
    const PrintOutcome out =
        PrintPages(pages(), {QStringLiteral("予想紙"), folder}, QPrinterInfo());
    ASSERT_EQ(out.kind, PrintOutcome::Kind::SavedAsPdf) << out.reason.toStdString();
    EXPECT_TRUE(out.printerName.isEmpty());
    // Even a successful save carries a reason, since the caller asked for paper and the user has
    // to learn why a file came instead.
    EXPECT_FALSE(out.reason.isEmpty());
    EXPECT_EQ(QFileInfo(out.pdfPath).absolutePath(), QDir(folder).absolutePath());
    EXPECT_GT(QFileInfo(out.pdfPath).size(), 0);
}

TEST_F(Printing, AFolderThatCannotBeMadeIsAFailureNotASuccess) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile(file).open(QIODevice::WriteOnly);
    // Two ways to have no usable folder: none given, and one below a plain file, where no
    // directory can be made.
    for (const QString& folder : {QString(), file + QStringLiteral("/Out")}) {
        const PrintOutcome out = PrintPages(pages(), {QStringLiteral("x"), folder}, QPrinterInfo());
        EXPECT_EQ(out.kind, PrintOutcome::Kind::Failed) << folder.toStdString();
        EXPECT_TRUE(out.pdfPath.isEmpty());
        EXPECT_FALSE(out.reason.isEmpty());
    }
}

// A PDF cut by a full disk opens in no reader; it used to be reported as saved.
TEST_F(Printing, APdfTheDiskCannotHoldIsAFailureAndLeavesNoFile) {
    // Enough pages for a PDF of many disk pages.
    const std::vector<Page> one = pages();
    std::vector<Page> many;
    for (int i = 0; i < 60; ++i) many.insert(many.end(), one.begin(), one.end());
    QTemporaryDir room;
    // A first run with enough room gives the real PDF size, from which the small disk is measured.
    const PrintOutcome whole =
        PrintPages(many, {QStringLiteral("予想紙"), room.path()}, QPrinterInfo());
    ASSERT_EQ(whole.kind, PrintOutcome::Kind::SavedAsPdf);
    const int pdfKiB = int(QFileInfo(whole.pdfPath).size() / 1024);
    ASSERT_GT(pdfKiB, 8);
    struct Case {
        const char* name;
        int diskKiB;
        bool filled;
    };
    // The first disk has no room from the start; the second runs out midway, so that part of the
    // PDF may already be written. A PDF of 100 KiB would get a disk of 50.
    const Case cases[] = {
        {"a full disk", 64, true},
        {"room for half the PDF", pdfKiB / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ta::test::SmallDisk disk(c.diskKiB);
        // Skipping returns from the test, so the remaining cases are not tried either.
        if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
        if (c.filled) {
            ASSERT_TRUE(disk.fill());
        }
        const PrintOutcome out =
            PrintPages(many, {QStringLiteral("予想紙"), disk.path()}, QPrinterInfo());
        EXPECT_EQ(out.kind, PrintOutcome::Kind::Failed);
        // In the user's words, the system's reason in parentheses.
        EXPECT_TRUE(out.reason.startsWith(
            QStringLiteral("プリンタが設定されていません。PDFファイル") + disk.path()))
            << out.reason.toStdString();
        EXPECT_TRUE(out.reason.endsWith(
            QStringLiteral(".pdfに書き込めませんでした（ディスクの空き容量が足りません）")))
            << out.reason.toStdString();
        EXPECT_TRUE(QDir(disk.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        disk.makeRoom();
        // The filler is removed first, so whatever is still listed was left by PrintPages. Hidden
        // entries count too, as a temporary file might be one.
        EXPECT_TRUE(QDir(disk.path())
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
}

TEST_F(Printing, NoPagesPrintsNothingAndSaysSo) {
    QTemporaryDir dir;
    const PrintOutcome out = PrintPages({}, {QStringLiteral("x"), dir.path()}, QPrinterInfo());
    EXPECT_EQ(out.kind, PrintOutcome::Kind::NothingToPrint);
    // An empty report must not leave a blank PDF behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Printing, PaperWithoutAPrinterIsA4Portrait) {
    // A twip is 1/1440 inch: 210 mm / 25.4 x 1440 = 11905.5 and 297 mm gives 16837.8, both rounded
    // up.
    EXPECT_EQ(DefaultPaperTwips(QPrinterInfo()), QSizeF(11906, 16838));
}

}  // namespace
