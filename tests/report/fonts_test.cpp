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

TEST_F(Fonts, TableMapsTheOldFacesAndDefaultsToTheProportionalOne) {
    const std::pair<const char*, QString> cases[] = {
        {"ＭＳ Ｐゴシック", kProportionalFace}, {"MS PGothic", kProportionalFace},
        {"ＭＳ ゴシック", kMonospacedFace},     {"MS Gothic", kMonospacedFace},
        {"Unknown Face", kProportionalFace},    {"", kProportionalFace}};
    for (const auto& [face, expected] : cases)
        EXPECT_EQ(InstalledFamily(QString::fromUtf8(face)), expected) << face;
}

TEST_F(Fonts, SubstitutesAreInstalled) {
    for (const FontSubstitute& s : FontSubstitutes()) {
        const QFontInfo info(MakeFont(FontSpec{s.layoutFamily, 9, false}, 180));
        EXPECT_EQ(info.family(), s.installedFamily)
            << "fonts-noto-cjk missing? " << s.layoutFamily.toStdString();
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
    EXPECT_NEAR(measure.advanceTwips(u"あ", small), 180, 1);
    EXPECT_NEAR(measure.advanceTwips(u"W", large), 2 * measure.advanceTwips(u"W", small), 0.01);
}

}  // namespace
