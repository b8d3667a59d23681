// The process the crash-safety test kills: opens a data folder and either imports every
// archive of a folder (no analysis) or runs the analysis pass, then ends.
//   season_crash_child import <data folder> <archive folder>
//   season_crash_child import-deleting <data folder> <archive folder>  (the delete box on)
//   season_crash_child analyse <data folder>

#include "season_run.h"

#include "import/archive_list.h"

#include "platform/ui/scripted_messages.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    ta::ui::ScriptedMessages messages;
    int status = 0;
    {
        ta::season_run::OpenedDataFolder folder(args[2]);
        if (args[1] == u"import" && args.size() == 4) {
            const auto r = ta::season_run::ImportArchives(
                args[3], ta::season_run::ArchivesIn(args[3]), messages, false);
            status = r.report.outcome == ta::import::ImportOutcome::Finished ? 0 : 1;
        } else if (args[1] == u"import-deleting" && args.size() == 4) {
            ta::import::PrepareImportFolders(args[3]);
            ta::import::ImportServices services;
            services.messages = &messages;
            services.readers = ta::import::StandardReaders();
            const auto report = ta::import::JRAデータ_read(
                {args[3], ta::season_run::ArchivesIn(args[3]), true}, services);
            status = report.outcome == ta::import::ImportOutcome::Finished ? 0 : 1;
        } else if (args[1] == u"analyse") {
            status = ta::analysis::AnalyseRaces(messages).failed ? 1 : 0;
        } else {
            return 2;
        }
    }
    for (const QString& text : messages.texts()) std::fprintf(stderr, "%s\n", qPrintable(text));
    return status;
}
