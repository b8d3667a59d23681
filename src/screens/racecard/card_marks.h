#pragma once
// Mark horses and the memo markers of the race card: which class item of the mark menu is
// checked for a horse, the "*" of a horse memo and of a race memo, and the mark menu's
// commands. The marks themselves are kept by the core (MarkRankFromHorseCode, SetHorseMark).

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace ta::screens::racecard {

// The mark menu's items M_A … M_E and M_0 with the class each one sets ("" for 解除).
struct MarkItem {
    const char* control;
    const char* caption;
    const char* rank;
};
inline constexpr MarkItem kMarkItems[] = {
    {"M_A", "Aクラス", "A"}, {"M_B", "Bクラス", "B"}, {"M_C", "Cクラス", "C"},
    {"M_D", "Dクラス", "D"}, {"M_E", "Eクラス", "E"}, {"M_0", "解除", ""},
};

// マーク馬チェック: the index (0 "A" … 4 "E") of the item to check for the horse; none for
// a horse that is not marked or whose class is none of A to E.
std::optional<int> CheckedMarkItem(int32_t horseCode);
// The click of one of kMarkItems for the horse.
void ApplyMarkItem(int32_t horseCode, int item, const QDate& today = QDate::currentDate());

// 馬コメントチェック: "*" when the horse has a memo, else "".
QString HorseMemoMarker(int32_t horseCode);
// 成績コメントチェック: "*" when the race has a race memo, else "".
QString RaceMemoMarker(int32_t raceDate, int venue, int raceNo);

}  // namespace ta::screens::racecard
