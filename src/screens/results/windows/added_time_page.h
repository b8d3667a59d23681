#pragma once
// Tab 1 of SEISEKI, "付加指数調整": the added-time grid MSFlexGrid3 and the editor below it
// (umaban, umamei, F_TIME, Slider1 with its labels, TOUROKU). It renders AddedTimeEditor and
// writes through it; the window owns the pop-up menu.

#include "screens/results/added_times.h"
#include "screens/results/results_screen.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace ta::grid {
class CellGridView;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::results::windows {

class AddedTimePage : public QWidget {
    Q_OBJECT
public:
    AddedTimePage(ui::Messages& messages, QWidget* parent);

    // A build's grid and list items; the editor goes idle (the blank item).
    void showRace(const ResultsScreen& screen);
    // 前/次: slider 0 and an empty box before the window moves on.
    void resetEditor();
    // A choice in umaban by its text, as the user's pick does it.
    void choose(const QString& item);
    // Double-click and 付加タイム入力: the runner on the grid's current row.
    void chooseCurrentRow();
    void registerEntry();  // TOUROKU

    grid::CellGridView* grid() const { return m_grid; }
    const AddedTimeEditorView& editorView() const { return m_editor.view(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text);
    void render();
    void layoutControls();

    ui::Messages& m_messages;
    const ResultsScreen* m_screen = nullptr;
    AddedTimeEditor m_editor;
    grid::CellGridView* m_grid = nullptr;
    QLabel* m_uma = nullptr;
    QComboBox* m_list = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_fuka = nullptr;
    QLineEdit* m_box = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_mai = nullptr;
    QLabel* m_zero = nullptr;
    QLabel* m_pura = nullptr;
    QPushButton* m_register = nullptr;
};

}  // namespace ta::screens::results::windows
