#pragma once
// Qt's own file dialog as the program shows it.

class QFileDialog;

namespace ta::ui {

// Sizes and dates in the program's locale (Qt's file model formats them in the desktop's),
// and the detail columns as wide as their heads and what they show once a folder is listed
// (Qt sizes them for short English texts).
void PrepareFileDialog(QFileDialog& dialog);

}  // namespace ta::ui
