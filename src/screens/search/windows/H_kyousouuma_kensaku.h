#pragma once
// H_kyousouuma_kensaku (競走馬検索): the horse search's criteria form. Its 検索 builds the
// horse list's statement from the boxes, runs it and hands the rows over to the horse list;
// its six picker buttons fill the name boxes from the modal name pickers.

#include "screens/search/horse_query.h"
#include "screens/search/search_combos.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ta::core {
class ChildWindows;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

// The name pickers the form's buttons open.
enum class HorsePicker { Sire, Dam, Owner, Trainer, BreedingArea, Breeder };
// How a picker button opens its picker and writes into this window's box. The pickers live
// in another library; the program sets this, and until it does the buttons open nothing.
using HorsePickHook = std::function<void(QWidget& search, HorsePicker picker)>;
HorsePickHook& HorseSearchPickHook();

class H_kyousouuma_kensaku : public QWidget {
    Q_OBJECT
public:
    explicit H_kyousouuma_kensaku(ui::Messages& messages, QWidget* parent = nullptr);

    // The horse list takes the rows of a search that found some.
    void setHandOver(std::function<void(HorseListFill)> handOver) {
        m_handOver = std::move(handOver);
    }
    // Closes the horse list: before every search and when this closes.
    void setCloseHorseList(std::function<void()> close) { m_closeHorseList = std::move(close); }
    // The read-only connection a search opens; AdoConnectionString's unless a test sets one.
    void setConnect(std::function<std::shared_ptr<db::Database>()> connect) {
        m_connect = std::move(connect);
    }

    HorseCriteria criteria() const;
    void search();  // kensaku, itiran_kensaku
    void clear();   // CMD_CLS
    void pick(HorsePicker picker);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* box(const char* name, int maxLength);
    QComboBox* combo(const char* name, const ComboEntries& entries);
    QCheckBox* check(const char* name, const QString& caption);
    QPushButton* pickButton(const char* name, const QString& caption, const QString& tip,
                            HorsePicker picker);
    void buildMenu();

    ui::Messages& m_messages;
    std::function<void(HorseListFill)> m_handOver;
    std::function<void()> m_closeHorseList;
    std::function<std::shared_ptr<db::Database>()> m_connect;
    bool m_closed = false;

    QLineEdit *m_umamei, *m_nenrei1, *m_nenrei2, *m_nen, *m_tuki, *m_HI, *m_NEN2, *m_TUKI2, *m_HI2,
        *m_TITIUMA, *m_hahauma, *m_UMANUSI, *m_tyoukyousi, *m_SANTI, *m_SEISANSYA;
    QComboBox *m_SEIBETU, *m_UMAKIGOU, *m_keiro;
    QCheckBox *m_hani1, *m_hani, *m_GENEKI;
};

// The horse search window, its rows handed over to a horse list that replaces the open one.
QWidget* MakeHorseSearch(core::ChildWindows& children, ui::Messages& messages);

}  // namespace ta::screens::search
