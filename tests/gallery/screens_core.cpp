// The core's windows in the gallery; the main window is the frame the others open in.
#include "gallery.h"

#include "core/windows/DEL_geneki_intai.h"
#include "core/windows/G_SYSTEM_DIR_SET.h"
#include "core/windows/frmSplash_frmAbout.h"
#include "core/windows/sibaraku2.h"

namespace {

using namespace ta;

// Registers named openers when this object is constructed at start-up, which is how the gallery
// finds them. No window is made until an opener is called with the messages and the main window.
// MDI_MAIN hands back the main window it was given; the others return a newly created window.
const gallery::GalleryRegistration kCoreScreens{{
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
}};

}  // namespace
