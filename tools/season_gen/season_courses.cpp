/*
 * Keeps a built-in table of courses and distances, flattens it on first use into one list of
 * CourseSpec and answers the lookups from that list. CoursesAt and FindCourse return pointers into
 * this static list, which is not changed after it is built, so they stay valid while the program
 * runs and must not be deleted. WinnerPaceOnGood stands apart from the table: it interpolates
 * between fixed points for each surface, so it also gives a pace for distances that no course has.
 */
#include "season_courses.h"

#include <algorithm>
#include <iterator>

namespace ta::season {
namespace {

// One course number on one surface. A racecourse can list a number twice, as 100 for turf and
// again for jumps, so the number alone does not identify an entry.
struct Distances {
    int course;
    Surface surface;
    std::vector<std::pair<int, int>> runs;  // (distance, most runners)
};

struct Venue {
    int venue;
    std::vector<Distances> courses;
};

// Course numbers: 100 turf right, 101 turf right outer, 110 turf left, 111 turf left outer,
// 120 the straight, 0 dirt right, 10 dirt left; jumps on the turf of their turn.
const std::vector<Venue>& Table() {
    // The order of the rows carries through to RealCourses, and from there decides which of two
    // equally long courses CoursesAt puts first.
    static const std::vector<Venue> table = {
        {1,
         {{100, Surface::Turf, {{1200, 16}, {1500, 14}, {1800, 14}, {2000, 16}, {2600, 14}}},
          {0, Surface::Dirt, {{1000, 12}, {1700, 14}, {2400, 14}}}}},
        {2,
         {{100, Surface::Turf, {{1000, 12}, {1200, 16}, {1800, 16}, {2000, 16}, {2600, 14}}},
          {0, Surface::Dirt, {{1000, 12}, {1700, 14}, {2400, 14}}}}},
        {3,
         {{100, Surface::Turf, {{1200, 16}, {1800, 16}, {2000, 16}, {2600, 16}}},
          {0, Surface::Dirt, {{1150, 15}, {1700, 15}, {2400, 15}}},
          {100, Surface::Jump, {{2750, 14}, {3380, 14}}}}},
        {4,
         {{120, Surface::Turf, {{1000, 18}}},
          {110, Surface::Turf, {{1200, 18}, {1400, 18}, {2000, 18}, {2200, 18}, {2400, 18}}},
          {111, Surface::Turf, {{1600, 18}, {1800, 18}, {2000, 18}}},
          {10, Surface::Dirt, {{1200, 15}, {1800, 15}, {2500, 15}}},
          {110, Surface::Jump, {{2850, 14}, {2890, 14}, {3250, 14}, {3290, 14}}}}},
        {5,
         {{110,
           Surface::Turf,
           {{1400, 18},
            {1600, 18},
            {1800, 18},
            {2000, 18},
            {2300, 18},
            {2400, 18},
            {2500, 18},
            {3400, 16}}},
          {10, Surface::Dirt, {{1300, 16}, {1400, 16}, {1600, 16}, {2100, 16}}},
          {110, Surface::Jump, {{3000, 14}, {3110, 14}}}}},
        {6,
         {{100, Surface::Turf, {{1800, 16}, {2000, 18}, {2500, 16}, {3600, 16}}},
          {101, Surface::Turf, {{1200, 16}, {1600, 16}, {2200, 18}}},
          {0, Surface::Dirt, {{1200, 16}, {1800, 16}, {2400, 16}, {2500, 16}}},
          {100,
           Surface::Jump,
           {{2880, 14}, {3200, 14}, {3350, 14}, {3570, 16}, {4100, 16}, {4250, 16}}}}},
        {7,
         {{110,
           Surface::Turf,
           {{1200, 18}, {1400, 18}, {1600, 18}, {2000, 18}, {2200, 18}, {3000, 16}}},
          {10, Surface::Dirt, {{1200, 16}, {1400, 16}, {1800, 16}, {1900, 16}}},
          {110, Surface::Jump, {{3000, 14}, {3300, 14}, {3900, 14}}}}},
        {8,
         {{100, Surface::Turf, {{1200, 18}, {1400, 18}, {1600, 18}, {2000, 18}}},
          {101,
           Surface::Turf,
           {{1400, 18}, {1600, 18}, {1800, 18}, {2200, 18}, {2400, 18}, {3000, 18}, {3200, 18}}},
          {0, Surface::Dirt, {{1200, 16}, {1400, 16}, {1800, 16}, {1900, 16}}},
          {100, Surface::Jump, {{2910, 14}, {3170, 14}, {3930, 14}}}}},
        {9,
         {{100, Surface::Turf, {{1200, 18}, {1400, 18}, {2000, 18}, {2200, 18}, {3000, 16}}},
          {101, Surface::Turf, {{1600, 18}, {1800, 18}, {2400, 18}, {2600, 18}}},
          {0, Surface::Dirt, {{1200, 16}, {1400, 16}, {1800, 16}, {2000, 16}}},
          {100, Surface::Jump, {{2970, 14}, {3140, 14}, {3900, 14}}}}},
        {10,
         {{100, Surface::Turf, {{1200, 18}, {1700, 16}, {1800, 16}, {2000, 18}, {2600, 14}}},
          {0, Surface::Dirt, {{1000, 12}, {1700, 16}, {2400, 14}}},
          {100, Surface::Jump, {{2860, 14}, {3390, 14}}}}}};
    return table;
}

int TrackOf(int course, Surface surface) {
    // Jumps are settled before the switch because they share their course numbers with turf: 100
    // is track 17 on turf but 54 over jumps.
    if (surface == Surface::Jump) return course == 110 ? 53 : 54;
    switch (course) {
        case 100:
            return 17;
        case 101:
            return 18;
        case 110:
            return 11;
        case 111:
            return 12;
        case 120:
            return 10;
        case 10:
            return 23;
        // Course 0 lands here, and so would a number that has no case of its own; a new course in
        // the table needs its case added above.
        default:
            return 24;
    }
}

// (distance, seconds per 1000 m) points between which the pace is interpolated.
double Interpolate(const std::vector<std::pair<int, double>>& points, int distance) {
    // Outside the points the pace is held at the nearest end, not extrapolated. There must be at
    // least one point, and the distances must rise strictly, or the division below could be by
    // zero.
    if (distance <= points.front().first) return points.front().second;
    for (size_t k = 1; k < points.size(); ++k)
        if (distance <= points[k].first) {
            // The earlier tests failed, so distance lies above d0 and at most at d1. Turf over
            // 1500 m falls between (1400, 58.2) and (1600, 58.8): 58.2 + 0.6 × 100 / 200 = 58.5.
            const auto& [d0, p0] = points[k - 1];
            const auto& [d1, p1] = points[k];
            return p0 + (p1 - p0) * (distance - d0) / double(d1 - d0);
        }
    return points.back().second;
}

}  // namespace

const std::vector<CourseSpec>& RealCourses() {
    // The lambda runs once, on the first call. The pointers handed out by the lookups rely on the
    // vector not growing afterwards.
    static const std::vector<CourseSpec> courses = [] {
        std::vector<CourseSpec> all;
        for (const Venue& v : Table())
            for (const Distances& c : v.courses)
                for (const auto& [distance, most] : c.runs)
                    all.push_back({v.venue, c.course, TrackOf(c.course, c.surface), distance, most,
                                   c.surface});
        return all;
    }();
    return courses;
}

std::vector<const CourseSpec*> CoursesAt(int venue, Surface surface) {
    std::vector<const CourseSpec*> found;
    for (const CourseSpec& c : RealCourses())
        if (c.venue == venue && c.surface == surface) found.push_back(&c);
    // The stable sort keeps table order among equal distances: at racecourse 4 the 2000 m of
    // course 110 comes before that of course 111.
    std::stable_sort(found.begin(), found.end(), [](const CourseSpec* a, const CourseSpec* b) {
        return a->distance < b->distance;
    });
    return found;
}

// The track is needed besides the distance: racecourse 8 has 1600 m on turf both as track 17 and
// as track 18.
const CourseSpec* FindCourse(int venue, int track, int distance) {
    for (const CourseSpec& c : RealCourses())
        if (c.venue == venue && c.track == track && c.distance == distance) return &c;
    return nullptr;
}

bool LeftHanded(int venue) {
    // These are the racecourses whose rows in the table use courses 110, 111 and 10; the two must
    // be kept in step.
    return venue == 4 || venue == 5 || venue == 7;
}

double WinnerPaceOnGood(Surface surface, int distance) {
    static const std::vector<std::pair<int, double>> turf = {
        {1000, 55.0}, {1200, 57.1}, {1400, 58.2}, {1600, 58.8}, {1800, 59.5},
        {2000, 60.0}, {2400, 60.8}, {2600, 61.3}, {3000, 62.2}, {3600, 63.6}};
    static const std::vector<std::pair<int, double>> dirt = {
        {1000, 59.0}, {1200, 59.8}, {1400, 60.6}, {1600, 61.0}, {1700, 62.0},
        {1800, 62.3}, {2000, 62.6}, {2400, 63.4}, {2500, 63.8}};
    static const std::vector<std::pair<int, double>> jump = {{2750, 66.0}, {4250, 67.5}};
    // The result is seconds per 1000 m, not a race time. Dirt over 1150 m gives 59.0 + 0.8 × 150 /
    // 200 = 59.6, which makes about 68.5 seconds for the race.
    return Interpolate(surface == Surface::Turf   ? turf
                       : surface == Surface::Dirt ? dirt
                                                  : jump,
                       distance);
}

}  // namespace ta::season
