/*
 * Cuts an odds record into text fields and turns them into the values of a race's rows.
 * DecodeOddsRecord works by fixed offsets; OddsRowsFrom then checks the key fields and converts
 * each odds field through OddsValue. The field-name lists follow the same order as the odds
 * arrays, so one index serves both the value and its column.
 */
#include "import/readers/pool_odds_record.h"

#include "import/readers/race_codes.h"
#include "import/readers/service_fields.h"
#include "platform/text/text.h"

namespace ta::import {
namespace {

// The blocks adjoin: 161 + 18 × 5 = 251 and 251 + 36 × 5 = 431. The quinella block ends at 431 +
// 153 × 7 = 1502, inside the record.
constexpr int kWinOffset = 161;
constexpr int kBracketOffset = 251;
constexpr int kQuinellaOffset = 431;
constexpr int kShortOdds = 5;
constexpr int kLongOdds = 7;

// The test for "*" comes first and ensures there is a character for sliced(1) to skip.
bool IsSentinel(QStringView field) {
    return field.startsWith(u'*') && IsBlank(field.sliced(1));
}

}  // namespace

std::optional<OddsRecord> DecodeOddsRecord(QByteArrayView bytes) {
    if (bytes.size() < kOddsRecordLength) return std::nullopt;
    OddsRecord r;
    r.racecourse = text::field(bytes, 0, 2);
    r.raceNumber = text::field(bytes, 10, 2);
    r.date = text::field(bytes, 12, 8);
    r.runners = text::field(bytes, 109, 2);
    for (int i = 0; i < kWinFields; ++i)
        r.win[size_t(i)] = text::field(bytes, kWinOffset + i * kShortOdds, kShortOdds);
    for (int i = 0; i < kBracketPairs; ++i)
        r.bracket[size_t(i)] = text::field(bytes, kBracketOffset + i * kShortOdds, kShortOdds);
    for (int i = 0; i < kQuinellaPairs; ++i)
        r.quinella[size_t(i)] = text::field(bytes, kQuinellaOffset + i * kLongOdds, kLongOdds);
    return r;
}

bool IsCentralOddsRacecourse(QStringView code) {
    // Compares text, not numbers: "0A" also lies in the range and goes on to the venue conversion.
    return code.compare(u"00") >= 0 && code.compare(u"11") < 0;
}

int32_t OddsValue(QStringView field, OddsKind kind) {
    if (const std::optional<int> n = FieldInt(field, kInt32)) return *n;
    if (IsSentinel(field)) return kind == OddsKind::Win ? 9999 : 99999;
    return 0;
}

std::optional<OddsRows> OddsRowsFrom(const OddsRecord& r, ui::Messages& messages) {
    if (!IsCentralOddsRacecourse(r.racecourse)) return std::nullopt;
    const std::optional<int32_t> date = FieldDate(r.date);
    const std::optional<int64_t> raceNo = FieldNumber(r.raceNumber, {1, 99});
    const std::optional<int64_t> runners = FieldNumber(r.runners, kByte);
    if (!date || !raceNo || !runners) return std::nullopt;

    OddsRows rows;
    rows.date = *date;
    // The conversion may show a message, so it waits until the record is known to be kept.
    rows.venue = static_cast<uint8_t>(ConvertVenueCode(r.racecourse, messages));
    rows.raceNo = static_cast<uint8_t>(*raceNo);
    // Keeps the index inside the 18 win fields: a count of 20 gives 18 values, a count of 0 none.
    const int count = std::min<int>(kWinFields, static_cast<int>(*runners));
    rows.win.reserve(size_t(count));
    for (int n = 0; n < count; ++n) rows.win.push_back(OddsValue(r.win[size_t(n)], OddsKind::Win));
    for (size_t i = 0; i < rows.bracket.size(); ++i)
        rows.bracket[i] = OddsValue(r.bracket[i], OddsKind::BracketQuinella);
    for (size_t i = 0; i < rows.quinella.size(); ++i) {
        rows.quinella[i] = OddsValue(r.quinella[i], OddsKind::Quinella);
        // Counted from the field, because a stored 0 may stand for a blank as well as for a real
        // zero. A "*" field does not count.
        if (FieldNumber(r.quinella[i], kInt32)) ++rows.quinellaNumbers;
    }
    return rows;
}

const std::array<QString, kBracketPairs>& BracketFieldNames() {
    static const std::array<QString, kBracketPairs> names = [] {
        std::array<QString, kBracketPairs> out;
        size_t i = 0;
        // b starts at a, since a bracket can pair with itself: 8 + 7 + … + 1 = 36 names. 18 has
        // index 7 and 22 index 8.
        for (int a = 1; a <= 8; ++a)
            for (int b = a; b <= 8; ++b) out[i++] = QStringLiteral("枠連票数%1%2").arg(a).arg(b);
        return out;
    }();
    return names;
}

const std::array<QString, kQuinellaPairs>& QuinellaFieldNames() {
    static const std::array<QString, kQuinellaPairs> names = [] {
        std::array<QString, kQuinellaPairs> out;
        size_t i = 0;
        // b starts above a, which gives 17 + 16 + … + 1 = 153 names; 0118 has index 16 and 0203
        // index 17. Two digits each keep 1-12 (0112) apart from 11-2 style runs of digits.
        for (int a = 1; a <= 17; ++a)
            for (int b = a + 1; b <= 18; ++b)
                out[i++] = QStringLiteral("馬番連勝票数") + text::format(a, u"00") +
                           text::format(b, u"00");
        return out;
    }();
    return names;
}

}  // namespace ta::import
