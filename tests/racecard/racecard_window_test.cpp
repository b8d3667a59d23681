// SYUTUBA2 offscreen on a small fixture database: it renders the build, sets its commands
// for the race and the caller, and its mark menu writes the mark.
#include "card_fixture.h"

#include "core/context/context.h"
#include "core/lookup/marks.h"
#include "core/screens/list_cursor.h"
#include "core/screens/windows/child_menus.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"
#include "platform/grid/cell_grid_view.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/placement.h"
#include "platform/ui/scripted_messages.h"
#include "screens/racecard/windows/SYUTUBA2.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace ta;
using namespace ta::screens::racecard;

// Builds the window offscreen and checks what its constructor made of the shared state. The race,
// the settings and the caller reach the card through globals in core, so each test sets them
// before it constructs a SYUTUBA2 and then reads widgets, menu items and the grid. init() gives
// every test the same database and default globals, and cleanup() drops the database again. Most
// checks read the card straight after construction; the mark and size tests go on to drive it.
class RaceCardWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again for each row of a data-driven one,
    // so settings changed by one test don't reach the next.
    void init() {
        m_fixture = std::make_unique<test::CardFixture>();
        m_fixture->horse(101, QStringLiteral("ダイワスカーレット"));
        m_fixture->runner(1, 101, {.fieldSize = 2, .odds = 35});
        m_fixture->runner(2, 102, {});
        m_fixture->summary();
        // The time is stored as the number 945 and rendersTheBuild() expects it as 9:45, so the
        // last two digits are the minutes.
        m_fixture->raceField("発走時刻", 945);
        m_fixture->raceField("競走名略称", QStringLiteral("桜花賞"));
        m_fixture->raceField("単勝1", 350);
        // These three globals name the race the card opens. They must match the race the fixture
        // filled: missingRaceOpensNoCard() changes only the date and gets no card.
        core::CurrentRaceDate = test::kCardRace.date;
        core::CurrentVenueCode = static_cast<uint8_t>(test::kCardRace.venue);
        core::CurrentRaceNo = static_cast<uint8_t>(test::kCardRace.raceNo);
        // With no caller the card can't step through a list, so its previous and next commands
        // stay disabled. The list test puts an object here.
        core::RaceCardCaller = nullptr;
        core::DetailView = 0;
        core::ApplyAddedTime = 0;
        core::UseServiceIndex = 0;
        core::ChartAllRunners = 0;
    }
    // Without this reset the next init() would construct its new fixture while the old one still
    // existed, because make_unique runs before the assignment frees the old object.
    void cleanup() { m_fixture.reset(); }

    void rendersTheBuild() {
        ui::ScriptedMessages messages;
        // Declared before the card so that it is destroyed after it; the card is handed a
        // reference to this object.
        SYUTUBA2 card(messages);
        QVERIFY(card.opened());
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(card.windowTitle(), QStringLiteral("出馬表"));
        QCOMPARE(card.LTIME()->text(), QStringLiteral("9:45"));
        QVERIFY(!card.race_jyouken()->text().isEmpty());
        QCOMPARE(card.grid(1)->grid().text(1, 2), QStringLiteral("ダイワスカーレット"));
        // Three rows are the header in row 0 and one row for each of the two runners.
        QCOMPARE(card.grid(1)->grid().rows(), 3);
        // count() includes hidden tabs, so the eighth tab, index 7, is counted here although the
        // next check finds it hidden.
        QCOMPARE(card.SSTAB1()->count(), 8);
        QVERIFY(!card.SSTAB1()->isTabVisible(7));
        // isVisible() on an action is the action's own flag, so it can be checked without showing
        // the window.
        QVERIFY(!card.item(QStringLiteral("JRDB"))->isVisible());
        QVERIFY(card.findChild<QPushButton*>(QStringLiteral("KEKKA"))->isEnabled());
        QVERIFY(card.item(QStringLiteral("M_KYOUSOU"))->isEnabled());
        QVERIFY(card.menus().menu(QStringLiteral("M_RACE"))->isEnabled());
        QVERIFY(!card.item(QStringLiteral("M_UMAREN"))->isEnabled());
        // Opened from another window: no previous or next.
        for (const char* name : {"M_MAE", "M_TUGI"})
            QVERIFY(!card.item(QString::fromLatin1(name))->isEnabled());
        QVERIFY(!card.findChild<QPushButton*>(QStringLiteral("mae"))->isEnabled());
        QVERIFY(!card.item(QStringLiteral("M_SORT_A"))->isEnabled());
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("CMD_GRAF"))->text(),
                 QStringLiteral("全てのｸﾞﾗﾌを表示"));
    }

    // Each row gives the list's length, the card's place in it counted from 0, and the expected
    // state of the two commands. Previous needs a position above 0 and next one below rows - 1:
    // with 3 rows, position 2 allows only previous.
    void previousAndNextFollowTheRaceList_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle") << 3 << 1 << true << true;
        QTest::newRow("last") << 3 << 2 << true << false;
        QTest::newRow("only one") << 1 << 0 << false << false;
    }

    void previousAndNextFollowTheRaceList() {
        QFETCH(int, rows);
        QFETCH(int, position);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        auto list = std::make_shared<db::Snapshot>();
        // Produces the numbers 1 to rows without a table, since only the row count and the
        // position matter here. For rows = 1 the recursive step stops at once, because 1 < 1 is
        // false.
        list->open(*core::RaceDb,
                   QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                                  "WHERE n < ?1) SELECT n FROM c"),
                   {rows});
        core::RaceListRecordset = std::make_shared<core::ListCursor>(list);
        core::RaceListRecordset->setPosition(position);
        QObject raceList;
        // The object name is all that marks this plain QObject as the race list.
        raceList.setObjectName(QStringLiteral("SYUTUBAHYOU_ITIRAN"));
        core::RaceCardCaller = &raceList;
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("mae"))->isEnabled(), previous);
        QCOMPARE(card.item(QStringLiteral("M_MAE"))->isEnabled(), previous);
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("tugi"))->isEnabled(), next);
        QCOMPARE(card.item(QStringLiteral("M_TUGI"))->isEnabled(), next);
        // Finding out whether neighbours exist must leave the shared cursor where the race list
        // had it.
        QCOMPARE(core::RaceListRecordset->position(), position);
        // raceList is a local object, so the global must not keep its address after the function
        // ends.
        core::RaceCardCaller = nullptr;
        core::RaceListRecordset.reset();
    }

    // Every caption of the card's buttons reads at about its design size: a long one takes
    // two lines (ＱＲＶ over 指数) rather than shrinking to a few pixels.
    void buttonCaptionsKeepTheirSize() {
        // Both settings are switched together, so the captions are measured in their off and on
        // wordings.
        for (const uint8_t service : {uint8_t{0}, uint8_t{1}}) {
            core::UseServiceIndex = service;
            core::ApplyAddedTime = service;
            ui::ScriptedMessages messages;
            SYUTUBA2 card(messages);
            for (const char* name : {"BOTAN", "B_FUKA", "B_QRV", "SAIHYOUJI", "KEKKA"}) {
                auto* button = card.findChild<QPushButton*>(QString::fromLatin1(name));
                QVERIFY2(button, name);
                const QString what = QStringLiteral("%1 %2").arg(name, button->text());
                QVERIFY2(button->font().pointSizeF() >= 8.5, qPrintable(what));
                // Lines are measured one by one, since a line break in the caption starts a new
                // line on the button. Each must leave 6 pixels of the width free: a 60 pixel
                // button takes at most 54.
                for (const QString& line : button->text().split(u'\n'))
                    QVERIFY2(
                        QFontMetrics(button->font()).horizontalAdvance(line) <= button->width() - 6,
                        qPrintable(what));
            }
        }
        core::UseServiceIndex = 0;
        core::ApplyAddedTime = 0;
    }

    void captionsFollowTheSettings() {
        core::ApplyAddedTime = 1;
        core::UseServiceIndex = 1;
        core::ChartAllRunners = 1;
        core::DetailView = 1;
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        // The caption may be broken over two lines, so the break is taken out and only the wording
        // is compared.
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("B_FUKA"))->text().remove(u'\n'),
                 QStringLiteral("付加解除"));
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("B_QRV"))->text().remove(u'\n'),
                 QStringLiteral("ＴＦＭ指数"));
        QCOMPARE(card.item(QStringLiteral("M_GRAF_K"))->text(), QStringLiteral("上位1/2を表示"));
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("BOTAN"))->text(),
                 QStringLiteral("簡易"));
        QCOMPARE(card.item(QStringLiteral("SYOUSAI"))->text(), QStringLiteral("簡易"));
        core::DetailView = 0;
        core::ApplyAddedTime = 0;
        core::UseServiceIndex = 0;
    }

    void missingRaceOpensNoCard() {
        // Only the date moves, to a day for which the fixture holds no race. The constructor still
        // returns, so opened() is what tells a caller that there is no card.
        core::CurrentRaceDate = 20240101;
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        QVERIFY(!card.opened());
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("出馬表データがありません")});
    }

    void markMenuWritesTheMark() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        // The index counts from 0, so this picks runner 1, horse 101. The mark commands below act
        // on the selected runner.
        card.selectRunner(0);
        // trigger() runs the connected handlers before it returns, so the mark can be read back on
        // the next line.
        card.item(QStringLiteral("M_C"))->trigger();
        QCOMPARE(core::MarkRankFromHorseCode(101), QStringLiteral("C"));
        // Takes the horse code, not the runner's index, and sets the check marks of the menu from
        // the stored mark.
        card.マーク馬チェック(101);
        QVERIFY(card.item(QStringLiteral("M_C"))->isChecked());
        QVERIFY(!card.item(QStringLiteral("M_A"))->isChecked());
        // This command removes the mark, which then reads back as an empty string.
        card.item(QStringLiteral("M_0"))->trigger();
        QCOMPARE(core::MarkRankFromHorseCode(101), QString());
    }

    void shrinksNoFurtherThanTheMinimum() {
        ui::ScriptedMessages messages;
        SYUTUBA2 card(messages);
        card.show();
        // The request is below the minimum in both directions, so the window has to stop short of
        // it.
        card.resize(ui::Px(card, 6000), ui::Px(card, 4000));
        QCoreApplication::processEvents();
        // The rule's 7000 x 5000 is the body below the menu bar and a child's frame around it.
        const QSize least = ui::RuleSize(*card.findChild<QWidget*>(QStringLiteral("body")));
        // Allows 15 units less than the rule's size, so the body must measure at least 6985 by
        // 4985.
        QVERIFY(least.width() >= 7000 - 15);
        QVERIFY(least.height() >= 5000 - 15);
    }

private:
    std::unique_ptr<test::CardFixture> m_fixture;
};

// The moc file included below is needed because a class with Q_OBJECT is defined in this source
// file; without it the meta-object code would be missing at link time.
QTEST_MAIN(RaceCardWindowTest)
#include "racecard_window_test.moc"
