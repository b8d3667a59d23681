/*
 * Turns the runners of a generated race day into the provider's fixed-layout index records.
 * JrdbIndexFile walks the day's races and runs, gets each runner's figures from JrdbFiguresOf and
 * appends one record per runner to the result. The figures come from the season data alone, with
 * no random draw or kept state, so repeated calls agree.
 */
#include "jrdb_files.h"

#include "jrdb_layouts.h"

#include <algorithm>
#include <cmath>

namespace ta::season {
namespace {

using test::records::Record;

QString OneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

JrdbFigures JrdbFiguresOf(const Season& season, const Race& race, const Run& run) {
    const Horse& horse = season.horses.at(size_t(run.horse));
    JrdbFigures f;
    // The provider's figures sit near 50 for an average horse and rise with its ability.
    f.idm = std::clamp(int(std::lround(50 + 8 * horse.ability)), 0, 99);
    f.jockeyIndex = std::clamp(int(std::lround(50 - 2 * (run.jockey % 10))), 0, 99);
    // The remainder spreads the figure over 40..60: number 3 in race 11 gives (21 + 33) % 21 = 12,
    // so 52.
    f.infoIndex = std::clamp(40 + (run.number * 7 + race.raceNo * 3) % 21, 0, 99);
    f.trainingIndex = std::clamp(int(std::lround(45 + 4 * horse.earlySpeed)), 0, 99);
    f.stableIndex = std::clamp(40 + (horse.trainer * 11) % 30, 0, 99);
    // Integer division drops the remainder: 58 with 44 and 51 gives 58 + 95 / 4 = 81.
    f.totalIndex = f.idm + (f.jockeyIndex + f.infoIndex) / 4;
    f.style = horse.earlySpeed > 0.5f    ? 1
              : horse.earlySpeed > 0     ? 2
              : horse.earlySpeed > -0.5f ? 3
                                         : 4;
    // The provider's odds before the day: the public's, rounded and a little off (the interim
    // ones and last place for a runner that did not start).
    const int odds = run.started() ? run.odds : run.interimOdds;
    // A runner that did not start has no final popularity, so it takes the field size, which is
    // last place.
    const int popularity = run.started() ? run.popularity : int(race.runs.size());
    // Odds are held in tenths. The factor runs from 0.90 to 1.08 by horse number: 35 for number 3
    // becomes 33.6, rounds to 34 and is stored as 3.4.
    f.baseOdds = std::min(999.9, std::round(odds * (0.9 + 0.02 * (run.number % 10))) / 10.0);
    f.basePopularity = popularity;
    f.placeOdds = std::clamp(std::round(odds / 3.5) / 10.0, 1.0, 99.9);
    f.totalMark = std::clamp(popularity, 1, 6);
    // Only the aptitude for the race's own surface varies with the horse number; the other stays
    // at 3.
    f.turfAptitude = race.track < 23 ? 1 + run.number % 3 : 3;
    f.dirtAptitude = race.track >= 23 ? 1 + run.number % 3 : 3;
    return f;
}

bool JrdbDayIsKyc(size_t day) {
    return day % 4 != 3;
}

QString JrdbFileName(int32_t date, bool kyc) {
    // The remainder cuts the century, and the padding keeps six digits: 20240601 gives 240601,
    // 20000105 gives 000105.
    return QStringLiteral("%1%2.txt")
        .arg(kyc ? QStringLiteral("KYC") : QStringLiteral("KYB"))
        .arg(date % 1000000, 6, 10, QChar(u'0'));
}

QByteArray JrdbIndexFile(const Season& season, const RaceDay& day, bool kyc) {
    const test::records::Layout& layout =
        kyc ? import::test::KycLayout() : import::test::KybLayout();
    const QString year = QStringLiteral("%1").arg(day.date / 10000 % 100, 2, 10, QChar(u'0'));
    QByteArray bytes;
    for (const Race& race : day.races) {
        if (race.meeting > 9 || race.day > 9) continue;
        for (const Run& run : race.runs) {
            const JrdbFigures f = JrdbFiguresOf(season, race, run);
            Record r = import::test::JrdbRecord(layout, race.venue, "", race.meeting, race.day,
                                                race.raceNo, run.number);
            r.set(u"year", year)
                .set(u"horse_code", season.horses.at(size_t(run.horse)).code)
                .set(u"horse_name", season.horses.at(size_t(run.horse)).name)
                .set(u"ＩＤＭ", f.idm)
                .set(u"騎手指数", f.jockeyIndex)
                .set(u"情報指数", f.infoIndex)
                .set(u"総合指数", f.totalIndex)
                .set(u"脚質", f.style)
                .set(u"基準オッズ", OneDecimal(f.baseOdds))
                .set(u"基準人気順位", f.basePopularity)
                .set(u"複勝オッズ", OneDecimal(f.placeOdds))
                .set(u"調教指数", f.trainingIndex)
                .set(u"厩舎指数", f.stableIndex);
            if (kyc)
                r.set(u"総合印", f.totalMark)
                    .set(u"芝適性コード", f.turfAptitude)
                    .set(u"ダ適性コード", f.dirtAptitude);
            bytes += r.bytes();
        }
    }
    return bytes;
}

}  // namespace ta::season
