// The frame of the statistics query: the empty window, the row forms, the joining rule and
// the statement's shape.
#include "fake_lookups.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ta::screens::statistics;

const QDate kToday(2024, 6, 1);

StatsBuild Build(const StatsSearchValues& v, StatsAnswers answers = {}) {
    return BuildStatsQuery(v, ta::test::FakeLookups(), answers, kToday);
}

const QString kEmpty = QStringLiteral("全件表示は出来ません。検索条件を入力して下さい ");

TEST(StatsFrame, EmptyWindowIsRefusedWithOrWithoutCentralOnly) {
    for (bool central : {true, false}) {
        StatsSearchValues v;
        v.tyuuou = central;
        const auto b = Build(v);
        const auto* r = std::get_if<StatsRefusal>(&b.result);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message, kEmpty);
        EXPECT_TRUE(r->focus.isEmpty());
    }
}

// Every one of the 51 boxes counts on its own, a single blank included.
TEST(StatsFrame, EveryBoxCountsAsInput) {
    using Set = std::function<void(StatsSearchValues&)>;
    const QString any = QStringLiteral(" ");  // a blank is input in a text box
    const QString pick = QStringLiteral("x");
    const std::vector<std::pair<const char*, Set>> boxes = {
        {"JYOU", [&](auto& v) { v.JYOU = pick; }},
        {"syubetu", [&](auto& v) { v.syubetu = pick; }},
        {"jyouken", [&](auto& v) { v.jyouken = pick; }},
        {"grade", [&](auto& v) { v.grade = pick; }},
        {"jyuuryou", [&](auto& v) { v.jyuuryou = pick; }},
        {"kigou", [&](auto& v) { v.kigou = pick; }},
        {"babajyoutai", [&](auto& v) { v.babajyoutai = pick; }},
        {"tenkou", [&](auto& v) { v.tenkou = pick; }},
        {"kyousoumei", [&](auto& v) { v.kyousoumei = any; }},
        {"kyousouuma", [&](auto& v) { v.kyousouuma = any; }},
        {"tyoukyousi", [&](auto& v) { v.tyoukyousi = any; }},
        {"kisyu", [&](auto& v) { v.kisyu = any; }},
        {"kyakusitu", [&](auto& v) { v.kyakusitu = pick; }},
        {"KEIRO", [&](auto& v) { v.KEIRO = pick; }},
        {"seibetu", [&](auto& v) { v.seibetu = pick; }},
        {"TITI", [&](auto& v) { v.TITI = any; }},
        {"HAHATITI", [&](auto& v) { v.HAHATITI = any; }},
        {"kai", [&](auto& v) { v.kai = any; }},
        {"ZOU2", [&](auto& v) { v.ZOU2 = any; }},
        {"SISUU1", [&](auto& v) { v.SISUU1 = any; }},
        {"tousuu2", [&](auto& v) { v.tousuu2 = any; }},
    };
    for (const auto& [name, set] : boxes) {
        StatsSearchValues v;
        set(v);
        const auto b = Build(v);
        const auto* r = std::get_if<StatsRefusal>(&b.result);
        EXPECT_TRUE(!r || r->message != kEmpty) << name;
    }
}

TEST(StatsFrame, PedigreeFormFollowsTheSixPedigreeBoxes) {
    using Set = std::function<void(StatsSearchValues&)>;
    const std::vector<std::tuple<const char*, Set, uint8_t>> cases = {
        {"venue only", [](auto& v) { v.JYOU = QStringLiteral("東京"); }, 0},
        {"coat", [](auto& v) { v.KEIRO = QStringLiteral("鹿毛"); }, 1},
        {"sex", [](auto& v) { v.seibetu = QStringLiteral("牡"); }, 1},
        {"age", [](auto& v) { v.BAREI1 = QStringLiteral("3"); }, 1},
        {"age upper",
         [](auto& v) {
             v.HANI11 = true;
             v.BAREI2 = QStringLiteral("5");
         },
         1},
        {"sire", [](auto& v) { v.TITI = QStringLiteral("サンデー"); }, 1},
        {"dam's sire", [](auto& v) { v.HAHATITI = QStringLiteral("ノーザン"); }, 1},
    };
    for (const auto& [name, set, pedigree] : cases) {
        StatsSearchValues v;
        set(v);
        const auto b = Build(v);
        const auto* q = std::get_if<StatsQuery>(&b.result);
        ASSERT_TRUE(q) << name;
        EXPECT_EQ(q->hasPedigree, pedigree) << name;
        EXPECT_EQ(q->sql.contains(QStringLiteral("父名_1.父名 AS 母父名")), pedigree == 1) << name;
    }
}

TEST(StatsFrame, CentralOnlyStartsTheConditionAndJoinsTheNext) {
    StatsSearchValues v;
    v.KEIRO = QStringLiteral("鹿毛");
    auto q = std::get<StatsQuery>(Build(v).result);
    EXPECT_EQ(q.condition, QStringLiteral("出馬表.場コード < 11  AND 競走馬.毛色コード = 3"));
    v.tyuuou = false;
    v.KEIRO = QStringLiteral(" ");
    v.JYOU = QStringLiteral("東京");
    q = std::get<StatsQuery>(Build(v).result);
    EXPECT_EQ(q.condition, QStringLiteral("出馬表.場コード = 5"));
}

TEST(StatsFrame, ManyCriteriaAreJoinedByOneAndEach) {
    StatsSearchValues v;
    v.tyuuou = false;
    v.kai = QStringLiteral("2");
    v.waku1 = QStringLiteral("3");
    v.kyakusitu = QStringLiteral("逃");
    const auto q = std::get<StatsQuery>(Build(v).result);
    EXPECT_EQ(q.condition,
              QStringLiteral("出馬表.回次 = 2 AND 競走成績.枠番 = 3 AND 競走成績.脚質2 = 1"));
}

TEST(StatsFrame, StatementIsSelectWhereConditionOrder) {
    StatsSearchValues v;
    v.waku1 = QStringLiteral("1");
    const auto q = std::get<StatsQuery>(Build(v).result);
    EXPECT_EQ(q.sql, StatsSelect(false) + QStringLiteral(" WHERE ") + q.condition + kStatsOrder);
    EXPECT_TRUE(q.sql.endsWith(
        QStringLiteral(" ORDER BY 出馬表.日付, 出馬表.場コード, 出馬表.レースＮＯ,競走成績.馬番")));
}

TEST(StatsFrame, UnknownTrackGroupNotesErrAndGoesOn) {
    StatsSearchValues v;
    v.trak = QStringLiteral("砂");
    v.waku1 = QStringLiteral("1");
    const auto b = Build(v);
    EXPECT_EQ(b.notes, QStringList{QStringLiteral("err")});
    EXPECT_EQ(std::get<StatsQuery>(b.result).condition,
              QStringLiteral("出馬表.場コード < 11  AND 競走成績.枠番 = 1"));
}

}  // namespace
