#pragma once
// KOTEI_G (固定長の設定): the modal dialog that edits the byte widths of the fixed-width text
// records and the month-and-day switch. 登録 stores them into the table it was given after
// checking every box; キャンセル and the close button leave the table as it was.

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;

namespace ta::ui {
class Messages;
}

namespace ta::output {

class KOTEI_G : public QDialog {
    Q_OBJECT
public:
    KOTEI_G(std::array<uint8_t, 19>& widths, ui::Messages& messages, QWidget* parent = nullptr);

    void 登録();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<uint8_t, 19>& m_widths;
    ui::Messages& m_messages;
    std::array<QLineEdit*, 18> m_boxes{};
    QCheckBox* m_monthAndDay;
};

}  // namespace ta::output
