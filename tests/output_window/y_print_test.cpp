// The output screen offscreen: the first opening, the tab, format, range and longshot rules,
// the kinds of システム区分, and closing that stores the options.
#include "output/print/windows/y_print.h"

#include "core/context/context.h"
#include "core/settings/settings_fields.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace ta;

// Drives the real window through its named controls. Each test starts from the settings row and
// two race cards made by init(), opens the screen, acts on it and then reads the controls or the
// stored settings.
class YPrintTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that it can be rebuilt for each test: Qt Test runs all the slots on one
    // object of this class.
    std::unique_ptr<test::OpenedContext> m_context;
    // Lives for the whole run and is not emptied between tests. The check that the first opening
    // shows no message therefore needs to run before a test that provokes one.
    ui::ScriptedMessages m_messages;

    // The window is shown because isVisible() is false for any control whose window is not. Call
    // it after the globals and settings a test needs are in place.
    std::unique_ptr<output::y_print> open() {
        auto screen = std::make_unique<output::y_print>(m_messages, *core::SystemDb, *core::RaceDb);
        screen->show();
        return screen;
    }
    // A misspelt or missing name ends the run with that name instead of a null pointer being used
    // later. Names such as MEI(47) are plain object names, brackets included.
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        T* found = w->findChild<T*>(QString::fromUtf8(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    // Reads the settings back from the database, not from the window, so it shows what was really
    // written.
    static QVariant stored(const QString& field) {
        return core::ReadSettingsFields(*core::SystemDb, {field}).value(field);
    }

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        // This is a global, and the test of the system kinds leaves it at 2, so it has to be set
        // back before each test.
        core::SystemKind = 0;
        core::CreateSettingsRow(*core::SystemDb);
        core::CompleteOutputSettings(*core::SystemDb);
        core::CompleteFileNameSettings(*core::SystemDb);
        // Two race days, the later one added last: 2001-06-16 is the date the screen is expected
        // to open with.
        test::AddRow(core::RaceCardTable, {{"日付", 20010520}, {"場コード", 5}, {"レースＮＯ", 1}});
        test::AddRow(core::RaceCardTable,
                     {{"日付", 20010616}, {"場コード", 8}, {"レースＮＯ", 11}});
    }
    // By now the test's own screen is gone, since it is a local of the slot; the context must
    // outlive it because the screen was given its databases.
    void cleanup() { m_context.reset(); }

    void firstOpeningShowsTheDefaultsAndTheNewestRaceDate() {
        auto s = open();
        QCOMPARE(s->windowTitle(), QStringLiteral("出力画面"));
        QCOMPARE(text(s.get(), "nen"), QStringLiteral("2001"));
        // The month is shown with two digits, although the stored date is one number.
        QCOMPARE(text(s.get(), "tuki"), QStringLiteral("06"));
        QCOMPARE(text(s.get(), "hi"), QStringLiteral("16"));
        QCOMPARE(child<QComboBox>(s.get(), "jyou")->currentText(), QStringLiteral("全て"));
        QCOMPARE(child<QComboBox>(s.get(), "KAIME")->currentText(), QStringLiteral("全て出力する"));
        QCOMPARE(text(s.get(), "TAN"), QStringLiteral("30"));
        QCOMPARE(text(s.get(), "REN"), QStringLiteral("40"));
        QCOMPARE(child<QComboBox>(s.get(), "KEISIKI")->currentText(), QStringLiteral("標準型"));
        QVERIFY(child<QComboBox>(s.get(), "KAIME2")->isEnabled());
        QVERIFY(child<QCheckBox>(s.get(), "ZENNTEN")->isEnabled());
        QVERIFY(child<QCheckBox>(s.get(), "SUIKAI")->isChecked());
        QVERIFY(!child<QLineEdit>(s.get(), "TEN_ANA")->isEnabled());
        QCOMPARE(text(s.get(), "TEN_ANA"), QStringLiteral("6"));
        QVERIFY(child<QRadioButton>(s.get(), "KEISIKI1")->isChecked());
        QCOMPARE(text(s.get(), "MIDASI"), QString());
        QVERIFY(!child<QGroupBox>(s.get(), "order")->isVisible());
        QVERIFY(!child<QLineEdit>(s.get(), "nen2")->isVisible());
        QVERIFY(!child<QLineEdit>(s.get(), "race2")->isVisible());
        // isHidden() is true just for a control that was itself hidden. isVisible() would also be
        // false for one that merely sits on a tab not in front.
        QVERIFY(child<QCheckBox>(s.get(), "SYS")->isHidden());
        QCOMPARE(child<QComboBox>(s.get(), "KEISIKI")->count(), 4);
        QCOMPARE(s->SSTab1()->currentIndex(), 0);
        QCOMPARE(core::FixedWidths[0], 18);
        QVERIFY(m_messages.shown().empty());
    }

    void tabRuleSelectsTheRememberedOrderOnTabsOneAndTwo() {
        auto s = open();  // 印刷出力順 1 from the start-up defaults
        auto* order = child<QGroupBox>(s.get(), "order");
        s->SSTab1()->setCurrentIndex(1);
        QVERIFY(order->isVisible());
        QVERIFY(child<QRadioButton>(s.get(), "S_JIKOKU")->isChecked());
        // click() acts as the user would and emits the clicked signal, which setChecked() does
        // not.
        child<QRadioButton>(s.get(), "S_JYOU")->click();
        QCOMPARE(s->outputOrder(), 0);
        s->SSTab1()->setCurrentIndex(0);
        QVERIFY(!order->isVisible());
        // Passing through tab 0 and on to the other ordered tab shows that the new choice is
        // remembered and that both tabs share it.
        s->SSTab1()->setCurrentIndex(2);
        QVERIFY(child<QRadioButton>(s.get(), "S_JYOU")->isChecked());
    }

    // Before the first visit of tab 1 or 2 the racecourse order stands selected, so a print or
    // text export given from tab 0 takes the races by racecourse; the remembered order stays.
    void tabZeroKeepsTheRacecourseOrderUntilTheFirstOrderedTab() {
        // With 1 remembered and no other tab visited, S_JYOU stays selected while outputOrder()
        // still gives 1. Once tab 1 or 2 has been visited, S_JIKOKU is selected and stays so on
        // the return to tab 0.
        const struct {
            int remembered;  // 印刷出力順
            int firstTab;    // the tab visited first
            const char* selected;
        } cases[] = {
            {1, 0, "S_JYOU"},   {0, 0, "S_JYOU"}, {1, 1, "S_JIKOKU"},
            {1, 2, "S_JIKOKU"}, {0, 2, "S_JYOU"},
        };
        for (const auto& c : cases) {
            // Written before the screen opens, as the remembered order is taken from the settings.
            core::WriteSettingsFields(*core::SystemDb,
                                      {{QStringLiteral("印刷出力順"), c.remembered}});
            auto s = open();
            // For a first tab of 0 this changes nothing, and Qt sends no change signal for an
            // index that is already current.
            s->SSTab1()->setCurrentIndex(c.firstTab);
            s->SSTab1()->setCurrentIndex(0);
            QVERIFY2(child<QRadioButton>(s.get(), c.selected)->isChecked(), c.selected);
            QCOMPARE(s->outputOrder(), c.remembered);
            s->close();
            // Closing writes back the remembered order and not the selected button, or the first
            // case would store 0 in place of 1.
            QCOMPARE(stored(QStringLiteral("印刷出力順")).toInt(), c.remembered);
        }
    }

    void formatRuleEnablesTheBuyingChoice() {
        auto s = open();
        auto* format = child<QComboBox>(s.get(), "KEISIKI");
        // The expected states alternate, starting with a change from the opening state, so each
        // step has to switch both controls.
        for (auto [item, enabled] : {std::pair{"簡易型", false},
                                     {"指数型（標）", true},
                                     {"指数型（簡）", false},
                                     {"標準型", true}}) {
            format->setCurrentText(QString::fromUtf8(item));
            QCOMPARE(child<QComboBox>(s.get(), "KAIME2")->isEnabled(), enabled);
            QCOMPARE(child<QCheckBox>(s.get(), "ZENNTEN")->isEnabled(), enabled);
        }
    }

    void rangesShowAndEmptyTheirEndBoxes() {
        auto s = open();
        auto* hani1 = child<QCheckBox>(s.get(), "hani1");
        hani1->click();
        QVERIFY(child<QLineEdit>(s.get(), "nen2")->isVisible());
        // Ticking the range also fills the end date from the first one, 16 being the day the
        // screen opened with.
        QCOMPARE(text(s.get(), "hi2"), QStringLiteral("16"));
        hani1->click();
        QVERIFY(!child<QLineEdit>(s.get(), "nen2")->isVisible());
        QCOMPARE(text(s.get(), "nen2"), QString());
        auto* hani2 = child<QCheckBox>(s.get(), "hani2");
        hani2->click();
        child<QLineEdit>(s.get(), "race2")->setText(QStringLiteral("9"));
        // Emptying matters because hidden text would still be read: the race selection refuses an
        // end race that stands alone without a range.
        hani2->click();
        QCOMPARE(text(s.get(), "race2"), QString());
    }

    void longshotRecommendationDisablesItsPoints() {
        auto s = open();
        auto* suikai = child<QCheckBox>(s.get(), "SUIKAI");
        suikai->click();  // cleared
        QVERIFY(child<QLineEdit>(s.get(), "TEN_ANA")->isEnabled());
        suikai->click();  // ticked
        QVERIFY(!child<QLineEdit>(s.get(), "TEN_ANA")->isEnabled());
        // Ticking again sets the points to 1, not back to the 6 shown at the first opening.
        QCOMPARE(text(s.get(), "TEN_ANA"), QStringLiteral("1"));
    }

    void systemKindDecidesTheBuyingBoxAndTheSysFormat() {
        // Kind 1 has a fifth format, while kind 2 has the same four as kind 0. Both show the SYS
        // box, ticked, which kind 0 hides.
        for (auto [kind, formats] : {std::pair{uint8_t(1), 5}, {uint8_t(2), 4}}) {
            core::SystemKind = kind;
            auto s = open();
            QVERIFY(!child<QCheckBox>(s.get(), "SYS")->isHidden());
            QVERIFY(child<QCheckBox>(s.get(), "SYS")->isChecked());
            QCOMPARE(child<QComboBox>(s.get(), "KEISIKI")->count(), formats);
        }
    }

    void checksFocusTheOffendingBox() {
        auto s = open();
        child<QLineEdit>(s.get(), "TEN_HON")->setText(QStringLiteral("7"));
        QVERIFY(!s->画面チェック());
        QCOMPARE(m_messages.texts().last(),
                 QStringLiteral("WARS形式では、1～6までの数字を入力して下さい"));
        // focusWidget() names the window's focused child even when the window is not active, which
        // cannot be counted on offscreen.
        QCOMPARE(s->focusWidget(), child<QLineEdit>(s.get(), "TEN_HON"));
        child<QLineEdit>(s.get(), "TEN_HON")->setText(QStringLiteral("6"));
        QVERIFY(s->画面チェック());
        const auto condition = s->日付抽出();
        QVERIFY(condition);
        // Just the date is bound: 全て as the racecourse and an empty race number add no condition.
        QCOMPARE(condition->params, (QVariantList{20010616}));
    }

    // The inner block destroys the first screen before the second opens, so values can pass
    // between them only through the stored settings.
    void closingStoresTheOptionsForTheNextOpening() {
        {
            auto s = open();
            child<QComboBox>(s.get(), "KEISIKI")->setCurrentText(QStringLiteral("指数型（簡）"));
            child<QLineEdit>(s.get(), "MIDASI")->clear();
            // Not a number, so it cannot be stored as typed; the stored share is expected to be
            // 20.
            child<QLineEdit>(s.get(), "TAISYOU")->setText(QStringLiteral("x"));
            child<QLineEdit>(s.get(), "TEN_TIME")->setText(QStringLiteral("4"));
            child<QCheckBox>(s.get(), "MEI(47)")->setChecked(true);
            s->close();
        }
        QCOMPARE(stored(QStringLiteral("印刷出力形式")).toInt(), 1);
        // A cleared heading is stored as one space, not as an empty text.
        QCOMPARE(stored(QStringLiteral("出力140")).toString(), QStringLiteral(" "));
        QCOMPARE(stored(QStringLiteral("予想データ率")).toInt(), 20);
        QCOMPARE(stored(QStringLiteral("タイム_馬連買い目数")).toInt(), 4);
        auto s = open();
        // The format is stored as 1, yet the next opening starts at 標準型 again; the ticked items do
        // come back.
        QCOMPARE(child<QComboBox>(s.get(), "KEISIKI")->currentText(), QStringLiteral("標準型"));
        QVERIFY(child<QCheckBox>(s.get(), "MEI(47)")->isChecked());
        QVERIFY(!child<QCheckBox>(s.get(), "SHO(0)")->isChecked());
    }
};

QTEST_MAIN(YPrintTest)
#include "y_print_test.moc"
