#pragma once
// The modal name pickers of the search windows: titiuma_list (sires, also dam's sires) and
// hahauma_list (dams) with their katakana and Latin first-letter menus, and SANTI_LIST,
// UMANUSI_list and SEISANSYA_LIST (breeding areas, owners, breeders) without them. Each
// opening starts with the whole list; select returns the name picked.

#include "screens/pickers/name_lists.h"
#include "screens/pickers/windows/list_frame.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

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

class NamePickerWindow : public QDialog {
    Q_OBJECT
public:
    ~NamePickerWindow() override;

    NameTable table() const { return m_table; }
    // The picker's connection; AdoConnectionString's unless a test sets one. Runs Load.
    void setConnect(std::function<std::shared_ptr<db::Database>()> connect);

    void 選択ソート(const QString& letter);  // sire and dam only
    void select();                           // cmd_sentaku, sentaku, a double-click

    const std::vector<NameRow>& rows() const { return m_rows; }
    grid::CellGridView* list() const { return m_frame.list; }
    core::ChildMenus& menus() const { return *m_menus; }
    // The name picked; none after a close without a choice.
    const std::optional<QString>& choice() const { return m_choice; }

protected:
    NamePickerWindow(NameTable table, ui::Messages& messages, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void runQuery(const std::optional<QString>& letter);

    const NameTable m_table;
    ui::Messages& m_messages;
    std::function<std::shared_ptr<db::Database>()> m_connect;
    std::unique_ptr<core::ChildMenus> m_menus;
    ListFrame m_frame;
    std::vector<NameRow> m_rows;
    std::optional<QString> m_choice;
    bool m_placed = false;
};

class titiuma_list : public NamePickerWindow {
    Q_OBJECT
public:
    explicit titiuma_list(ui::Messages& m, QWidget* parent = nullptr)
        : NamePickerWindow(NameTable::Sire, m, parent) {}
};
class hahauma_list : public NamePickerWindow {
    Q_OBJECT
public:
    explicit hahauma_list(ui::Messages& m, QWidget* parent = nullptr)
        : NamePickerWindow(NameTable::Dam, m, parent) {}
};
class SANTI_LIST : public NamePickerWindow {
    Q_OBJECT
public:
    explicit SANTI_LIST(ui::Messages& m, QWidget* parent = nullptr)
        : NamePickerWindow(NameTable::BreedingArea, m, parent) {}
};
class UMANUSI_list : public NamePickerWindow {
    Q_OBJECT
public:
    explicit UMANUSI_list(ui::Messages& m, QWidget* parent = nullptr)
        : NamePickerWindow(NameTable::Owner, m, parent) {}
};
class SEISANSYA_LIST : public NamePickerWindow {
    Q_OBJECT
public:
    explicit SEISANSYA_LIST(ui::Messages& m, QWidget* parent = nullptr)
        : NamePickerWindow(NameTable::Breeder, m, parent) {}
};

}  // namespace ta::screens::pickers
