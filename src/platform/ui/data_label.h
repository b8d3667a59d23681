#pragma once
// Labels that show data (names, memos, race texts from the service's files) always show it
// as plain text: a name holding "<b>" or "&amp;" must read as typed, never as markup.

#include <QLabel>

namespace ta::ui {

inline QLabel* MakeDataLabel(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// For a label made elsewhere (a designer's, a kit control): plain text from now on.
inline void SetDataText(QLabel& label, const QString& text) {
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
}

}  // namespace ta::ui
