// The records of the race-card text export from plain values: separators, fixed widths cut
// at double-byte boundaries, the share rule, the mark layout of the system kinds, the
// past-run blocks with their date forms and missing runs, and the closing lines.
#include "output/export/text_records.h"
#include "core/convert/dates.h"
#include "output/export/text_export.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

namespace ta::output {
namespace {

// Compares finished text lines with literals written out by hand. The record tests tick numbered
// boxes in a TextLayout and pass it, with sample values, to DetailRecord, PastRunBlock or
// HeaderRecord. The boxes are flags, so the order in which a case lists them has no effect on the
// order of the output. Layout, Runner and EarlierRun return fresh values, so a case can alter its
// own copy without touching the next. Results pass through this helper as UTF-8, which makes a
// comparison with a const char* one of contents and keeps failure messages readable.
std::string s(const QString& t) {
    return t.toStdString();
}

// The start-up widths of the settings row.
std::array<uint8_t, 19> DefaultWidths() {
    // The last entry is a switch, not a width: 0 writes the year in dates, 1 month and day only.
    // Entry 8 is the venue width of a past run and entry 9 the width of its box 4; the past-run
    // cases overwrite these by index, so the order matters.
    return {18, 18, 18, 18, 10, 10, 18, 18, 4, 4, 6, 20, 22, 16, 6, 22, 6, 18, 0};
}

// Box numbers index the flag array directly and must lie within it. Detail and header get the same
// separator and the same form; past-run and header boxes stay unticked until a test sets them.
TextLayout Layout(const std::vector<int>& detail, const char* separator = "カンマ",
                  bool fixed = false) {
    TextLayout l;
    for (int box : detail) l.detail[size_t(box)] = true;
    l.detailSeparator = SeparatorOf(QString::fromUtf8(separator));
    l.headerSeparator = l.detailSeparator;
    l.detailFixed = l.headerFixed = fixed;
    l.widths = DefaultWidths();
    return l;
}

// Indices are held in hundredths, so 5234 prints as 52.3 and 1234 as 12.3. The share of 10 is low
// enough for marks and rates to be written, and ranks 1 to 4 give four different marks, so a mark
// taken from the wrong rank shows up.
DetailValues Runner() {
    DetailValues r;
    r.date = 20010616;
    r.venueName = QStringLiteral("東京競馬場");
    r.raceNo = 11, r.fieldSize = 12, r.bracketNo = 2, r.horseNo = 3;
    r.horseName = QStringLiteral("テストウマ");
    r.weightCarried = 56;
    r.share = 10;
    r.main = 5234, r.mainRank = 1;
    r.popularityRank = 2, r.adjustedRank = 3, r.longshotRank = 4, r.flowRank = 1;
    r.flow = 6000, r.secondFlow = 5800;
    r.longshot = 1234;
    r.winRate = 23.4f, r.top2Rate = 40, r.top3Rate = 5.5f;
    return r;
}

// The margin is held in tenths, so -2 prints as -0.2, while the time index 5234 prints as 52.3.
// The pace of 45 comes out as the letter M.
PastRun EarlierRun() {
    PastRun run;
    run.date = 20010527;
    run.courseCode = 5;
    run.venueName = u"東京";
    run.raceNo = 9, run.bracketNo = 4, run.horseNo = 7, run.fieldSize = 16;
    run.going = u"良";
    run.shortName = QStringLiteral("日本ダ");
    run.distance = 2400, run.finish = 1, run.margin = -2, run.popularity = 3;
    run.winOdds = 5.2f;
    run.bodyWeight = 480;
    run.jockey = u"武豊";
    run.weightCarried = 57;
    run.last3Furlongs = 345, run.pace = 45, run.timeIndex = 5234;
    run.corners = {3, 3, 2, 1};
    run.rival = u"ライバル";
    run.blinkers = 1;
    return run;
}

// Dates as "yyyy/MM/dd" writes them, also the day zero that no date and a date that is none
// stand for.
TEST(TextRecords, ShortDatesAsTheDateFormatWritesThem) {
    // The year 2000 was a leap year and 2023 was not, so the two 29 February values fall on
    // opposite sides of validity. 10101 is 1 January of year 1, which needs the year padded to
    // four digits.
    for (const int32_t ymd : {20240106, 19991231, 20000229, 10101, 0, -5, 20241340, 20230229})
        EXPECT_EQ(ShortDateText(ymd), core::DateFromYmd(ymd).toString(QStringLiteral("yyyy/MM/dd")))
            << ymd;
    // A literal as well, since the loop would pass if both functions shared the same mistake.
    EXPECT_EQ(ShortDateText(20240106), QStringLiteral("2024/01/06"));
}

TEST(TextRecords, SeparatorsOfTheListTexts) {
    // A text outside the list, such as タブ, gives no separator, just as なし and the empty text do.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"なし", ""}, {"カンマ", ","}, {"スペース", " "}, {"縦線", "|"}, {"", ""}, {"タブ", ""}};
    for (auto [list, separator] : cases)
        EXPECT_EQ(SeparatorOf(QString::fromUtf8(list)), QString::fromUtf8(separator)) << list;
}

TEST(TextRecords, DetailRecordsInBothForms) {
    struct Case {
        const char* what;
        TextLayout layout;
        QString name;
        const char* expected;
    };
    // The eight kana take 16 bytes and the A one more, so 王 would need bytes 18 and 19 of an
    // 18-byte field. It is dropped whole and one blank fills the last byte.
    const QString cutName = QStringLiteral("サクラバクシンオA王者");  // byte 18 starts 王
    // An empty name here means the runner's own name. Fixed fields run together without a
    // separator: the indices case reads as 5 bytes for the index, 2 for the rank and 4 for each of
    // the three rates.
    const std::vector<Case> cases{
        {"delimited number, name, weight", Layout({4, 5, 14}), {}, "3,テストウマ,56.0"},
        {"fixed number, name, weight",
         Layout({4, 5, 14}, "カンマ", true),
         {},
         " 3,テストウマ        ,56.0"},
        {"a name cut inside a double-byte character", Layout({5}, "なし", true), cutName,
         "サクラバクシンオA "},
        {"a long name kept whole when delimited", Layout({5}), cutName, "サクラバクシンオA王者"},
        {"no separator before the first item", Layout({2, 3}, "縦線"), {}, "11|2"},
        {"the separator before an empty item", Layout({4, 8, 14}, "スペース"), {}, "3  56.0"},
        {"nothing ticked", Layout({}), {}, ""},
        {"indices, ranks and rates fixed",
         Layout({32, 38, 39, 40, 41}, "なし", true),
         {},
         " 52.3 123.440.0 5.5"},
        {"jockey arrow and blinkers", Layout({15, 47}), {}, "　,ﾅｼ"},
    };
    for (const Case& c : cases) {
        DetailValues r = Runner();
        if (!c.name.isEmpty()) r.horseName = c.name;
        EXPECT_EQ(s(DetailRecord(c.layout, r)), c.expected) << c.what;
    }
    // The cut name keeps exactly the field's bytes.
    DetailValues r = Runner();
    r.horseName = cutName;
    EXPECT_EQ(text::cp932Length(DetailRecord(Layout({5}, "なし", true), r)), 18);
}

TEST(TextRecords, TheShareDecidesMarksValuesAndRates) {
    const TextLayout all = Layout({22, 23, 24, 25, 26, 31, 37, 39, 40, 41}, "カンマ", true);
    struct Case {
        int share;
        const char* expected;
    };
    // A share of 20 still counts and 21 does not. Beyond the limit each field keeps its width:
    // marks become a double-byte blank, the index 0.0, the rank 0 and the rates four blanks.
    const std::vector<Case> cases{
        {20, "◎,○,▲,△,◎, 12.3, 4,23.4,40.0, 5.5"},
        {21, "　,　,　,　,　,  0.0, 0,    ,    ,    "},
        {100, "　,　,　,　,　,  0.0, 0,    ,    ,    "},
    };
    for (const Case& c : cases) {
        DetailValues r = Runner();
        r.share = c.share;
        EXPECT_EQ(s(DetailRecord(all, r)), c.expected) << c.share;
    }
}

TEST(TextRecords, SystemKindJoinsTheRankMarksToTheTextBefore) {
    struct Case {
        uint8_t systemKind;
        std::vector<int> boxes;
        const char* expected;
    };
    // With kind 0 each mark has its own separator. With kinds 1 and 2 the second mark follows the
    // first directly, while the separator between the horse number and the first mark stays.
    const std::vector<Case> cases{
        {0, {4, 22, 23}, "3,◎,○"},
        {1, {4, 22, 23}, "3,◎○"},
        {2, {4, 22, 23, 24, 25, 26}, "3,◎○▲△◎"},
        {1, {23, 27}, "○,0"},  // a mark first: nothing before it to join
    };
    for (const Case& c : cases) {
        TextLayout layout = Layout(c.boxes);
        layout.systemKind = c.systemKind;
        EXPECT_EQ(s(DetailRecord(layout, Runner())), c.expected) << int(c.systemKind);
    }
}

// Within a block, a separator is written once there is text before it. A missing delimited run
// with boxes 0, 1, 2 and 13 therefore gives nothing at all, while the single blank of box 29
// brings a comma before the items after it.
TEST(TextRecords, PastRunBlocksInBothForms) {
    struct Case {
        const char* what;
        std::vector<int> boxes;
        bool fixed;
        uint8_t monthAndDay;
        uint8_t venueWidth;
        bool missing;
        const char* expected;
    };
    // The month-and-day switch acts on fixed dates only; delimited ones keep the full year. The
    // venue width counts characters when delimited, so 1 leaves 東, and the short name is padded to
    // six characters there but fitted to six bytes when fixed.
    const std::vector<Case> cases{
        {"delimited date, venue, race", {0, 1, 2}, false, 0, 4, false, "2001/05/27,東京,9R"},
        {"delimited date ignores the switch", {0}, false, 1, 4, false, "2001/05/27"},
        {"fixed date yy/mm/dd", {0, 2}, true, 0, 4, false, "01/05/27, 9R"},
        {"fixed date month and day", {0, 3}, true, 1, 4, false, "05/27,16頭立"},
        {"one-character venue when delimited", {1}, false, 0, 1, false, "東"},
        {"a width of 0 leaves the separator", {2, 3, 4}, true, 0, 4, false, " 9R,16頭立,"},
        {"short name kept at six characters", {6}, false, 0, 4, false, "日本ダ   "},
        {"short name fitted to six bytes", {6}, true, 0, 4, false, "日本ダ"},
        {"margin, odds, weight, index",
         {14, 16, 19, 22},
         true,
         0,
         4,
         false,
         "-0.2,  5.2,57.0, 52.3"},
        {"pace, corners, blinkers", {21, 23, 24, 25, 26, 28}, false, 0, 4, false, "M,3,3,2,1,Ｂ"},
        {"rival and jockey fitted", {18, 27}, true, 0, 4, false, "武豊  ,ライバル          "},
        {"missing run delimited", {0, 1, 2, 13}, false, 0, 4, true, ""},
        {"missing run delimited with bracket", {29, 30, 13, 1}, false, 0, 4, true, " ,  ,"},
        {"missing run fixed", {0, 1, 2, 30, 12}, true, 0, 4, true, "        ,    ,   ,  ,      "},
        {"missing run fixed month and day", {0}, true, 1, 4, true, "     "},
    };
    for (const Case& c : cases) {
        TextLayout layout = Layout({}, "カンマ", c.fixed);
        for (int box : c.boxes) layout.pastRun[size_t(box)] = true;
        layout.widths[18] = c.monthAndDay;
        layout.widths[8] = c.venueWidth;
        // The case is found by its title, so this string and the one in the table must change
        // together.
        if (std::string(c.what) == "a width of 0 leaves the separator") layout.widths[9] = 0;
        // A default-constructed PastRun stands for a missing run.
        const PastRun run = c.missing ? PastRun{} : EarlierRun();
        EXPECT_EQ(s(PastRunBlock(layout, run)), c.expected) << c.what;
    }
}

TEST(TextRecords, AMissingRunTakesTheBytesOfAnExistingOne) {
    TextLayout layout = Layout({}, "縦線", true);
    // Boxes 1 and 12 stay unticked, so equal length is checked for the other 29 items only.
    for (int box = 0; box < 31; ++box) layout.pastRun[size_t(box)] = box != 1 && box != 12;
    EXPECT_EQ(text::cp932Length(PastRunBlock(layout, PastRun{})),
              text::cp932Length(PastRunBlock(layout, EarlierRun())));
}

TEST(TextRecords, BlocksOfSeveralRunsDecideTheirSeparatorsBeforeTheBlock) {
    DetailValues r = Runner();
    r.runs[3] = EarlierRun(), r.runs[4] = EarlierRun();
    r.runs[4].raceNo = 12;
    // Box 45 covers runs[3] and runs[4]. As nothing precedes the box, its two runs join without a
    // separator; with the horse number before it, both get one.
    TextLayout alone = Layout({45});
    alone.pastRun[2] = true;
    EXPECT_EQ(s(DetailRecord(alone, r)), "9R12R");
    TextLayout after = Layout({4, 45});
    after.pastRun[2] = true;
    EXPECT_EQ(s(DetailRecord(after, r)), "3,9R,12R");
    // Box 46 covers five runs, each giving the one blank of box 29, again unseparated.
    TextLayout last = Layout({46});
    last.pastRun[29] = true;  // missing runs still write their blank
    EXPECT_EQ(s(DetailRecord(last, r)), "     ");
}

TEST(TextRecords, EveryRunOfARecordTakesItsOwnBlock) {
    // Lacking runs among existing ones, and a run with a date but no racecourse, which is not
    // a lacking one.
    DetailValues r = Runner();
    r.runs[1] = EarlierRun(), r.runs[4] = EarlierRun(), r.runs[6].date = 20010401;
    r.runs[4].raceNo = 12;
    for (const bool fixed : {false, true}) {
        TextLayout layout = Layout({42, 43, 44, 45, 46}, "縦線", fixed);
        for (int box = 0; box < 31; ++box) layout.pastRun[size_t(box)] = true;
        const QString sep = layout.detailSeparator;
        QString expected;
        // The expected text has a separator before every run but the first, because box 42 has
        // already written text when the later boxes start.
        for (size_t k = 0; k < r.runs.size(); ++k)
            expected += (k ? sep : QString()) + PastRunBlock(layout, r.runs[k]);
        EXPECT_EQ(s(DetailRecord(layout, r)), s(expected)) << fixed;
        // The lacking runs' block given made writes the same record.
        const QString lacking = PastRunBlock(layout, PastRun{});
        // The ready-made block must come from the same layout, or its widths and separators would
        // differ from the rest of the record.
        EXPECT_EQ(s(DetailRecord(layout, r, &lacking)), s(expected)) << fixed;
    }
}

TEST(TextRecords, HeaderRecords) {
    HeaderValues h;
    h.date = 20010616;
    h.venueName = QStringLiteral("東京");
    h.raceNo = 11, h.runners = 9, h.distance = 1600;
    h.grade = QStringLiteral("Ｇ１");
    struct Case {
        const char* what;
        std::vector<int> boxes;
        bool fixed;
        uint8_t monthAndDay;
        int startTime;
        std::string expected;
    };
    // Unlike past runs, the header obeys the month-and-day switch in both forms. The start time is
    // hours times 100 plus minutes, so 945 prints as 9:45; -1 leaves the item empty but keeps its
    // separator.
    const std::vector<Case> cases{
        {"delimited", {0, 1, 2, 3, 11, 12}, false, 0, 945, "2001/06/16,東京,11R,9頭立,1600ｍ,9:45"},
        {"fixed", {0, 2, 3, 4, 11, 12}, true, 1, 1525, "06/16,11R, 9頭立,Ｇ１,1600ｍ,15:25"},
        {"month and day also delimited", {0}, false, 1, 945, "06/16"},
        {"race name without a value", {2, 5}, true, 0, 945, "11R," + std::string(60, ' ')},
        {"race name delimited", {2, 5}, false, 0, 945, "11R,"},
        {"no start time", {12, 1}, false, 0, -1, "東京,"},
    };
    for (const Case& c : cases) {
        TextLayout layout = Layout({}, "カンマ", c.fixed);
        for (int box : c.boxes) layout.header[size_t(box)] = true;
        layout.widths[18] = c.monthAndDay;
        // The other header values are shared by all cases; the start time must be set anew each
        // time.
        h.startTime = c.startTime;
        EXPECT_EQ(s(HeaderRecord(layout, h)), c.expected) << c.what;
    }
}

TEST(TextRecords, RunningStyleGroups) {
    const int n = 10;
    // With ten runners the groups end at ranks 2, 5, 7 and 10, which are the quarters 2.5, 5, 7.5
    // and 10 rounded down.
    const int expected[n] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
    for (int rank = 1; rank <= n; ++rank)
        EXPECT_EQ(RunningStyleGroup(50, rank, n), expected[rank - 1]) << rank;
    EXPECT_EQ(RunningStyleGroup(0, 0, n), 0);
}

TEST(TextRecords, ClosingLines) {
    const auto closing = [](bool buying, int blankLines, bool rule, int ruleLength) {
        RaceClosing c;
        c.buyingLines = buying;
        c.mainBuying = QStringLiteral(" 1- 2");
        c.longshotBuying = QStringLiteral(" 3- 4");
        c.blankLines = blankLines;
        c.rule = rule;
        c.ruleLength = ruleLength;
        return c;
    };
    struct Case {
        const char* what;
        RaceClosing closing;
        QStringList expected;
    };
    // A rule of length n writes n + 1 underscores, so 0 still gives one. The order is buying
    // lines, blank lines, then the rule.
    const std::vector<Case> cases{
        {"nothing", closing(false, 0, false, 5), {}},
        {"rule of 0", closing(false, 0, true, 0), {QStringLiteral("_")}},
        {"rule of 10", closing(false, 0, true, 10), {QString(11, u'_')}},
        {"two blank lines", closing(false, 2, false, 0), {QString(), QString()}},
        {"buying lines first",
         closing(true, 1, true, 0),
         {QStringLiteral("本紙 1- 2"), QStringLiteral("穴党 3- 4"), QString(),
          QStringLiteral("_")}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClosingLines(c.closing), c.expected) << c.what;
}

TEST(TextRecords, CountsThatAreNoNumbersAreRefused) {
    struct Case {
        bool rule;
        const char* ruleLength;
        const char* blankLines;
        const char* focus;  // "" accepted
    };
    // The rule length may be 0 to 254 and is checked only when the rule is ticked; the blank lines
    // may be 0 to 255 and are checked either way.
    const std::vector<Case> cases{
        {true, "10", "2", ""},
        {true, "0", "0", ""},
        {true, "254", "255", ""},
        {false, "x", "0", ""},
        {true, "x", "0", "KUGIRI_SUU"},
        {true, "", "0", "KUGIRI_SUU"},
        {true, "255", "0", "KUGIRI_SUU"},
        {true, "-1", "0", "KUGIRI_SUU"},
        {true, "1", "1.5", "KAIGYOU"},
        {false, "", "", "KAIGYOU"},
        {false, "", "256", "KAIGYOU"},
    };
    for (const Case& c : cases) {
        TextExportSettings settings;
        settings.rule = c.rule;
        settings.ruleLength = QString::fromUtf8(c.ruleLength);
        settings.blankLines = QString::fromUtf8(c.blankLines);
        const auto refusal = CheckTextCounts(settings);
        EXPECT_EQ(refusal ? s(refusal->focus) : std::string(), c.focus)
            << c.ruleLength << " " << c.blankLines;
    }
}

}  // namespace
}  // namespace ta::output
