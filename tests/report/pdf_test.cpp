/*
 * Paginates small layouts, writes them with WritePdf into a temporary folder and reads the file
 * back through pdftotext, so the assertions see the text another program finds in the PDF. Where
 * page breaks matter, the page count is asserted before writing, which tells a pagination change
 * from a writing failure. The fixture asks for the GUI application once per suite and skips its
 * tests when pdftotext is absent, even the one that reads nothing back.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "gui_app.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_render.h"
#include "sample_layouts.h"

using namespace ta::report;

namespace {

class Pdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureGuiApplication(); }

    // The text of the PDF as pdftotext reads it, pages ended by form feeds.
    static QString TextOf(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A program that did not start, ran past 30 seconds or returned an error ends here. The
        // marker text holds none of the strings the tests look for, so a failed read cannot pass
        // as a good PDF.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP()
                << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    }
};

ReportFeed JapaneseFeed() {
    ReportFeed feed;
    const QStringList races = {QStringLiteral("東京１１Ｒ天皇賞"),
                               QStringLiteral("京都１２Ｒ特別")};
    const QStringList horses = {QStringLiteral("アオイハヤテ"), QStringLiteral("ミドリノカゼ"),
                                QStringLiteral("ＡｋａｉＳｔａｒ")};
    for (const QString& race : races) {
        FeedGroup g;
        g.parent.insert(QStringLiteral("title"), race);
        // The first two characters of the race, 東京 or 京都, go before the horse name, so the same
        // horse reads differently in the two groups and an ordered search cannot take one for the
        // other. The values are 1.5, 3 and 4.5.
        for (int i = 0; i < horses.size(); ++i)
            g.children.push_back(Row{{QStringLiteral("name"), race.left(2) + horses[i]},
                                     {QStringLiteral("value"), (i + 1) * 1.5}});
        feed.push_back(std::move(g));
    }
    return feed;
}

TEST_F(Pdf, TextReadsBackInOrderOfTheLayout) {
    ReportLayout layout = test::SmallLayout();
    // SmallLayout has no field for "value". This one starts at 2100, clear of the name field that
    // ends at 2000, so both stand on the same line of the detail.
    layout.detail->items.push_back(Field(2100, 0, 800, 200, QStringLiteral("value")));
    const FontMeasure measure;
    const auto pages = Paginate(layout, JapaneseFeed(), measure);
    // A group takes 300 + 3 x 500 + 300 = 2100 twips, so two of them cannot share a sheet 3400
    // high.
    ASSERT_EQ(pages.size(), 2u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    const WriteResult written = WritePdf(pages, path, QStringLiteral("予想紙"));
    ASSERT_TRUE(written.ok) << written.error.toStdString();

    const QString text = TextOf(path);
    const QStringList inOrder = {"PH",
                                 "東京１１Ｒ天皇賞",
                                 "東京アオイハヤテ",
                                 "1.5",
                                 "東京ミドリノカゼ",
                                 "3",
                                 "東京ＡｋａｉＳｔａｒ",
                                 "4.5",
                                 "GF",
                                 "京都１２Ｒ特別",
                                 "京都アオイハヤテ",
                                 "GF",
                                 "PF"};
    // The search resumes behind the previous hit, so order is tested as well as presence, and the
    // second "GF" has to be a later one than the first.
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
        const qsizetype found = text.indexOf(expected, at);
        ASSERT_GE(found, 0) << "missing after " << at << ": " << expected.toStdString() << "\n"
                            << text.toStdString();
        at = found + expected.size();
    }
}

TEST_F(Pdf, EveryPageBecomesAPageOfTheFile) {
    const FontMeasure measure;
    const auto pages = Paginate(test::SmallLayout(), test::NumberedFeed({5, 5}), measure);
    ASSERT_EQ(pages.size(), 3u);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    ASSERT_TRUE(WritePdf(pages, path, QStringLiteral("pages")).ok);
    // The form feed behind the last page would leave an empty fourth part, so empty parts are
    // dropped.
    const QStringList sheets = TextOf(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(sheets.size(), 3);
    // The breaks follow from the heights: G1 and its five rows fill 300 + 5 x 500 = 2800 twips,
    // which pushes its footer to page two. There GF, G2 and four rows take 2600, and a fifth row
    // would make 3100, so G2-5 opens page three. The closing \s keeps G1-1 from matching a longer
    // number.
    const QStringList starts = {R"(PH\s+G1\s+G1-1\s)", R"(PH\s+GF\s+G2\s+G2-1\s)",
                                R"(PH\s+G2-5\s+GF\s)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sheets[i].trimmed().contains(QRegularExpression("^" + starts[i])))
            << sheets[i].toStdString();
        EXPECT_TRUE(sheets[i].trimmed().endsWith(QStringLiteral("PF"))) << sheets[i].toStdString();
    }
}

TEST_F(Pdf, ClippedTextDoesNotReachTheFile) {
    ReportLayout layout = test::SmallLayout();
    const FontMeasure measure;
    ReportFeed feed = test::NumberedFeed({1});
    // The name field is 2000 twips, or 100 points, wide, far too narrow for 57 letters at 9
    // points. XYZZY occurs just once, at the very end, so finding it would mean the hidden tail
    // was written.
    feed[0].children[0][QStringLiteral("name")] =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZXYZZY");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.pdf"));
    ASSERT_TRUE(WritePdf(Paginate(layout, feed, measure), path, QStringLiteral("clip")).ok);
    const QString text = TextOf(path);
    // The visible start must be there too, otherwise an empty or unreadable file would satisfy the
    // check below.
    EXPECT_TRUE(text.contains(QStringLiteral("ABCDEF"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("XYZZY"))) << text.toStdString();
}

TEST_F(Pdf, UnwritablePathIsReported) {
    QTemporaryDir dir;
    // Just the temporary folder exists. The folders named below it are not made beforehand, so the
    // file has nowhere to go.
    const WriteResult written =
        WritePdf({}, dir.filePath(QStringLiteral("no/such/folder/x.pdf")), QStringLiteral("x"));
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.isEmpty());
}

}  // namespace
