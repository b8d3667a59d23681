#pragma once
// Lays a band report out on pages without drawing anything.

#include <vector>

#include "platform/report/report_feed.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_pages.h"
#include "platform/report/text_wrap.h"

namespace ta::report {

// Bands in this order: report header, then for every parent row its group header, one
// detail per child row and its group footer, then the report footer; page header and
// footer frame every page. A band that does not fit continues on the next page, a band
// kept together moves there whole (it is split only when it is taller than a page).
// An empty feed gives no pages unless the layout has a report header or footer, and so
// does a page setup whose margins leave no room.
std::vector<Page> Paginate(const ReportLayout& layout, const ReportFeed& feed,
                           const TextMeasure& measure);

}  // namespace ta::report
