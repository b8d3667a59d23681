#pragma once
// The dialogs of the two housekeeping commands: the cutoff of the bulk delete (DEL) and the
// periods of the active/retired processing (geneki_intai).

#include <QDate>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace ta::ui {
class Messages;
}

namespace ta::core::windows {

// 出馬表の一括削除: its answer is DeleteCutoffDate (0 when nothing was confirmed).
class DEL : public QDialog {
    Q_OBJECT
public:
    DEL(ui::Messages& messages, QWidget* parent = nullptr);
    QLineEdit* NEN() const { return m_year; }
    QLineEdit* TUKI() const { return m_month; }
    QLineEdit* HI() const { return m_day; }
    QPushButton* Command1() const { return m_delete; }
    QPushButton* Command2() const { return m_cancel; }

    void reject() override;  // キャンセル and the close box

private:
    void confirm();

    ui::Messages& m_messages;
    QLineEdit* m_year;
    QLineEdit* m_month;
    QLineEdit* m_day;
    QPushButton* m_delete;
    QPushButton* m_cancel;
};

// 現役&引退処理: stays open after a run until the user closes it.
class geneki_intai : public QDialog {
    Q_OBJECT
public:
    geneki_intai(ui::Messages& messages, QWidget* parent = nullptr);
    QLineEdit* kisyu_intai() const { return m_boxes[0]; }
    QLineEdit* tyoukyousi_intai() const { return m_boxes[1]; }
    QLineEdit* kyousouuma_intai() const { return m_boxes[2]; }

    void 実行();
    // Today's date for the run; the system clock's unless a test sets another.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

private:
    ui::Messages& m_messages;
    QLineEdit* m_boxes[3];
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};

}  // namespace ta::core::windows
