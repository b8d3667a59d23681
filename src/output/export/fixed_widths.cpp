/*
 * Turns the byte widths of the fixed-width records into box texts for the settings dialog, and the
 * edited texts back into a table to store. The table has nineteen bytes: places 0 to 17 are the
 * boxes in order and place 18 is the month-and-day switch. The check reads each box through Width
 * and then holds it against its limit, so a box's number is its place in the texts, the limits and
 * the table alike.
 */
#include "fixed_widths.h"

#include "platform/text/text.h"

namespace ta::output {

namespace {

QString BoxName(int i) {
    return QStringLiteral("K_KOTEI(%1)").arg(i);
}

// Digits only (full-width ones read as the digits they are): a sign or a decimal point is no
// width, and a box holds at most two characters, box 8 one.
std::optional<int> Width(const QString& text, int box) {
    const QString t = text::toNarrow(text).trimmed();
    if (t.isEmpty() || t.size() > (box == 8 ? 1 : 2)) return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        // "36" gives 3, then 3 * 10 + 6 = 36.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

const std::array<int, kWidthBoxes>& FixedWidthLimits() {
    static const std::array<int, kWidthBoxes> limits{36, 36, 36, 36, 32, 32, 40, 40, 4,
                                                     4,  60, 20, 24, 16, 6,  22, 32, 36};
    return limits;
}

FixedWidthEntries EntriesFromWidths(const std::array<uint8_t, 19>& widths) {
    FixedWidthEntries e;
    for (int i = 0; i < kWidthBoxes; ++i) e.boxes[size_t(i)] = QString::number(widths[size_t(i)]);
    e.monthAndDay = widths[18] == 1;
    return e;
}

std::variant<std::array<uint8_t, 19>, Refusal> CheckFixedWidths(const FixedWidthEntries& e) {
    std::array<uint8_t, 19> widths{};
    for (int i = 0; i < kWidthBoxes; ++i)
        if (!Width(e.boxes[size_t(i)], i))
            return Refusal{QStringLiteral("数字を入力して下さい"), BoxName(i)};
    for (int i = 0; i < kWidthBoxes; ++i) {
        // The loop above has returned for a box without a number, so Width has a value here.
        const int value = *Width(e.boxes[size_t(i)], i);
        const int limit = FixedWidthLimits()[size_t(i)];
        if (value > limit)
            return Refusal{QStringLiteral("最大%1バイトまでしか出力出来ません").arg(limit),
                           BoxName(i)};
        // No limit is above 60, so the value fits the byte.
        widths[size_t(i)] = static_cast<uint8_t>(value);
    }
    widths[18] = e.monthAndDay ? 1 : 0;
    return widths;
}

}  // namespace ta::output
