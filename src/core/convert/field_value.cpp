/*
 * Reads loosely typed field values in two ways: WholeNumber gives the integer that codes are
 * compared by, FieldText the text to show. Both treat an invalid variant like a Null.
 */
#include "core/convert/field_value.h"

#include "platform/text/text.h"

#include <QMetaType>
#include <cmath>

namespace ta::core {

std::optional<int64_t> WholeNumber(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
        // The stored integers as they are, without a conversion on the way.
        case QMetaType::Int:
            return *static_cast<const int*>(value.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong*>(value.constData());
        case QMetaType::QString:
            return text::toInteger(value.toString());
        case QMetaType::Bool:
            return value.toBool() ? -1 : 0;  // the old engine's True
        case QMetaType::Float:
        case QMetaType::Double: {
            const double d = value.toDouble();
            // Infinities and NaN are refused before the cast, whose result would be undefined for
            // them. 3.0 gives 3, while 3.5 gives no number instead of being rounded to a
            // neighbouring code.
            if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
            return static_cast<int64_t>(d);
        }
        default: {
            bool ok = false;
            const qlonglong n = value.toLongLong(&ok);
            if (ok) return n;
            return std::nullopt;
        }
    }
}

QString FieldText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    // Booleans are handled apart because QVariant would write them as "true" and "false".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QString();
    return value.toString();
}

}  // namespace ta::core
