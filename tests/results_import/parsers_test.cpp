// The corner passing-order and start-incident parsers: tables of texts and what they give.

#include "import/readers/corner_order.h"
#include "import/readers/start_incident.h"
#include "results_fixture.h"

#include <map>

namespace ta::import {
namespace {

using Places = std::map<int, int>;  // horse -> value; every other horse 0

Places placesOf(const CornerMatrix& m, int line) {
    Places out;
    for (int h = 1; h <= 18; ++h)
        if (m[h][line] != 0) out[h] = m[h][line];
    return out;
}

struct CornerCase {
    int point;
    const char16_t* text;
    Places expected;
};

TEST(CornerOrder, TextsAndTheirPlaces) {
    const CornerCase cases[] = {
        {3, u"3,5(1.7.)8", {{3, 1}, {5, 1}, {1, 1}, {7, 2}, {8, 1}}},
        {3, u"12-4", {{12, 1}, {4, 1}}},
        {12, u"(止4.11.)", {{4, 1}, {11, 2}}},
        {2, u"止4", {{4, 1}}},
        {4, u"2(6.9.", {{2, 1}, {6, 1}, {9, 2}}},
        {0, u"1,2=3", {{1, 1}, {2, 1}, {3, 1}}},
        {4, u"(1.落7.)", {{1, 1}, {7, 2}}},
        {4, u"１２，３", {{12, 1}, {3, 1}}},  // full-width digits
        {4, u"5(2.5.)", {{5, 2}, {2, 1}}},    // the later mention wins
        {4, u"(1.7)", {{1, 1}, {7, 2}}},      // a last member without "."
        // Outside the matrix: left out, the rest still read.
        {4, u"19,0,3(20.4.)", {{3, 1}, {4, 2}}},
        {4, u"(..5.)", {{5, 3}}},   // empty members name nobody
        {4, u"(x1.2.)", {{2, 2}}},  // a member that is no number
        {4, u"(1)", {}},            // a one-character group
        {4, u"", {}},
        {1, u"3,5(1.7.)8", {}},  // the back straight is not parsed
        {13, u"3,5", {}},
    };
    for (const CornerCase& c : cases) {
        CornerMatrix m{};
        ParseCornerOrder(c.point, 5, c.text, m);
        EXPECT_EQ(placesOf(m, 5), c.expected) << QString::fromUtf16(c.text).toStdString();
        for (int line = 1; line <= 9; ++line) {
            if (line == 5) continue;
            EXPECT_TRUE(placesOf(m, line).empty());
        }
    }
}

TEST(CornerOrder, NoPointCodeMeansNoCorner) {
    CornerMatrix m{};
    ParseCornerOrder(QVariant(), 1, u"1,2", m);
    EXPECT_TRUE(placesOf(m, 1).empty());
}

struct StartCase {
    const char16_t* text;
    std::optional<float> value;  // nullopt: the text writes nothing
    std::vector<int> horses;
};

TEST(StartIncident, TextsWithTheirLengthsAndSeconds) {
    const StartCase cases[] = {
        {u"(03)出遅れ2馬身", 20.0f, {3}},
        {u"(03)(11)出遅れ1馬身半", 15.0f, {3, 11}},
        {u"(05)半馬身出遅れ", 5.0f, {5}},
        {u"(07)ダッシュつかず", 5.0f, {7}},
        {u"(07)出遅れ２馬身", 20.0f, {7}},
        {u"(07)アオって出遅れ3馬身", 30.0f, {7}},
        {u"(07)出遅れ1秒", 50.0f, {7}},
        {u"(07)出遅れ●秒", 0.0f, {7}},
        {u"(07)出遅れ半秒", std::nullopt, {}},  // no digit before 秒
        {u"(07)出遅れ１秒半", 50.0f, {7}},      // 半 counts with lengths only
        {u"(07)アオル", 5.0f, {7}},
        {u"(07)つまずく2馬身", std::nullopt, {}},  // no start incident named
        {u"馬身出遅れ", std::nullopt, {}},
        {u"出遅れ(03)", 5.0f, {}},  // characters 2-3 are no number
        {u"(01)(02)(03)(04)(05)(06)(07)(08)出遅れ", 5.0f, {1, 2, 3, 4, 5, 6, 7}},
        {u"(03)(19)(00)(05)出遅れ", 5.0f, {3, 5}},  // outside the table: left out
        {u"(300)出遅れ", 5.0f, {}},
    };
    for (const StartCase& c : cases) {
        const auto got = ReadStartIncident(c.text);
        const std::string label = QString::fromUtf16(c.text).toStdString();
        ASSERT_EQ(got.has_value(), c.value.has_value()) << label;
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->value, *c.value) << label;
        EXPECT_EQ(got->horses, c.horses) << label;
    }
}

class StartIncidentRows : public test::ResultsImportTest {};

TEST_F(StartIncidentRows, SetsStartOfEachHorseNamedAddingRows) {
    core::SystemKind = 1;
    test::AddRow(core::AnalogTable,
                 {{"日付", 20240106}, {"場コード", 6}, {"レースNO", 1}, {"馬番", 3}, {"不利2", 1}});
    ParseStartIncident(20240106, 6, 1, u"(03)(11)出遅れ1馬身半");
    EXPECT_FLOAT_EQ(fieldOf(core::AnalogTable, {20240106, 6, 1, 3}, "スタート").toFloat(), 15.0f);
    EXPECT_EQ(fieldOf(core::AnalogTable, {20240106, 6, 1, 3}, "不利2").toInt(), 1);
    EXPECT_FLOAT_EQ(fieldOf(core::AnalogTable, {20240106, 6, 1, 11}, "スタート").toFloat(), 15.0f);
    // A later text of the same race wins.
    ParseStartIncident(20240106, 6, 1, u"(11)出遅れ3馬身");
    EXPECT_FLOAT_EQ(fieldOf(core::AnalogTable, {20240106, 6, 1, 11}, "スタート").toFloat(), 30.0f);
    EXPECT_EQ(core::AnalogTable->recordCount(), 2);
}

TEST_F(StartIncidentRows, NothingWithSystemKindZero) {
    ParseStartIncident(20240106, 6, 1, u"(03)出遅れ2馬身");
    EXPECT_EQ(core::AnalogTable->recordCount(), 0);
}

}  // namespace
}  // namespace ta::import
