#pragma once
// UMAREN (馬番連勝式オッズ) and WAKUREN (枠番連勝式オッズ): child windows that show the pool
// odds of one race as they were when the window opened. Each opening makes a new window.

#include "screens/racecard/odds/odds_tables.h"

#include <QWidget>

class QPushButton;

namespace ta::core {
class ChildWindows;
class ChildMenus;
}  // namespace ta::core
namespace ta::grid {
class CellGridView;
}
namespace ta::ui {
class Messages;
}

namespace ta::screens::racecard {

// The race card's 馬連ｵｯｽﾞ表示画面 and 枠連ｵｯｽﾞ表示画面: hand the card's own race key over
// (CurrentRaceDate, CurrentVenueCode, CurrentRaceNo) and open a new window with the
// hourglass showing. UMAREN blanks the pairs of the runners scratched on the opening card.
QWidget* OpenUMAREN(core::ChildWindows& children, const OddsRaceKey& key,
                    const ScratchedFlags& scratched, ui::Messages& messages);
QWidget* OpenWAKUREN(core::ChildWindows& children, const OddsRaceKey& key, ui::Messages& messages);

class UMAREN : public QWidget {
    Q_OBJECT
public:
    // Reads the race key from the hand-over globals.
    UMAREN(const ScratchedFlags& scratched, ui::Messages& messages, QWidget* parent = nullptr);
    ~UMAREN() override;

    void 馬連オッズ画面表示(int32_t date, uint8_t venue, uint8_t raceNo);
    grid::CellGridView* MSFlexGrid1() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyResizeRule();

    ScratchedFlags m_scratched;
    ui::Messages& m_messages;
    std::unique_ptr<core::ChildMenus> m_menus;
    QWidget* m_body;
    grid::CellGridView* m_grid;
    QPushButton* m_CMD_CLOSE;
    bool m_placed = false;
    bool m_resizing = false;
};

class WAKUREN : public QWidget {
    Q_OBJECT
public:
    explicit WAKUREN(ui::Messages& messages, QWidget* parent = nullptr);
    ~WAKUREN() override;

    void 枠連オッズ画面表示(int32_t date, uint8_t venue, uint8_t raceNo);
    grid::CellGridView* MSFlexGrid1() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<core::ChildMenus> m_menus;
    QWidget* m_body;
    grid::CellGridView* m_grid;
    QPushButton* m_CMD_CLOSE;
    bool m_placed = false;
};

}  // namespace ta::screens::racecard
