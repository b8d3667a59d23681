// Turfalmanac: the start-up in its order, then the main window's event loop.

#include "analysis/pass/analysis_pass.h"
#include "analysis/windows/SYORITYUU.h"
#include "core/housekeeping/startup.h"
#include "core/windows/MDI_MAIN.h"
#include "core/windows/startup_screens.h"
#include "import/driver.h"
#include "import/reader.h"
#include "import/windows/JRADATA_SITEI.h"
#include "platform/db/database.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/qt_translations.h"
#include "single_instance.h"
#include "wiring.h"

#include <QApplication>
#include <QDir>

// Runs the start-up and, once it has succeeded, gives the main window its commands and enters the
// event loop. The single-instance check is handed to the start-up screens as a callback, and its
// signal brings the screens forward when a later start asks. Another running copy ends the program
// with 0, a failed start-up with 1. The commands capture the local messages object by reference,
// which holds because it lives until exec() has returned.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ta::ui::kAppTitle);
    app.setQuitOnLastWindowClosed(false);  // the main window's closing ends the program
    ta::ui::UseJapanese(app);

    ta::app::SingleInstance instance(ta::ui::kAppTitle);
    ta::ui::QtMessages messages;
    ta::core::windows::StartupScreens screens(messages, [&] { return instance.activateRunning(); });
    QObject::connect(&instance, &ta::app::SingleInstance::activationRequested,
                     [&] { screens.bringForward(); });

    switch (ta::core::RunStartup(QDir::currentPath(), screens, messages)) {
        case ta::core::StartupResult::AnotherInstance:
            return 0;
        case ta::core::StartupResult::Failed:
            return 1;
        case ta::core::StartupResult::Started:
            break;
    }
    ta::core::windows::MDI_MAIN* main = screens.mainWindow();
    // The messages object was needed before there was a main window, so it gets its parent only
    // now.
    messages.setParent(main);

    // Each run gets its own PassWindowMessages, which lives just as long as the call. The callback
    // lets the pass disable and enable the main window.
    auto analyse = [&messages, main] {
        ta::analysis::windows::PassWindowMessages passMessages(messages, main);
        ta::analysis::AnalyseRaces(passMessages, [main](bool on) { main->setEnabled(on); });
    };
    main->setCommand(QStringLiteral("M_KAISEKI"), [&messages, main] {
        ta::analysis::windows::PassWindowMessages passMessages(messages, main);
        ta::analysis::ResumeAnalysis(passMessages, [main](bool on) { main->setEnabled(on); });
    });
    main->setCommand(QStringLiteral("M_DATA"), [&messages, main, analyse] {
        ta::import::ImportServices services;
        services.messages = &messages;
        services.readers = ta::import::StandardReaders();
        services.analyseRaces = analyse;
        // The compaction after every 201st results file, with the main window's wait window.
        services.compact = [&messages, main] {
            // Caught here so that a database error does not travel on into the import that called
            // compact.
            try {
                main->最適化();
            } catch (const ta::db::Error& error) {
                messages.show(error.userText());  // the databases are open again
            }
        };
        ta::import::windows::OpenImportDialog(main, messages, std::move(services));
    });
    ta::app::WireAllScreens(*main, messages);
    return app.exec();
}
