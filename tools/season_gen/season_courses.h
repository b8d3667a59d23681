#pragma once
// The courses of the ten JRA racecourses as they are run: surface and turn (inner or outer
// turf course, the straight course of 新潟), the distances run on each, the most runners
// each takes, and the jump distances of the racecourses that hold jump races. A fan's
// yardstick of winning times goes with them.

#include <vector>

namespace ta::season {

enum class Surface { Turf, Dirt, Jump };

struct CourseSpec {
    int venue = 0;   // 場コード 1..10
    int course = 0;  // the service's course number (hundreds, tens, units)
    int track = 0;   // トラックコード as the import converts the course number
    int distance = 0;
    int maxRunners = 0;
    Surface surface = Surface::Turf;
};

// Every course of every racecourse, by racecourse, then surface and distance.
const std::vector<CourseSpec>& RealCourses();
// The courses of one racecourse on one surface, shortest first.
std::vector<const CourseSpec*> CoursesAt(int venue, Surface surface);
// The course of a racecourse with this track code and distance; null when there is none.
const CourseSpec* FindCourse(int venue, int track, int distance);
// Left-handed racecourses: 新潟, 東京, 中京.
bool LeftHanded(int venue);

// What a winner of a 2勝クラス race runs 1000 m in on good going (seconds), by surface and
// distance, from the JRA's usual winning times.
double WinnerPaceOnGood(Surface surface, int distance);

}  // namespace ta::season
