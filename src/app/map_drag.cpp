/*
 * Turns a pixel drag into a shift of the map box bounds. For example, on a 240x320 client the
 * steps are 3 and 4 pixels, so dx = 30 gives w = 10, and with no rotation a 2-degree-wide box
 * moves west by 10 * 2 / 180, about 0.11 degrees.
 */
#include "app/map_drag.h"

#include <cmath>

namespace norvane {

void DragMapBox(MapBox& box, int dx, int dy, int width, int height) {
  int stepX = width / 80, stepY = height / 80;
  if (stepX == 0) stepX = 1;
  if (stepY == 0) stepY = 1;
  double w = double(dx) / stepX;
  // Negated because screen y grows downward while latitude grows upward.
  double v = -double(dy) / stepY;
  // Degrees to radians. The drag vector is then rotated by the map rotation.
  double a = box.rotationDeg * 0.017453292;
  double w2 = w * std::cos(a) - v * std::sin(a);
  double v2 = w * std::sin(a) + v * std::cos(a);
  double dLat = v2 * (box.north - box.south) / 90;
  double dLon = w2 * (box.east - box.west) / 180;
  if (box.west != -180 && box.east != 180) {
    box.west -= dLon;
    box.east -= dLon;
    if (box.west < -180) box.west = -180;
    if (box.east > 180) box.east = 180;
  }
  if (box.south != -90 && box.north != 90) {
    box.south -= dLat;
    box.north -= dLat;
    if (box.north > 90) box.north = 90;
    if (box.south < -90) box.south = -90;
  }
}

}  // namespace norvane
