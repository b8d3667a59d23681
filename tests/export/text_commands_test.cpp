// The output screen's text commands offscreen: テキスト出力 (button and menu item) creates
// the output folder and refuses a missing date, and 固定長の設定 opens KOTEI_G modally.
#include "output/print/windows/y_print.h"

#include "core/context/context.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ta;

// Each slot gets its own context through init and cleanup, while m_messages lives as long as the
// test object. Message places therefore count from the first slot.
class TextCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OpenedContext> m_context;
    ui::ScriptedMessages m_messages;

private slots:
    // The context is opened first because the calls after it work on core::SystemDb. The output
    // folder is only named here, not made, so the first test can look for it afterwards.
    void init() {
        m_context = std::make_unique<test::OpenedContext>();
        core::SystemKind = 0;
        core::CreateSettingsRow(*core::SystemDb);
        core::CompleteOutputSettings(*core::SystemDb);
        core::CompleteFileNameSettings(*core::SystemDb);
        core::OutputFolder = QDir(m_context->path()).filePath(QStringLiteral("Out"));
    }
    // Releases the old context before the next init opens another; the assignment there would
    // otherwise build the new one while the old was still alive.
    void cleanup() { m_context.reset(); }

    void theTextCommandsRefuseAMissingDate() {
        output::y_print screen(m_messages, *core::SystemDb, *core::RaceDb);
        screen.show();
        for (const char* box : {"nen", "tuki", "hi"})
            screen.findChild<QLineEdit*>(QString::fromLatin1(box))->clear();
        screen.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QCOMPARE(m_messages.texts().value(0), QStringLiteral("出力日付を入力して下さい"));
        // The folder is there even though the command was refused for its date.
        QVERIFY(QDir(core::OutputFolder).exists());
        screen.findChild<QAction*>(QStringLiteral("M_teki"))->trigger();
        QCOMPARE(m_messages.texts().value(1), QStringLiteral("出力日付を入力して下さい"));
    }

    // The click does not return while the modal dialog is open, so the code that inspects and
    // closes it has to be queued beforehand.
    void theWidthButtonOpensTheDialog() {
        output::y_print screen(m_messages, *core::SystemDb, *core::RaceDb);
        screen.show();
        QString opened;
        // Fires once events are processed, which happens inside the dialog's own loop.
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                // Ends that loop and lets the click return. If no dialog had opened, the name
                // would stay empty and the comparison would fail.
                dialog->reject();
            }
        });
        screen.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        QCOMPARE(opened, QStringLiteral("KOTEI_G"));
    }
};

QTEST_MAIN(TextCommandsTest)
#include "text_commands_test.moc"
