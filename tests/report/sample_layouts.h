#pragma once
// Layouts and feeds made up for the report tests and the benchmark.

#include <QString>
#include <vector>

#include "platform/report/report_feed.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_pages.h"

namespace ta::report::test {

// Paper 5000 x 3400 twips, margins 100/200, 9 pt items (one line is 180 twips, a
// half-width character 90): page header "PH" (200), group header field `title` (300),
// detail field `name` (500), group footer "GF" (300), page footer "PF" (200). Bands run
// from 400 to 3000 on every page.
ReportLayout SmallLayout();

// Groups "G1", "G2", ... with the given numbers of children named "G1-1", "G1-2", ...;
// each child also has `value` = its number times 1.5.
ReportFeed NumberedFeed(const std::vector<int>& childCounts);

// A layout as dense as the widest sheet: 20 fields on a 205-twip line, rules between.
ReportLayout DenseLayout();
// Enough races of 16 runners each for `pages` pages of DenseLayout.
ReportFeed DenseFeed(int pages);

// "top:text" for each text item of each page, in the order placed.
std::vector<QStringList> PlacedTexts(const std::vector<Page>& pages);

}  // namespace ta::report::test
