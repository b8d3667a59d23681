/*
 * Writes a race's odds as two fixed-length records, one with win, place and bracket odds and one
 * with quinella odds, each field placed by its offset. SeasonPatFiles gathers them for the last
 * race days, and WritePatFiles puts them into a folder. Odds are held in tenths throughout and
 * become text only in OddsText.
 */
#include "pat_files.h"

#include "season_archives.h"
#include "season_results.h"

#include "record_builder.h"

#include <QSet>
#include <cmath>

namespace ta::season {
namespace {

using test::records::Fill;
using test::records::Record;

// Thirty-six bracket entries of 10 from 467 end at 827, and the line end makes 829.
constexpr int kWinBracketLength = 829;
// The 153 pairs of 18 numbers fill both forms exactly: 142 + 12 × 153 = 1978 and 144 + 25 × 153 =
// 3969.
constexpr int kQuinellaLength = 1978;
constexpr int kQuinella98Length = 3969;

// Odds × 10 below this fit `width` characters with their decimal ("999.9" fills five).
int DecimalLimit(int width) {
    int limit = 1;
    for (int k = 1; k < width; ++k) limit *= 10;
    return limit;
}

// The odds text, right-aligned; blanks for no odds.
QString OddsText(int odds10, int width) {
    if (odds10 <= 0) return QString();
    const QString text = odds10 < DecimalLimit(width)
                             ? QString::number(odds10 / 10.0, 'f', 1)
                             : QString::number(PatShownOdds10(odds10, width) / 10);
    return text.rightJustified(width);
}

// What the software writes before the entries; the readers pass over it.
void PutHeader(Record& r, const Race& race) {
    r.put(0, 8, QString::number(race.date), Fill::Text)
        .put(8, 20, race.shortName, Fill::Text)
        .put(28, 4, Digits(race.startTime, 4), Fill::Text)
        .put(36, 2, Digits(race.venue, 2), Fill::Text)
        .put(38, 2, Digits(race.day, 2), Fill::Text)
        .put(40, 2, Digits(race.raceNo, 2), Fill::Text)
        .put(140, 2, Digits(int(race.runs.size()), 2), Fill::Text);
}

}  // namespace

int PatShownOdds10(int odds10, int width) {
    if (odds10 < DecimalLimit(width)) return odds10;
    // For width 5 this is 99999. Odds of 12344 tenths no longer fit with a decimal, so they round
    // to 1234 and return as 12340.
    const int most = DecimalLimit(width) * 10 - 1;  // whole units, every character a digit
    return std::min(most, static_cast<int>(std::lround(odds10 / 10.0))) * 10;
}

// Venue and race number are hexadecimal to stay one character each: venue 5, day 8, race 11 gives
// Zo-58B.JRA.
QString PatFileName(bool quinella, const Race& race) {
    return (quinella ? QStringLiteral("Uo-") : QStringLiteral("Zo-")) +
           QString::number(race.venue, 16).toUpper() + QString::number(race.day) +
           QString::number(race.raceNo, 16).toUpper() + QStringLiteral(".JRA");
}

QByteArray PatWinBracketFile(const Race& race) {
    Record r(kWinBracketLength);
    PutHeader(r, race);
    for (const Run& run : race.runs) {
        // The slot follows the horse number, not the order of the runs, so numbers must lie in
        // 1..18.
        const int at = 142 + 18 * (run.number - 1);
        r.put(at + 1, 2, Digits(run.number, 2), Fill::Text)
            .put(at + 3, 5, OddsText(run.odds, 5), Fill::Text);
        if (run.odds > 0) {
            // The place odds range, as the software shows it beside the win odds.
            const double place = 1.0 + (run.odds / 10.0 - 1.0) / 3.5;
            // The range is 80% to 130% of the estimate, the low end held at 1.0 or more: win odds
            // 4.5 give 2.0, shown as 1.6 to 2.6.
            r.put(at + 8, 5, OddsText(std::max(10, int(std::lround(place * 8))), 5), Fill::Text)
                .put(at + 13, 5, OddsText(int(std::lround(place * 13)), 5), Fill::Text);
        }
    }
    int e = 0;
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b, ++e) {
            const int at = 467 + 10 * e;
            r.put(at + 1, 3, QStringLiteral("%1-%2").arg(a).arg(b), Fill::Text)
                .put(at + 4, 5, OddsText(race.bracketOdds[size_t(a)][size_t(b)], 5), Fill::Text);
        }
    r.putRaw(kWinBracketLength - 2, "\r\n");
    return r.bytes();
}

QByteArray PatQuinellaFile(const Race& race, bool format98) {
    Record r(format98 ? kQuinella98Length : kQuinellaLength);
    PutHeader(r, race);
    const int first = format98 ? 144 : 142;
    const int width = format98 ? 25 : 12;
    const int numbers = format98 ? 2 : 1;
    // Counts on across both loops, so (1,2) is 0, (1,18) is 16 and (2,3) is 17; quinellaOdds must
    // use the same order.
    int e = 0;
    for (int a = 1; a <= 17; ++a)
        for (int b = a + 1; b <= 18; ++b, ++e) {
            const int at = first + width * e;
            r.put(at + numbers, 5, Digits(a, 2) + u'-' + Digits(b, 2), Fill::Text)
                .put(at + numbers + 5, 6, OddsText(race.quinellaOdds[size_t(e)], 6), Fill::Text);
        }
    return r.bytes();
}

std::vector<PatFile> SeasonPatFiles(const Season& season, bool format98, int days) {
    std::vector<PatFile> files;
    QSet<QString> taken;
    const size_t last = season.days.size();
    // Runs from the newest day back: with 10 days and days = 3 it takes d = 10, 9 and 8.
    for (size_t d = last; d > 0 && d + size_t(days) > last; --d)
        for (const Race& race : season.days[d - 1].races) {
            const QString win = PatFileName(false, race);
            // File names hold no date or meeting, so races can clash; the first one met, from the
            // later day, is kept.
            if (taken.contains(win)) continue;
            taken.insert(win);
            files.push_back({win, PatWinBracketFile(race)});
            files.push_back({PatFileName(true, race), PatQuinellaFile(race, format98)});
        }
    return files;
}

QStringList WritePatFiles(const Season& season, const QString& folder, bool format98) {
    QStringList names;
    for (const PatFile& file : SeasonPatFiles(season, format98)) {
        WriteFileInto(folder, file.name, file.bytes);
        names << file.name;
    }
    return names;
}

}  // namespace ta::season
