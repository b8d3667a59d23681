#pragma once
// What the search forms build alike: their labels and rows, the text boxes sized by their
// limit, the range switches that show a second box, and the システム menu with its 検索,
// 画面ｸﾘｱ and 閉じる.

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QWidget;

namespace ta::screens::search {

QLabel* FormText(QWidget* form, const QString& caption);
// Items of one row of the form, left to right, then a stretch.
QHBoxLayout* FormRow(std::initializer_list<QWidget*> items);
// A text box under its name; a limit above 0 also fixes its width to fit it.
QLineEdit* FormBox(QWidget& form, const char* name, int maxLength);
// A switch that shows its second boxes (and their labels) and empties them when unticked.
void RangeSwitch(QCheckBox* sw, std::vector<QLineEdit*> boxes, std::vector<QWidget*> labels);
// The menu bar "menu" with system: itiran_kensaku, cls, M_sen, close.
QMenuBar* SearchMenu(QWidget& form, std::function<void()> search, std::function<void()> clear,
                     std::function<void()> close);

}  // namespace ta::screens::search
