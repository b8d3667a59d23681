#pragma once
// The splash and the version window, which show the same version numbers.

#include <QDialog>
#include <QWidget>

class QLabel;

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

}  // namespace ta::core::windows
