#pragma once
// The jockey and trainer lists: kisyu_list and tyoukyousi_list, child windows of the main
// window whose select opens the person's profile, and kisyu_list2 and tyoukyousi_list2, the
// same lists shown modally by the search windows, whose select returns the person picked.

#include "screens/pickers/name_lists.h"
#include "screens/pickers/windows/list_frame.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}
namespace ta::core {
class ChildMenus;
}

namespace ta::screens::pickers {

// How the lists open a profile once its globals are set; until src/app sets them, select
// only sets the hand-over globals.
void SetJockeyProfileOpener(std::function<void()> open);
void SetTrainerProfileOpener(std::function<void()> open);

class PersonListWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Pick };
    ~PersonListWindow() override;

    PersonKind kind() const { return m_kind; }
    // The list's connection; AdoConnectionString's unless a test sets one. Runs the query.
    void setConnect(std::function<std::shared_ptr<db::Database>()> connect);

    void ソート処理(const QString& letter);
    void setAffiliation(int code);  // miho 1, rittou 2, syoutai 3
    void applyListFilter();         // the 現役 box's click
    void select();                  // cmd_sentaku, sentaku, M_SENTAKU, a double-click

    const QString& listFilter() const { return m_filter; }
    const std::vector<PersonRow>& rows() const { return m_rows; }
    grid::CellGridView* list() const { return m_frame.list; }
    core::ChildMenus& menus() const { return *m_menus; }
    // The person picked (Pick mode); none after a close without a choice.
    const std::optional<PersonRow>& choice() const { return m_choice; }

protected:
    PersonListWindow(PersonKind kind, Mode mode, ui::Messages& messages, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void runQuery();
    void openProfile(const PersonRow& row);

    const PersonKind m_kind;
    const Mode m_mode;
    ui::Messages& m_messages;
    std::function<std::shared_ptr<db::Database>()> m_connect;
    std::unique_ptr<core::ChildMenus> m_menus;
    ListFrame m_frame;
    QCheckBox* m_geneki = nullptr;
    QString m_filter;  // ListFilter
    std::vector<PersonRow> m_rows;
    std::optional<PersonRow> m_choice;
    bool m_placed = false;
};

class kisyu_list : public PersonListWindow {
    Q_OBJECT
public:
    explicit kisyu_list(ui::Messages& m, QWidget* parent = nullptr)
        : PersonListWindow(PersonKind::Jockey, Mode::Browse, m, parent) {}
};
class tyoukyousi_list : public PersonListWindow {
    Q_OBJECT
public:
    explicit tyoukyousi_list(ui::Messages& m, QWidget* parent = nullptr)
        : PersonListWindow(PersonKind::Trainer, Mode::Browse, m, parent) {}
};
class kisyu_list2 : public PersonListWindow {
    Q_OBJECT
public:
    explicit kisyu_list2(ui::Messages& m, QWidget* parent = nullptr)
        : PersonListWindow(PersonKind::Jockey, Mode::Pick, m, parent) {}
};
class tyoukyousi_list2 : public PersonListWindow {
    Q_OBJECT
public:
    explicit tyoukyousi_list2(ui::Messages& m, QWidget* parent = nullptr)
        : PersonListWindow(PersonKind::Trainer, Mode::Pick, m, parent) {}
};

}  // namespace ta::screens::pickers

namespace ta::core::windows {
class MDI_MAIN;
}

namespace ta::screens::pickers {

// The main window's M_KISYU and M_CYOUKYOUSI: each closes its list when it is open and
// shows it again at the top left, unfiltered.
void RegisterNameLists(core::windows::MDI_MAIN& main, ui::Messages& messages);

}  // namespace ta::screens::pickers
