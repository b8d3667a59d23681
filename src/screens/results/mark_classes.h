#pragma once
// The mark-horse classes of the results window's two pop-ups: five class items and a remove
// item per menu, the class of the horse ticked before the menu opens.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace ta::screens::results {

inline constexpr int kMarkClasses = 5;
// The stored classes, single-byte "A" to "E", in menu order.
inline const std::array<QString, kMarkClasses> kMarkClassLetters{
    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
    QStringLiteral("E")};

// The item to tick for a horse: 0 for class "A" to 4 for "E"; none for a horse that is not
// marked or whose class is any other value.
std::optional<int> TickedMarkClass(int32_t horseCode);

}  // namespace ta::screens::results
