#pragma once
// Breaking a text into the lines of a box, character by character.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "platform/report/report_layout.h"

namespace ta::report {

// How wide characters are; the paginator never asks a device.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Advance of one character (a surrogate pair counts as one), in twips.
    virtual double advanceTwips(QStringView character, const FontSpec& font) const = 0;
    // Pitch of the lines: one em, as the old platform's Japanese faces had; the Noto faces'
    // own line spacing is wider and would push a second line out of every one-line box.
    virtual double lineTwips(const FontSpec& font) const { return font.points * 20.0; }
};

// Half-width characters take half an em, all others a whole one: the widths of a
// monospaced Japanese face, and what the tests lay out with.
class CellMeasure : public TextMeasure {
public:
    double advanceTwips(QStringView character, const FontSpec& font) const override;
};

bool IsHalfWidth(char32_t c);

// The advances of `text`'s characters summed, in twips.
double WidthOf(QStringView text, const FontSpec& font, const TextMeasure& measure);

// Lines of `text` no wider than `widthTwips`: explicit line ends (CR LF, LF or CR) break,
// and a line also breaks before the first character that would cross the edge. A line
// holds at least one character, so a box narrower than a character prints one per line.
QStringList WrapPerCharacter(const QString& text, double widthTwips, const FontSpec& font,
                             const TextMeasure& measure);

// The first line of `text`, cut before the first character that would cross the edge.
QString CutToWidth(const QString& text, double widthTwips, const FontSpec& font,
                   const TextMeasure& measure);

// How far a line may be narrowed to stay on its line in its box; past it, it is cut.
inline constexpr double kNarrowestScale = 0.6;

struct FittedLines {
    QStringList lines;
    std::vector<double> scales;  // per line, the horizontal scale it prints at (1: as drawn)
};

// The lines of a box that does not grow. Text wraps per character where its wrapped lines
// stand wholly inside the box, and where the box was made for wrapping (one paragraph in a box
// of several lines, printed downwards when narrow). Otherwise every paragraph keeps its own
// line, narrowed to the box's width down to kNarrowestScale and cut past that: a wrapped line
// would print over the field below, or push a later paragraph out of the box.
FittedLines FitToBox(const QString& text, const QSizeF& boxTwips, const FontSpec& font,
                     const TextMeasure& measure);

// How many lines show in a box `heightTwips` tall: a line shows when at least half of it
// is inside the box (the rest is clipped when drawn).
int LinesShown(int lineCount, double lineTwips, double heightTwips);

}  // namespace ta::report
