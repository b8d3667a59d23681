#pragma once
// The generated month the screens open on: written as archives, imported into a data folder
// of its own, with the settings row and master rows every start-up makes sure of.

#include "season_run.h"

#include <QTemporaryDir>
#include <memory>

namespace ta::gallery {

// The days of the demo's season (run.sh): the gallery's pictures show its filled cards.
inline constexpr int kDemoSeasonDays = 120;

class GalleryMonth {
public:
    // Imports `days` days from 2024/01/06; valid() tells whether it worked.
    explicit GalleryMonth(int days = 30);
    bool valid() const { return m_folder != nullptr; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<season_run::OpenedDataFolder> m_folder;
};

}  // namespace ta::gallery
