#pragma once
// ｼｽﾃﾑ設定: the download, PAT and output folders and the PAT mode; and the folder picker
// that fills one of the three folder boxes, with the drive and folder lists of the kit.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ta::ui {
class FolderPicker;
class Messages;
}  // namespace ta::ui

namespace ta::core::windows {

class G_SYSTEM : public QDialog {
    Q_OBJECT
public:
    G_SYSTEM(ui::Messages& messages, QWidget* parent = nullptr);

    QLineEdit* DIR_DATA() const { return m_dirData; }
    QLineEdit* DIR_PAT() const { return m_dirPat; }
    QLineEdit* DIR_OUT() const { return m_dirOut; }
    QCheckBox* PAT_U() const { return m_pat; }
    QCheckBox* PAT98_U() const { return m_pat98; }

    void 登録();
    // Opens the folder picker for box 1 (download), 2 (PAT) or 3 (output).
    void 参照(uint8_t target);

private:
    void patClicked(QCheckBox* clicked);

    ui::Messages& m_messages;
    QLineEdit* m_dirData;
    QLineEdit* m_dirPat;
    QLineEdit* m_dirOut;
    QCheckBox* m_pat;
    QCheckBox* m_pat98;
};

class DIR_SET : public QDialog {
    Q_OBJECT
public:
    // `boxes` are the settings dialog's DIR_DATA, DIR_PAT and DIR_OUT.
    DIR_SET(ui::Messages& messages, QLineEdit* downloadBox, QLineEdit* patBox, QLineEdit* outBox,
            QWidget* parent = nullptr);

    QComboBox* Drive1() const;
    QListWidget* Dir1() const;
    // The folder open in the list (not the one merely highlighted).
    QString path() const;

    // Opens a folder in the list; false, with nothing changed, when it cannot be read.
    bool setPath(const QString& folder);
    void 選択();

private:
    ui::Messages& m_messages;
    QLineEdit* m_boxes[3];
    ui::FolderPicker* m_picker;
    QLabel* m_pathLabel;
};

}  // namespace ta::core::windows
