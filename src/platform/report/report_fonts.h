#pragma once
// The faces the layouts name, the installed faces that print them, and their widths.

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/report/report_layout.h"
#include "platform/report/text_wrap.h"

namespace ta::report {

struct FontSubstitute {
    QString layoutFamily;
    QStringList installedFamilies;  // the first one installed prints it
};

// The one table of substitutes. The IPA faces were drawn to the widths of the old faces, so
// the designed boxes and columns hold their texts; the Noto faces stand in where they are
// missing. The monospaced face keeps a full-width character exactly two half-width ones wide,
// so columns of marks line up.
const std::vector<FontSubstitute>& FontSubstitutes();
inline const QStringList kProportionalFaces = {QStringLiteral("IPAPGothic"),
                                               QStringLiteral("Noto Sans CJK JP")};
inline const QStringList kMonospacedFaces = {QStringLiteral("IPAGothic"),
                                             QStringLiteral("Noto Sans Mono CJK JP")};

// The installed face that prints `layoutFamily`; a face the table does not know prints in the
// proportional face.
QString InstalledFamily(const QString& layoutFamily);

// Makes the old faces that windows and grids name resolve to the same installed faces
// (needs the GUI application).
void InstallFaceSubstitutes();

// The installed face for `spec`, `pixelSize` units tall (the caller's painter units).
QFont MakeFont(const FontSpec& spec, int pixelSize);

// Widths taken from the installed faces, unhinted, so they scale to any device.
class FontMeasure : public TextMeasure {
public:
    FontMeasure() = default;
    // A copy keeps the widths, not the place of the last face in the other's table.
    FontMeasure(const FontMeasure& other) : TextMeasure(other), m_emWidths(other.m_emWidths) {}
    FontMeasure& operator=(const FontMeasure& other) {
        m_emWidths = other.m_emWidths;
        m_lastWidths = nullptr;
        return *this;
    }
    double advanceTwips(QStringView character, const FontSpec& font) const override;

private:
    QHash<char32_t, double>& widthsOf(const FontSpec& font) const;

    // (layout face, bold) -> code point -> ems
    mutable QHash<std::pair<QString, bool>, QHash<char32_t, double>> m_emWidths;
    // The face asked last and its widths: a text asks for every character of one face.
    mutable std::pair<QString, bool> m_lastFace;
    mutable QHash<char32_t, double>* m_lastWidths = nullptr;
};

}  // namespace ta::report
