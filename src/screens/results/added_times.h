#pragma once
// The added times of a race's runners (付加タイム, whole index points): the grid MSFlexGrid3
// that repeats the finishers with the correction and both indices with it added, the
// horse-number list, the editor below the grid, and the one write 付加タイム更新.

#include "platform/grid/cell_grid.h"
#include "screens/results/race_memo.h"
#include "screens/results/result_rows.h"
#include "screens/results/results_grid.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ta::screens::results {

inline constexpr int kAddedTimeLimit = 20;     // the slider's range is −20 to +20
inline constexpr int kAddedTimeBoxLength = 3;  // F_TIME takes at most three characters
inline const QString kAllRunnersItem = QStringLiteral("ALL");
inline const QString kNoRunnerItem = QStringLiteral(" ");
inline const QString kNotANumberMessage = QStringLiteral("数字を入力して下さい");

// "+" before a positive correction, the plain number otherwise (0, -3).
QString SignedAddedText(int64_t correction);

// The stored correction of one runner; none when it has no row.
std::optional<int> StoredAddedTime(const ShownRace& race, int horseNo);

// The 19 columns of MSFlexGrid3, one row per finisher in the results grid's order.
grid::CellGrid BuildAddedTimeGrid(const ShownRace& race, const std::vector<FinisherRow>& finishers);

// The items of the list umaban, sorted as text: " ", the horse numbers as two digits, "ALL".
QStringList HorseNumberItems(const RowTables& rows, int finisherRows);

enum class AddedTimeWrite { Unchanged, Added, Edited, Deleted };

// 付加タイム更新: stores (or, for 0, deletes) the runner's correction and rewrites the
// columns 16 to 18 of its row in the grid, the row showing horse number `horseNo`.
AddedTimeWrite UpdateAddedTime(const ShownRace& race, int horseNo, int correction,
                               const RowTables& rows, int finisherRows, grid::CellGrid& grid);

// What the editor's controls show: the list's choice, the name label, whether the box,
// the slider and the button may be used, the slider's value and visibility, the box's text.
struct AddedTimeEditorView {
    QString choice = kNoRunnerItem;
    QString horseName;
    bool enabled = false;
    int slider = 0;
    bool sliderShown = true;
    QString box;
    friend bool operator==(const AddedTimeEditorView&, const AddedTimeEditorView&) = default;
};

// The editor as plain state: each event changes the view once, the slider and the box
// updating each other without echoing back.
class AddedTimeEditor {
public:
    const AddedTimeEditorView& view() const { return m_view; }

    // A choice in the list: " ", "ALL" or a horse number of two digits.
    void choose(const QString& item, const ShownRace& race, const RowTables& rows);
    void sliderMoved(int value);
    // The box's new text; the message to show when it is not a number.
    std::optional<QString> boxEdited(const QString& text);
    // 前/次: the slider back to 0 and an empty box.
    void reset();

    // 登録: the refusal message, or nothing when it stored (or had nothing to do).
    std::optional<QString> registerEntry(const ShownRace& race, const RowTables& rows,
                                         int finisherRows, grid::CellGrid& grid) const;

private:
    void setSlider(int value);
    void checkBox();
    AddedTimeEditorView m_view;
};

}  // namespace ta::screens::results
