#pragma once
// The core's small windows: the splash, the version window, the plain wait window and the
// file-exists question. The race card's wait window is in sibaraku.h.

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;

namespace ta::core::windows {

// "Ver 1.1.1": major, minor and revision of the program in plain decimal.
QString VersionNumbers();

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    // The first run shows "データベースを作成しています".
    void showDatabaseCreating();
    QLabel* DB_MAKE() const { return m_dbMake; }
    QLabel* lblVersion() const { return m_version; }

private:
    QLabel* m_picture;
    QLabel* m_for;
    QLabel* m_version;
    QLabel* m_dbMake;
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    QLabel* lblTitle() const { return m_title; }
    QLabel* lblVersion() const { return m_version; }

private:
    QLabel* m_title;
    QLabel* m_version;
};

// The wait window of every operation that takes a moment; only its caller closes it.
class sibaraku2 : public QWidget {
    Q_OBJECT
public:
    explicit sibaraku2(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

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
