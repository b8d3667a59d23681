#pragma once
// Whether a race has been analysed or has results to show, the deletion of one race from
// the race list, and fitting a text to a width of CP932 bytes for fixed-width output.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>

namespace ta::ui {
class Messages;
}

namespace ta::analysis {

// `更新フラグ` 0 (imported), 55 and 255 (re-timing asked for) wait for the analysis; every
// other value is a finished one. A Null flag counts as imported.
bool IsAnalysedFlag(const QVariant& updateFlag);
// A central race has results once it has payouts (`単勝1`) and its summary row; a local race
// (venue above 10) without payouts counts as having them.
bool ResultsShowable(const QVariant& winPayout, int venueCode, bool hasSummaryRow);

// The race's `出馬表` row has an analysed `更新フラグ`; RaceCardTable stays where it stands.
bool IsRaceAnalysed(int32_t date, int venueCode, int raceNo);
bool HasRaceResults(int32_t date, int venueCode, int raceNo);

// The question DeleteRace asks: " 20240107 中山 11ﾚｰｽのﾃﾞｰﾀを削除してよろしいですか？".
QString DeleteRaceQuestion(int32_t date, const QString& venueName, int raceNo);
// Deletes the race's `出馬表` row and its `競走成績` rows in one transaction after asking.
// A race with payouts is refused with a message; a race not in `出馬表` is ignored silently.
// Once the question is answered (either way) ResultTable and RaceCardTable are reopened.
void DeleteRace(int32_t date, int venueCode, int raceNo, ui::Messages& messages);

// Mode 1: exactly `width` CP932 bytes, blanks on the right for alignment 1 and on the left
// otherwise; a longer text keeps its start, and a two-byte character across the edge becomes
// one blank. Any other mode gives the text unchanged. A width of 0 or less gives "".
QString FitTextWidth(int mode, QStringView text, int width, int alignment);
// The same for a text in hand: outside the fixed mode it comes back as it is, not copied.
QString FitTextWidth(int mode, const QString& text, int width, int alignment);

}  // namespace ta::analysis
