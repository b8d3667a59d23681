#pragma once
// The records of the race-card text export, built from plain values: the header record of a
// race, the detail record of a runner with its past-run blocks, and the lines that close a
// race block. Delimited or fixed-width, counted in CP932 bytes.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>

namespace ta::output {

// The separator of a list's shown text: "カンマ" ",", "スペース" " ", "縦線" "|", else none.
QString SeparatorOf(const QString& listText);

// What shapes the records: the ticked items, the separators and the widths.
struct TextLayout {
    std::array<bool, 13> header{};             // HED
    std::array<bool, 48> detail{};             // MEI
    std::array<bool, 31> pastRun{};            // SHO
    QString headerSeparator, detailSeparator;  // the characters, not the list texts
    bool headerFixed = false, detailFixed = false;
    std::array<uint8_t, 19> widths{};  // FixedWidths; entry 18 the month-and-day switch
    uint8_t systemKind = 0;
};

// A name as the records write it: its text, and its CP932 bytes when they were made once for
// the many records that show it. Without bytes the text is encoded as it is written.
struct NameText {
    NameText() = default;
    // Whatever a view takes: literals and kept texts alike.
    template <class T>
    requires std::constructible_from<QStringView, const T&> NameText(const T& text)
        : text(text) {}  // NOLINT(google-explicit-constructor)
    NameText(QStringView text, QByteArrayView bytes) : text(text), bytes(bytes) {}
    NameText(QString&&) = delete;  // a view of a passing text would outlive it
    QStringView text;
    QByteArrayView bytes;
};

// The race's 出馬表 row with its codes already named.
struct HeaderValues {
    int32_t date = 0;
    QString venueName;
    int raceNo = 0, runners = 0;
    QString grade, raceName, raceType, raceSymbol, condition, weightRule, track;
    int distance = 0;
    int startTime = -1;  // hmm or hhmm; below 0 when the row has none
};

// One earlier run; courseCode 0 (date 0 for the date item) is a run the runner lacks. The
// names are views of texts that outlive the record (an export's kept names, or literals): an
// export fills ten runs a runner, and copying or encoding a hundred shared texts cost more
// than writing them.
struct PastRun {
    int32_t date = 0;
    int courseCode = 0;
    NameText venueName;
    int raceNo = 0, bracketNo = 0, horseNo = 0, fieldSize = 0;
    NameText going, grade;
    QString shortName;
    NameText raceType, raceSymbol, condition, weightRule, track;
    int distance = 0, finish = 0, margin = 0, popularity = 0;
    float winOdds = 0;
    int bodyWeight = 0;
    NameText jockey;
    float weightCarried = 0;
    int last3Furlongs = 0, pace = 0;
    int32_t timeIndex = 0;
    std::array<int, 4> corners{};
    NameText rival;  // the winner, or the second horse when the runner won
    int blinkers = 0;
};

// One runner of the race with everything its detail record shows.
struct DetailValues {
    int32_t date = 0;
    QString venueName;
    int raceNo = 0, fieldSize = 0, bracketNo = 0, horseNo = 0;
    QString horseName;
    NameText horseSymbol;  // the names: views of texts that outlive the record
    QString age;
    NameText sex, coat, sire, dam, damSire, jockey;
    float weightCarried = 0;
    int jockeyChange = 0;
    NameText trainer, owner, breeder;
    int blinkers = 0, surfaceGrade = 0, distanceGrade = 0;
    int share = 0;  // the race's first-start share in per cent
    // 調整 (タイム), 人気, 本紙 (総合), 穴, 展開: the summary indices and their ranks
    int16_t adjusted = 0, popularity = 0, main = 0, longshot = 0, flow = 0;
    int adjustedRank = 0, popularityRank = 0, mainRank = 0, longshotRank = 0, flowRank = 0;
    int32_t secondFlow = 0;  // 展開指数 of the runner ranked second on it
    int styleValue = 0, styleRank = 0, styleGroup = 0;
    float winRate = 0, top2Rate = 0, top3Rate = 0;
    std::array<PastRun, 10> runs;  // earlier runs 1..10
};

// The short date form of a yyyymmdd date: yyyy/mm/dd.
QString ShortDateText(int32_t ymd);
// 発走時刻 945 "9:45", 1525 "15:25"; no time, an empty text.
QString StartTimeText(int startTime);

QString HeaderRecord(const TextLayout& layout, const HeaderValues& race);
QString PastRunBlock(const TextLayout& layout, const PastRun& run);
// lackingBlock: the block of a run the runner lacks (PastRunBlock of PastRun{}), when made
// already for the layout: a run of exports writes thousands of records.
QString DetailRecord(const TextLayout& layout, const DetailValues& runner,
                     const QString* lackingBlock = nullptr);

// A race's records one after another in CP932, each line ended by CR LF, as the export's file
// takes them: each item encoded as it is written. A record without items is no line.
class RecordBytes {
public:
    explicit RecordBytes(const TextLayout& layout);  // the layout outlives the lines
    ~RecordBytes();
    RecordBytes(const RecordBytes&) = delete;
    RecordBytes& operator=(const RecordBytes&) = delete;

    void header(const HeaderValues& race);
    void detail(const DetailValues& runner);
    void line(QStringView text);
    QByteArrayView bytes() const;
    void clear();  // keeps the room for the next race

private:
    struct Lines;
    const TextLayout& m_layout;
    std::unique_ptr<Lines> m_lines;
};

// Running-style group 1..4 of rank r among the n runners with a style; 0 without a style.
int RunningStyleGroup(int styleValue, int rank, int withStyle);

// The lines after a race's detail records: the buying lines when asked for (share at most
// 20), `blankLines` empty lines, and the rule of ruleLength + 1 underscores when asked for.
struct RaceClosing {
    bool buyingLines = false;
    QString mainBuying, longshotBuying;
    int blankLines = 0;
    bool rule = false;
    int ruleLength = 0;
};
QStringList ClosingLines(const RaceClosing& closing);

}  // namespace ta::output
