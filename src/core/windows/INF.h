#pragma once

#include <QDialog>
#include <cstdint>

class QPushButton;

namespace ta::core::windows {

// 指定されたファイルは、既に存在します。 The answer goes into FileExistsChoice.
class INF : public QDialog {
    Q_OBJECT
public:
    explicit INF(QWidget* parent = nullptr);
    // Shows the question modal and returns FileExistsChoice.
    static uint8_t Ask(QWidget* parent = nullptr);
    QPushButton* button(int choice) const;  // 1 上書き, 2 追記, 3 キャンセル

    // Closing by the close box (or Esc) answers キャンセル: an export must not go on to
    // write over a file on an answer given to an earlier question.
    void reject() override;

private:
    void answer(uint8_t choice);
    QPushButton* m_buttons[3];
};

}  // namespace ta::core::windows
