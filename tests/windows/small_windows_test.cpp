// The small windows and dialogs of the core: the file-exists question, the race card's wait
// window, the version texts, the delete and active/retired dialogs, settings and folder picker.

#include "core/context/context.h"
#include "core/settings/settings_row.h"
#include "core/state/state.h"
#include "core/windows/DEL_geneki_intai.h"
#include "core/windows/G_SYSTEM_DIR_SET.h"
#include "core/windows/INF.h"
#include "core/windows/frmSplash_frmAbout.h"
#include "core/windows/sibaraku.h"
#include "core/windows/sibaraku2.h"
#include "core_data.h"
#include "platform/ui/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ta;
using namespace ta::core;
using namespace ta::core::windows;

// Creates the small windows directly, works their controls in code and reads the outcome from the
// widgets, the message texts and the globals through which the dialogs hand over their results,
// such as FileExistsChoice, DeleteCutoffDate and PatMode. Those globals outlive a dialog and a
// test, so a test sets the ones it depends on before it builds the window. A dialog run with exec
// blocks its caller, so its answer comes from a zero timer armed beforehand. Only the two settings
// tests open a context, because they need the settings row in SystemDb.
class SmallWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The button numbers equal the values they store: 1 for 上書き, 2 for 追記, 3 for キャンセル. In the
    // first four rows the value before differs from the one expected after, so a dialog that
    // stored nothing would fail.
    void fileExistsQuestionAnswers_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("button");  // 0: the close box
        QTest::addColumn<int>("after");
        QTest::newRow("上書き") << 3 << 1 << 1;
        QTest::newRow("追記") << 1 << 2 << 2;
        QTest::newRow("キャンセル") << 1 << 3 << 3;
        // Closing never keeps an earlier 上書き: it is a cancel.
        QTest::newRow("close box after 上書き") << 1 << 0 << 3;
        QTest::newRow("close box after キャンセル") << 3 << 0 << 3;
    }
    void fileExistsQuestionAnswers() {
        QFETCH(int, before);
        QFETCH(int, button);
        QFETCH(int, after);
        FileExistsChoice = uint8_t(before);
        INF question;
        QCOMPARE(question.windowTitle(), QStringLiteral("Turfalmanac"));
        QCOMPARE(question.button(1)->text(), QStringLiteral("上書きする(&O)"));
        // Fires inside the loop that exec runs. With the dialog as its context object, the call is
        // dropped if the dialog is gone by then.
        QTimer::singleShot(0, &question, [&] {
            if (button == 0)
                question.close();
            else
                question.button(button)->click();
        });
        question.exec();
        QCOMPARE(int(FileExistsChoice), after);
    }

    // Asked in the middle of an export's busy stretch, the user sees the normal pointer.
    void fileExistsQuestionShowsTheNormalPointer() {
        // Override cursors form a stack. Ask has to put an arrow on top of this wait cursor and
        // take its own entry off again, so that the wait cursor is back when it returns.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Qt::CursorShape over = Qt::WaitCursor;
        QTimer::singleShot(0, [&] {
            over = QGuiApplication::overrideCursor()->shape();
            // Ask makes its dialog itself, so the test can reach it only as the active modal
            // widget. Pressing button 3 ends the question.
            if (auto* question = qobject_cast<INF*>(QApplication::activeModalWidget()))
                question->button(3)->click();
        });
        INF::Ask(nullptr);
        // Both shapes are noted and the cursor is restored before anything is compared: a failed
        // QCOMPARE leaves the function at once and would leave the wait cursor set for the tests
        // that follow.
        const Qt::CursorShape after = QGuiApplication::overrideCursor()->shape();
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(over, Qt::ArrowCursor);
        QCOMPARE(after, Qt::WaitCursor);
    }

    // The end positions fit a run of 3600 twips cut into whole steps: 3600 / 7 gives 514, and
    // seven such steps end at 3598, while 18 steps of 200 and one step of 3600 arrive exactly.
    void waitWindowRunsTheHorse_data() {
        QTest::addColumn<int>("runners");
        QTest::addColumn<int>("endTwips");
        QTest::newRow("18 runners") << 18 << 3600;
        QTest::newRow("7 runners") << 7 << 3598;
        QTest::newRow("1 runner") << 1 << 3600;
    }
    void waitWindowRunsTheHorse() {
        QFETCH(int, runners);
        QFETCH(int, endTwips);
        sibaraku wait(runners);
        // One more than the runners, so the bar is not yet full when the last one is counted: 18
        // of 19.
        QCOMPARE(wait.ProgressBar1()->maximum(), runners + 1);
        QCOMPARE(wait.ProgressBar1()->minimum(), 0);
        QList<int> frames;
        for (int i = 0; i < runners; ++i) {
            // The count passed in starts at 1, not 0.
            wait.カウント(i + 1);
            frames << wait.frame();
        }
        QCOMPARE(wait.ProgressBar1()->value(), runners);
        QCOMPARE(wait.umaLeftTwips(), endTwips);
        // The four pictures come round in turn: calls 1 to 5 show frames 1, 2, 3, 4 and 1 again.
        for (int i = 0; i < frames.size(); ++i) QCOMPARE(frames[i], i % 4 + 1);
    }
    void secondLoadingStartsAtFrameOne() {
        {
            // Lives in a block of its own so that it is destroyed before the second window is
            // made. It stops at frame 2; a frame number kept between windows would let the second
            // one go on from there.
            sibaraku first(3);
            first.カウント2(1);
            first.カウント2(2);
            QCOMPARE(first.frame(), 2);
        }
        sibaraku second(3);
        // Frame 0 means that no step has been taken yet; the first call moves on to frame 1.
        QCOMPARE(second.frame(), 0);
        QCOMPARE(second.umaLeftTwips(), 0);
        second.カウント2(1);
        QCOMPARE(second.frame(), 1);
    }

    void versionTexts() {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Turfalmanac For QRVのﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(about.lblTitle()->text(), QStringLiteral("Turfalmanac For QRV"));
        // Compared with VersionNumbers and not with a fixed text, so the test holds when the
        // version changes.
        QCOMPARE(about.lblVersion()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + VersionNumbers());
        // Two dots in a row would mean an empty part within the number.
        QVERIFY(!VersionNumbers().contains(QStringLiteral("..")));
        frmSplash splash;
        QCOMPARE(splash.lblVersion()->text(), QStringLiteral("Ver ") + VersionNumbers());
        // The line stays hidden until showDatabaseCreating is called. isHidden works here although
        // the splash itself is never shown.
        QVERIFY(splash.DB_MAKE()->isHidden());
        splash.showDatabaseCreating();
        QVERIFY(!splash.DB_MAKE()->isHidden());
        QCOMPARE(splash.DB_MAKE()->text(), QStringLiteral("データベースを作成しています"));
    }

    void deleteDialogConfirmsOnlyADate() {
        ui::ScriptedMessages messages;
        DeleteCutoffDate = 0;
        {
            DEL dialog(messages);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("出馬表の一括削除"));
            QCOMPARE(dialog.NEN()->maxLength(), 4);
            QCOMPARE(dialog.TUKI()->maxLength(), 2);
            // 30 February passes the length limits of the boxes but is no date, so the dialog must
            // complain, stay unaccepted and leave the cutoff at 0.
            dialog.NEN()->setText(QStringLiteral("2001"));
            dialog.TUKI()->setText(QStringLiteral("2"));
            dialog.HI()->setText(QStringLiteral("30"));
            dialog.Command1()->click();
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("日付の入力が不正です")});
            QCOMPARE(dialog.result(), 0);
            QCOMPARE(DeleteCutoffDate, 0);
            dialog.TUKI()->setText(QStringLiteral("1"));
            dialog.HI()->setText(QStringLiteral("5"));
            dialog.Command1()->click();
            // The date is packed as year * 10000 + month * 100 + day: 2001, 1 and 5 give 20010105,
            // though month and day were typed with one digit.
            QCOMPARE(DeleteCutoffDate, 20010105);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // DeleteCutoffDate still holds 20010105 from the accepted dialog, so the 0 checked below
        // is a real clearing and not an untouched start value.
        DEL cancelled(messages);
        cancelled.NEN()->setText(QStringLiteral("2001"));
        cancelled.Command2()->click();
        QCOMPARE(DeleteCutoffDate, 0);
        DeleteCutoffDate = 20010105;
        DEL closed(messages);
        // Shown first because QDialog turns a close into a reject only while it is visible.
        closed.show();
        closed.close();
        QCOMPARE(DeleteCutoffDate, 0);
    }

    void activeRetiredDialogStartsWithItsPeriods() {
        ui::ScriptedMessages messages;
        geneki_intai dialog(messages);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("現役&引退処理"));
        QCOMPARE(dialog.kisyu_intai()->text(), QStringLiteral("1"));
        QCOMPARE(dialog.tyoukyousi_intai()->text(), QStringLiteral("1"));
        QCOMPARE(dialog.kyousouuma_intai()->text(), QStringLiteral("3"));
        dialog.show();
        // The first box still holds a valid 1, so the focus has to land on this second box, the
        // one at fault.
        dialog.tyoukyousi_intai()->setText(QStringLiteral("x"));
        dialog.実行();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("検査する数字を入力してください")});
        // Focus belongs to the active window, so the dialog was shown above and the pending events
        // are handled before asking for the focus widget.
        QApplication::processEvents();
        // QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.tyoukyousi_intai()));
    }

    void settingsDialogPatBoxes() {
        test::OpenedContext context;
        CreateSettingsRow(*SystemDb);
        ui::ScriptedMessages messages;
        // A stored 3 ticks PAT98_U and not PAT_U. The folder box is enabled while either is ticked
        // and disabled when neither is.
        PatMode = 3;
        PatFolder = QStringLiteral("C:\\Pat98");
        {
            G_SYSTEM dialog(messages);
            QVERIFY(dialog.PAT98_U()->isChecked());
            QVERIFY(!dialog.PAT_U()->isChecked());
            QVERIFY(dialog.DIR_PAT()->isEnabled());
            // click sends the clicked signal as a user's press does, which setChecked would not.
            dialog.PAT_U()->click();  // ticking one clears the other
            QVERIFY(!dialog.PAT98_U()->isChecked());
            QVERIFY(dialog.DIR_PAT()->isEnabled());
            dialog.PAT_U()->click();  // both cleared
            QVERIFY(!dialog.DIR_PAT()->isEnabled());
            dialog.DIR_OUT()->setText(QStringLiteral("/tmp/out"));
            dialog.登録();
        }
        QCOMPARE(int(PatMode), 0);
        QCOMPARE(OutputFolder, QStringLiteral("/tmp/out"));
        QCOMPARE(PatFolder, QStringLiteral("C:\\Pat98"));  // stored although disabled
        // Registering has to reach the settings row as well as the globals checked above.
        QCOMPARE(
            SystemDb->scalar(QStringLiteral("SELECT \"PATの使用\" FROM \"レジストリ\"")).toInt(),
            0);

        PatMode = 3;
        {
            G_SYSTEM dialog(messages);
            dialog.登録();
        }
        // Loaded as 3 and registered untouched, the mode comes back as 2, so registering does not
        // keep the number it loaded.
        QCOMPARE(int(PatMode), 2);

        G_SYSTEM cancelled(messages);
        cancelled.DIR_OUT()->setText(QStringLiteral("/elsewhere"));
        // Typed text stays in the dialog until 登録 runs, so a reject must leave OutputFolder as it
        // was.
        cancelled.reject();
        QCOMPARE(OutputFolder, QStringLiteral("/tmp/out"));
        QCOMPARE(messages.texts(), QStringList{});
    }

    // A fixed dialog border: the window manager gets no size to offer (no resize handle
    // along the bottom, no maximise), and every control shows within it.
    void settingsDialogHasAFixedSizeThatHoldsItsControls() {
        test::OpenedContext context;
        CreateSettingsRow(*SystemDb);
        ui::ScriptedMessages messages;
        G_SYSTEM dialog(messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.size(), dialog.minimumSize());
        for (const char* name : {"TOUROKU", "C_CANCEL", "DIR_OUT", "C_SAN3"}) {
            auto* w = dialog.findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w, name);
            // A control may sit inside another parent, so its corner is first mapped to the
            // dialog's coordinates; then its whole rectangle has to lie within.
            QVERIFY2(dialog.rect().contains(QRect(w->mapTo(&dialog, QPoint()), w->size())), name);
        }
    }

    void folderPickerTakesTheOpenFolder() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("選んだ"));
        ui::ScriptedMessages messages;
        QLineEdit download, pat, out;
        // The picker writes into these three edits, so they are declared before it and outlive it.
        // FolderPickTarget chooses the one that 選択 fills.
        DIR_SET picker(messages, &download, &pat, &out);
        QVERIFY(picker.setPath(dir.path()));
        FolderPickTarget = 2;
        picker.選択();
        // The path is written with the platform's own separators, so the expected text is
        // converted in the same way.
        QCOMPARE(pat.text(), QDir::toNativeSeparators(dir.path()));
        QVERIFY(download.text().isEmpty() && out.text().isEmpty());
        QVERIFY(picker.setPath(QDir(dir.path()).filePath(QStringLiteral("選んだ"))));
        FolderPickTarget = 9;  // any other value fills the output folder
        picker.選択();
        QVERIFY(out.text().endsWith(QStringLiteral("選んだ")));
    }

    void unreadyDriveBringsBackTheLastGoodOne() {
        ui::ScriptedMessages messages;
        QLineEdit download, pat, out;
        DIR_SET picker(messages, &download, &pat, &out);
        const QString before = picker.path();
        const int drive = picker.Drive1()->currentIndex();
        // The second argument is the item's data, a folder that does not exist. Appending leaves
        // the current entry alone, so the failure comes with the selection on the next line and is
        // over when that call returns.
        picker.Drive1()->addItem(QStringLiteral("/nowhere"), QStringLiteral("/nowhere-mounted"));
        picker.Drive1()->setCurrentIndex(picker.Drive1()->count() - 1);
        // Exactly one message: setting the list back to the earlier drive must not raise another.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("ドライブが準備できていません")});
        QCOMPARE(picker.path(), before);
        QCOMPARE(picker.Drive1()->currentIndex(), drive);
    }
};

QTEST_MAIN(SmallWindowsTest)
#include "small_windows_test.moc"
