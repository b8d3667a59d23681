#pragma once
// The faces the layouts name, the installed faces that print them, and their widths.

#include <QFont>
#include <QHash>
#include <QString>
#include <vector>

#include "platform/report/report_layout.h"
#include "platform/report/text_wrap.h"

namespace ta::report {

struct FontSubstitute {
    QString layoutFamily;
    QString installedFamily;
};

// The one table of substitutes; the monospaced face keeps a full-width character exactly
// two half-width ones wide, so columns of marks line up.
const std::vector<FontSubstitute>& FontSubstitutes();
inline const QString kProportionalFace = QStringLiteral("Noto Sans CJK JP");
inline const QString kMonospacedFace = QStringLiteral("Noto Sans Mono CJK JP");

// A face the table does not know prints in the proportional face.
QString InstalledFamily(const QString& layoutFamily);

// The installed face for `spec`, `pixelSize` units tall (the caller's painter units).
QFont MakeFont(const FontSpec& spec, int pixelSize);

// Widths taken from the installed faces, unhinted, so they scale to any device.
class FontMeasure : public TextMeasure {
public:
    double advanceTwips(QStringView character, const FontSpec& font) const override;

private:
    mutable QHash<QString, QHash<QString, double>> m_emWidths;  // face key -> char -> ems
};

}  // namespace ta::report
