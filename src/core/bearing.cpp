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

  // A degree of longitude shrinks with the cosine of the latitude. The latitude of the place the
  // bearing is seen from scales it: close to the great-circle bearing over the short distances it
  // is used for (under a degree off for targets a degree away, up to 80 degrees north or south),
  // and exact for every bearing seen from the equator.
  const double east = dx * std::cos(double(y1) * kDegToRad);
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
