#pragma once
// Kuma_kensaku (統計調査): the statistics search's criteria in three groups. Its 検索 builds
// the statement, runs it and hands the rows over to the statistics screen.

#include "screens/statistics/stats_lists.h"
#include "screens/statistics/stats_query.h"
#include "screens/statistics/stats_run.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ta::ui {
class Messages;
}

namespace ta::screens::statistics {

// The modal name pickers (they write the chosen name into the box themselves).
struct StatsPickers {
    std::function<void()> sire;     // titiuma_list, reads NamePickTarget
    std::function<void()> trainer;  // tyoukyousi_list2
    std::function<void()> jockey;   // kisyu_list2, also writes PickedJockeyCode
};

class Kuma_kensaku : public QWidget {
    Q_OBJECT
public:
    explicit Kuma_kensaku(ui::Messages& messages, QWidget* parent = nullptr);

    // The statistics screen: closed before every search and when this closes, opened on rows.
    void setScreenHooks(std::function<void()> close, std::function<void()> open) {
        m_closeScreen = std::move(close);
        m_openScreen = std::move(open);
    }
    void setPickers(StatsPickers pickers) { m_pickers = std::move(pickers); }
    // The read-only connection a search opens; AdoConnectionString's unless a test sets one.
    void setConnect(std::function<std::shared_ptr<db::Database>()> connect) {
        m_connect = std::move(connect);
    }
    // The day the age criterion counts from (today unless a test sets one).
    void setToday(QDate today) { m_today = today; }

    StatsSearchValues values() const;
    void search();                     // CMD_kensaku, kensaku
    void clear();                      // CMD_cls, cls
    void pick(const QString& button);  // Command2, Command5, Command4, Command3

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* box(const char* name, int maxLength);
    QComboBox* list(const char* name);
    QCheckBox* check(const char* name, const QString& caption, bool ticked = false);
    QWidget* label(const char* name, const QString& caption);
    void rangeToggle(const char* toggle, std::initializer_list<const char*> boxes,
                     std::initializer_list<const char*> labels);
    void buildForm();
    void fillLists();
    static void setEntries(QComboBox* combo, const ComboEntries& entries);
    QLineEdit* text(const char* name) const { return m_boxes.value(QString::fromLatin1(name)); }
    QComboBox* combo(const char* name) const { return m_lists.value(QString::fromLatin1(name)); }
    QCheckBox* tick(const char* name) const { return m_checks.value(QString::fromLatin1(name)); }

    ui::Messages& m_messages;
    std::function<void()> m_closeScreen, m_openScreen;
    StatsPickers m_pickers;
    std::function<std::shared_ptr<db::Database>()> m_connect;
    QDate m_today;
    QString m_pickedJockeyName;  // what the jockey picker wrote into kisyu with its code
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QComboBox*> m_lists;
    QHash<QString, QCheckBox*> m_checks;
};

}  // namespace ta::screens::statistics
