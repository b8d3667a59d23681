#pragma once
// The passing-order texts of a results race: for every horse that a corner line names, its
// place within its bracketed group ("3,5(1.7.)8": 3, 5, 1 and 8 are 1, 7 is 2).

#include <QStringView>
#include <QVariant>
#include <array>
#include <cstdint>

namespace ta::import {

// [horse 1..18][line 1..9], index 0 of either unused: the layout of core::CornerPositions.
using CornerMatrix = std::array<std::array<uint8_t, 10>, 19>;

// The lines that are parsed: in front of the stands (0) and at the four corners (12, 2, 3, 4).
bool IsCornerPoint(const QVariant& pointCode);

// Fills column `line` of `matrix` from the text, whatever the setting says. A horse number
// outside 1..18 and a member that is no horse number are left out; a horse named twice keeps
// its later mention.
void ParseCornerOrder(const QVariant& pointCode, int line, QStringView text, CornerMatrix& matrix);
// One group, the characters between its brackets; members end at ".", each may carry one
// mark "止" or "落" before its number.
void ParseCornerOrderGroup(int line, QStringView group, CornerMatrix& matrix);

}  // namespace ta::import
