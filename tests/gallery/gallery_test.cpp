// Every screen built so far, opened on a generated month and saved as a picture under
// build/screens. It checks only that each opened without a message box and without error.

#include "gallery.h"
#include "season_archives.h"
#include "season_run.h"

#include "core/context/context.h"
#include "core/housekeeping/startup.h"
#include "core/settings/settings_row.h"
#include "core/windows/main_window.h"
#include "platform/ui/scripted_messages.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace ta;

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
        // What every start-up makes sure of: the settings row with its output fields and file
        // names, and the mended master rows (the main window's placement among them).
        if (!core::LoadSettings(*core::SystemDb)) core::CreateSettingsRow(*core::SystemDb);
        core::CompleteOutputSettings(*core::SystemDb);
        core::CompleteFileNameSettings(*core::SystemDb);
        core::FixMasterRows();
    }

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
