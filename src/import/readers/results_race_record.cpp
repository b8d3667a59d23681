/*
 * Cuts a fixed-width race record into text fields and turns those fields into named column values
 * for the race row. DecodeResultRace checks only the record's length, so blanks and malformed
 * numbers pass through it as text. The column functions then parse that text and leave out what
 * they cannot read, which is how a stored column survives a blank field. PaceFromLaps stands
 * apart: it takes laps already turned into integers, with 0 for a lap not held. Nothing here keeps
 * state between calls.
 */
#include "import/readers/results_race_record.h"

#include "import/readers/service_fields.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cmath>

namespace ta::import {
namespace {

using text::field;

// The three parts lie side by side, so each offset is the sum of the widths before it. With offset
// 475 and widths 4, 7 and 3, the number starts at 475, the payout at 479 and the popularity at
// 486. A popularity width of 0 leaves that text empty.
PayoutEntry entry(QByteArrayView bytes, int offset, int numberWidth, int payoutWidth,
                  int popularityWidth) {
    PayoutEntry e;
    e.number = field(bytes, offset, numberWidth);
    e.payout = field(bytes, offset + numberWidth, payoutWidth);
    if (popularityWidth > 0)
        e.popularity = field(bytes, offset + numberWidth + payoutWidth, popularityWidth);
    return e;
}

QString numbered(const char* prefix, int k) {
    return QString::fromUtf8(prefix) + QString::number(k);
}

// Payouts, horse numbers, pairs and popularities are never negative.
constexpr Range kAmount{0, kInt32.max};
constexpr Range kSmall{0, kInt16.max};
constexpr Range kNumber{0, kByte.max};

void addIfWhole(ColumnValues& out, QString column, QStringView value, Range range) {
    if (const auto n = FieldNumber(value, range))
        out.emplace_back(std::move(column), qlonglong(*n));
}

}  // namespace

std::optional<ResultRaceRecord> DecodeResultRace(QByteArrayView b) {
    // This one check covers every slice below, the furthest of which ends at byte 2326.
    if (b.size() < kResultRaceRecordLength) return std::nullopt;
    ResultRaceRecord r;
    RaceCardRaceRecord& c = r.card;
    // Offsets and widths count raw bytes, not characters, so the slicing has to happen before the
    // text is decoded. The 30 bytes of specialName hold at most 15 double-byte characters.
    c.racecourse = field(b, 0, 2);
    c.year = field(b, 2, 4);
    c.meeting = field(b, 6, 2);
    c.day = field(b, 8, 2);
    c.raceNumber = field(b, 10, 2);
    c.date = field(b, 12, 8);
    c.grade1 = field(b, 24, 1);
    c.jump = field(b, 25, 1);
    c.ordinal = field(b, 26, 3);
    c.specialName = field(b, 29, 30);
    c.shortName = field(b, 59, 14);
    c.grade2 = field(b, 73, 1);
    c.weightRule = field(b, 74, 2);
    c.raceSymbol = field(b, 94, 2);
    c.raceType = field(b, 98, 1);
    c.condition = field(b, 100, 5);
    c.courseDigits = field(b, 115, 3);
    c.courseSetting = field(b, 118, 1);
    c.distance = field(b, 119, 4);
    c.startTime = field(b, 360, 5);
    c.runners = field(b, 365, 2);
    c.estimatedGood = field(b, 369, 4);
    c.estimatedBad = field(b, 373, 4);
    for (int k = 0; k < 5; ++k) r.prizes[k] = field(b, 287 + 9 * k, 9);
    r.addedMoney = field(b, 350, 9);
    r.qrvPace = field(b, 377, 1);
    r.weather = field(b, 378, 1);
    r.going = field(b, 379, 1);
    // Each stride is the sum of the entry's widths, and each block begins where the one before
    // ends: 381 + 3 * 8 = 405, 405 + 5 * 8 = 445, 445 + 3 * 10 = 475, 475 + 3 * 14 = 517. A
    // changed width moves the stride and all later offsets.
    for (int k = 0; k < 3; ++k) r.win[k] = entry(b, 381 + 8 * k, 2, 6, 0);
    for (int k = 0; k < 5; ++k) r.place[k] = entry(b, 405 + 8 * k, 2, 6, 0);
    for (int k = 0; k < 3; ++k) r.bracketQuinella[k] = entry(b, 445 + 10 * k, 2, 6, 2);
    for (int k = 0; k < 3; ++k) r.quinella[k] = entry(b, 475 + 14 * k, 4, 7, 3);
    for (int k = 0; k < 7; ++k) r.wide[k] = entry(b, 517 + 14 * k, 4, 7, 3);
    for (int k = 0; k < 18; ++k) r.laps[k] = field(b, 775 + 3 * k, 3);
    for (int n = 0; n < 9; ++n) {
        const int at = 829 + 113 * n;
        r.progress[n] = {field(b, at, 1), field(b, at + 1, 2), field(b, at + 3, 110)};
    }
    for (int m = 0; m < 6; ++m) r.startSituations[m] = field(b, 1846 + 80 * m, 80);
    return r;
}

ColumnValues LapColumns(const ResultRaceRecord& r) {
    ColumnValues out;
    for (int i = 0; i < 18; ++i)
        addIfWhole(out, numbered("ラップタイム", i + 1), r.laps[i], kNumber);
    return out;
}

float PaceFromLaps(int trackCode, const std::array<int, 18>& laps) {
    // 255 lies outside the 0..100 result range and so marks "no pace"; RunningStyleOf skips its
    // pace step on it.
    if (trackCode >= 50) return 255;
    int64_t first = 0;
    if (laps[0] > 100) {
        first = laps[0] + laps[1] + laps[2];
    } else {
        // Laps of 70, 110, 115 and 121 give 295 + 60.5 = 355.5, rounded to 356.
        first = text::roundHalfEven(laps[0] + laps[1] + laps[2] + laps[3] / 2.0);
    }
    int last = 0;
    int found = 0;
    // Walks back from the last slot and skips zeros, so the unused slots of a short race do not
    // count. With six laps held, slots 5, 4 and 3 are summed.
    for (int i = 17; i >= 0 && found < 3; --i) {
        if (laps[i] == 0) continue;
        last += laps[i];
        ++found;
    }
    if (first == 0 || last == 0) return 255;
    // A slow start raises the value: 348 for the first part and 360 for the last give 67 - 12 =
    // 55.
    const float pace = 67.0f + static_cast<float>(first - last);
    return std::clamp(pace, 0.0f, 100.0f);
}

ColumnValues PayoutColumns(const ResultRaceRecord& r) {
    ColumnValues out;
    for (int k = 0; k < 3; ++k)
        addIfWhole(out, numbered("枠連枠番", k + 1), r.bracketQuinella[k].number, kNumber);
    for (int k = 0; k < 3; ++k)
        addIfWhole(out, numbered("枠連", k + 1), r.bracketQuinella[k].payout, kAmount);
    for (int k = 0; k < 3; ++k)
        addIfWhole(out, numbered("単勝馬番", k + 1), r.win[k].number, kNumber);
    for (int k = 0; k < 3; ++k) addIfWhole(out, numbered("単勝", k + 1), r.win[k].payout, kAmount);
    for (int k = 0; k < 5; ++k)
        addIfWhole(out, numbered("複勝馬番", k + 1), r.place[k].number, kNumber);
    for (int k = 0; k < 5; ++k)
        addIfWhole(out, numbered("複勝", k + 1), r.place[k].payout, kAmount);
    // A pair is written only as a whole: both horse numbers or neither.
    const auto pairColumns = [&out](const char* prefix, int k, const QString& pair) {
        // The four digits are tested together before they are split. For k = 1, "0512" gives
        // 馬連馬番11 = 5 and 馬連馬番12 = 12.
        if (!FieldNumber(pair, {0, 9999})) return false;
        const QString base = QString::fromUtf8(prefix) + QString::number(k);
        addIfWhole(out, base + u'1', QStringView(pair).left(2), kNumber);
        addIfWhole(out, base + u'2', QStringView(pair).mid(2, 2), kNumber);
        return true;
    };
    for (int k = 0; k < 3; ++k) pairColumns("馬連馬番", k + 1, r.quinella[k].number);
    for (int k = 0; k < 3; ++k)
        addIfWhole(out, numbered("馬連", k + 1), r.quinella[k].payout, kAmount);
    for (int k = 0; k < 3; ++k)
        addIfWhole(out, numbered("枠連人気", k + 1), r.bracketQuinella[k].popularity, kSmall);
    for (int k = 0; k < 3; ++k)
        addIfWhole(out, numbered("馬連人気", k + 1), r.quinella[k].popularity, kSmall);
    // The outcome of each pair is remembered because all pair columns are written before the first
    // wide payout.
    std::array<bool, 7> widePaired{};
    for (int k = 0; k < 7; ++k) widePaired[k] = pairColumns("拡連馬番", k + 1, r.wide[k].number);
    // The wide payout goes with its pair: a blank pair keeps the stored payout.
    for (int k = 0; k < 7; ++k)
        if (widePaired[k]) addIfWhole(out, numbered("拡連", k + 1), r.wide[k].payout, kAmount);
    for (int k = 0; k < 7; ++k)
        addIfWhole(out, numbered("拡連人気", k + 1), r.wide[k].popularity, kSmall);
    return out;
}

ColumnValues PrizeColumns(const ResultRaceRecord& r) {
    ColumnValues out;
    for (int k = 0; k < 5; ++k)
        if (const auto prize = text::toNumber(r.prizes[k]))
            out.emplace_back(numbered("本賞金", k + 1), *prize / 1000.0);
    if (const auto added = text::toNumber(r.addedMoney)) {
        constexpr double kShares[3] = {0.7, 0.2, 0.1};
        for (int k = 0; k < 3; ++k) {
            const double share = std::floor((*added * kShares[k] + 9000) / 1000);
            // A share outside the 32-bit range is dropped by itself; the other shares are still
            // written.
            if (share >= double(kInt32.min) && share <= double(kInt32.max))
                out.emplace_back(numbered("付加金", k + 1), qlonglong(share));
        }
    }
    return out;
}

}  // namespace ta::import
