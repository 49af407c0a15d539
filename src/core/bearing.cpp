#include "core/bearing.h"

#include <cmath>

#include "core/geodesy.h"

namespace norvane {

float RelativeBearing(const CoursePoint& from, const CoursePoint& to) {
  const float x1 = static_cast<float>(from.x), y1 = static_cast<float>(from.y);
  const float x2 = static_cast<float>(to.x), y2 = static_cast<float>(to.y);

  // The short way round: a target just across the antimeridian lies a few kilometres east or
  // west, not most of the way round the earth.
  double dx = double(x2) - double(x1);
  if (dx > 180)
    dx -= 360;
  else if (dx < -180)
    dx += 360;
  const double dy = double(y2) - double(y1);
  if (dx == 0 && dy == 0) return 0;

  // A degree of longitude shrinks with the cosine of the latitude; the mean latitude of the two
  // points keeps the bearing symmetric and close to the great-circle bearing over the short
  // distances it is used for.
  const double meanLatitude = (double(y1) + double(y2)) / 2 * kDegToRad;
  const double east = dx * std::cos(meanLatitude);
  double b = std::atan2(east, dy) - double(static_cast<float>(from.course) * kDegToRad);
  b = std::fmod(b, double(kTwoPi));
  if (b < 0) b += kTwoPi;
  const float result = static_cast<float>(b);
  return result >= kTwoPi ? 0 : result;  // a hair below a full turn is straight ahead
}

void NormalizeDegrees(int& angle) {
  if (angle < 0)
    angle += 360;
  else if (angle >= 360)
    angle -= 360;
}

}  // namespace norvane
