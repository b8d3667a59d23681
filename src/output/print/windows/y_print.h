#pragma once
// y_print (出力画面): the one output screen. It selects the races, holds every output option
// in its controls (restored from the レジストリ row when it opens, stored when it closes) and
// runs the output commands.

#include "output/print/output_options.h"
#include "output/print/race_selection.h"
#include "output/print/sheet_builder.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

class SaveQuestions;

class y_print : public QWidget {
    Q_OBJECT
public:
    // `questions` defaults to the save dialog and INF over this window.
    y_print(ui::Messages& messages, db::Database& systemDb, db::Database& raceDb,
            QWidget* parent = nullptr);
    ~y_print() override;

    // Tests find every control by its object name; these are the ones commands read.
    OutputOptions options() const;
    SelectionEntries selectionEntries() const;
    CheckEntries checkEntries() const;
    uint8_t outputOrder() const { return m_outputOrder; }
    void setSaveQuestions(SaveQuestions* questions);  // tests; null puts the dialogs back

    // 画面チェック: false after showing the first refusal with the focus in its box.
    bool 画面チェック();
    // 日付抽出: the condition on 出馬表, or nothing after showing the refusal.
    std::optional<SqlCondition> 日付抽出();
    // 印刷 (INSATU, mem_insatu): the prediction sheets of the chosen races in a preview.
    void 印刷();
    // The builder, as other screens call it: its arguments are all it reads, so the screen's
    // options are neither restored nor changed, and no window needs to be open.
    static SheetBuild 予想テーブルの作成_新(const SheetArguments& args, db::Database& printDb,
                                            ui::Messages& messages);
    // 付加指数出力 (M_FUKA), with the hourglass.
    void 付加指数出力();
    // テキスト出力 (Command1, M_teki), with the hourglass; creates the output folder first.
    void テキスト出力();
    // 買い目出力 (Command2, mem_kaime): the buying-list files KAIME names.
    void 買い目出力();

    QTabWidget* SSTab1() const { return m_tabs; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUpperArea();
    QWidget* buildBuyingTab();
    QWidget* buildPrintTab();
    QWidget* buildTextTab();
    void buildMenus();
    void open();
    void showOptions(const OutputOptions& options);
    void applyTabRule(int tab);
    void applyFormatRule();
    void setDateRange(bool on);
    void setRaceRange(bool on);
    void refuse(const Refusal& refusal);
    QLineEdit* box(const char* name, int maxLength);

    ui::Messages& m_messages;
    db::Database& m_systemDb;
    db::Database& m_raceDb;
    std::unique_ptr<SaveQuestions> m_dialogs;
    SaveQuestions* m_questions;
    uint8_t m_outputOrder = 0;
    std::array<QString, 6> m_rememberedNames;
    int32_t m_newestRaceDate = 0;
    bool m_stored = false;

    QMenuBar* m_menuBar;
    QLineEdit *m_nen, *m_tuki, *m_hi, *m_nen2, *m_tuki2, *m_hi2, *m_race1, *m_race2, *m_taisyou;
    QCheckBox *m_hani1, *m_hani2, *m_dataSui;
    QWidget* m_dateEnd;
    QWidget* m_raceEnd;
    QComboBox* m_jyou;
    QGroupBox* m_orderFrame;
    QRadioButton *m_sJyou, *m_sJikoku;
    QTabWidget* m_tabs;
    // Tab 0
    QComboBox* m_kaime;
    QRadioButton *m_keisiki1, *m_keisiki2;
    QLineEdit *m_tan, *m_ren, *m_tenHon, *m_tenAna, *m_tenTen, *m_tenNin, *m_tenTime;
    QCheckBox *m_kakuritu, *m_tyuusyutu, *m_suikai;
    // Tab 1
    QComboBox *m_keisiki, *m_sisuu, *m_sSisuu, *m_kaime2;
    QCheckBox *m_cFuka, *m_zennten;
    // Tab 2
    std::array<QCheckBox*, 13> m_hed{};
    std::array<QCheckBox*, 48> m_mei{};
    std::array<QCheckBox*, 31> m_sho{};
    QCheckBox *m_sys, *m_sen, *m_hedKotei, *m_meisaiKotei;
    QLineEdit *m_midasi, *m_kugiriSuu, *m_kaigyou;
    QComboBox *m_hKugiri, *m_kugiri;
};

}  // namespace ta::output
