#include "analysis/race_state.h"

#include "platform/text/text.h"

namespace ta::analysis {

QString FitTextWidth(int mode, QStringView text, int width, int alignment) {
    if (mode != 1) return text.toString();
    if (width <= 0) return QString();
    const bool left = alignment == 1;
    const int length = text::cp932Length(text);
    if (length <= width) {
        const QString pad(width - length, u' ');
        return left ? text.toString() + pad : pad + text.toString();
    }
    int taken = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype next = end + (text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1);
        taken += text::cp932Length(text.sliced(end, next - end));
        end = next;
        if (taken >= width) break;
    }
    if (taken == width) return text.first(end).toString();
    // The last character straddles the edge: it gives way to one blank.
    const qsizetype last = end - (text[end - 1].isLowSurrogate() && end >= 2 ? 2 : 1);
    const QString kept = text.first(last).toString();
    return left ? kept + u' ' : u' ' + kept;
}

}  // namespace ta::analysis
