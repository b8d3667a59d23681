// Every screen built so far, opened on a generated month and saved as a picture under
// build/screens. It checks only that each opened without a message box and without error.

#include "gallery.h"
#include "season_archives.h"
#include "season_run.h"

#include "core/housekeeping/startup.h"
#include "core/windows/housekeeping_dialogs.h"
#include "core/windows/main_window.h"
#include "core/windows/settings_dialog.h"
#include "core/windows/small_windows.h"
#include "platform/ui/scripted_messages.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace ta;

namespace {

// One line per screen; the main window is the frame the others open in.
std::vector<gallery::GalleryScreen> Screens() {
    return {
        {QStringLiteral("MDI_MAIN"), [](ui::Messages&, QWidget& main) { return &main; }},
        {QStringLiteral("G_SYSTEM"),
         [](ui::Messages& m, QWidget& main) { return new core::windows::G_SYSTEM(m, &main); }},
        {QStringLiteral("DEL"),
         [](ui::Messages& m, QWidget& main) { return new core::windows::DEL(m, &main); }},
        {QStringLiteral("geneki_intai"),
         [](ui::Messages& m, QWidget& main) { return new core::windows::geneki_intai(m, &main); }},
        {QStringLiteral("frmAbout"),
         [](ui::Messages&, QWidget& main) { return new core::windows::frmAbout(&main); }},
        {QStringLiteral("sibaraku2"),
         [](ui::Messages&, QWidget& main) { return new core::windows::sibaraku2(&main); }},
    };
}

}  // namespace

class GalleryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const season::Season month = season::GenerateSeason({30, 5, 20240106});
        const QString down = m_dir.filePath(QStringLiteral("data/Down"));
        const QStringList names = season::WriteSeasonArchives(month, down);
        m_folder =
            std::make_unique<season_run::OpenedDataFolder>(m_dir.filePath(QStringLiteral("data")));
        ui::ScriptedMessages importing;
        season_run::ImportArchives(down, names, importing);
        // The rows every start-up mends (the main window's placement among them).
        core::FixMasterRows();
    }

    void everyScreenOpens_data() {
        QTest::addColumn<int>("index");
        const auto screens = Screens();
        for (int i = 0; i < static_cast<int>(screens.size()); ++i)
            QTest::newRow(screens[static_cast<size_t>(i)].name.toUtf8().constData()) << i;
    }

    void everyScreenOpens() {
        QFETCH(int, index);
        const gallery::GalleryScreen screen = Screens()[static_cast<size_t>(index)];
        ui::ScriptedMessages messages;
        core::windows::MDI_MAIN main(messages);
        QWidget* window = screen.open(messages, main);
        QVERIFY(window);
        const QString path = gallery::SaveScreenPicture(*window, screen.name);
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
        QVERIFY(QFileInfo(path).size() > 0);
        if (window != &main) window->close();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<season_run::OpenedDataFolder> m_folder;
};

QTEST_MAIN(GalleryTest)
#include "gallery_test.moc"
