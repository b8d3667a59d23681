#include "analysis/race_state.h"

#include "platform/text/text.h"

namespace ta::analysis {

QString FitTextWidth(int mode, QStringView text, int width, int alignment) {
    if (mode != 1) return text.toString();
    if (width <= 0) return QString();
    return text::fitWidth(text, width, alignment == 1 ? text::Align::Left : text::Align::Right);
}

}  // namespace ta::analysis
