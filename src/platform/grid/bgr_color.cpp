/*
 * Converts between QColor and packed numbers whose low byte is red, dropping alpha both ways; text
 * is parsed to a number and then takes the same path.
 */
#include "platform/grid/bgr_color.h"

namespace ta::grid {

QColor ColorFromBgr(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

uint32_t BgrFromColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16;
}

std::optional<QColor> ColorFromBgrText(QStringView text) {
    text = text.trimmed();
    if (!text.startsWith(u"&H", Qt::CaseInsensitive)) return {};
    text = text.mid(2);
    if (text.endsWith(u'&')) text.chop(1);
    // Eight hex digits fill 32 bits, so longer text is refused; "&H&" is empty by now.
    if (text.isEmpty() || text.size() > 8) return {};
    bool ok = false;
    const uint32_t value = text.toUInt(&ok, 16);
    if (!ok) return {};
    return ColorFromBgr(value);
}

}  // namespace ta::grid
