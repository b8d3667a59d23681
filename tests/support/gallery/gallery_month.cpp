#include "gallery_month.h"

#include "season_archives.h"

#include "core/context/context.h"
#include "core/housekeeping/startup.h"
#include "core/settings/settings_row.h"
#include "platform/ui/scripted_messages.h"

namespace ta::gallery {

GalleryMonth::GalleryMonth(int days) {
    if (!m_dir.isValid()) return;
    const season::Season month = season::GenerateSeason({days, 5, 20240106});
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

}  // namespace ta::gallery
