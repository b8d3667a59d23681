#pragma once
// The generated season the screens open on (as long as the demo's, so that the cards of its
// last race day fill): written as archives, imported into a data folder of its own, with the
// settings row and master rows every start-up makes sure of.

#include "season_run.h"

#include <QTemporaryDir>
#include <memory>

namespace ta::gallery {

class GalleryMonth {
public:
    // Imports `days` days from 2024/01/06; valid() tells whether it worked.
    explicit GalleryMonth(int days = 120);
    bool valid() const { return m_folder != nullptr; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<season_run::OpenedDataFolder> m_folder;
};

}  // namespace ta::gallery
