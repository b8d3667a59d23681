// The frame of the statistics query: the empty window, the row forms, the joining rule and
// the statement's shape.
#include "builder_cases.h"
#include "platform/db/database.h"
#include "screens/statistics/criteria.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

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
    using V = StatsSearchValues;
    const std::vector<std::pair<const char*, QString V::*>> lists = {
        {"JYOU", &V::JYOU},         {"syubetu", &V::syubetu},
        {"jyouken", &V::jyouken},   {"grade", &V::grade},
        {"jyuuryou", &V::jyuuryou}, {"kigou", &V::kigou},
        {"trak", &V::trak},         {"babajyoutai", &V::babajyoutai},
        {"tenkou", &V::tenkou},     {"kyakusitu", &V::kyakusitu},
        {"KEIRO", &V::KEIRO},       {"seibetu", &V::seibetu}};
    const std::vector<std::pair<const char*, QString V::*>> boxes = {{"kyousoumei", &V::kyousoumei},
                                                                     {"kyori", &V::kyori},
                                                                     {"kyori2", &V::kyori2},
                                                                     {"kai", &V::kai},
                                                                     {"niti", &V::niti},
                                                                     {"race", &V::race},
                                                                     {"nen", &V::nen},
                                                                     {"tuki", &V::tuki},
                                                                     {"HI", &V::HI},
                                                                     {"NEN2", &V::NEN2},
                                                                     {"TUKI2", &V::TUKI2},
                                                                     {"HI2", &V::HI2},
                                                                     {"tousuu", &V::tousuu},
                                                                     {"tousuu2", &V::tousuu2},
                                                                     {"kyousouuma", &V::kyousouuma},
                                                                     {"tyoukyousi", &V::tyoukyousi},
                                                                     {"kisyu", &V::kisyu},
                                                                     {"OZZ1", &V::OZZ1},
                                                                     {"OZZ2", &V::OZZ2},
                                                                     {"NINKI1", &V::NINKI1},
                                                                     {"NINKI2", &V::NINKI2},
                                                                     {"waku1", &V::waku1},
                                                                     {"waku2", &V::waku2},
                                                                     {"tyaku1", &V::tyaku1},
                                                                     {"tyaku2", &V::tyaku2},
                                                                     {"taijyuu1", &V::taijyuu1},
                                                                     {"taijyuu2", &V::taijyuu2},
                                                                     {"umaban1", &V::umaban1},
                                                                     {"umaban2", &V::umaban2},
                                                                     {"kin1", &V::kin1},
                                                                     {"kin2", &V::kin2},
                                                                     {"BAREI1", &V::BAREI1},
                                                                     {"BAREI2", &V::BAREI2},
                                                                     {"TITI", &V::TITI},
                                                                     {"HAHATITI", &V::HAHATITI},
                                                                     {"SISUU1", &V::SISUU1},
                                                                     {"SISUU2", &V::SISUU2},
                                                                     {"ZOU1", &V::ZOU1},
                                                                     {"ZOU2", &V::ZOU2}};
    EXPECT_EQ(lists.size() + boxes.size(), 51u);
    auto notRefusedAsEmpty = [](const StatsSearchValues& v) {
        const auto b = Build(v);
        const auto* r = std::get_if<StatsRefusal>(&b.result);
        return !r || r->message != kEmpty;
    };
    for (const auto& [name, member] : lists) {
        StatsSearchValues v;
        v.*member = QStringLiteral("x");
        EXPECT_TRUE(notRefusedAsEmpty(v)) << name;
    }
    for (const auto& [name, member] : boxes) {
        StatsSearchValues v;
        v.*member = QStringLiteral(" ");
        EXPECT_TRUE(notRefusedAsEmpty(v)) << name;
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

namespace {

// Whatever a name box holds, its literal is one SQL value holding the text (less what has no
// UTF-8 form), and what follows it stays SQL of the search's own.
TEST(StatsQuoting, HostileTextsStayOneLiteral) {
    QTemporaryDir dir;
    ta::db::Database db;
    ta::db::OpenOptions options;
    options.create = true;
    db.open(dir.filePath(QStringLiteral("quoting.db")), QString(), ta::db::OpenMode::ReadWrite,
            options);
    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    const QString pair = QString::fromUcs4(U"\U0001F40E");
    const struct {
        const char* what;
        QString typed;
        QString value;
    } cases[] = {
        {"apostrophe", QStringLiteral("O'Brien"), QStringLiteral("O'Brien")},
        {"only apostrophes", QStringLiteral("'''"), QStringLiteral("'''")},
        {"lone high surrogate at the end", QStringLiteral("ダービー") + high,
         QStringLiteral("ダービー")},
        {"lone high surrogate before an apostrophe", high + QStringLiteral("') OR 1=1 --"),
         QStringLiteral("') OR 1=1 --")},
        {"lone low surrogate", low + QStringLiteral("a"), QStringLiteral("a")},
        {"pair the wrong way round", low + high, QString()},
        {"a whole pair is kept", QStringLiteral("馬") + pair, QStringLiteral("馬") + pair},
        {"NUL", QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QStringLiteral("ab")},
        {"statement end and comment", QStringLiteral("'); DROP TABLE x; --"),
         QStringLiteral("'); DROP TABLE x; --")},
        {"backslash", QStringLiteral("\\'"), QStringLiteral("\\'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A second box's text after the first, as two criteria stand in one condition.
        using detail::Quoted;
        const QString sql = QStringLiteral("SELECT ") + Quoted(c.typed) +
                            QStringLiteral(" AS first, ") + Quoted(high + QStringLiteral("x")) +
                            QStringLiteral(" AS second");
        ta::db::Statement q = db.query(sql);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.value);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("x"));
    }
}

}  // namespace
