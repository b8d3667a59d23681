// The buying-list files on a data folder: the blocks of racecourses across race days, the
// save sequence with appending and overwriting, an unanalysed race, an empty selection,
// a bad buying pattern, the longshot filters and the remembered file names.
#include "output/export/buying_list_file.h"

#include "buying_fixture.h"
#include "core/context/context.h"
#include "platform/ui/scripted_messages.h"
#include "small_disk.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace ta::output {
namespace {

using testing::BuyingRace;
using testing::Cp932Lines;
using testing::FileBytes;

// Each entry is two 2-digit ranks, not horse numbers. With the ranking 5, 12, 3, 7, 1 the entry
// 0203 means the second and third horses, 12 and 3, and is written 3-12.
const QStringList kSpread{"0102", "0103", "0104", "0203", "0105", "0204"};
const QString kNoData = QStringLiteral("出力データは存在しません");

// Sets up options, patterns and rates under which a plain BuyingRace yields a full line, so that a
// test states only what differs. The tests add races, call run() and compare the whole file, which
// catches stray or missing lines as well as wrong ones.
class BuyingListFileTest : public ::testing::Test {
protected:
    BuyingListFileTest() {
        // The folder has to exist before writeOld() can put an earlier file in it.
        QDir(m_db.path()).mkpath(QStringLiteral("Out"));
        m_path = QDir(m_db.path()).filePath(QStringLiteral("Out/本紙.TXT"));
        m_questions.paths = {m_path};
        OutputOptions& o = m_request.options;
        o.firstStartShare = QStringLiteral("20");
        // A win rate of 34 reaches this floor and gives a win pick; 18 does not and leaves the
        // pick blank.
        o.winRateFloor = QStringLiteral("30");
        // The six hit rates below add up to 48.4 and 42.4, both above this floor, so the pairs of
        // the main kind are written.
        o.pairRateFloor = QStringLiteral("40");
        o.withRates = true;
        o.pointsHonshi = o.pointsTenkai = o.pointsNinki = o.pointsTime = o.pointsAna =
            QStringLiteral("6");
        o.buyingKind = QStringLiteral("本紙予想");
        o.anaNarrowed = false;
        o.anaRecommended = false;
        o.rememberedNames = {QStringLiteral("テキスト.TXT"), QStringLiteral("本紙.TXT"),
                             QStringLiteral("展開.TXT"),     QStringLiteral("人気.TXT"),
                             QStringLiteral("タイム.TXT"),   QStringLiteral("穴.TXT")};
        m_request.version = QStringLiteral("1.1.1");
        select(QStringLiteral("2001"), QString(), QStringLiteral("全て"));
        // Every race of these tests is of category 1.
        m_db.pattern(1, 4, 1, kSpread, {12.5, 9.5, 8.4, 7, 6, 5});
        m_db.pattern(1, 2, 1, {"0102", "0103", "0203", "0104", "0105", "0204"},
                     {11, 9.4, 7, 6, 5, 4});
        m_db.rates(1, 4, 1, 34, 52.4, 65.5);
        m_db.rates(1, 2, 1, 18, 32.5, 46.5);
    }
    // An empty day leaves month and day unset and so selects the whole year; otherwise the month
    // is June. The name lookup knows 東京 as 5 and answers 6 for other names. std::get throws if the
    // entries were refused, which fails the test at once.
    void select(const QString& year, const QString& day, const QString& venue) {
        SelectionEntries e;
        e.nen = year;
        if (!day.isEmpty()) e.tuki = QStringLiteral("6"), e.hi = day;
        e.venue = venue;
        const Selection s = SelectRaces(
            e, [](const QString& name) { return name == QStringLiteral("東京") ? 5 : 6; });
        m_request.selection = std::get<SqlCondition>(s);
    }
    std::optional<QString> run(BuyingListKind kind) {
        return WriteBuyingList(kind, *core::RaceDb, m_request, m_questions, m_messages);
    }
    QByteArray file() const { return FileBytes(m_path); }
    // Replaces what the file held. The assertion leaves only this helper when it fails, so the
    // calling test goes on.
    void writeOld(const QByteArray& bytes) {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The meeting is fixed at 3, the default of BuyingRace; a race with another meeting would not
    // match this heading.
    static QString heading(const char* venue, int32_t date, int day, BuyingListKind kind) {
        return BuyingListHeading(QString::fromUtf8(venue), {date, 3, day}, kind,
                                 QStringLiteral("1.1.1"));
    }
    // With no lines this gives a bare heading, which is what a racecourse has when its races are
    // filtered out.
    static QStringList block(const QString& heading, const QStringList& lines) {
        return QStringList{BuyingListRule(), heading, BuyingListRule()} + lines;
    }

    // Declared first so that the data folder is open before the constructor body asks for its
    // path, and closed after the other members are gone.
    testing::BuyingDb m_db;
    testing::ScriptedQuestions m_questions;
    ui::ScriptedMessages m_messages;
    BuyingListRequest m_request;
    QString m_path;
};

TEST_F(BuyingListFileTest, ExampleFileByteForByte) {
    m_db.race({.raceNo = 1, .fieldSize = 12, .fieldSizeClass = 4, .ranked = {5, 12, 3, 7, 1}});
    m_db.race({.raceNo = 2, .fieldSize = 8, .fieldSizeClass = 2, .ranked = {3, 6, 1, 8, 2}});
    EXPECT_EQ(run(BuyingListKind::Main), QStringLiteral("本紙.TXT"));
    const QStringList expected{
        QStringLiteral(
            "------------------------------------------------------------------------------"),
        QStringLiteral("東京 2001年  3回  4日目  6月 16日(土) [0211] ﾀﾌｱﾙﾏﾅｯｸ本紙Ver1.1.1"),
        QStringLiteral(
            "------------------------------------------------------------------------------"),
        QStringLiteral(
            " 1R   5  5-12  3- 5  5- 7  3-12  1- 5  7-12 単34%連52%複66%|12%10%08%07%06%05%"),
        QStringLiteral(
            " 2R        36    13    16    38    23    68 単18%連33%複47%|11%09%07%06%05%04%"),
    };
    EXPECT_EQ(file(), Cp932Lines(expected));
    EXPECT_EQ(m_questions.proposed, QStringList{QStringLiteral("本紙.TXT")});
    // A clean run says nothing; the texts are joined so that a failure shows them.
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'|').toStdString();
}

// A block ends only where the racecourse changes: following days at one racecourse stay under
// the heading of the first of them.
TEST_F(BuyingListFileTest, RacecoursesOpenBlocksAndRaceDaysDoNot) {
    // The day of the meeting follows the date: the 16th is day 4 and the 17th is day 5. This makes
    // the headings of the two days differ.
    for (auto [date, venue] : {std::pair{20010616, 5}, {20010616, 6}, {20010617, 5}})
        m_db.race({.date = date, .venue = venue, .day = date % 10 == 6 ? 4 : 5, .ranked = {5}});
    // Ranking only horse 5 first gives the order 5, 1, 2, 3, 4, so 0102 becomes 1-5 and 0204
    // becomes 1-3. The options ask for rates, yet this kind writes none.
    const QString line = QStringLiteral(" 1R   5  1- 5  2- 5  3- 5  1- 2  4- 5  1- 3");
    struct Case {
        const char* name;
        QString venue;
        QStringList expected;
    };
    const auto flow = BuyingListKind::Flow;
    // Going from 東京 to 中山 and back opens three blocks, parted by an empty line. With 中山 left out,
    // the two 東京 days meet and share the first heading, so day 5 appears nowhere.
    const std::vector<Case> cases{
        {"all racecourses", QStringLiteral("全て"),
         block(heading("東京", 20010616, 4, flow), {line}) + QStringList{QString()} +
             block(heading("中山", 20010616, 4, flow), {line}) + QStringList{QString()} +
             block(heading("東京", 20010617, 5, flow), {line})},
        {"one racecourse on two days", QStringLiteral("東京"),
         block(heading("東京", 20010616, 4, flow), {line, line})},
    };
    for (const Case& c : cases) {
        // A file left by the case before would raise the question about an existing file, and the
        // empty answer queue would then reply 3, cancel.
        QFile::remove(m_path);
        select(QStringLiteral("2001"), QString(), c.venue);
        run(flow);
        EXPECT_EQ(QString::fromUtf8(file()), QString::fromUtf8(Cp932Lines(c.expected))) << c.name;
    }
}

TEST_F(BuyingListFileTest, ExistingFileAppendedOverwrittenOrKept) {
    m_db.race({.ranked = {5, 12, 3, 7, 1}});
    const QByteArray old = Cp932Lines({QStringLiteral("前の買い目")});
    const QByteArray fresh =
        Cp932Lines(block(heading("東京", 20010616, 4, BuyingListKind::Time),
                         {QStringLiteral(" 1R   5  5-12  3- 5  5- 7  3-12  1- 5  7-12")}));
    struct Case {
        const char* name;
        int answer;
        QByteArray expected;
    };
    // Appending puts the new block straight after the old bytes, with no empty line between,
    // unlike two blocks written in one run.
    const std::vector<Case> cases{
        {"追記 starts with the rule", 2, old + fresh},
        {"上書き", 1, fresh},
        {"キャンセル", 3, old},
    };
    for (const Case& c : cases) {
        writeOld(old);
        m_questions.answers = {c.answer};
        // Slot 4 belongs to the time kind. A name unlike that of the chosen path shows that the
        // proposal comes from the slot and the result from the dialog.
        m_request.options.rememberedNames[4] = QStringLiteral("前.TXT");
        // The name chosen is remembered whatever the answer.
        EXPECT_EQ(run(BuyingListKind::Time), QStringLiteral("本紙.TXT")) << c.name;
        EXPECT_EQ(file(), c.expected) << c.name;
    }
    EXPECT_EQ(m_questions.proposed.front(), QStringLiteral("前.TXT"));
}

// A full disk used to leave an empty list and no word.
TEST_F(BuyingListFileTest, AFullDiskKeepsTheOldListAndSaysWhy) {
    ta::test::SmallDisk disk(128);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    m_db.race({.ranked = {5, 12, 3, 7, 1}});
    m_path = disk.filePath(QStringLiteral("本紙.TXT"));
    // Both have to move to the small disk: the dialog answers with this path, while file() and
    // writeOld() use m_path.
    m_questions.paths = {m_path};
    // 16 KiB fills its last page: the lines appended need a page more.
    for (const auto& [answer, size] : {std::pair{1, 17000}, {2, 16384}}) {  // 上書き, 追記
        // The order matters: room is made for the old list, the list is written, and only then is
        // the rest filled, so that the save is what runs out of space.
        disk.makeRoom();
        const QByteArray old(size, 'o');
        writeOld(old);
        ASSERT_TRUE(disk.fill());
        m_questions.answers = {answer};
        run(BuyingListKind::Time);
        // Comparing the whole content shows that neither a cut nor a partly appended list is left
        // behind.
        EXPECT_EQ(file(), old) << answer;
    }
    const QString why = QStringLiteral("書き込みに失敗しました\n") + m_path +
                        QStringLiteral("に書き込めませんでした（ディスクの空き容量が足りません）");
    // Messages pile up over both passes, so one from each is expected.
    EXPECT_EQ(m_messages.texts(), QStringList({why, why}));
}

TEST_F(BuyingListFileTest, UnanalysedRaceEndsTheFileAfterTheLinesBeforeIt) {
    // Race 3 gets no summary row. Race 4 is analysed and would give a line, so its absence shows
    // that the run stops at race 3 instead of passing over it.
    for (int race = 1; race <= 4; ++race)
        m_db.race({.raceNo = race, .ranked = {5}, .analysed = race != 3});
    run(BuyingListKind::Popularity);
    const QString tail = QStringLiteral("   5  1- 5  2- 5  3- 5  1- 2  4- 5  1- 3");
    EXPECT_EQ(file(),
              Cp932Lines(block(heading("東京", 20010616, 4, BuyingListKind::Popularity),
                               {QStringLiteral(" 1R") + tail, QStringLiteral(" 2R") + tail})));
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("競走馬解析処理が行われていません")});
}

TEST_F(BuyingListFileTest, EmptySelectionLeavesEveryOldFileAlone) {
    // The fixture selects the year 2001, so this race of 2002 is outside the selection.
    m_db.race({.date = 20020101, .ranked = {5}});
    writeOld("old");
    m_request.options.buyingKind = QStringLiteral("全て出力する");
    WriteBuyingLists(*core::RaceDb, m_request, m_questions, m_messages);
    // Each of the five kinds reports the empty selection for itself, and none gets as far as a
    // dialog.
    EXPECT_EQ(m_messages.texts(), QStringList(5, kNoData));
    EXPECT_TRUE(m_questions.proposed.isEmpty());
    EXPECT_EQ(file(), QByteArray("old"));
}

TEST_F(BuyingListFileTest, PatternBeyondTheRankOrderIsReportedAndWritesNothing) {
    m_db.race({.ranked = {5}, .raceClass = 7});
    // The hit rates add up to 50, above the floor of 40, so they do not by themselves rule out the
    // pairs. Rank 40 in the second entry is the fault.
    m_db.pattern(1, 4, 7, {"0102", "0140"}, {30, 20});
    writeOld("old");
    // Overwriting is allowed on purpose. With the default answer, cancel, the old file would
    // survive even if the pattern were accepted.
    m_questions.answers = {1};
    run(BuyingListKind::Main);
    // Stops here on a wrong count, because the next line reads the second message.
    ASSERT_EQ(m_messages.texts().size(), 2);  // the missing 確率本紙 row, then the pattern
    EXPECT_TRUE(m_messages.texts()[1].contains(QStringLiteral("0140")));
    EXPECT_EQ(file(), QByteArray("old"));
}

// The limit of 20 is inclusive: 20 stays and 21 is skipped. The skipped race comes first, so the
// heading has to be opened without relying on its line.
TEST_F(BuyingListFileTest, FirstStartShareAboveTheFilterSkipsTheRace) {
    m_db.race({.raceNo = 1, .ranked = {5}, .firstStartShare = 21});
    m_db.race({.raceNo = 2, .ranked = {5}, .firstStartShare = 20});
    run(BuyingListKind::Flow);
    EXPECT_EQ(file(),
              Cp932Lines(block(heading("東京", 20010616, 4, BuyingListKind::Flow),
                               {QStringLiteral(" 2R   5  1- 5  2- 5  3- 5  1- 2  4- 5  1- 3")})));
}

TEST_F(BuyingListFileTest, LongshotFiltersAndRecommendedPoints) {
    // 中山 on the 16th: a race below its threshold only; 東京 on the 17th: four races.
    m_db.race(
        {.venue = 6, .fieldSize = 9, .fieldSizeClass = 3, .ranked = {5}, .longshotBest = 8299});
    m_db.race({.date = 20010617,
               .raceNo = 1,
               .fieldSize = 9,
               .fieldSizeClass = 3,
               .ranked = {5},
               .longshotBest = 8300});
    // The best index is the default 9000, well above the threshold, so it is not the threshold
    // that drops this race while both options are on. The same holds for race 3 with condition
    // 701.
    m_db.race({.date = 20010617, .raceNo = 2, .fieldSize = 6, .fieldSizeClass = 1, .ranked = {5}});
    m_db.race({.date = 20010617, .raceNo = 3, .condition = 701, .ranked = {5}});
    m_db.race({.date = 20010617,
               .raceNo = 4,
               .fieldSize = 14,
               .fieldSizeClass = 5,
               .ranked = {5},
               .longshotBest = 8400});
    m_db.race({.date = 20010617,
               .raceNo = 5,
               .fieldSize = 8,
               .fieldSizeClass = 2,
               .ranked = {5},
               .longshotBest = 8300});
    const auto ana = BuyingListKind::Longshot;
    // A pair takes six characters and a line is padded to six points: two recommended points leave
    // 4 x 6 = 24 blanks and three leave 18.
    const QString pad2 = QString(24, u' '), pad3 = QString(18, u' ');
    m_request.options.anaNarrowed = true;
    m_request.options.anaRecommended = true;
    run(ana);
    // Races 1, 4 and 5 sit exactly on their thresholds of 8300, 8400 and 8300 and are kept. Race 5
    // is of class 2 and gets two points, the others three.
    EXPECT_EQ(file(),
              Cp932Lines(block(heading("中山", 20010616, 4, ana), {}) + QStringList{QString()} +
                         block(heading("東京", 20010617, 4, ana),
                               {QStringLiteral(" 1R   5  1- 5  2- 5  3- 5") + pad3,
                                QStringLiteral(" 4R   5  1- 5  2- 5  3- 5") + pad3,
                                QStringLiteral(" 5R   5    15    25") + pad2})));
    QFile::remove(m_path);
    m_request.options.anaNarrowed = false;
    m_request.options.anaRecommended = false;
    // With the recommendation off, this entry sets the count for all races, and those dropped
    // before come back, including the one at 8299.
    m_request.options.pointsAna = QStringLiteral("1");
    run(ana);
    const QString pad1 = QString(30, u' ');
    EXPECT_EQ(
        file(),
        Cp932Lines(
            block(heading("中山", 20010616, 4, ana), {QStringLiteral(" 1R   5  1- 5") + pad1}) +
            QStringList{QString()} +
            block(heading("東京", 20010617, 4, ana),
                  {QStringLiteral(" 1R   5  1- 5") + pad1, QStringLiteral(" 2R   5    15") + pad1,
                   QStringLiteral(" 3R   5  1- 5") + pad1, QStringLiteral(" 4R   5  1- 5") + pad1,
                   QStringLiteral(" 5R   5    15") + pad1})));
}

TEST_F(BuyingListFileTest, EveryKindWritesItsOwnFileAndRemembersItsName) {
    m_db.race({.ranked = {5}});
    m_request.options.buyingKind = QStringLiteral("全て出力する");
    const QString out = QDir(m_db.path()).filePath(QStringLiteral("Out/"));
    // Five paths for five dialogs, so that each kind gets a file of its own; the single path of
    // the fixture would be handed out again and again.
    m_questions.paths.clear();
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        m_questions.paths << out + QString::fromLatin1(name);
    const auto names = WriteBuyingLists(*core::RaceDb, m_request, m_questions, m_messages);
    EXPECT_EQ(m_questions.proposed,
              (QStringList{QStringLiteral("本紙.TXT"), QStringLiteral("展開.TXT"),
                           QStringLiteral("人気.TXT"), QStringLiteral("タイム.TXT"),
                           QStringLiteral("穴.TXT")}));
    // Slot 0 belongs to none of the five kinds and comes back as it was.
    EXPECT_EQ(names[0], QStringLiteral("テキスト.TXT"));
    for (int slot = 1; slot <= 5; ++slot) {
        // Slot 1 gives a.txt and slot 5 gives e.txt, the order in which the paths were queued.
        const QString name = QString(QChar(u'a' + slot - 1)) + QStringLiteral(".txt");
        EXPECT_EQ(names[static_cast<size_t>(slot)], name);
        EXPECT_TRUE(FileBytes(out + name).contains("Ver1.1.1")) << name.toStdString();
    }
    // The code in the heading belongs to the time kind, so the fourth file holds that kind's list
    // and not just its name.
    EXPECT_TRUE(FileBytes(out + QStringLiteral("d.txt")).contains("[9999]"));
}

}  // namespace
}  // namespace ta::output
