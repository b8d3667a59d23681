#pragma once
// S_kensaku (出馬表検索): the race search's criteria form. Its 検索 builds the race list's
// statement from the boxes, runs it and hands the rows over to the race list.

#include "screens/search/race_search.h"
#include "screens/search/search_combos.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ta::ui {
class Messages;
}

namespace ta::screens::search {

class S_kensaku : public QWidget {
    Q_OBJECT
public:
    explicit S_kensaku(ui::Messages& messages, QWidget* parent = nullptr);

    // The race list takes the rows of a search that found some. Until it is set, nothing
    // takes them.
    void setHandOver(std::function<void(RaceListFill)> handOver) {
        m_handOver = std::move(handOver);
    }
    // Closes the race list (and what it opened): before every search and when this closes.
    void setCloseRaceList(std::function<void()> close) { m_closeRaceList = std::move(close); }
    // The read-only connection a search opens; AdoConnectionString's unless a test sets one.
    void setConnect(std::function<std::shared_ptr<db::Database>()> connect) {
        m_connect = std::move(connect);
    }

    RaceCriteria criteria() const;
    void search();  // kensaku, itiran_kensaku
    void clear();   // Command1, cls

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* box(const char* name, int maxLength);
    QComboBox* combo(const char* name);
    QCheckBox* check(const char* name, const QString& caption, bool ticked);
    void buildMenu();
    void fillCombos();
    static void setEntries(QComboBox* combo, const ComboEntries& entries);

    ui::Messages& m_messages;
    std::function<void(RaceListFill)> m_handOver;
    std::function<void()> m_closeRaceList;
    std::function<std::shared_ptr<db::Database>()> m_connect;
    QPointer<QWidget> m_wait;

    QComboBox *m_JYOU, *m_grade, *m_jyuuryou, *m_syubetu, *m_jyouken, *m_kigou, *m_trak,
        *m_babajyoutai, *m_tenkou;
    QLineEdit *m_kai, *m_niti, *m_race, *m_nen, *m_tuki, *m_HI, *m_NEN2, *m_TUKI2, *m_HI2,
        *m_kyousoumei, *m_kyori, *m_kyori2, *m_tousuu, *m_tousuu2, *m_TAN1, *m_TAN2, *m_FUKU1,
        *m_FUKU2, *m_WAKU1, *m_WAKU2, *m_uma1, *m_uma2, *m_WID1, *m_WID2;
    QCheckBox *m_tyuuou, *m_hani, *m_syousai, *m_hani2, *m_hani3, *m_hani4, *m_hani5, *m_hani6,
        *m_hani7, *m_hani8;
    QRadioButton *m_SYUTUBA, *m_SEISEKI, *m_DEME;
};

}  // namespace ta::screens::search
