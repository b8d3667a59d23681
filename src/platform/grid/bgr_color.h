#pragma once
// Colours written as the old window system's numbers: &HBBGGRR&, blue in the high byte.

#include <QColor>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace ta::grid {

// 0x0000C0 (&H0000C0&) is dark red. The high byte (system colour flags) is ignored.
QColor ColorFromBgr(uint32_t bgr);
uint32_t BgrFromColor(const QColor& color);
// The text form "&H0000C0&" (the trailing & optional, hex digits in either case); none for
// anything else.
std::optional<QColor> ColorFromBgrText(QStringView text);

}  // namespace ta::grid
