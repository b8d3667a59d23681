// The calendar in the gallery, its months ending with the last race day of the generated
// month, that day clicked.
#include "gallery.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "screens/search/calendar/windows/CARENDER.h"

namespace {

using namespace ta;

const gallery::GalleryRegistration kCalendarScreens{{
    {QStringLiteral("CARENDER"),
     [](ui::Messages& m, QWidget&) -> QWidget* {
         // The start-up builds the read-only connection; the gallery's data folder has none yet.
         if (!core::AdoConnectionString.isSet()) core::BuildAdoConnectionString();
         const QDate last = core::DateFromYmd(
             core::RaceDb->scalar(QStringLiteral("SELECT MAX(日付) FROM 出馬表")).toInt());
         auto* calendar = new screens::search::CARENDER(m, nullptr, last);
         if (last.isValid()) calendar->dayClick(last);
         return calendar;
     }},
}};

}  // namespace
