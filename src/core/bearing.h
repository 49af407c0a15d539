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
// in [0, 2*pi). The bearing is taken on the plain longitude/latitude plane (no latitude
// scaling of the longitude difference): that is the bearing of the arrows, the turn detection
// and the next-turn search. Coinciding points give 0. `to.course` is not used.
float RelativeBearing(const CoursePoint& from, const CoursePoint& to);

// Brings an integer angle in degrees into [0, 360) by adding or subtracting 360 once.
void NormalizeDegrees(int& angle);

}  // namespace norvane
