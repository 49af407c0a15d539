#include "core/bearing.h"

#include <cmath>

#include "core/geodesy.h"

namespace norvane {

float RelativeBearing(const CoursePoint& from, const CoursePoint& to) {
  const float x1 = static_cast<float>(from.x), y1 = static_cast<float>(from.y);
  const float x2 = static_cast<float>(to.x), y2 = static_cast<float>(to.y);
  if (x1 == x2 && y1 == y2) return 0;

  float b;
  if (y1 == y2) {
    b = x2 > x1 ? kPi / 2 : 3 * kPi / 2;  // due east or due west
  } else {
    const float r = std::atan(std::fabs(x2 - x1) / std::fabs(y2 - y1));
    if (x1 <= x2)
      b = y1 < y2 ? r : kPi - r;  // north-east, south-east
    else
      b = y1 > y2 ? kPi + r : kTwoPi - r;  // south-west, north-west
  }
  float result = b - static_cast<float>(from.course) * kDegToRad;
  if (result < 0) result += kTwoPi;
  return result;
}

void NormalizeDegrees(int& angle) {
  if (angle < 0)
    angle += 360;
  else if (angle >= 360)
    angle -= 360;
}

}  // namespace norvane
