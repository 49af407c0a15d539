#pragma once

namespace norvane {

// What the bearing needs of a fix: its position (degrees) and its course over ground (degrees
// clockwise from true north). A fix converts with CoursePoint{fix.x, fix.y, fix.course}, or
// ToCoursePoint(fix) for any record with those members.
struct CoursePoint {
  double x = 0, y = 0, course = 0;
};

template <class Fix>
CoursePoint ToCoursePoint(const Fix& fix) {
  return CoursePoint{fix.x, fix.y, fix.course};
}

// The bearing of `to` seen from `from`, in radians clockwise from the course held in `from`,
// in [0, 2*pi). The longitude difference is taken the short way round (across the antimeridian
// when that is shorter) and scaled by the cosine of the latitude of `from`, so the
// bearing is the true direction over the short distances of the arrows, the turn detection and
// the next-turn search (within a degree of the great-circle bearing for targets a few
// kilometres away). Coinciding points give 0. `to.course` is not used.
float RelativeBearing(const CoursePoint& from, const CoursePoint& to);

// Brings an integer angle in degrees into [0, 360) by adding or subtracting 360 once.
void NormalizeDegrees(int& angle);

}  // namespace norvane
