/*
 * Fills a database for each search test and turns a set of criteria into the letters of the races
 * it finds. Constructing the fixture opens the context and builds the connection string; SetUp
 * then adds the code tables and the races. Found() takes its criteria through BuildRaceQuery and
 * OpenRaceList, and Letters() maps the rows back to Races() by date and race number. A changed
 * value in Races() can therefore shift the expected letters of many cases.
 */
#pragma once
// The database of the race search tests: the code tables and eight races, a to h in date
// order, each made to meet or miss the criteria the tests try.

#include "core_data.h"
#include "search_races.h"

#include "platform/db/snapshot.h"
#include "screens/search/race_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace ta::screens::search {

using test::search::RaceRow;

// The fixture's races by letter; each test names the letters it expects.
inline std::map<QString, RaceRow> Races() {
    std::map<QString, RaceRow> races;
    // Weather and going start as 1, so a race without them, such as f or g, has to clear them.
    const auto race = [](int32_t date, int venue, int raceNo) {
        RaceRow r;
        r.date = date, r.venue = venue, r.raceNo = raceNo;
        r.weather = 1, r.going = 1;
        return r;
    };
    RaceRow a = race(20000228, 6, 1);
    a.track = 11, a.distance = 1200, a.runners = 8, a.raceType = 12, a.win = 300;
    a.place = {110, 150, 200}, a.bracket = 500, a.quinella = 800, a.wide = {300, 400, 500};
    a.placeNumbers = {3, 1, 8}, a.bracketNumbers = 23, a.favourites = {2, 1, 5};
    RaceRow b = race(20000229, 6, 2);
    b.day = 2, b.track = 23, b.distance = 1800, b.runners = 12, b.condition = 5, b.weightRule = 2;
    b.symbol = "A00", b.weather = 2, b.going = 2, b.win = 1200, b.place = {300, 110, 250};
    b.bracket = 2000, b.quinella = 3500, b.wide = {900, 1100, 1500};
    b.placeNumbers = {1, 5, 2}, b.favourites = {1, 3, 2};
    RaceRow c = race(20000301, 6, 3);
    c.meeting = 2, c.track = 51, c.distance = 3000, c.runners = 10, c.condition = 999;
    c.raceType = 14, c.weightRule = 4, c.weather = 3, c.going = 3, c.win = 980;
    c.place = {200, 300, 110}, c.placeNumbers = {2, 9, 4}, c.favourites = {5, 2, 1};
    RaceRow d = race(20010228, 9, 11);
    d.name = QStringLiteral("天皇賞（春）"), d.grade = 1, d.track = 17, d.distance = 3200;
    d.runners = 18, d.weightRule = 4, d.symbol = "N00", d.condition = 999, d.raceType = 14;
    d.win = 250, d.place = {120, 140, 160}, d.bracket = 900, d.quinella = 1000;
    d.wide = {400, 500, 600}, d.placeNumbers = {7, 2, 9}, d.favourites = {1, 2, 3};
    // The third payout and placing are 0, which lets the "place up to" case show that 0 is not
    // taken for a payout.
    RaceRow e = race(20010301, 9, 12);
    e.name = QStringLiteral("O'Brien Stakes"), e.grade = 3, e.track = 24, e.distance = 1400;
    e.runners = 7, e.going = 4, e.condition = 16, e.win = 5000, e.place = {1000, 800, 0};
    e.bracket = 3000, e.quinella = 9000, e.wide = {2000, 2500, 3000}, e.placeNumbers = {5, 6, 0};
    // Shares values with central races, such as the distance of 1200 with a, so it shows up in
    // their cases if the central restriction is lost.
    RaceRow f = race(20011231, 30, 1);
    f.track = 23, f.distance = 1200, f.runners = 9, f.weather = {}, f.going = {};
    f.win = 400, f.place = {150, 160, 170}, f.bracket = 600, f.quinella = 700;
    RaceRow g = race(20020101, 5, 5);  // a race card without results
    g.weather = {}, g.going = {}, g.name = QStringLiteral("新春ステークス"), g.grade = 5;
    g.condition = 10, g.runners = 14, g.track = 11, g.distance = 2000, g.flag = 0;
    RaceRow h = race(20020105, 5, 6);
    h.track = 29, h.distance = 1000, h.weather = 2, h.going = 2, h.win = 110;
    h.place = {100, 120, 130}, h.bracket = 550, h.quinella = 1500, h.wide = {110, 200, 300};
    h.placeNumbers = {9, 3, 7}, h.bracketNumbers = 45, h.favourites = {3, 1, 2};
    // The first pair is spelled out because the list takes its element type from it; bare braces
    // alone could not be deduced.
    for (auto [k, r] :
         {std::pair{"a", a}, {"b", b}, {"c", c}, {"d", d}, {"e", e}, {"f", f}, {"g", g}, {"h", h}})
        races[QString::fromLatin1(k)] = r;
    return races;
}

class SearchDb : public testing::Test {
protected:
    void SetUp() override {
        test::search::AddCodeTables();
        for (const auto& [letter, race] : Races()) AddRace(race);
    }
    // The letters of the listed races, in list order.
    QString Letters(db::Snapshot& rows) {
        const std::map<QString, RaceRow> races = Races();
        QString letters;
        for (int i = 0; i < rows.recordCount(); ++i) {
            const int date = rows.at(i, 1).toInt(), no = rows.at(i, 2).toInt();
            // The racecourse is not compared, so each race needs its own pair of date and race
            // number; two sharing one would both be added for a single row.
            for (const auto& [letter, r] : races)
                if (r.date == date && r.raceNo == no) letters += letter;
        }
        return letters;
    }
    std::shared_ptr<db::Database> Connect() { return core::AdoConnectionString.open(); }
    QString Found(const std::function<void(RaceCriteria&)>& fill) {
        RaceCriteria c;
        fill(c);
        const RaceQueryResult r = BuildRaceQuery(c, SharedCursorCodes());
        if (!std::holds_alternative<RaceListQuery>(r)) return QStringLiteral("refused");
        RaceListFill list = OpenRaceList(std::get<RaceListQuery>(r), Connect());
        return Letters(*list.rows);
    }

    test::OpenedContext m_context;
    // Members are initialised in declaration order, so this must stay below m_context. The comma
    // expression runs the builder and then yields true, which gets the connection string built
    // before SetUp.
    bool m_built = (core::BuildAdoConnectionString(), true);
};

}  // namespace ta::screens::search
