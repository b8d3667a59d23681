// The widget kit: the scoped disable and the drive and folder picker.

#include "platform/ui/child_measure.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/scoped_disable.h"
#include "platform/ui/window_layout.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

using namespace ta::ui;

// The tests share one temporary folder tree, built once in initTestCase: b, A and c, with deep
// inside c. It lasts as long as this object, so a file that one test creates is still there for
// those after it. Each test makes its own window and picker, so no choice carries over.
class WidgetsTest : public QObject {
    Q_OBJECT

    static QStringList Entries(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    QTemporaryDir m_dir;

    // The path is cleaned so that it compares equal, as text, to what the picker reports. Without
    // a name it is the top of the tree.
    QString folder(const QString& name = QString()) const {
        return QDir::cleanPath(name.isEmpty() ? m_dir.path() : m_dir.filePath(name));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QDir top(m_dir.path());
        // Making c/deep makes c on the way. b comes before A, so the sorted list expected later
        // differs from the order of creation.
        for (const char* name : {"b", "A", "c/deep"})
            QVERIFY(top.mkpath(QString::fromLatin1(name)));
    }

    void scopedDisableEnablesOnEveryWayOut() {
        QWidget window;
        {
            ScopedDisable disabled(window);
            QVERIFY(!window.isEnabled());
        }
        QVERIFY(window.isEnabled());
        // The second way out: the exception unwinds the block, and the guard's destructor enables
        // the window before the handler runs.
        try {
            ScopedDisable disabled(window);
            throw 1;
        } catch (int) {
        }
        QVERIFY(window.isEnabled());
    }

    void scopedDisableReleasedEarlyStaysReleased() {
        QWidget window;
        {
            ScopedDisable disabled(window);
            // Enables the window at once and ends the guard's duty. Were the destructor to enable
            // it again, it would undo the setEnabled(false) below.
            disabled.release();
            QVERIFY(window.isEnabled());
            window.setEnabled(false);  // someone else's choice, not the guard's
        }
        QVERIFY(!window.isEnabled());
    }

    void scopedDisableOutlivedByItsWindowDoesNothing() {
        auto window = std::make_unique<QWidget>();
        // Declared after the window but outliving what it points to: reset() destroys the widget
        // first, then both this release() and the guard's destructor at the end of the test have
        // to cope with its absence.
        ScopedDisable disabled(window.get());
        window.reset();
        disabled.release();  // no crash on a window already gone
    }

    void windowStatesRoundTrip_data() {
        QTest::addColumn<int>("show");
        QTest::newRow("normal") << int(WindowShow::Normal);
        QTest::newRow("minimised") << int(WindowShow::Minimised);
        QTest::newRow("maximised") << int(WindowShow::Maximised);
    }
    void windowStatesRoundTrip() {
        QFETCH(int, show);
        QWidget window;
        // Starts with two flags set, so both effects show: for the normal row, ShowAs has to take
        // the maximised flag away and leave full screen standing.
        window.setWindowState(Qt::WindowFullScreen | Qt::WindowMaximized);
        ShowAs(window, WindowShow(show));
        QCOMPARE(int(ShownAs(window)), show);
        QVERIFY(window.windowState() & Qt::WindowFullScreen);  // other flags are kept
    }

    void ruleSizeIsTheBodyAndAChildsFrame_data() {
        QTest::addColumn<bool>("inArea");
        QTest::newRow("own") << false;
        QTest::newRow("mdi child") << true;
    }

    // Runs once with a window of its own and once with the same window inside an MDI area, where a
    // sub-window is wrapped around it and becomes the outer frame.
    void ruleSizeIsTheBodyAndAChildsFrame() {
        QFETCH(bool, inArea);
        QMdiArea area;
        area.resize(1000, 800);
        auto* window = new QWidget;
        // Owns the window only in the first case. In the second it holds null, because the
        // sub-window becomes the parent and deletes the window along with the area; owning it here
        // as well would delete it twice.
        std::unique_ptr<QWidget> own(inArea ? nullptr : window);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QMenuBar(window);
        bar->addMenu(QStringLiteral("File"));
        // Set through the layout, the bar takes its height above the body, so the window has to be
        // taller than the body by that much.
        layout->setMenuBar(bar);
        auto* body = new QWidget(window);
        layout->addWidget(body);
        // Sized before it is shown: the menu bar comes on top of the body.
        SetRuleSize(*window, *body, {9000, 6000});
        if (inArea) {
            area.show();
            area.addSubWindow(window);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Lets pending layout and resize events run, so the sizes read below are final.
        QCoreApplication::processEvents();
        // An MDI child takes the size the area gives it, not the one set before.
        if (!inArea) {
            // The rule size is larger than the body by a fixed 120 x 405 twips: 9000 - 120 = 8880
            // and 6000 - 405 = 5595. At 15 twips to the pixel that is 592 x 373.
            QCOMPARE(body->size(), QSize(592, 373));  // 8880 x 5595 twips
            // The way back adds the same amounts: 592 * 15 + 120 = 9000 and 373 * 15 + 405 = 6000.
            QCOMPARE(RuleSize(*body), QSize(9000, 6000));
        }
        QCOMPARE(&OuterFrame(*window), inArea ? window->parentWidget() : window);
        QCOMPARE(FrameShownAs(*window), WindowShow::Normal);
        // Shown, the frame follows what the body lacks.
        SetRuleSize(*window, *body, {7005, 5010});
        QCoreApplication::processEvents();
        // This one holds for the MDI child too. The body becomes 6885 x 4605 twips, 459 x 307
        // whole pixels, so nothing is lost to rounding and the size reads back unchanged.
        QCOMPARE(RuleSize(*body), QSize(7005, 5010));
        // Left, top, width and height are each divided by 15: 150 gives 10, 300 gives 20, 1500
        // gives 100 and 450 gives 30.
        QCOMPARE(BodyBox(*body, {150, 300, 1500, 450}), QRect(10, 20, 100, 30));
    }

    void folderListShowsAncestorsTheFolderAndItsSubFolders() {
        QWidget dialog;
        FolderPicker picker(&dialog);
        QCOMPARE(picker.drives()->objectName(), QStringLiteral("Drive1"));
        QCOMPARE(picker.folders()->objectName(), QStringLiteral("Dir1"));
        // Attached after the picker is built, so only changes made from here on are counted.
        QSignalSpy changed(&picker, &FolderPicker::folderChanged);
        QVERIFY(picker.setFolder(folder()));
        QCOMPARE(picker.folder(), folder());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), folder());
        const QStringList entries = Entries(picker.folders());
        // The number of slashes is also the row of the open folder, as each ancestor has a row
        // above it. For /tmp/x it is 2: row 0 is /, row 1 is tmp indented by 2 spaces, row 2 is x
        // indented by 4.
        const int depth = int(folder().count(u'/'));
        QCOMPARE(entries.first(), QStringLiteral("/"));
        QCOMPARE(entries[depth], QString(depth * 2, u' ') + QDir(folder()).dirName());
        QCOMPARE(picker.folders()->currentRow(), depth);
        // Sub-folders one step further in, without regard to case.
        const QString indent((depth + 1) * 2, u' ');
        QCOMPARE(entries.mid(depth + 1),
                 QStringList({indent + u'A', indent + u'b', indent + u'c'}));
        // The drive is the volume whose root is the longest start of the folder.
        QString root;
        // The slash added to a root keeps /mnt/a from matching /mnt/ab. The root / is tested by
        // itself, since with another slash added it would match no clean path.
        for (const QString& r : VolumeRoots())
            if ((r == QStringLiteral("/") || folder().startsWith(r + u'/')) &&
                r.size() > root.size())
                root = r;
        QCOMPARE(picker.drives()->currentData().toString(), root);
    }

    void activatingAnEntryOpensIt() {
        QWidget dialog;
        FolderPicker picker(&dialog);
        QVERIFY(picker.setFolder(folder(QStringLiteral("c"))));
        QListWidget* list = picker.folders();
        // Sends the signal that a double click or Enter would cause. The last row is deep, the
        // only sub-folder of c. Opening it fills the list anew, so the row for the next step is
        // looked up again and not remembered.
        emit list->itemActivated(list->item(list->count() - 1));
        QCOMPARE(picker.folder(), folder(QStringLiteral("c/deep")));
        // The parent, one row above the open folder.
        emit list->itemActivated(list->item(list->currentRow() - 1));
        QCOMPARE(picker.folder(), folder(QStringLiteral("c")));
    }

    void folderThatCannotBeShownChangesNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << QStringLiteral("gone");
        QTest::newRow("a file") << QStringLiteral("file.lzh");
    }
    void folderThatCannotBeShownChangesNothing() {
        QFETCH(QString, path);
        QFile file(m_dir.filePath(QStringLiteral("file.lzh")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QWidget dialog;
        FolderPicker picker(&dialog);
        // A good folder is opened first, so there is a state that the refused call could spoil.
        // The spy comes after it and starts at zero.
        QVERIFY(picker.setFolder(folder()));
        const QStringList before = Entries(picker.folders());
        QSignalSpy changed(&picker, &FolderPicker::folderChanged);
        // The empty path is passed on as it is: joined to the temporary folder it would name that
        // folder, which exists, and the call would succeed.
        QVERIFY(!picker.setFolder(path.isEmpty() ? path : m_dir.filePath(path)));
        QCOMPARE(picker.folder(), folder());
        QCOMPARE(Entries(picker.folders()), before);
        QCOMPARE(changed.count(), 0);
    }

    void driveThatIsNotReadyBringsBackTheLastGoodOnes() {
        QWidget dialog;
        FolderPicker picker(&dialog);
        QVERIFY(picker.setFolder(folder(QStringLiteral("b"))));
        const int drive = picker.drives()->currentIndex();
        // Listens from here on, so the count goes to 1 for the choice in the list and to 2 for the
        // drive given by name.
        QSignalSpy notReady(&picker, &FolderPicker::driveNotReady);
        // Chosen in the list, as the user does.
        picker.drives()->addItem(QStringLiteral("/nowhere"), QStringLiteral("/nowhere-mounted"));
        // Changing the index makes the combo box report a new choice, as a click would. The picker
        // tries the entry's data as the root, finds no such folder, and goes back to the earlier
        // entry by itself.
        picker.drives()->setCurrentIndex(picker.drives()->count() - 1);
        QCOMPARE(notReady.count(), 1);
        QCOMPARE(picker.folder(), folder(QStringLiteral("b")));
        QCOMPARE(picker.drives()->currentIndex(), drive);
        // Given by name.
        QVERIFY(!picker.setDrive(QStringLiteral("/no-such-volume")));
        QCOMPARE(notReady.count(), 2);
        QCOMPARE(picker.folder(), folder(QStringLiteral("b")));
        QCOMPARE(picker.drives()->currentIndex(), drive);
        // A name that failed is not left behind as an entry; the list grows only when the drive
        // opens.
        QCOMPARE(picker.drives()->findData(QStringLiteral("/no-such-volume")), -1);
    }

    void aNewDriveThatOpensJoinsTheList() {
        QWidget dialog;
        FolderPicker picker(&dialog);
        // An ordinary folder can serve as the root of a drive, so no real volume is needed.
        const QString root = folder(QStringLiteral("c"));
        QVERIFY(picker.setDrive(root));
        QCOMPARE(picker.folder(), root);
        QCOMPARE(picker.drives()->currentData().toString(), root);
        // A folder under it now belongs to that drive, the longest root that fits.
        QVERIFY(picker.setFolder(folder()));
        // The step up to the top folder before this leaves the drive c, so the check below sees a
        // new choice and not a leftover one. For c/deep both c and the volume holding it fit, and
        // c wins as the longer root.
        QVERIFY(picker.setFolder(folder(QStringLiteral("c/deep"))));
        QCOMPARE(picker.drives()->currentData().toString(), root);
    }
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
