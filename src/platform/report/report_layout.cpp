/*
 * Builds the items of a layout from plain numbers and turns stored values into printable text. The
 * builders set kind, place, text and font at most and leave alignment, growth, wrapping and pen at
 * their defaults for the caller to change.
 */
#include "platform/report/report_layout.h"
#include "platform/report/report_feed.h"

#include <QLocale>

namespace ta::report {

ReportItem Label(double left, double top, double width, double height, const QString& caption,
                 std::optional<FontSpec> font) {
    ReportItem it;
    it.kind = ItemKind::Label;
    it.twips = QRectF(left, top, width, height);
    it.text = caption;
    it.font = std::move(font);
    return it;
}

ReportItem Field(double left, double top, double width, double height, const QString& column,
                 std::optional<FontSpec> font) {
    ReportItem it = Label(left, top, width, height, column, std::move(font));
    it.kind = ItemKind::Field;
    return it;
}

// Takes top before left, unlike the other builders; swapped arguments would still compile.
ReportItem RuleAcross(double top, double left, double length) {
    ReportItem it;
    it.kind = ItemKind::Line;
    it.twips = QRectF(left, top, length, 0);
    return it;
}

ReportItem RuleDown(double left, double top, double length) {
    ReportItem it;
    it.kind = ItemKind::Line;
    it.twips = QRectF(left, top, 0, length);
    return it;
}

ReportItem Box(double left, double top, double width, double height) {
    ReportItem it;
    it.kind = ItemKind::Box;
    it.twips = QRectF(left, top, width, height);
    return it;
}

QString FieldText(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
        // Floating-point values are formatted here so that 12.50 prints as 12.5 and 3.0 as 3;
        // other types use their own text form.
        case QMetaType::Double:
        case QMetaType::Float:
            // Shortest form that reads back, without an exponent for ordinary sizes.
            return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        default:
            return value.toString();
    }
}

}  // namespace ta::report
