#include "import/readers/corner_order.h"

#include "core/convert/field_value.h"
#include "core/state/state.h"
#include "platform/text/text.h"

#include <QString>

namespace ta::import {
namespace {

bool isDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

// A horse number of the text (its digits may be full-width); 0 when it names no horse of the
// matrix, so that nothing is written past it.
int horseNumber(QStringView digits) {
    if (digits.isEmpty()) return 0;
    for (QChar c : digits)
        if (!isDigit(c)) return 0;
    const auto n = text::toInteger(text::toNarrow(digits));
    return n && *n >= 1 && *n <= 18 ? static_cast<int>(*n) : 0;
}

void place(CornerMatrix& matrix, int line, QStringView digits, int value) {
    const int horse = horseNumber(digits);
    if (horse == 0 || line < 1 || line > 9) return;
    matrix[horse][line] = static_cast<uint8_t>(value > 255 ? 255 : value);
}

void placeMember(CornerMatrix& matrix, int line, QStringView member, int value) {
    if (member.startsWith(u'止') || member.startsWith(u'落')) member = member.sliced(1);
    place(matrix, line, member, value);
}

}  // namespace

bool IsCornerPoint(const QVariant& pointCode) {
    const auto code = core::WholeNumber(pointCode);
    return code && (*code == 0 || *code == 2 || *code == 3 || *code == 4 || *code == 12);
}

void ParseCornerOrderGroup(int line, QStringView group, CornerMatrix& matrix) {
    int placeInGroup = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < group.size(); ++i) {
        if (group[i] != u'.') continue;
        placeMember(matrix, line, group.sliced(start, i - start), placeInGroup);
        start = i + 1;
        ++placeInGroup;
    }
    // A last member that no "." closes still names its horse.
    if (start < group.size()) placeMember(matrix, line, group.sliced(start), placeInGroup);
}

void ParseCornerOrder(const QVariant& pointCode, int line, QStringView text, CornerMatrix& matrix) {
    if (!IsCornerPoint(pointCode)) return;
    qsizetype pending = -1;  // where the digits of the pending number begin
    const auto flush = [&](qsizetype end) {
        if (pending >= 0) place(matrix, line, text.sliced(pending, end - pending), 1);
        pending = -1;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'(') {
            flush(i);
            // A group holds at least two characters: its ")" is looked for from the third on.
            const qsizetype close = i + 3 < text.size() ? text.indexOf(u')', i + 3) : -1;
            const qsizetype end = close < 0 ? text.size() : close;
            ParseCornerOrderGroup(line, text.sliced(i + 1, end - i - 1), matrix);
            i = end + 1;
            continue;
        }
        if (isDigit(c)) {
            if (pending < 0) pending = i;
        } else {
            flush(i);
        }
        ++i;
    }
    flush(text.size());
}

}  // namespace ta::import
