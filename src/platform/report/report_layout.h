#pragma once
// A band report as data: sections of items placed in twips (1440 per inch), measured from
// the top-left corner of their section, which starts at the left margin.

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace ta::report {

struct FontSpec {
    QString family;  // as the layout names it; the font table maps it to an installed face
    double points = 9.0;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

enum class ItemKind { Label, Field, Line, Box };

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    // A line runs from the top-left to the bottom-right corner: a rule across has height 0,
    // a rule down has width 0.
    QRectF twips;
    QString text;                  // a label's caption, or the column a field prints
    std::optional<FontSpec> font;  // none: the layout's item font
    Qt::Alignment align = Qt::AlignLeft;
    bool canGrow = false;          // the box grows downwards to hold every line
    bool wrapPerCharacter = true;  // Japanese has no spaces: break anywhere
    double penTwips = 0;           // lines and boxes; 0 is the thinnest the device draws
};

ReportItem Label(double left, double top, double width, double height, const QString& caption,
                 std::optional<FontSpec> font = std::nullopt);
ReportItem Field(double left, double top, double width, double height, const QString& column,
                 std::optional<FontSpec> font = std::nullopt);
ReportItem RuleAcross(double top, double left, double length);
ReportItem RuleDown(double left, double top, double length);
ReportItem Box(double left, double top, double width, double height);

struct Section {
    double heightTwips = 0;
    std::vector<ReportItem> items;
    bool keepTogether = false;    // moves whole to the next page rather than being split
    bool pageBreakAfter = false;  // whatever follows starts a new page
};

struct PageSetup {
    QSizeF paperTwips{11906, 16838};  // A4 portrait
    QMarginsF marginsTwips;
};

// Group header and footer read the parent row, the detail a child row (falling back to the
// parent for columns the child lacks); page header and footer read the group in progress.
struct ReportLayout {
    QString name;
    PageSetup page;
    FontSpec itemFont;  // items without a font of their own
    std::optional<Section> reportHeader, pageHeader, groupHeader, detail, groupFooter, pageFooter,
        reportFooter;
};

}  // namespace ta::report
