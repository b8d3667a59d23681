#pragma once
// Small builders for the controls of dialogs, each carrying its name as its object name.

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QLineEdit;

namespace ta::ui {

// The old screens' proportional Japanese face at a size; a missing face falls back to the
// installed CJK font.
inline QFont GothicFont(double points, bool bold = false) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A fixed dialog border without minimise and maximise buttons.
inline constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                               const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The design boxes were measured for the old faces; ours run wider and their lines taller, so
// where a text does not fit, its box grows to these (never shrinks below its design).
// `count` of the widest digit in `font`: a box for numbers of that many digits.
QString WidestDigits(const QFont& font, int count);
// The pixels a label needs to show one line of `text` whole in its font: across its advance,
// down its line centred with the ink of its tallest glyphs inside.
QSize LabelSizeFor(const QLabel& label, const QString& text);
// The pixels across a text box needs to show `text` whole, its frame and margins as the
// style draws them.
int LineEditWidthFor(const QLineEdit& box, const QString& text);

}  // namespace ta::ui
