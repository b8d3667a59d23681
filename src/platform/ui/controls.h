#pragma once
// Small builders for the controls of dialogs, each carrying its name as its object name.

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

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

}  // namespace ta::ui
