#include "platform/report/report_fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "gui_app.h"

using namespace ta::report;

namespace {

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureGuiApplication(); }
};

// The first face of each list is the one drawn to the old faces' widths (scripts/setup.sh
// installs it); the designed boxes are measured for those widths.
TEST_F(Fonts, TableMapsTheOldFacesAndDefaultsToTheProportionalOne) {
    const std::pair<const char*, QString> cases[] = {
        {"ＭＳ Ｐゴシック", kProportionalFaces.front()}, {"MS PGothic", kProportionalFaces.front()},
        {"ＭＳ ゴシック", kMonospacedFaces.front()},     {"MS Gothic", kMonospacedFaces.front()},
        {"Unknown Face", kProportionalFaces.front()},    {"", kProportionalFaces.front()}};
    for (const auto& [face, expected] : cases)
        EXPECT_EQ(InstalledFamily(QString::fromUtf8(face)), expected)
            << face << ": fonts-ipafont-gothic missing?";
}

// Windows and grids name the old faces in QFont; they resolve to the report's faces.
TEST_F(Fonts, SubstitutesAreInstalledForReportsAndWidgets) {
    InstallFaceSubstitutes();
    for (const FontSubstitute& s : FontSubstitutes()) {
        const QFontInfo report(MakeFont(FontSpec{s.layoutFamily, 9, false}, 180));
        EXPECT_EQ(report.family(), s.installedFamilies.front())
            << "fonts-ipafont-gothic missing? " << s.layoutFamily.toStdString();
        QFont widget(s.layoutFamily);
        widget.setPointSizeF(9);
        EXPECT_EQ(QFontInfo(widget).family(), s.installedFamilies.front())
            << s.layoutFamily.toStdString();
    }
}

// Texts the sheets print, as wide as the old faces drew them at 9 points (in twips): the
// Noto faces draw them a fifth to a half wider and overflow the designed boxes.
TEST_F(Fonts, WidthsMatchTheOldFaces) {
    const FontMeasure measure;
    struct Case {
        const char* face;
        const char16_t* text;
        double atMost;
    };
    const Case cases[] = {{"ＭＳ Ｐゴシック", u"ダ　６５", 600},
                          {"ＭＳ Ｐゴシック", u"１２３４５６７８９０", 1200},
                          {"ＭＳ ゴシック", u"１２３４５６７８９０", 1800}};
    for (const Case& c : cases) {
        const FontSpec spec{QString::fromUtf8(c.face), 9, false};
        double width = 0;
        for (QChar ch : QString::fromUtf16(c.text))
            width += measure.advanceTwips(QString(ch), spec);
        EXPECT_LE(width, c.atMost) << c.face << " " << QString::fromUtf16(c.text).toStdString();
    }
}

// The marks column of the sheets lines up only when every full-width character is exactly
// two half-width ones wide.
TEST_F(Fonts, MonospacedFullWidthIsTwoHalfWidthColumns) {
    const FontMeasure measure;
    const FontSpec mono{QStringLiteral("ＭＳ ゴシック"), 8.25, false};
    const double half = measure.advanceTwips(u"A", mono);
    EXPECT_NEAR(half, 8.25 * 10, 0.5);
    for (const char16_t* c : {u"1", u" ", u"ｱ", u"ﾞ", u"-"})
        EXPECT_NEAR(measure.advanceTwips(c, mono), half, 0.01)
            << QString::fromUtf16(c).toStdString();
    for (const char16_t* c : {u"あ", u"亜", u"◎", u"○", u"▲", u"△", u"×", u"　", u"Ａ", u"１"})
        EXPECT_NEAR(measure.advanceTwips(c, mono), 2 * half, 0.01)
            << QString::fromUtf16(c).toStdString();
}

TEST_F(Fonts, ProportionalFaceIsProportionalAndScalesWithSize) {
    const FontMeasure measure;
    const FontSpec small{QStringLiteral("ＭＳ Ｐゴシック"), 9, false};
    const FontSpec large{QStringLiteral("ＭＳ Ｐゴシック"), 18, false};
    EXPECT_LT(measure.advanceTwips(u"i", small), measure.advanceTwips(u"W", small));
    EXPECT_NEAR(measure.advanceTwips(u"亜", small), 180, 1);
    EXPECT_LT(measure.advanceTwips(u"ァ", small), measure.advanceTwips(u"亜", small));
    EXPECT_NEAR(measure.advanceTwips(u"W", large), 2 * measure.advanceTwips(u"W", small), 0.01);
}

// One measure serves every face of a page, one face after another and back, bold or not:
// each asks its own widths, as a measure of its own gives them.
TEST_F(Fonts, FacesAskedInTurnKeepTheirOwnWidths) {
    const FontMeasure shared;
    const FontSpec faces[] = {{QStringLiteral("ＭＳ Ｐゴシック"), 9, false},
                              {QStringLiteral("ＭＳ ゴシック"), 9, false},
                              {QStringLiteral("ＭＳ Ｐゴシック"), 9, true},
                              {QStringLiteral("ＭＳ ゴシック"), 9, false},
                              {QStringLiteral("ＭＳ Ｐゴシック"), 9, false}};
    for (const FontSpec& face : faces)
        for (const char16_t* c : {u"i", u"W", u"ァ", u"亜"}) {
            const FontMeasure own;
            EXPECT_EQ(shared.advanceTwips(c, face), own.advanceTwips(c, face))
                << face.family.toStdString() << (face.bold ? " bold " : " ")
                << QString::fromUtf16(c).toStdString();
        }
    const FontMeasure copy = shared;
    EXPECT_EQ(copy.advanceTwips(u"W", faces[2]), shared.advanceTwips(u"W", faces[2]));
}

}  // namespace
