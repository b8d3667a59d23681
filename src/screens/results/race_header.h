#pragma once
// The results window's header: title, weather, going and the lap line with the pace.

#include <QString>
#include <QVariant>
#include <vector>

namespace ta::screens::results {

struct RaceHeader {
    QString title;    // race_jyouken
    QString weather;  // TENNKOU
    QString going;    // BABAJYOUTAI
    QString laps;     // RAPTIME
};

// "120-105-113   Ｍペース QRV判断 Ｓペース": the laps up to the first 0 or empty one (laps
// after it are left out), then the pace text and the service's judgement.
QString LapLine(const std::vector<QVariant>& laps, const QVariant& pace, const QVariant& qrvPace);

}  // namespace ta::screens::results
