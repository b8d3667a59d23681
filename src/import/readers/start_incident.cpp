/*
 * Reads a start text into an amount of lost ground and a list of horse numbers, then writes that
 * one amount to the アナログ row of each horse named. The text is first tested for a known incident
 * word, then for its amount, and only then for horses; failing either of the first two tests
 * writes nothing.
 */
#include "import/readers/start_incident.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "platform/text/text.h"

#include <QString>

namespace ta::import {
namespace {

// The digit of a character, half- or full-width; -1 for any other.
int digitOf(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９') return c.unicode() - u'０';
    return -1;
}

// Lengths are looked for before seconds, and only the character just before the unit is read as
// the number. "1馬身半" gives 10 + 5 = 15, "半馬身" 5, "1秒" 50; a text with neither unit gives 5.
std::optional<float> amountOf(QStringView text) {
    if (const qsizetype at = text.indexOf(u"馬身"); at >= 0) {
        if (at == 0) return std::nullopt;
        const QChar before = text[at - 1];
        const int digit = digitOf(before);
        float value = (before == u'半' || digit < 0) ? 5.0f : 10.0f * digit;
        // The test on the preceding character keeps the 半 of "半馬身" from being counted twice.
        if (before != u'半' && text.contains(u'半')) value += 5.0f;
        return value;
    }
    if (const qsizetype at = text.indexOf(u'秒'); at >= 0) {
        if (at == 0) return std::nullopt;
        const QChar before = text[at - 1];
        if (before == u'●') return 0.0f;
        const int digit = digitOf(before);
        if (digit < 0) return std::nullopt;
        return 50.0f * digit;
    }
    return 5.0f;
}

}  // namespace

std::optional<StartIncident> ReadStartIncident(QStringView text) {
    if (!text.contains(u"出遅れ") && !text.contains(u"ダッシュ") && !text.contains(u"アオル"))
        return std::nullopt;
    const auto value = amountOf(text);
    if (!value) return std::nullopt;
    StartIncident incident;
    incident.value = *value;
    // For "(03)(11)出遅れ1馬身半" the pairs at offsets 1 and 5 give 3 and 11; offset 9 holds "遅れ", which
    // ends the list.
    for (int k = 0; k <= 6; ++k) {
        const qsizetype at = 1 + 4 * k;
        if (at + 2 > text.size()) break;
        const auto number = text::toInteger(text::toNarrow(text.sliced(at, 2)));
        if (!number) break;
        if (*number >= 1 && *number <= 18) incident.horses.push_back(static_cast<int>(*number));
    }
    return incident;
}

void ParseStartIncident(int32_t date, uint8_t venueCode, uint8_t raceNo, QStringView text) {
    if (core::SystemKind != 1) return;
    const auto incident = ReadStartIncident(text);
    if (!incident) return;
    db::TableCursor& analog = *core::AnalogTable;
    for (int horse : incident->horses) {
        if (analog.seek({date, venueCode, raceNo, horse})) {
            analog.edit();
        } else {
            analog.addNew();
            analog.set(QStringLiteral("日付"), date);
            analog.set(QStringLiteral("場コード"), venueCode);
            analog.set(QStringLiteral("レースNO"), raceNo);
            analog.set(QStringLiteral("馬番"), horse);
        }
        // Only スタート is set on an existing row, so its other columns survive.
        analog.set(QStringLiteral("スタート"), incident->value);
        analog.update();
    }
}

}  // namespace ta::import
