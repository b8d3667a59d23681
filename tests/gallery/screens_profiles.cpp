// The horse window in the gallery, for a horse of the generated month that has run.
#include "gallery.h"

#include "core/context/context.h"
#include "core/state/state.h"
#include "screens/profiles/windows/umajyouhou.h"

namespace {

using namespace ta;

const gallery::GalleryRegistration kProfileScreens{{
    {QStringLiteral("umajyouhou"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         // The horse of the last result row, as of the last race day.
         core::BuildAdoConnectionString();
         db::Database& db = *core::RaceDb;
         const QVariant horse = db.scalar(QStringLiteral(
             "SELECT 馬コード FROM 競走成績 WHERE 確定着順 = 1 ORDER BY 日付 DESC LIMIT 1"));
         const QVariant date = db.scalar(QStringLiteral("SELECT MAX(日付) FROM 競走成績"));
         core::CurrentHorseCode = horse.toInt();
         core::CurrentRaceDate = date.toInt();
         auto* window = new screens::profiles::umajyouhou(m, &main);
         window->setWindowFlag(Qt::Window);
         return window;
     }},
}};

}  // namespace
