#pragma once
// Codes whose meaning no code table carries: training arrows, corner positions, marks,
// course usage, progress headings, running styles, pace bands, surface, breed, one-character
// racecourse names, circled numbers and jockey points. Every text is exact to the character
// (half-width and full-width forms differ in CP932 width and are never exchanged).
// A code argument may be a field value; Null or an unknown code gives the "otherwise" text.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>

namespace ta::ui {
class Messages;
}

namespace ta::core {

QString TrainingArrowText(const QVariant& code);     // 1 一変 … 5 下降気味
QString TrimOrEmpty(const QVariant& value);          // Null -> ""; half-width blanks trimmed
QString CornerPositionText(const QVariant& code);    // 1 最内 … 5 大外
QString PredictionMarkText(const QVariant& code);    // 1 ◎ 2 ○ 3 ▲ 4 △ 5 ×
QString JrdbAptitudeMarkText(const QVariant& code);  // 1 ◎ 2 ○ 3 △
// Turf only, from 13 May 1995 on: "Aｺｰｽ使用" … "A2ｺｰｽ使用".
QString CourseUsageText(int32_t raceDate, const QVariant& trackCode, const QVariant& courseCode);
QString ProgressLapText(const QVariant& code);
QString ProgressPointText(const QVariant& code);
int RunningStyleCodeFromText(QStringView text);  // 逃 1, 先 2, 差 3, 追 4, else 0
// A body-weight change as `競走成績`.`増減` holds it: "  0", " +5", "+12", " -5", "-12".
// Null or a text that is not a whole number gives an empty text.
QString WeightChangeText(const QVariant& change);
QString BlinkerText(const QVariant& flag);        // 1 "Ｂ", otherwise "ﾅｼ"
QString AptitudeMarkText(const QVariant& grade);  // 0 ？ 1 ◎ 2 ○ 3 ▲ 4 ×
// Points for a win rate × 10000; -1 gives 0, -2 gives 200, another negative rate shows
// "err" and gives 0.
int JockeyPointsFromWinRate(int rate, ui::Messages& messages);
QString RunningStyleText(const QVariant& code);  // 0 ？ 1 逃 2 先 3 差, otherwise 追
QString PaceLetter(const QVariant& pace);        // H / M / S, 255 "?"
QString PaceText(const QVariant& pace);          // 超Ｈペース … 超Ｓペース, 255 不明
QString PaceTextFromCode(const QVariant& code);  // the service's judgement 1 H, 2 M, 3 S
QString BreedText(const QVariant& code);         // 1 サラ, otherwise アラブ
QString SurfaceText(const QVariant& trackCode);  // 芝 / ダート / 障害, 0 empty
// Keeps only the characters that take two bytes in CP932.
QString FullWidthOnly(QStringView text);
QString VenueShortName(const QVariant& venueCode);  // 1 札 … 61 名, otherwise " "
QString CircledNumber(const QVariant& number);      // ① … ⑳, 21..24 as digits, else "　 "

}  // namespace ta::core
