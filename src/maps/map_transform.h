#pragma once

#include <optional>

#include "maps/map_view_state.h"
#include "platform/geometry.h"

namespace norvane {

inline constexpr float kMapPi = 3.1415927f;
constexpr float DegToRad(float degrees) {
  return degrees * kMapPi / 180;
}

// Turns a point about the centre of a rectangle (centre halves truncated) by `angle` radians;
// an angle of exactly 0 returns the point unchanged.
PointF RotateAboutCentre(PointF point, const Rect& rect, float angle);

// The mode transforms of a longitude/latitude point. Nothing when the result is not a number
// (a box or polar range of zero size) or beyond the integer range.
std::optional<Point> ProjectCartesian2D(const MapViewState& state, double x, double y, const Rect& r, const Rect& f);
std::optional<Point> ProjectPolar2D(const MapViewState& state, double x, double y, const Rect& r, const Rect& f);

// One 3D projection for one repaint: the camera, the box offset, the scale and the viewport.
struct Projector3D {
  float eyeX = 0, eyeY = 0, eyeZ = 0;
  float rotX = 0, rotY = 0, rotZ = 0;
  float ox = 0, oy = 0, oz = 0;
  float scaleX = 1, scaleY = 1, scaleZ = 1;
  float width = 0, height = 0;  // W and H
  double screenOffsetX = 0, screenOffsetY = 0;
  float sx = 0, sy = 0;  // the projected screen point
  float depth = 0;       // V.z of that point: the camera looks along negative z, so below 0 is in front

  // The camera, box offset and scale of the view state, for a client area of W x H.
  static Projector3D FromState(const MapViewState& state, float width, float height);
  // Projects (x, y, z) into (sx, sy); false when the point lies in the camera's plane.
  bool Project(float x, float y, float z);
};

// How a point is projected.
enum class ProjectKind {
  Layer,   // a point of a drawn list (through the following camera when the context asks)
  Plain,   // the plain projection even where the camera follows
  Grid,    // a segment end of the 3D grid (the following camera, if any, ignores the rotation)
  Flight,  // a Flight view point (following camera, must lie inside the client area)
};

// What a projection needs besides the view state.
struct ProjectContext {
  Rect r;               // the outer rectangle
  Rect f;               // the frame
  Rect client;          // the client area C (its right and bottom are W and H of the 3D modes)
  bool follow = false;  // the two-stage following camera (Path and Flight views)
  bool mr3p = true;     // the following camera turns with the map rotation
  bool pwa = false;     // 3D points keep their altitude
};

// The world point on screen by the mode of the view, before culling.
std::optional<Point> ProjectPoint(const MapViewState& state, const ProjectContext& context, double x, double y,
                                  double z, ProjectKind kind);

// The following camera's two stages: the point through the camera with its rotY and rotZ turned
// to follow the map, then the screen point again through a pixel-scaled eye tilted by -1.3
// (its x taken from the right, so that the picture is not mirrored: heading north, east lies
// right of the centre and the ground ahead above it). A point behind either camera is not shown
// (the projection would turn it upside down onto the picture).
std::optional<Point> ProjectFollowing(const MapViewState& state, const ProjectContext& context, double x, double y,
                                      double z, bool grid);

// The acceptance window: one screen beyond each side of the client area, the client area itself
// in the 3D modes and on the Flight view; (0, 0) is never shown.
bool AcceptProjected(Point p, const Rect& client, bool strict);

// Projection with the culling rules: points outside the box are dropped when `dropOutside` (the
// markers whose taps are recorded, or "Map Cut View"); the projected point must pass the
// acceptance window.
std::optional<Point> ProjectToScreen(const MapViewState& state, const ProjectContext& context, double x, double y,
                                     double z, ProjectKind kind, bool dropOutside);

// A client position as longitude and latitude over the whole client area (no margin, no rotation).
PointF ScreenToWorld(const MapViewState& state, const Rect& client, int x, int y);

// The 3D camera follows the box at the start of every 3D repaint: the eye is kept in units of the
// half latitude span; in Polar3D the eye's height is -386.
void FollowBoxWithCamera(MapViewState& state);
// The first part of that alone: `halfSpan` becomes the box's and the eye keeps its place in units
// of it (the Flight view's camera, which has no polar eye height).
void RescaleCameraToBox(MapViewState& state);

}  // namespace norvane
