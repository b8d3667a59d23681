#pragma once
// The service's codes of race fields turned into the system's own. Each conversion takes the
// record's characters exactly as they stand (blanks count, letters are case-sensitive); a
// code it does not know is reported in an OK box, the subject's error text followed by the
// code, and its fixed default comes back.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace ta::ui {
class Messages;
}

namespace ta::import {

// 1..10 the central racecourses, 30..61 the local ones kept; 100 + the code's value for the
// service's racecourses that the system does not keep (no message); 255 for an unknown code.
int ConvertVenueCode(QStringView code, ui::Messages& messages);
int ConvertRaceTypeCode(QStringView code, ui::Messages& messages);  // unknown: 99
// `jumpIndicator` 0 for a flat race; unknown: 17 flat, 54 jumps, the message carrying the
// course number.
int ConvertTrackCode(int jumpIndicator, int courseNumber, ui::Messages& messages);
// The course number from the record's three digit characters (a blank third counts as 0).
// Characters that form no course number are reported with the track's error text followed
// by them, and give the default.
int ConvertTrackCode(int jumpIndicator, QStringView courseDigits, ui::Messages& messages);
int ConvertConditionCode(QStringView code, ui::Messages& messages);       // unknown: 0
QString ConvertRaceSymbolCode(QStringView code, ui::Messages& messages);  // unknown: "999"
// The second code alone decides; the first is taken and not used. Unknown: 0.
int ConvertGradeCode(QStringView first, QStringView second, ui::Messages& messages);
int ConvertWeightTypeCode(QStringView code, ui::Messages& messages);  // unknown: 0
int ConvertGoingCode(QStringView code, ui::Messages& messages);       // unknown: 0
int ConvertWeatherCode(QStringView code, ui::Messages& messages);     // unknown: 0

}  // namespace ta::import
