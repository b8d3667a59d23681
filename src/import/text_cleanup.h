#pragma once
// Clean-ups of the names and texts of the service's files before they are stored.

#include <QString>
#include <QVariant>
#include <optional>

namespace ta::import {

// Without the blanks at both ends: half-width and full-width blanks and the character with
// code 0; such characters between others stay. Null gives the empty text, a number its text.
QString TrimAllSpaces(const QVariant& value);
QString TrimAllSpaces(const QString& text);

// Without any full-width blank, wherever it stands.
QString RemoveFullWidthSpaces(const QString& text);

// The text from its first wide character on (a CP932 double-byte character or a half-width
// katakana: a code above 128 as the old code page counts); nullopt when it has none.
std::optional<QString> DropLeadingSingleByte(const QString& text);

}  // namespace ta::import
