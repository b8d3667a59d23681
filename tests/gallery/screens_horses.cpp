// The horse search's windows in the gallery: the criteria form, and the horse list holding
// every horse of the generated month as a search for all horses lists them.
#include "gallery.h"

#include "core/context/context.h"
#include "core/windows/MDI_MAIN.h"
#include "screens/search/windows/H_kyousouuma_kensaku.h"
#include "screens/search/windows/kyousouuma_ITIRAN.h"

namespace {

using namespace ta;
using namespace ta::screens::search;

const gallery::GalleryRegistration kHorseScreens{{
    {QStringLiteral("H_kyousouuma_kensaku"),
     [](ui::Messages& m, QWidget& main) { return new H_kyousouuma_kensaku(m, &main); }},
    {QStringLiteral("kyousouuma_ITIRAN"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         auto* frame = qobject_cast<core::windows::MDI_MAIN*>(&main);
         if (!frame) return nullptr;
         core::BuildAdoConnectionString();
         HorseListFill fill =
             OpenHorseList(HorseListQuery{HorseListSelect(), {}}, core::AdoConnectionString.open());
         return ShowHorseList(frame->children(), m, std::move(fill));
     }},
}};

}  // namespace
