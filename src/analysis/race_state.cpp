/*
 * Decides from values the caller has already read, so no cursor is moved here.
 */
#include "analysis/race_state.h"

#include "platform/text/text.h"

namespace ta::analysis {

bool IsAnalysedFlag(const QVariant& updateFlag) {
    if (updateFlag.isNull()) return false;
    const int flag = updateFlag.toInt();
    return flag != 0 && flag != 55 && flag != 255;
}

bool ResultsShowable(const QVariant& winPayout, int venueCode, bool hasSummaryRow) {
    const bool paid = !winPayout.isNull() && winPayout.toLongLong() != 0;
    // The summary row matters only after payouts: unpaid, venue 5 gives false even with a row and
    // venue 11 gives true without one.
    if (!paid) return venueCode > 10;
    return hasSummaryRow;
}

QString DeleteRaceQuestion(int32_t date, const QString& venueName, int raceNo) {
    return text::str(date) + u' ' + venueName + text::str(raceNo) +
           QStringLiteral("ﾚｰｽのﾃﾞｰﾀを削除してよろしいですか？");
}

}  // namespace ta::analysis
