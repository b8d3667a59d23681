// Every screen built so far, opened on a generated month and saved as a picture under
// build/screens. It checks only that each opened without a message box and without error.

#include "gallery.h"
#include "gallery_month.h"

#include "core/windows/MDI_MAIN.h"
#include "platform/ui/scripted_messages.h"

#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace ta;

class GalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_month.valid()); }

    void everyScreenOpens_data() {
        QTest::addColumn<int>("index");
        const auto screens = gallery::RegisteredScreens();
        for (int i = 0; i < static_cast<int>(screens.size()); ++i)
            QTest::newRow(screens[static_cast<size_t>(i)].name.toUtf8().constData()) << i;
    }

    void everyScreenOpens() {
        QFETCH(int, index);
        const gallery::GalleryScreen screen =
            gallery::RegisteredScreens()[static_cast<size_t>(index)];
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        // Shown first, as the program shows it: a child opened into the area of a main window
        // not laid out yet is fitted to that area's default size.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* window = screen.open(messages, main);
        QVERIFY(window);
        const QString path = gallery::SaveScreenPicture(*window, screen.name);
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
        QVERIFY(QFileInfo(path).size() > 0);
        if (window != &main) window->close();
    }

private:
    gallery::GalleryMonth m_month{gallery::kDemoSeasonDays};
};

QTEST_MAIN(GalleryTest)
#include "gallery_test.moc"
