// The fixed-width settings dialog in the gallery, showing the widths the output screen loaded.
#include "gallery.h"

#include "core/state/state.h"
#include "output/export/windows/KOTEI_G.h"

namespace {

using namespace ta;

const gallery::GalleryRegistration kExportScreens{{
    {QStringLiteral("KOTEI_G"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         core::FixedWidths = {18, 18, 18, 18, 10, 10, 18, 18, 4, 4, 6, 20, 22, 16, 6, 22, 6, 18, 0};
         return new output::KOTEI_G(core::FixedWidths, m, &main);
     }},
}};

}  // namespace
