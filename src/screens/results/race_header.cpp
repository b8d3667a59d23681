/*
 * Joins the laps with hyphens and appends both pace texts unconditionally, so a race without laps
 * gives a line that starts with the three blanks.
 */
#include "screens/results/race_header.h"

#include "core/convert/code_texts.h"

namespace ta::screens::results {

QString LapLine(const std::vector<QVariant>& laps, const QVariant& pace, const QVariant& qrvPace) {
    QString line;
    for (const QVariant& lap : laps) {
        if (lap.isNull() || lap.toLongLong() == 0) break;
        if (!line.isEmpty()) line += u'-';
        line += QString::number(lap.toLongLong());
    }
    return line + QStringLiteral("   ") + core::PaceText(pace) + QStringLiteral(" QRV判断 ") +
           core::PaceTextFromCode(qrvPace);
}

}  // namespace ta::screens::results
