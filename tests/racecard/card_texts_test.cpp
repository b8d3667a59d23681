// The race card's texts that follow from values alone.
#include "screens/racecard/card_texts.h"

#include <gtest/gtest.h>

using namespace ta::screens::racecard;
using ta::analysis::RunnerHistorySet;

namespace {

struct StartCase {
    // The value holds hour and minute as one number, hour × 100 + minute, so 945 is 9:45.
    QVariant value;
    // An empty string is a text to show; no value means that the number gives no text at all. Null
    // leads to the first and 0 to the second.
    std::optional<QString> text;
};

TEST(RaceCardTexts, StartTime) {
    const StartCase cases[] = {
        {QVariant(945), QStringLiteral("9:45")},
        {QVariant(1025), QStringLiteral("10:25")},
        {QVariant(1500), QStringLiteral("15:00")},
        {QVariant(), QString()},
        {QVariant(0), std::nullopt},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(StartTimeText(c.value), c.text) << c.value.toString().toStdString();
}

TEST(RaceCardTexts, Headers) {
    // The run number is written in full-width digits, so 10 takes two of them.
    EXPECT_EQ(PastRunHeader(1), QStringLiteral("　１走前成績"));
    EXPECT_EQ(PastRunHeader(5), QStringLiteral("　５走前成績"));
    EXPECT_EQ(PastRunHeader(10), QStringLiteral("　１０走前成績"));
    for (int venue : {6, 8, 9, 10}) EXPECT_EQ(FifthColumnHeader(venue), QStringLiteral("中"));
    for (int venue : {1, 5, 7}) EXPECT_EQ(FifthColumnHeader(venue), QStringLiteral("松"));
}

struct NameCase {
    QString name;
    int symbol;
    QString shown;
};

// A name of nine characters keeps its full width with symbol 5 but is narrowed with 12, 19 and 25.
// The cut to 16 counts characters after narrowing: ten voiced kana become twenty characters, of
// which eight pairs remain.
TEST(RaceCardTexts, HorseNames) {
    const NameCase cases[] = {
        {QStringLiteral("ダイワスカーレット"), 5,
         QStringLiteral("ダイワスカーレット")},  // 9 characters
        {QStringLiteral("ダイワスカーレット"), 12, QStringLiteral("ﾀﾞｲﾜｽｶｰﾚｯﾄ")},
        {QStringLiteral("ダイワスカーレット"), 19, QStringLiteral("ﾀﾞｲﾜｽｶｰﾚｯﾄ")},
        {QStringLiteral("ダイワスカーレット"), 25, QStringLiteral("ﾀﾞｲﾜｽｶｰﾚｯﾄ")},
        // Ten characters: narrowed; the voiced marks take characters of their own.
        {QStringLiteral("アイウエオカキクケコ"), 0, QStringLiteral("ｱｲｳｴｵｶｷｸｹｺ")},
        // Twenty full-width letters: narrowed and cut to 16.
        {QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ"), 0,
         QStringLiteral("ABCDEFGHIJKLMNOP")},
        {QStringLiteral("ガガガガガガガガガガ"), 0, QStringLiteral("ｶﾞｶﾞｶﾞｶﾞｶﾞｶﾞｶﾞｶﾞ")},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(CardHorseName(c.name, c.symbol), c.shown) << c.name.toStdString();
}

TEST(RaceCardTexts, LayoffMarkers) {
    // The months are the days divided by 30, with halves going to the even number: 85 / 30 = 2.83
    // gives 3, and 365 / 30 = 12.17 gives 12. Since 3.5 and 4.5 both give 4, the two cases
    // together pin that rounding.
    const std::pair<int, std::optional<QString>> cases[] = {
        {84, std::nullopt},
        {85, QStringLiteral(" 3ｹ月休養")},
        {105, QStringLiteral(" 4ｹ月休養")},  // 3.5 to the even 4
        {135, QStringLiteral(" 4ｹ月休養")},  // 4.5 to the even 4
        {365, QStringLiteral(" 12ｹ月休養")},
    };
    for (const auto& [days, marker] : cases) EXPECT_EQ(LayoffMarker(days), marker) << days;
}

TEST(RaceCardTexts, JockeyChange) {
    // QString treats null and empty as equal, so this accepts either.
    EXPECT_EQ(JockeyChangeText(0), QString());
    EXPECT_EQ(JockeyChangeText(1), QStringLiteral("↑"));
    EXPECT_EQ(JockeyChangeText(2), QStringLiteral("↓"));
    EXPECT_EQ(JockeyChangeText(3), QStringLiteral("→"));
}

// Earlier run 1: 東 25 March, a maiden turf mile.
RunnerHistorySet OneRun(int finish, int abnormal) {
    // Slot 0 holds the card's own race and slot 1 the earlier run, which is why the tests pass 1
    // as the run number.
    RunnerHistorySet h;
    h.RunDate[0] = 20240420;
    h.RunDate[1] = 20240325;
    // A course code other than 0 marks the run as present; the tests set it to 0 to get a run
    // without a course.
    h.RunCourseCode[1] = 5;
    h.RunDistance[1] = 1600;
    h.RunFinishPosition[1] = static_cast<uint8_t>(finish);
    h.RunAbnormalityCode[1] = static_cast<uint8_t>(abnormal);
    h.RunShortName[1] = QStringLiteral("皐月賞");
    h.RunFieldSize[1] = 8;
    h.RunPace[1] = 38;
    // Margins are in tenths, so 3 is shown as 0.3, while the 345 below is shown as it stands.
    h.RunMargin[1] = 3;
    h.RunPopularity[1] = 2;
    h.RunLast3Furlongs[1] = 345;
    h.RunWeightCarried[1] = 57;
    h.RunBodyWeight[1] = 480;
    // Four different positions, so that corners swapped or repeated in the text would show.
    h.RunCorner1[1] = 1;
    h.RunCorner2[1] = 2;
    h.RunCorner3[1] = 3;
    h.RunCorner4[1] = 4;
    return h;
}

PastRunNames Names(const QString& abnormality = {}) {
    // The names are filled by position, so a change in the order of the fields of PastRunNames
    // must be repeated here.
    return {QStringLiteral("東"),
            QStringLiteral("新馬"),
            QStringLiteral("芝"),
            abnormality,
            QStringLiteral("良"),
            QStringLiteral("武豊"),
            QString()};
}

// One row for both the simple and the detailed cell. A `back` without a value means that the cell
// sets no colour, which differs from setting the window background.
struct SimpleCase {
    const char* what;
    int finish;
    int abnormal;
    QString abnormality;
    QString text;
    std::optional<QColor> back;
};

TEST(RaceCardTexts, SimplePastRuns) {
    // An abnormality takes the place of the distance. With code 1 the finish and the index go as
    // well, with code 5 they stay (失格⑨52). A finish of 0 without an abnormality shows 未入力 instead
    // of both.
    const SimpleCase cases[] = {
        {"third", 3, 0, {}, QStringLiteral("東03/25 新馬芝1600③52"), kWindowBackground},
        {"winner", 1, 0, {}, QStringLiteral("東03/25 新馬芝1600①52"), kSimpleWinnerPink},
        {"second", 2, 0, {}, QStringLiteral("東03/25 新馬芝1600②52"), kSecondYellow},
        {"no results", 0, 0, {}, QStringLiteral("東03/25 新馬芝1600未入力"), kWindowBackground},
        {"scratched", 0, 1, QStringLiteral("取消"), QStringLiteral("東03/25 新馬芝 取消"),
         std::nullopt},
        {"disqualified", 9, 5, QStringLiteral("失格"), QStringLiteral("東03/25 新馬芝失格⑨52"),
         kWindowBackground},
    };
    for (const SimpleCase& c : cases) {
        // The index 5299 would show as 53 if it were rounded to the nearest, so each text also
        // checks the rounding down.
        const ta::grid::Cell cell =
            SimplePastRunCell(OneRun(c.finish, c.abnormal), 1, 5299, Names(c.abnormality));
        EXPECT_EQ(cell.text, c.text) << c.what;
        EXPECT_EQ(cell.back, c.back) << c.what;
        EXPECT_EQ(cell.align, Qt::AlignLeft | Qt::AlignTop) << c.what;
    }
    // Finish 1 would colour the cell pink, but without a course the result equals a default cell,
    // alignment and colour included.
    RunnerHistorySet none = OneRun(1, 0);
    none.RunCourseCode[1] = 0;
    EXPECT_EQ(SimplePastRunCell(none, 1, 5200, Names()), ta::grid::Cell{});
}

TEST(RaceCardTexts, DetailedPastRuns) {
    const QString lines12 =
        QStringLiteral("東03/25良 皐月賞08頭 ０３\r\n新馬芝1600 52H0.3②345\r\n");
    // In the third line code 2 drops both corners and index, while code 6 drops the corners and
    // keeps the index. With no results the corners stay and 未入力 stands in for the index. The
    // finish at the end of the first line appears only when it is above 0.
    const SimpleCase cases[] = {
        {"third", 3, 0, {}, lines12 + QStringLiteral("武豊57.0 480①②③④５２"), kWindowBackground},
        {"winner",
         1,
         0,
         {},
         QStringLiteral(
             "東03/25良 皐月賞08頭 ０１\r\n新馬芝1600 52H0.3②345\r\n武豊57.0 480①②③④５２"),
         kDetailWinnerPink},
        {"scratched", 0, 2, QStringLiteral("除外"),
         QStringLiteral("東03/25良 皐月賞08頭\r\n新馬芝1600 52H0.3②345\r\n武豊57.0 480 除外"),
         std::nullopt},
        {"fell", 0, 6, QStringLiteral("落馬"),
         QStringLiteral("東03/25良 皐月賞08頭\r\n新馬芝1600 52H0.3②345\r\n武豊57.0 480 落馬５２"),
         kWindowBackground},
        {"no results",
         0,
         0,
         {},
         QStringLiteral("東03/25良 皐月賞08頭\r\n新馬芝1600 52H0.3②345\r\n武豊57.0 480①②③④未入力"),
         kWindowBackground},
    };
    for (const SimpleCase& c : cases) {
        const ta::grid::Cell cell =
            DetailedPastRunCell(OneRun(c.finish, c.abnormal), 1, 5299, Names(c.abnormality));
        EXPECT_EQ(cell.text, c.text) << c.what;
        EXPECT_EQ(cell.back, c.back) << c.what;
    }
    // Short names padded; a negative margin shows blanks; no course: only the third line.
    RunnerHistorySet h = OneRun(0, 0);
    h.RunShortName[1] = QStringLiteral("　　　");
    // The margin becomes three blanks, as wide as 0.3, so the popularity mark keeps its column.
    // The last three furlongs of 0 add nothing after it.
    h.RunMargin[1] = -1;
    h.RunLast3Furlongs[1] = 0;
    EXPECT_EQ(DetailedPastRunCell(h, 1, 5200, Names()).text.section(QStringLiteral("\r\n"), 0, 1),
              QStringLiteral("東03/25良 　　　　 08頭\r\n新馬芝1600 52H   ②"));
    // The changes to `h` add up from here on. ﾀﾞ with its blank gains one full-width space, and
    // the shorter ﾀ below gains two.
    h.RunShortName[1] = QStringLiteral("ﾀﾞ ");
    EXPECT_TRUE(
        DetailedPastRunCell(h, 1, 5200, Names()).text.contains(QStringLiteral("ﾀﾞ 　08頭")));
    h.RunShortName[1] = QStringLiteral("ﾀ  ");
    EXPECT_TRUE(
        DetailedPastRunCell(h, 1, 5200, Names()).text.contains(QStringLiteral("ﾀ  　　08頭")));
    h.RunCourseCode[1] = 0;
    // The first two lines vanish, but one line break stays in front of the third.
    EXPECT_EQ(DetailedPastRunCell(h, 1, 5200, Names()).text,
              QStringLiteral("\r\n武豊57.0 480①②③④未入力"));
}

TEST(RaceCardTexts, ShownIndexRoundsDown) {
    EXPECT_EQ(ShownIndex(5299), 52);
    EXPECT_EQ(ShownIndex(5200), 52);
    // Integer division in C++ would turn −50 / 100 into 0; the expected −1 needs a true floor.
    EXPECT_EQ(ShownIndex(-50), -1);
}

}  // namespace
