/*
 * Fills a RunnerHistorySet from rows of 競走成績 joined to 出馬表. readRow decodes each row by column
 * position into a RunRow, and the copy functions move it into the set's arrays, where element 0 is
 * the race evaluated and elements 1 onward are the earlier runs, newest first. Rows arrive either
 * from a single runner's own queries or from a RaceRunnerRows that read the race beforehand; both
 * routes end in loadFromOwnRow, so the arithmetic is the same. There the loop over earlier runs
 * must finish before the averages, the style and the estimate are taken, because those work on
 * what it stored.
 */
#include "analysis/history/history_loader.h"

#include "analysis/history/evaluation.h"
#include "analysis/history/runner_history.h"
#include "analysis/jockey_rate.h"
#include "analysis/pass_memo.h"
#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/lookup/marks.h"
#include "core/lookup/name_lookups.h"
#include "core/rating/time_index.h"
#include "core/state/state.h"
#include "platform/text/text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace ta::analysis {

namespace {

// One runner row with the fields of its race row, as one joined read returns it. A runner
// whose race row is missing reads the race fields as 0 and empty.
struct RunRow {
    int32_t date = 0;
    int venue = 0;
    int raceNo = 0;
    int horseNo = 0;
    int bracketNo = 0;
    int32_t horseCode = 0;
    int32_t jockeyCode = 0;
    int32_t trainerCode = 0;
    int finish = 0;
    int arrival = 0;
    int margin = 0;
    float weight = 0;
    // 0 stands for no recorded time; the load then computes no time index for the run.
    int32_t time = 0;
    // As stored, before the weight term (100 points for each unit of weight) is taken out.
    int32_t timeIndex = 0;
    int32_t recordIndex = 0;
    int abnormality = 0;
    int popularity = 0;
    int32_t winOdds = 0;
    int bodyWeight = 0;
    int last3Furlongs = 0;
    std::array<int, 4> corners{};
    int blinkers = 0;
    int mainMark = 0;
    int cardMark = 0;
    float style = 0;
    int styleCode = 0;
    int track = 0;
    int distance = 0;
    int condition = 0;
    int grade = 0;
    int raceType = 0;
    QString raceSymbol;
    int weightRule = 0;
    // Kept as a variant so that NULL, which makes ShortRaceName fall back on the symbol, stays
    // distinct from an empty name.
    QVariant specialName;
    int going = 0;
    int fieldSize = 0;
    float pace = 0;
    int32_t winnerCode = 0;
    int32_t secondCode = 0;
};

// readRow takes these columns by position, so adding, removing or moving one needs the same change
// there. The text stops after the join with a trailing space, ready for a WHERE clause that uses
// the aliases r and c.
const QString kRunColumns = QStringLiteral(
    "SELECT r.\"日付\", r.\"場コード\", r.\"レースＮＯ\", r.\"馬番\", r.\"枠番\", r.\"馬コード\", "
    "r.\"騎手コード\", r.\"調教師コード\", r.\"確定着順\", r.\"入線着順\", r.\"着差\", r.\"斤量\", "
    "r.\"タイム\", r.\"タイム指数\", r.\"レコード指数\", r.\"異常区分コード\", r.\"単勝人気\", "
    "r.\"単勝オッズ\", r.\"馬体重\", r.\"３ハロン\", r.\"コーナー1\", r.\"コーナー2\", "
    "r.\"コーナー3\", r.\"コーナー4\", r.\"ブリンカー\", r.\"本紙\", r.\"出馬表印\", r.\"脚質\", "
    "r.\"脚質2\", c.\"トラック\", c.\"距離\", c.\"競走条件\", c.\"グレード\", c.\"競走種別\", "
    "c.\"競走記号\", c.\"重量種別\", c.\"特別競走名\", c.\"馬場状態\", c.\"出走頭数\", "
    "c.\"ペース\", "
    "c.\"1着馬コード\", c.\"2着馬コード\" "
    "FROM \"競走成績\" AS r LEFT JOIN \"出馬表\" AS c ON c.\"日付\" = r.\"日付\" "
    "AND c.\"場コード\" = r.\"場コード\" AND c.\"レースＮＯ\" = r.\"レースＮＯ\" ");

// The runner's own row by the full primary key.
const QString kOwnRowSql = kRunColumns + QStringLiteral(
                                             "WHERE r.\"日付\" = ?1 AND r.\"場コード\" = ?2 AND "
                                             "r.\"レースＮＯ\" = ?3 AND r.\"馬番\" = ?4 "
                                             "ORDER BY r.rowid LIMIT 1");

// The rows of a race's runners by horse number, the first of each number as LIMIT 1 finds it.
const QString kRaceRowsSql = kRunColumns + QStringLiteral(
                                               "WHERE r.\"日付\" = ?1 AND r.\"場コード\" = ?2 AND "
                                               "r.\"レースＮＯ\" = ?3 AND r.\"馬番\" IS NOT NULL "
                                               "ORDER BY r.\"馬番\", r.rowid");

// The horse's earlier runs in one range read along 馬キー (code, 日付 newest first, then the
// row order the index keeps for equal keys).
const QString kEarlierRunsSql =
    kRunColumns +
    QStringLiteral(
        "WHERE r.\"馬コード\" = ?1 AND r.\"日付\" < ?2 ORDER BY r.\"日付\" DESC, r.rowid LIMIT ?3");

// The statement must already stand on a row, that is, after a next() that returned true. The
// result is a full copy, so it outlives the statement.
RunRow readRow(const db::Statement& q) {
    // Forty-odd columns a row: the statement and its kinds looked up once.
    const db::RowColumns r = q.columns();
    RunRow row;
    // Advances once for each column, in the order of kRunColumns; one step missed would shift
    // every field after it.
    int c = 0;
    row.date = r.intAt(c++);
    row.venue = r.intAt(c++);
    row.raceNo = r.intAt(c++);
    row.horseNo = r.intAt(c++);
    row.bracketNo = r.intAt(c++);
    row.horseCode = r.intAt(c++);
    row.jockeyCode = r.intAt(c++);
    row.trainerCode = r.intAt(c++);
    row.finish = r.intAt(c++);
    row.arrival = r.intAt(c++);
    row.margin = r.intAt(c++);
    row.weight = r.floatAt(c++);
    row.time = r.intAt(c++);
    row.timeIndex = r.intAt(c++);
    row.recordIndex = r.intAt(c++);
    row.abnormality = r.intAt(c++);
    row.popularity = r.intAt(c++);
    row.winOdds = r.intAt(c++);
    row.bodyWeight = r.intAt(c++);
    row.last3Furlongs = r.intAt(c++);
    for (int& corner : row.corners) corner = r.intAt(c++);
    row.blinkers = r.intAt(c++);
    row.mainMark = r.intAt(c++);
    row.cardMark = r.intAt(c++);
    row.style = r.floatAt(c++);
    row.styleCode = r.intAt(c++);
    row.track = r.intAt(c++);
    row.distance = r.intAt(c++);
    row.condition = r.intAt(c++);
    row.grade = r.intAt(c++);
    row.raceType = r.intAt(c++);
    // The symbol stays text because its leading zeros count: ShortRaceName compares it with "000".
    row.raceSymbol = q.textValue(c++);
    row.weightRule = r.intAt(c++);
    row.specialName = q.value(c++);
    row.going = r.intAt(c++);
    row.fieldSize = r.intAt(c++);
    row.pace = r.floatAt(c++);
    row.winnerCode = r.intAt(c++);
    row.secondCode = r.intAt(c++);
    return row;
}

// A fraction stored into a narrow member: to the nearest, then held within its range.
template <typename T>
T narrowNearest(double value) {
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return narrow<T>(text::roundHalfEven(value));
}

// Gives exactly `width` characters, cutting on the right or filling with ASCII spaces. Empty text
// therefore comes back as blanks and no longer tests as empty.
QString padded(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// Each word's first letter upper case and the rest lower case.
QString properCase(const QString& text) {
    // Only white space opens a new word: "ABC DEF" becomes "Abc Def", but "A-B" becomes "A-b".
    QString out = text;
    bool wordStart = true;
    for (QChar& ch : out) {
        ch = wordStart ? ch.toUpper() : ch.toLower();
        wordStart = ch.isSpace();
    }
    return out;
}

// Fields of a row that element 0 and the earlier runs take alike.
void copyCommon(RunnerHistorySet& h, const RunRow& row, int k) {
    h.RunDate[k] = row.date;
    h.RunHorseNo[k] = narrow<uint8_t>(row.horseNo);
    h.RunBracketNo[k] = narrow<uint8_t>(row.bracketNo);
    h.RunJockeyCode[k] = row.jockeyCode;
    h.RunTrackCode[k] = narrow<uint8_t>(row.track);
    h.RunDistance[k] = narrow<int16_t>(row.distance);
    h.RunConditionCode[k] = narrow<int16_t>(row.condition);
    h.RunGradeCode[k] = narrow<uint8_t>(row.grade);
    h.RunRaceTypeCode[k] = narrow<uint8_t>(row.raceType);
    h.RunRaceSymbol[k] = padded(row.raceSymbol, 3);
    h.RunWeightRuleCode[k] = narrow<uint8_t>(row.weightRule);
    h.RunFinishPosition[k] = narrow<uint8_t>(row.finish);
    h.RunMargin[k] = narrow<int16_t>(row.margin);
    h.RunWeightCarried[k] = row.weight;
    h.RunTime[k] = narrow<int16_t>(row.time);
    h.RunAbnormalityCode[k] = narrow<uint8_t>(row.abnormality);
    h.RunPopularity[k] = narrow<uint8_t>(row.popularity);
    // Odds are stored in tenths: 35 becomes 3.5.
    h.RunWinOdds[k] = static_cast<float>(row.winOdds) / 10.0f;
    h.RunBlinkers[k] = narrow<uint8_t>(row.blinkers);
}

// Has to run before the index and rating steps for run k, which read the course, field size,
// arrival order and other values back from the set.
void copyEarlierRun(RunnerHistorySet& h, const RunRow& row, int k) {
    copyCommon(h, row, k);
    h.RunCourseCode[k] = narrow<uint8_t>(row.venue);
    h.RunRaceNo[k] = narrow<uint8_t>(row.raceNo);
    // Takes the row's raw symbol: the padded copy in the set would turn a missing symbol into
    // blanks, and ShortRaceName would look those up as a code.
    h.RunShortName[k] = ShortRaceName(row.specialName, row.raceSymbol);
    h.RunGoingCode[k] = narrow<uint8_t>(row.going);
    h.RunFieldSize[k] = narrow<uint8_t>(row.fieldSize);
    h.RunPace[k] = narrowNearest<uint8_t>(row.pace);
    // The horse to compare with is the winner, or the runner-up when this horse won. Without a
    // race row both codes are 0.
    h.RunRivalCode[k] = row.finish == 1 ? row.secondCode : row.winnerCode;
    h.RunArrivalOrder[k] = narrow<uint8_t>(row.arrival);
    h.RunRecordIndex[k] = row.recordIndex;
    h.RunBodyWeight[k] = narrow<int16_t>(row.bodyWeight);
    h.RunLast3Furlongs[k] = narrow<int16_t>(row.last3Furlongs);
    h.RunCorner1[k] = narrow<uint8_t>(row.corners[0]);
    h.RunCorner2[k] = narrow<uint8_t>(row.corners[1]);
    h.RunCorner3[k] = narrow<uint8_t>(row.corners[2]);
    h.RunCorner4[k] = narrow<uint8_t>(row.corners[3]);
}

// Most inputs come back from the set, so copyEarlierRun must have filled element k. The symbol and
// the grade come from the row, since the set holds them padded and narrowed.
int16_t rateRun(const RunnerHistorySet& h, const RunRow& row, int k, ui::Messages& messages) {
    return RatePastRun(h.RunAbnormalityCode[k], h.RunArrivalOrder[k], h.RunPopularity[k],
                       h.RunTrackCode[k], h.RunRaceTypeCode[k], h.RunConditionCode[k],
                       row.raceSymbol, row.grade, h.RunDate[k], h.RunDistance[k], h.RunFieldSize[k],
                       h.RunFinishPosition[k], h.RunJockeyCode[k], messages);
}

// The tolerance follows the evaluated distance alone: 2400 m accepts 1800 to 3000 m, and 1600 m
// accepts 1300 to 1900 m. The test is therefore not symmetric: a 2000 m run is similar to a 2500 m
// race, but not the reverse. ComparableToRun uses a different rule.
bool similarDistance(int distance, int evaluated) {
    const int gap = std::abs(distance - evaluated);
    return evaluated >= 2200 ? gap <= 600 : gap <= 300;
}

// The earlier runs, newest first, each row given to `add` with its place; returns how many
// were read.
template <class Add>
int readEarlierRuns(int32_t horseCode, int32_t raceDate, const Add& add) {
    auto q = core::RaceDb->query(kEarlierRunsSql, {horseCode, raceDate, kMaxEarlierRuns});
    // Counts the rows and bounds them as well: loadReadingEarlierRuns writes into a fixed array at
    // this place without a check of its own. `add` must read the row during the call, because the
    // next step moves the statement on.
    int n = 0;
    while (n < kMaxEarlierRuns && q.next()) add(n++, q);
    return n;
}

}  // namespace

const QString& RunColumnsSql() {
    return kRunColumns;
}

// The date, venue name and race number follow the line break directly, with no separators added
// here.
QString MissingResultsQuestion(int32_t runDate, const QString& venueName, int raceNo) {
    return QStringLiteral(u"成績が読み込まれていないﾃﾞｰﾀがあります。処理を中断しますか？\r\n") +
           text::str(runDate) + venueName + text::str(raceNo) + QStringLiteral(u"ﾚｰｽ");
}

QString ShortRaceName(const QVariant& specialName, const QString& raceSymbolCode) {
    // A special name that is not NULL wins even when it is empty; the result is then three ASCII
    // spaces and the symbol is not tried.
    if (!specialName.isNull()) return padded(specialName.toString(), 3);
    // A race row that is missing has no symbol either: it reads as no symbol at all.
    if (!raceSymbolCode.isEmpty() && raceSymbolCode != QLatin1String("000")) {
        // Null when no memo is active; the name is then looked up on each call. Only names derived
        // from a symbol are kept in it.
        PassMemoTables* memo = ActivePassMemo();
        if (memo) {
            if (const auto it = memo->raceSymbolNames.constFind(raceSymbolCode);
                it != memo->raceSymbolNames.cend())
                return *it;
        }
        const QString name = core::RaceSymbolNameFromCode(raceSymbolCode).toString();
        // Filtering comes before the cut, so the three characters are counted among full-width
        // ones; cutting first could leave fewer.
        const QString shortName = properCase(padded(core::FullWidthOnly(name), 3));
        if (memo) memo->raceSymbolNames.insert(raceSymbolCode, shortName);
        return shortName;
    }
    return QStringLiteral(u"　　　");
}

ui::Answer WaitWindowClosingMessages::show(const QString& text, ui::Buttons buttons,
                                           ui::Icon icon) {
    // Anything but a plain Ok box counts as a question. The callback runs before each one, so it
    // must bear being called more than once; an empty callback is skipped.
    if (buttons != ui::Buttons::Ok && m_close) m_close();
    return ForwardingMessages::show(text, buttons, icon);
}

namespace {

std::optional<RunRow> readOwnRow(int32_t raceDate, int venueCode, int raceNo, int horseNo) {
    auto q = core::RaceDb->query(kOwnRowSql, {raceDate, venueCode, raceNo, horseNo});
    if (!q.next()) return std::nullopt;
    return readRow(q);
}

// The runner's earlier runs, newest first: none for a runner that did not start.
struct EarlierRuns {
    // Borrowed, not owned: it points into the caller's array or into RaceRunnerRows::Rows, which
    // must stay alive and unchanged during the load.
    const RunRow* rows = nullptr;
    int count = 0;
};

// The set from the runner's own row and its earlier runs.
void loadFromOwnRow(RunnerHistorySet& h, const RunRow& own, EarlierRuns earlier, int32_t raceDate,
                    int venueCode, ui::Messages& messages) {
    // Element 0 goes in first, because each earlier run is measured against its track, distance,
    // condition and weight.
    copyCommon(h, own, 0);
    h.RunnerHorseCode = own.horseCode;
    h.RunnerTrainerCode = own.trainerCode;
    h.RunnerMainMark = narrow<uint8_t>(own.mainMark);
    h.RunnerCardMark = narrow<uint8_t>(own.cardMark);
    h.JockeyWinRate = GetJockeyWinRate(h.RunJockeyCode[0], h.RunDate[0]);
    // The stored index with its weight allowance taken out; a race without results keeps 0.
    if (own.time != 0)
        h.RunTimeIndex[0] = narrowNearest<int32_t>(own.timeIndex - 100.0 * own.weight + 5500);

    // Slot k - 1 belongs to run k. A run that is local or has no time leaves its zeros, which
    // RunningStyleMeanOf takes as no value.
    std::array<int, 3> styleCodes{};
    std::array<int, 3> styleValues{};
    if (!DidNotStart(h.RunAbnormalityCode[0])) {
        const RunRow* const runs = earlier.rows;
        const int loaded = earlier.count;
        const bool withAddedTime = core::ApplyAddedTime == 1 && core::AnalysisRunning == 0;
        const QString evaluatedSurface = core::SurfaceText(h.RunTrackCode[0]);
        // Counts timed central runs apart from k, so the recent arrays have no gaps: if runs 1 and
        // 3 are local, run 2 goes to slot 0 and run 4 to slot 1.
        int recent = 0;
        for (int i = 0; i < loaded; ++i) {
            const RunRow& run = runs[i];
            const int k = i + 1;
            h.RunCount = narrow<uint8_t>(k);

            if (run.abnormality == 0 && run.time == 0 && run.venue < 11) {
                // Asked for each such run, so several gaps can bring several questions. Any answer
                // but Yes goes on with the run, which then gets no index because its time is 0.
                const QString question = MissingResultsQuestion(
                    run.date, core::VenueNameFromCode(run.venue).toString(), run.raceNo);
                if (messages.show(question, ui::Buttons::YesNo) == ui::Answer::Yes) {
                    core::CancelRequested = 1;
                    return;
                }
            }
            // −1 means that no run so far was a start, so the search goes on to older runs; the
            // first real start fixes the value. With a non-starter as run 1 and a start 28 days
            // before the race as run 2, the field is −1, then 28. If none started it stays −1.
            if (k == 1 || h.DaysSinceLastRun == -1) {
                h.DaysSinceLastRun = DidNotStart(run.abnormality)
                                         ? int16_t(-1)
                                         : narrow<int16_t>(DaysBetween(run.date, raceDate));
            }
            copyEarlierRun(h, run, k);

            const bool central = h.RunCourseCode[k] < 11;
            if (run.time != 0 && central) {
                // Uses the weight carried in the race evaluated, not the one carried in the
                // earlier run, which puts all the runs on the same load. A stored 6200 gives 6200
                // − 5700 + 5500 = 6000 at weight 57, and stays 6200 at 55.
                int32_t index =
                    narrowNearest<int32_t>(run.timeIndex - 100.0 * h.RunWeightCarried[0] + 5500);
                if (withAddedTime) {
                    // Looked up by the earlier run's own key; one unit of added time is worth 100
                    // points.
                    index += 100 * core::AddedTimeFromRunnerKey(h.RunDate[k], h.RunCourseCode[k],
                                                                h.RunRaceNo[k], h.RunHorseNo[k]);
                }
                // Changes `index` in place, so it has to come before the index is stored in the
                // set and in the recent slots.
                core::AdjustIndexForClass(index, run.condition, h.RunConditionCode[0], run.raceType,
                                          run.date);
                h.RunTimeIndex[k] = index;
                if (recent < kRecentCentralRuns) {
                    h.RecentCentralIndices[recent] = index;
                    h.RecentCentralRatings[recent] = rateRun(h, run, k, messages);
                    ++recent;
                }
                if (k <= 3) {
                    // Here k is the place among all earlier runs, not among central ones: with a
                    // local run at place 2, run 4 does not step in for it. The win below goes by
                    // the order of crossing the line, not by the final placing.
                    styleValues[k - 1] = narrowNearest<int16_t>(run.style);
                    styleCodes[k - 1] = run.styleCode;
                    if (run.arrival == 1) ++h.RecentWins;
                }
            }
            // Needs no time, unlike the recent ratings above, and stops at the fifth run, whereas
            // those may come from older runs.
            if (k <= 5 && central) h.RunClassRating[k] = rateRun(h, run, k, messages);

            // Surfaces are compared by their text, so different track codes with the same text
            // count as one surface.
            if (core::SurfaceText(run.track) == evaluatedSurface &&
                h.RunTimeIndex[k] > h.BestIndexSameSurface) {
                h.BestIndexSameSurface = narrow<int16_t>(h.RunTimeIndex[k]);
            }
            // Independent of the surface test: one run can raise both bests, and a run on another
            // surface still counts here.
            if (similarDistance(run.distance, h.RunDistance[0]) &&
                h.RunTimeIndex[k] > h.BestIndexSimilarDistance) {
                h.BestIndexSimilarDistance = narrow<int16_t>(h.RunTimeIndex[k]);
            }
        }
    }

    // Each of these reads the arrays filled above, so none can move before the loop. For a runner
    // that did not start they still run, on a set without earlier runs.
    h.RecentTimeIndex = narrow<int16_t>(RecentTimeIndexAverage(h));
    h.RecentRaceIndex = narrow<int16_t>(RecentRaceIndexAverage(h, messages));
    h.RunningStyleMean = RunningStyleMeanOf(styleCodes, styleValues);
    h.ExpectedIndex = narrow<int16_t>(EstimateTimeIndex(h, messages));
    // An estimate of 0 means no index was available; adding the gate value to it would make the
    // gate alone look like an index. A runner without earlier runs gets 0 whatever the estimate.
    if (h.RunCount != 0 && h.ExpectedIndex != 0) {
        // Single-precision arithmetic: the gate value is a single and the index 16-bit.
        const float gate =
            GetGateValue(venueCode, h.RunTrackCode[0], h.RunDistance[0], h.RunHorseNo[0]);
        // One gate point is worth 50 index points: a gate value of 1.5 on an estimate of 5800
        // gives 5875.
        const float raised = gate * 50.0f + static_cast<float>(h.ExpectedIndex);
        h.ExpectedIndex = narrowNearest<int16_t>(raised);
    } else {
        h.ExpectedIndex = 0;
    }
    // Dividing by 2.0 keeps the half for the rounding: 5875 and 5800 average 5837.5 and give 5838.
    // A 0 on either side enters the mean as a number.
    h.CombinedIndex = narrowNearest<int16_t>((h.ExpectedIndex + h.RecentRaceIndex) / 2.0);
}

// The same, its earlier runs read here.
void loadReadingEarlierRuns(RunnerHistorySet& h, const RunRow& own, int32_t raceDate, int venueCode,
                            ui::Messages& messages) {
    // Lives until loadFromOwnRow returns, which is as long as the borrowed pointer needs it.
    std::array<RunRow, kMaxEarlierRuns> runs;
    int count = 0;
    if (!DidNotStart(own.abnormality))
        count = readEarlierRuns(own.horseCode, raceDate, [&runs](int i, const db::Statement& q) {
            runs[size_t(i)] = readRow(q);
        });
    loadFromOwnRow(h, own, {runs.data(), count}, raceDate, venueCode, messages);
}

// Whether a race's rows read the earlier runs of horse number `horseNo` with the runners'.
bool readWithTheRows(int horseNo, int runners) {
    // The constructor and the lookup must share this test. A number outside the range has an empty
    // stretch in `first`, which would pass for a horse with no earlier runs if the lookup did not
    // then read them itself.
    return horseNo >= 1 && horseNo <= runners;
}

void noOwnRow(ui::Messages& messages) {
    messages.show(QStringLiteral(u"競走成績データがありません"));
}

}  // namespace

RunnerHistorySet LoadRunnerHistory(int /*mode*/, int32_t raceDate, int venueCode, int raceNo,
                                   int horseNo, ui::Messages& messages) {
    RunnerHistorySet h;
    const auto own = readOwnRow(raceDate, venueCode, raceNo, horseNo);
    if (!own) {
        noOwnRow(messages);
        return h;
    }
    loadReadingEarlierRuns(h, *own, raceDate, venueCode, messages);
    return h;
}

struct RaceRunnerRows::Rows {
    std::vector<RunRow> byHorseNo;  // ascending, one a number
    // Each one's earlier runs, as its load reads them (none for a runner that did not start):
    // byHorseNo[i]'s are earlier[first[i]] … earlier[first[i + 1] - 1].
    std::vector<RunRow> earlier;
    // One entry longer than byHorseNo, so that the last runner has an end too. Offsets stay valid
    // while `earlier` grows, where pointers into it would not.
    std::vector<size_t> first;
};

RaceRunnerRows::RaceRunnerRows(int32_t raceDate, int venueCode, int raceNo, int runners)
    : m_date(raceDate), m_venue(venueCode), m_runners(runners), m_rows(std::make_unique<Rows>()) {
    Rows& rows = *m_rows;
    {
        auto q = core::RaceDb->query(kRaceRowsSql, {raceDate, venueCode, raceNo});
        while (q.next()) {
            RunRow row = readRow(q);
            // Rows come sorted by horse number and then rowid, so duplicates are neighbours and
            // comparing with the last one kept is enough. The strictly ascending result is what
            // the later binary search relies on.
            if (rows.byHorseNo.empty() || rows.byHorseNo.back().horseNo != row.horseNo)
                rows.byHorseNo.push_back(std::move(row));
        }
    }
    // All the reads before any runner's arithmetic: the reads run one after another, and so
    // does the arithmetic.
    rows.first.reserve(rows.byHorseNo.size() + 1);
    for (const RunRow& own : rows.byHorseNo) {
        // Recorded before the skip below, so a runner without reads still has its entry and
        // `first` stays in step with byHorseNo. Runners with 10, 0 and 4 earlier runs give 0, 10,
        // 10 and, with the closing entry, 14.
        rows.first.push_back(rows.earlier.size());
        if (!readWithTheRows(own.horseNo, runners) || DidNotStart(own.abnormality)) continue;
        readEarlierRuns(own.horseCode, raceDate, [&rows](int, const db::Statement& q) {
            rows.earlier.push_back(readRow(q));
        });
    }
    rows.first.push_back(rows.earlier.size());
}

// Defaulted here, where Rows is a complete type; unique_ptr cannot delete it from the header's
// forward declaration.
RaceRunnerRows::~RaceRunnerRows() = default;

std::optional<RunnerHistorySet> LoadRunnerHistoryIfAny(const RaceRunnerRows& race, int horseNo,
                                                       ui::Messages& messages) {
    const std::vector<RunRow>& rows = race.m_rows->byHorseNo;
    const auto own =
        std::lower_bound(rows.begin(), rows.end(), horseNo,
                         [](const RunRow& row, int number) { return row.horseNo < number; });
    // The search stops at the first number not below the one wanted: looking for 4 among 3 and 5
    // lands on 5, so equality has to be checked.
    if (own == rows.end() || own->horseNo != horseNo) return std::nullopt;
    std::optional<RunnerHistorySet> h(std::in_place);
    if (!readWithTheRows(horseNo, race.m_runners)) {
        // The constructor read no earlier runs for this number, so they are queried now.
        loadReadingEarlierRuns(*h, *own, race.m_date, race.m_venue, messages);
        return h;
    }
    const RaceRunnerRows::Rows& read = *race.m_rows;
    const auto i = size_t(own - rows.begin());
    // Equal neighbouring offsets give a count of 0, and the pointer is then not read.
    const EarlierRuns earlier{read.earlier.data() + read.first[i],
                              int(read.first[i + 1] - read.first[i])};
    loadFromOwnRow(*h, *own, earlier, race.m_date, race.m_venue, messages);
    return h;
}

RunnerHistorySet LoadRunnerHistory(const RaceRunnerRows& race, int horseNo,
                                   ui::Messages& messages) {
    std::optional<RunnerHistorySet> h = LoadRunnerHistoryIfAny(race, horseNo, messages);
    // Moves the set out of the optional; returning *h alone would copy it.
    if (h) return std::move(*h);
    noOwnRow(messages);
    return {};
}

std::optional<RunnerHistorySet> LoadRunnerHistoryIfAny(int /*mode*/, int32_t raceDate,
                                                       int venueCode, int raceNo, int horseNo,
                                                       ui::Messages& messages) {
    const auto own = readOwnRow(raceDate, venueCode, raceNo, horseNo);
    if (!own) return std::nullopt;
    std::optional<RunnerHistorySet> h(std::in_place);
    loadReadingEarlierRuns(*h, *own, raceDate, venueCode, messages);
    return h;
}

}  // namespace ta::analysis
