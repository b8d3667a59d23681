// The import dialog and the progress window, offscreen, with scripted messages and stub
// readers; no database is open, so the readers' transactions are not in play here.

#include "core/state/state.h"
#include "import/windows/JRADATA_SITEI.h"
#include "import/windows/JRA_READ_F.h"
#include "lha_writer.h"
#include "platform/ui/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ta;
using import::windows::JRA_READ_F;
using import::windows::JRADATA_SITEI;

// Qt Test calls init() before each slot and cleanupTestCase() once at the end, so a slot starts
// from a fresh folder, fresh messages and an empty m_read. The slots build a dialog or progress
// window as a local, drive its widgets directly, and compare the widgets, the recorded texts and
// the files left on disk.
class ImportDialogTest : public QObject {
    Q_OBJECT

private:
    // Plays the data folder. One path serves the whole run; its contents are replaced by init().
    QTemporaryDir m_dir;
    // Owned here: init() deletes and renews it. The dialogs get this pointer through services(),
    // so they must be gone before the next init(), which holds because they are locals of the
    // slots.
    ui::ScriptedMessages* m_messages = nullptr;
    // File names in the order the stub readers received them.
    QStringList m_read;

    QString down() const { return m_dir.filePath(QStringLiteral("Down")); }

    // Writes an archive with a single entry. One byte of content is enough, since the stub readers
    // note the name and do not open the file.
    void archive(const QString& name, const QString& file) {
        QVERIFY(ta::test::writeLh0Archive(QDir(down()).filePath(name),
                                          {ta::test::lhaEntry(file, "x")}));
    }

    import::ImportServices services() { import::ImportServices s;
    s.messages = m_messages;
    // These are the kinds of the files init() packs: GRID.DAT, COMB.DAT and KAKURITU.DAT. Another
    // kind would be reported as unsupported.
    for (auto kind : {import::FileKind::GridLayout, import::FileKind::CodeTables,
                      import::FileKind::Probability})
        s.readers.add(kind, [this](const import::ReaderContext& c) {
            m_read << c.name;
            return import::ReadResult::good();
        });
    return s;
}

// Row texts from top to bottom, so a comparison also checks the order.
static QStringList
texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

private slots:
void init() {
    QVERIFY(m_dir.isValid());
    // This removes the temporary folder itself too; the mkpath() that follows brings it back
    // together with Down and sub.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(down() + QStringLiteral("/sub"));
    // These globals outlive a slot, and one slot points DownloadFolder at a missing path, so they
    // are set again here.
    core::DataDirectory = m_dir.path();
    core::DownloadFolder = down();
    delete m_messages;
    m_messages = new ui::ScriptedMessages;
    m_read.clear();
    // Created out of order and in mixed case, to show how the dialog sorts and how it matches the
    // extension.
    archive(QStringLiteral("b.LZH"), QStringLiteral("COMB.DAT"));
    archive(QStringLiteral("a.lzh"), QStringLiteral("GRID.DAT"));
    archive(QStringLiteral("C.lzh"), QStringLiteral("KAKURITU.DAT"));
    QFile other(QDir(down()).filePath(QStringLiteral("note.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
}

void opensOnTheDownloadFolderWithSortedArchives() {
    JRADATA_SITEI dialog(services());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("読み込みﾌｧｲﾙ指定"));
    QCOMPARE(dialog.archiveFolder(), QDir::cleanPath(down()));
    // A plain byte comparison would put C.lzh first; the list ignores case.
    QCOMPARE(texts(dialog.List1()), QStringList({"a.lzh", "b.LZH", "C.lzh"}));
    QCOMPARE(dialog.archiveCount(), 3);
    QVERIFY(!dialog.sakujyo()->isChecked());
    QCOMPARE(dialog.List1()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(texts(dialog.Dir1()).last().trimmed() == QStringLiteral("sub"));
    QVERIFY(m_messages->texts().isEmpty());
}

void missingDownloadFolderFallsBackToTheDataFolder() {
    core::DownloadFolder = m_dir.filePath(QStringLiteral("nowhere"));
    JRADATA_SITEI dialog(services());
    // The data folder directly holds only Down, hence no archives, and the fallback is silent.
    QCOMPARE(dialog.archiveFolder(), QDir::cleanPath(m_dir.path()));
    QCOMPARE(dialog.archiveCount(), 0);
    QVERIFY(m_messages->texts().isEmpty());
}

void startReadsTheSelectedArchivesInListOrder() {
    JRADATA_SITEI dialog(services());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Selecting from code adds to the selection in this mode, so both rows stay chosen.
    dialog.List1()->item(2)->setSelected(true);  // C.lzh first, then a.lzh
    dialog.List1()->item(0)->setSelected(true);
    dialog.sakujyo()->setChecked(true);
    QTest::mouseClick(dialog.Command2(), Qt::LeftButton);

    // a.lzh holds GRID.DAT and C.lzh KAKURITU.DAT: row order counts, not the order of selection.
    QCOMPARE(m_read, QStringList({"GRID.DAT", "KAKURITU.DAT"}));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.lastReport().outcome, import::ImportOutcome::Finished);
    QVERIFY(m_messages->texts().isEmpty());
    QVERIFY(!QFile::exists(QDir(down()).filePath("a.lzh")));
    // Not selected, so the ticked delete box does not touch it.
    QVERIFY(QFile::exists(QDir(down()).filePath("b.LZH")));
    QVERIFY(!QFile::exists(QDir(down()).filePath("C.lzh")));
    // init() made only Down and sub; Work comes from the import.
    QVERIFY(QFileInfo(m_dir.filePath("Work")).isDir());
    const auto progress = m_messages->lastProgress();
    QVERIFY(progress);
    QCOMPARE(progress->texts, QStringList({"a.lzhを登録中です", "C.lzhを登録中です"}));
}

void selectAllThenStart() {
    JRADATA_SITEI dialog(services());
    QTest::mouseClick(dialog.Command3(), Qt::LeftButton);
    QCOMPARE(dialog.List1()->selectedItems().size(), 3);
    QTest::mouseClick(dialog.Command2(), Qt::LeftButton);
    QCOMPARE(m_read, QStringList({"GRID.DAT", "COMB.DAT", "KAKURITU.DAT"}));
    QVERIFY(QFile::exists(QDir(down()).filePath("a.lzh")));  // the box was not ticked
}

void nothingSelectedKeepsTheDialogOpen() {
    JRADATA_SITEI dialog(services());
    dialog.show();
    QTest::mouseClick(dialog.Command2(), Qt::LeftButton);
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("読み込みﾌｧｲﾙを選択してください")});
    QVERIFY(dialog.isVisible());
    QVERIFY(m_read.isEmpty());
}

void folderWithoutArchives() {
    JRADATA_SITEI dialog(services());
    dialog.show();
    QVERIFY(dialog.setFolder(down() + QStringLiteral("/sub")));
    QCOMPARE(dialog.archiveCount(), 0);
    QTest::mouseClick(dialog.Command2(), Qt::LeftButton);
    // Nothing is selected here either, yet only the message about the empty folder appears, so
    // that check wins.
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("ﾌｧｲﾙがありません")});
    QVERIFY(dialog.isVisible());
    // The start button made the Work and download folders on its way.
    QVERIFY(QFileInfo(m_dir.filePath("Work")).isDir());
}

void folderListOpensAFolderOnActivation() {
    JRADATA_SITEI dialog(services());
    QListWidget* dir = dialog.Dir1();
    QListWidgetItem* sub = dir->item(dir->count() - 1);
    // Signals are public in Qt, so emitting this one stands in for a double click.
    emit dir->itemActivated(sub);
    QCOMPARE(dialog.archiveFolder(), QDir::cleanPath(down() + QStringLiteral("/sub")));
    QCOMPARE(dialog.List1()->count(), 0);
    // A refused folder returns false and leaves the current one in place.
    QVERIFY(!dialog.setFolder(m_dir.filePath(QStringLiteral("gone"))));
    QCOMPARE(dialog.archiveFolder(), QDir::cleanPath(down() + QStringLiteral("/sub")));
}

void driveThatIsNotReadyBringsThePreviousBack() {
    JRADATA_SITEI dialog(services());
    const QString drive = dialog.Drive1()->currentText();
    // A refused drive must restore both the folder and the combo box, which already shows a choice
    // of its own.
    dialog.setDrive(QStringLiteral("/no-such-volume"));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("ドライブが準備できていません")});
    QCOMPARE(dialog.archiveFolder(), QDir::cleanPath(down()));
    QCOMPARE(dialog.Drive1()->currentText(), drive);
}

void closeButtonClosesWithoutImport() {
    JRADATA_SITEI dialog(services());
    dialog.show();
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // No progress window was ever opened, so no import began.
    QVERIFY(m_messages->progresses().empty());
}

void progressWindowShowsTheArchiveAndCancels() {
    QWidget main;
    main.show();
    import::windows::ImportWindowMessages messages(*m_messages, &main);
    // The flag is global; a value left by an earlier import could make the check before the click
    // fail.
    core::CancelRequested = 0;
    auto progress = messages.openProgress({QStringLiteral("実行中"), QString(), true, true});
    // The window is created as a child of the widget given to ImportWindowMessages, which is how
    // it can be found.
    auto* window = main.findChild<JRA_READ_F*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("実行中"));
    QCOMPARE(QApplication::activeModalWidget(), window);
    progress->setRange(1, 3);
    progress->setText(QStringLiteral("a.lzhを登録中です"));
    progress->setValue(2);
    QCOMPARE(window->yomikomi()->text(), QStringLiteral("a.lzhを登録中です"));
    // Value 2 in the range 1 to 3 reads as 2/3.
    QCOMPARE(window->sintyoku()->text(), QStringLiteral("2/3"));
    QCOMPARE(window->Command1()->text(), QStringLiteral("中断(&C)"));
    QVERIFY(!progress->cancelled());
    // The click sets the flag, hides the window and ends its modality, but the window object lives
    // until the progress handle is released.
    QTest::mouseClick(window->Command1(), Qt::LeftButton);
    QVERIFY(progress->cancelled());
    QCOMPARE(core::CancelRequested, uint8_t(1));
    QVERIFY(!window->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    progress.reset();
    // The window goes with the handle at once, with no event loop turn in between.
    QVERIFY(main.findChild<JRA_READ_F*>() == nullptr);
}

// A name as long as the generated month's: the label keeps it whole on its line and the
// message whole on the next, each line within the label.
void progressLabelBreaksWhereTheNameEnds() {
    QWidget main;
    main.show();
    import::windows::ImportWindowMessages messages(*m_messages, &main);
    auto progress = messages.openProgress({QStringLiteral("実行中"), QString(), true, true});
    auto* window = main.findChild<JRA_READ_F*>();
    QVERIFY(window);
    const QString name = QStringLiteral("QRV_20240106_1.lzh");
    progress->setText(name + QStringLiteral("を登録中です"));
    QLabel* label = window->yomikomi();
    // The 18-character name gets a line of its own, whereas the short a.lzh text in the slot above
    // stays on one line.
    QCOMPARE(label->text(), name + QStringLiteral("\nを登録中です"));
    const QFontMetrics metrics(label->font());
    for (const QString& line : label->text().split(u'\n'))
        QVERIFY2(metrics.horizontalAdvance(line) <= label->width(), qPrintable(line));
    progress.reset();
}

void cleanupTestCase() {
    delete m_messages;
}
}
;

// Provides main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(ImportDialogTest)
#include "import_dialog_test.moc"
