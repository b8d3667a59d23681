#include "analysis/race_state.h"

#include "platform/text/text.h"

namespace ta::analysis {

QString FitTextWidth(int mode, QStringView text, int width, int alignment) {
    if (mode != 1) return text.toString();
    if (width <= 0) return QString();
    return text::fitWidth(text, width, alignment == 1 ? text::Align::Left : text::Align::Right);
}

QString FitTextWidth(int mode, const QString& text, int width, int alignment) {
    // An export fits a hundred items a runner, each otherwise copied for nothing.
    if (mode != 1) return text;
    return FitTextWidth(mode, QStringView(text), width, alignment);
}

}  // namespace ta::analysis
