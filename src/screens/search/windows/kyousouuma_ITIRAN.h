#pragma once
// kyousouuma_ITIRAN (競走馬一覧): the horses a horse search or a race card shortcut found,
// one row each. It opens the horse screen and the trainer screen of the current row and
// sorts by the names it shows, re-running the statement it was filled with.

#include "core/screens/windows/child_menus.h"
#include "core/screens/windows/child_windows.h"
#include "screens/search/horse_list.h"
#include "screens/search/horse_shortcuts.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace ta::db {
class SnapshotModel;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

class kyousouuma_ITIRAN : public QWidget {
    Q_OBJECT
public:
    // Loads on HorseListRecordset.
    kyousouuma_ITIRAN(core::ChildWindows& children, ui::Messages& messages,
                      QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    const core::ChildMenus& menus() const { return m_menus; }

    void openHorse();            // CMD_kyousou, kyousou_gamen, M_KYOUSOU, a double-click
    void openTrainer();          // tyoukyousigamen, M_CHOUKYOU
    void sort(bool descending);  // M_SYOU / M_KOU on the current column

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void bind();  // the grid onto HorseListRecordset, the codes hidden
    void place();
    void loadWidths();
    void saveWidths();
    std::optional<ListedHorse> currentHorse() const;

    core::ChildWindows& m_children;
    ui::Messages& m_messages;
    core::ChildMenus m_menus;
    QWidget* m_body;
    QTableView* m_grid;
    db::SnapshotModel* m_model;
    QPushButton *m_CMD_kyousou, *m_CMD_CLOSE;
    QLabel *m_L_rec, *m_REC;
    QPointer<core::ListCursor> m_cursor;  // the rows bound now
    bool m_placed = false;
    bool m_closing = false;
};

// The horse list as a search or a shortcut fills it: the open list closes (false when it
// refuses), the rows are handed over and a new list loads on them.
bool CloseHorseList(core::ChildWindows& children);
QWidget* ShowHorseList(core::ChildWindows& children, ui::Messages& messages, HorseListFill fill);

// A race card's horse-list shortcut for one of its runners: the open list closes first
// where the shortcut says so, and a list opens on the rows only when it found some.
QWidget* ShowHorseListShortcut(core::ChildWindows& children, ui::Messages& messages,
                               HorseShortcut shortcut, const CardRunner& runner);

}  // namespace ta::screens::search
