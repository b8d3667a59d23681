// The statistics search window offscreen: the lists from the code tables, the range
// toggles, 画面クリア and the picked jockey's code.
#include "stats_fixture.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"
#include "screens/statistics/windows/Kuma_kensaku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace ta::screens::statistics {

// Builds a new search window on the fixture for each test slot and drives it through its control
// names, without needing it on the screen.
class StatsWindowsTest : public QObject {
    Q_OBJECT

    template <typename T>
    T* Find(const char* name) {
        T* child = m_window->findChild<T*>(QString::fromLatin1(name));
        // A name or type that does not match gives a null pointer. qFatal ends the run here with
        // the control's name, so callers can use the result without a check.
        if (!child) qFatal("no control %s", name);
        return child;
    }
    QStringList Items(const char* list) {
        QStringList items;
        QComboBox* c = Find<QComboBox>(list);
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        return items;
    }

private slots:
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        test::WriteStatsFixture();
        // Of these two conditions only the one with code 5 may appear in the window's list; code
        // 1001 must be left out.
        test::AddRow(core::RaceConditionTable,
                     {{"競走条件コード", 5}, {"競走条件", QStringLiteral("新馬")}});
        test::AddRow(core::RaceConditionTable,
                     {{"競走条件コード", 1001}, {"競走条件", QStringLiteral("除外")}});
        m_messages = std::make_unique<ui::ScriptedMessages>();
        // Any value other than 0 would do: it shows that constructing the window sets the source
        // back to 0.
        core::StatsSource = 9;
        // The window is made last, after the extra conditions are in the table, so that its lists
        // can contain them.
        m_window = std::make_unique<Kuma_kensaku>(*m_messages);
    }
    void cleanup() {
        // The window goes first, while the context whose tables it reads is still open.
        m_window.reset();
        m_context.reset();
    }

    void listsComeFromTheCodeTables() {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("統計調査"));
        QCOMPARE(core::StatsSource, uint8_t(0));
        const QString b = QStringLiteral(" ");
        QCOMPARE(Items("JYOU"), (QStringList{b, QStringLiteral("東京"), QStringLiteral("中山")}));
        QCOMPARE(Items("jyouken"),
                 (QStringList{b, QStringLiteral("未勝利"), QStringLiteral("新馬")}));
        QCOMPARE(Items("trak"), (QStringList{b, QStringLiteral("芝"), QStringLiteral("ダート"),
                                             QStringLiteral("障害")}));
        QCOMPARE(Items("seibetu"), (QStringList{b, QStringLiteral("牡"), QStringLiteral("牝")}));
        QCOMPARE(Items("KEIRO"), (QStringList{b, QStringLiteral("C1"), QStringLiteral("C3")}));
        for (const char* list : {"JYOU", "grade", "jyuuryou", "syubetu", "jyouken", "kigou", "trak",
                                 "babajyoutai", "tenkou", "KEIRO", "seibetu", "kyakusitu"})
            QVERIFY2(Find<QComboBox>(list)->currentText() == b, list);
        // Unchecking the box widens the venue list from two names to three; the fourth item is the
        // blank one.
        Find<QCheckBox>("tyuuou")->setChecked(false);
        QCOMPARE(Items("JYOU").size(), 4);
        // The detailed setting replaces the three track groups with the single track names, and
        // the blank entry stays first.
        Find<QCheckBox>("syousai")->setChecked(true);
        QCOMPARE(Items("trak"), (QStringList{b, QStringLiteral("T11"), QStringLiteral("T23"),
                                             QStringLiteral("T51")}));
    }

    // Goes through all thirteen ranges. Switching a range off must empty and hide its second box
    // but leave the first as it is, because a single value is still a criterion.
    void rangeTogglesShowAndEmptyOnlyTheirOwnBoxes() {
        struct Case {
            const char* toggle;
            const char* first;
            const char* second;
            const char* kara;
        };
        const Case cases[] = {
            {"hani", "nen", "NEN2", "kara"},
            {"hani2", "kyori", "kyori2", "kara2"},
            {"hani3", "tousuu", "tousuu2", "kara3"},
            {"hani4", "kin1", "kin2", "kara4"},
            {"hani5", "taijyuu1", "taijyuu2", "kara5"},
            {"hani6", "NINKI1", "NINKI2", "kara6"},
            {"hani7", "waku1", "waku2", "kara7"},
            {"hani8", "umaban1", "umaban2", "kara8"},
            {"hani9", "tyaku1", "tyaku2", "kara9"},
            {"hani10", "OZZ1", "OZZ2", "kara10"},
            {"HANI11", "BAREI1", "BAREI2", "KARA11"},
            {"hani12", "SISUU1", "SISUU2", "kara12"},
            {"HANI13", "ZOU1", "ZOU2", "KARA13"},
        };
        for (const Case& c : cases) {
            // isHidden() reads the widget's own flag. isVisible() would also depend on the window
            // being shown, which this test does not do.
            QVERIFY2(Find<QLineEdit>(c.second)->isHidden(), c.second);
            Find<QCheckBox>(c.toggle)->setChecked(true);
            QVERIFY2(!Find<QLineEdit>(c.second)->isHidden(), c.second);
            QVERIFY2(!Find<QLabel>(c.kara)->isHidden(), c.kara);
            Find<QLineEdit>(c.first)->setText(QStringLiteral("1"));
            Find<QLineEdit>(c.second)->setText(QStringLiteral("2"));
            Find<QCheckBox>(c.toggle)->setChecked(false);
            QVERIFY2(Find<QLineEdit>(c.second)->text().isEmpty(), c.second);
            // The first box still holds the 1 typed in above; only the 2 is gone.
            QVERIFY2(Find<QLineEdit>(c.first)->text() == QStringLiteral("1"), c.first);
            QVERIFY2(Find<QLineEdit>(c.second)->isHidden(), c.second);
        }
    }

    void clearEmptiesEveryCriterion() {
        for (QLineEdit* e : m_window->findChildren<QLineEdit*>()) e->setText(QStringLiteral("9"));
        for (QCheckBox* c : m_window->findChildren<QCheckBox*>()) c->setChecked(!c->isChecked());
        // This comes after the check boxes are flipped, because some of them change the lists. The
        // last entry is then the last of the list as it now stands.
        for (QComboBox* c : m_window->findChildren<QComboBox*>())
            c->setCurrentIndex(c->count() - 1);
        // Set after the text boxes are filled, because a change of the jockey's name resets the
        // code to 0.
        core::PickedJockeyCode = 7;
        m_window->clear();
        for (QLineEdit* e : m_window->findChildren<QLineEdit*>())
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        for (QComboBox* c : m_window->findChildren<QComboBox*>())
            QVERIFY2(c->currentText() == QStringLiteral(" "), qPrintable(c->objectName()));
        // Only tyuuou may be checked after clearing. It was on in the fresh window and was
        // switched off by the flip, so clear() has to switch it on again.
        for (QCheckBox* c : m_window->findChildren<QCheckBox*>())
            QVERIFY2(c->isChecked() == (c->objectName() == QStringLiteral("tyuuou")),
                     qPrintable(c->objectName()));
        // The lists themselves must be back to their first state: a blank and two venues, a blank
        // and three track groups.
        QCOMPARE(Items("JYOU").size(), 3);
        QCOMPARE(Items("trak").size(), 4);
        QCOMPARE(core::PickedJockeyCode, 0);
    }

    // Each button first has to leave its target number for the picker. Three buttons share two
    // pickers, so the sire picker is called twice and the trainer picker once, while Command3
    // calls the jockey picker.
    void pickersSetTheirTargets() {
        int sire = 0, trainer = 0, jockey = 0;
        m_window->setPickers({[&] { ++sire; }, [&] { ++trainer; },
                              [&] {
                                  // The name must be set before the code. Changing the text resets
                                  // the code, so the other order would lose the pick.
                                  m_window->findChild<QLineEdit*>(QStringLiteral("kisyu"))
                                      ->setText(QStringLiteral("武豊"));
                                  core::PickedJockeyCode = 1;
                                  ++jockey;
                              }});
        m_window->pick(QStringLiteral("Command2"));
        QCOMPARE(core::NamePickTarget, uint8_t(1));
        m_window->pick(QStringLiteral("Command5"));
        QCOMPARE(core::NamePickTarget, uint8_t(2));
        m_window->pick(QStringLiteral("Command4"));
        QCOMPARE(core::NamePickTarget, uint8_t(3));
        m_window->pick(QStringLiteral("Command3"));
        QCOMPARE(core::PickedJockeyCode, 1);
        QCOMPARE(m_window->values().PickedJockeyCode, 1);
        // Shortening the name by hand must drop the code, since the text is no longer the picked
        // name.
        Find<QLineEdit>("kisyu")->setText(QStringLiteral("武"));
        QCOMPARE(core::PickedJockeyCode, 0);
        QCOMPARE(sire, 2);
        QCOMPARE(trainer, 1);
        QCOMPARE(jockey, 1);
    }

    // A jockey picked in an earlier window: the fresh window's boxes are empty, so its search
    // by 着順 alone finds the winners of every jockey.
    void aFreshWindowForgetsAnEarlierPick() {
        m_window.reset();
        // The old window is already gone when the stale code is set, so only the new window's
        // construction can clear it.
        core::PickedJockeyCode = 99999;
        m_window = std::make_unique<Kuma_kensaku>(*m_messages);
        QCOMPARE(core::PickedJockeyCode, 0);
        core::BuildAdoConnectionString();
        bool opened = false;
        m_window->setScreenHooks([] {}, [&] { opened = true; });
        // A fixed day keeps the search independent of the date on which the test is run.
        m_window->setToday(QDate(2024, 6, 1));
        Find<QLineEdit>("tyaku1")->setText(QStringLiteral("1"));
        m_window->search();
        QVERIFY(!m_messages->texts().contains(QStringLiteral("対象データはありません")));
        QVERIFY(opened);
    }

    // QLineEdit sends no change signal when the text stays empty, so clear() cannot rely on the
    // box and has to reset the code itself.
    void clearForgetsThePickWhenTheBoxIsAlreadyEmpty() {
        core::PickedJockeyCode = 7;
        m_window->clear();
        QCOMPARE(core::PickedJockeyCode, 0);
    }

    // The code stands for the picked name only: a code the box does not show is not used.
    void thePickedCodeHoldsOnlyForThePickedName() {
        QLineEdit* kisyu = Find<QLineEdit>("kisyu");
        core::PickedJockeyCode = 5;
        // With an empty box the code is left out of the search values although the global still
        // holds 5.
        QCOMPARE(m_window->values().PickedJockeyCode, 0);
        kisyu->setText(QStringLiteral("武豊"));
        core::PickedJockeyCode = 5;
        // The right name together with a code is not enough: both were set outside pick(), so the
        // code still does not count.
        QCOMPARE(m_window->values().PickedJockeyCode, 0);
        m_window->setPickers({{}, {}, [&] {
                                  kisyu->setText(QStringLiteral("武豊"));
                                  core::PickedJockeyCode = 5;
                              }});
        m_window->pick(QStringLiteral("Command3"));
        QCOMPARE(m_window->values().PickedJockeyCode, 5);
        // A pick that changes nothing also ends the earlier one. The box still shows the same name
        // and the code is set to 5 again, yet the values report 0.
        m_window->setPickers({{}, {}, [] {}});  // closed without a choice
        m_window->pick(QStringLiteral("Command3"));
        core::PickedJockeyCode = 5;
        QCOMPARE(m_window->values().PickedJockeyCode, 0);
    }

private:
    // The window was built on the message object, so it is declared after it and destroyed before
    // it.
    std::unique_ptr<test::OpenedContext> m_context;
    std::unique_ptr<ui::ScriptedMessages> m_messages;
    std::unique_ptr<Kuma_kensaku> m_window;
};

}  // namespace ta::screens::statistics

QTEST_MAIN(ta::screens::statistics::StatsWindowsTest)
#include "stats_windows_test.moc"
