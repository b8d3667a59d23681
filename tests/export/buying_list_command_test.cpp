// The output screen's 買い目出力 button and menu item: the checks, the file of the kind
// KAIME shows and the name the screen then remembers.
#include "buying_fixture.h"
#include "core/context/context.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "output/print/windows/y_print.h"
#include "platform/ui/scripted_messages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ta;

class BuyingListCommandTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<output::testing::BuyingDb> m_db;
    ui::ScriptedMessages m_messages;
    output::testing::ScriptedQuestions m_questions;

    // Needs init() to have run, since the screen is built on the databases that m_db opens. The
    // screen keeps using m_questions, which is a member and so outlives it.
    std::unique_ptr<output::y_print> open() {
        auto screen = std::make_unique<output::y_print>(m_messages, *core::SystemDb, *core::RaceDb);
        screen->setSaveQuestions(&m_questions);
        screen->findChild<QComboBox*>(QStringLiteral("KAIME"))
            ->setCurrentText(QStringLiteral("展開予想"));
        screen->show();
        return screen;
    }

private slots:
    void init() {
        m_db = std::make_unique<output::testing::BuyingDb>();
        core::SystemKind = 0;
        core::CreateSettingsRow(*core::SystemDb);
        core::CompleteOutputSettings(*core::SystemDb);
        core::CompleteFileNameSettings(*core::SystemDb);
        // The folder is only named here, not made, so that the first save has to create it.
        core::OutputFolder = QDir(m_db->path()).filePath(QStringLiteral("Out"));
        m_db->race({.ranked = {5}});
        m_questions = {};
        m_questions.paths = {QDir(core::OutputFolder).filePath(QStringLiteral("flow.txt"))};
    }
    // Closes the data folder before the next init() opens another; assigning there alone would
    // have two open at once.
    void cleanup() { m_db.reset(); }

    void buttonAndMenuItemWriteTheChosenKind() {
        for (const char* way : {"Command2", "mem_kaime"}) {
            // Without this the second way could pass on the bytes left by the first.
            QFile::remove(m_questions.paths.front());
            auto s = open();
            if (QString::fromLatin1(way) == u"Command2")
                s->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
            else
                s->findChild<QAction*>(QStringLiteral("mem_kaime"))->trigger();
            // The output folder is made when it is missing.
            QVERIFY(QDir(core::OutputFolder).exists());
            // The second screen proposes 展開.TXT again, so the name remembered by the first is not
            // carried over here.
            QCOMPARE(m_questions.proposed.last(), QStringLiteral("展開.TXT"));
            const QByteArray bytes = output::testing::FileBytes(m_questions.paths.front());
            QVERIFY(bytes.contains("[0317]"));
            // Slot 2 belongs to 展開予想 and holds the bare file name without its folder.
            QCOMPARE(s->options().rememberedNames[2], QStringLiteral("flow.txt"));
        }
    }

    void refusedEntryWritesNothing() {
        auto s = open();
        s->findChild<QLineEdit*>(QStringLiteral("TEN_TEN"))->setText(QStringLiteral("7"));
        s->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        // No proposed name means that the entry is checked before the dialog opens.
        QVERIFY(m_questions.proposed.isEmpty());
        // init() does not clear m_messages, so only the last text is sure to come from this test.
        QCOMPARE(m_messages.texts().last(),
                 QStringLiteral("WARS形式では、1～6までの数字を入力して下さい"));
    }
};

QTEST_MAIN(BuyingListCommandTest)
#include "buying_list_command_test.moc"
