#include "maps/map_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane {
namespace {

constexpr Rect kR{0, 0, 240, 320};
constexpr Rect kF{20, 20, 220, 300};

TEST(RotateAboutCentre, TurnsAboutTheTruncatedCentre) {
  struct Case {
    PointF in;
    Rect rect;
    float angle;
    PointF out;
  };
  const Case cases[] = {
      {{7, 9}, {0, 0, 240, 320}, 0, {7, 9}},                   // exactly 0: unchanged
      {{220, 160}, {0, 0, 240, 320}, kMapPi / 2, {120, 260}},  // a quarter turn, clockwise on screen
      {{121, 160}, {0, 0, 241, 321}, kMapPi, {119, 160}},      // centre (120, 160): halves truncated
      {{60, 70}, {10, 30, 110, 130}, kMapPi, {60, 90}},        // centre (60, 80)
  };
  for (const Case& c : cases) {
    const PointF p = RotateAboutCentre(c.in, c.rect, c.angle);
    EXPECT_NEAR(p.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(p.y, c.out.y, 1e-3) << c.in.x << "," << c.in.y;
  }
}

TEST(ProjectCartesian2D, BoxToFrameWithRotation) {
  struct Case {
    double south, west, north, east;
    int rotation;
    double x, y;
    Rect r, f;
    Point expected;
  };
  const Case cases[] = {
      {-90, -180, 90, 180, 0, 0, 0, kR, kF, {120, 160}},
      {-90, -180, 90, 180, 0, 90, 45, kR, kF, {170, 90}},
      {-90, -180, 90, 180, 0, -180, -90, kR, kF, {20, 300}},
      {-90, -180, 90, 180, 30, 90, 45, kR, kF, {198, 124}},
      {-90, -180, 90, 180, 135, -100, 20, kR, kF, {181, 142}},
      // an outer rectangle away from the origin: py counts from R.bottom, then R.top is added
      {40, 10, 50, 20, 0, 12.5, 47.25, {10, 30, 250, 350}, {30, 50, 230, 330}, {80, 127}},
      {40, 10, 50, 20, 45, 12.5, 47.25, {10, 30, 250, 350}, {30, 50, 230, 330}, {139, 110}},
  };
  for (const Case& c : cases) {
    MapViewState s;
    s.south = c.south, s.west = c.west, s.north = c.north, s.east = c.east;
    s.rotationDeg = c.rotation;
    std::optional<Point> p = ProjectCartesian2D(s, c.x, c.y, c.r, c.f);
    ASSERT_TRUE(p) << c.x << "," << c.y;
    EXPECT_EQ(*p, c.expected) << c.x << "," << c.y << " rotated " << c.rotation;
  }
}

TEST(ProjectCartesian2D, ABoxOfZeroSizeShowsNothing) {
  MapViewState s;
  s.south = s.north = 45;
  s.west = s.east = 10;
  EXPECT_FALSE(ProjectCartesian2D(s, 10, 45, kR, kF));
}

TEST(ProjectPolar2D, OriginAtCentreAndRangeOnTheCircle) {
  MapViewState s;
  s.mode = MapMode::Polar2D;
  s.polarPanX = 10;
  s.polarPanY = -5;
  const Rect f = PolarFrame(kR, s);
  EXPECT_EQ(f, (Rect{10, 35, 250, 275}));
  std::optional<Point> origin = ProjectPolar2D(s, 0, 0, kR, f);
  ASSERT_TRUE(origin);
  EXPECT_EQ(*origin, (Point{130, 155}));  // the centre of R plus the pan

  // Points at the range's distance land on the circle (radius F.width / 2), whatever the angle
  // and rotation, up to the truncation of the radius and of both coordinates.
  for (float range : {180.0f, 45.0f}) {
    for (int rotation : {0, 30, 300}) {
      s.polarRange = range;
      s.rotationDeg = rotation;
      for (double angle = 0; angle < 6.28; angle += 0.7) {
        const double x = range * std::cos(angle), y = range * std::sin(angle);
        std::optional<Point> p = ProjectPolar2D(s, x, y, kR, f);
        ASSERT_TRUE(p);
        EXPECT_NEAR(std::hypot(p->x - 130, p->y - 155), 120, 2.5) << range << " " << rotation << " " << angle;
      }
    }
  }
  // Due east with no rotation is straight up: the direction's zero points to the top.
  s.polarRange = 180;
  s.rotationDeg = 0;
  s.polarPanX = s.polarPanY = 0;
  EXPECT_EQ(*ProjectPolar2D(s, 180, 0, kR, PolarFrame(kR, s)), (Point{120, 40}));
  s.polarRange = 0;
  EXPECT_FALSE(ProjectPolar2D(s, 10, 10, kR, PolarFrame(kR, s)));
}

TEST(Projector3D, CameraMatrixAndViewport) {
  struct Case {
    Projector3D p;
    float x, y, z;
    Point expected;
  };
  Projector3D start;  // the start camera over the whole world
  start.eyeZ = -288;
  start.rotX = -1.2f;
  start.scaleX = 1, start.scaleY = 2, start.scaleZ = 0.01f;
  start.width = 240, start.height = 320;
  Projector3D turned;
  turned.eyeZ = -10;
  turned.rotZ = 0.5f;
  turned.width = 240, turned.height = 320;
  Projector3D all;
  all.eyeX = 1.5f, all.eyeY = -2, all.eyeZ = -30;
  all.rotX = -0.7f, all.rotY = 0.3f, all.rotZ = 0.2f;
  all.ox = -10, all.oy = -45;
  all.scaleX = 1, all.scaleY = 2, all.scaleZ = 0.5f;
  all.width = 240, all.height = 320;
  const Case cases[] = {
      {start, 0, 0, 0, {120, 160}},      {start, 90, 45, 0, {178, 138}},
      {start, -120, -30, 0, {-4, 182}},  // truncated towards zero
      {start, 30, 60, 2000, {138, 122}}, {turned, 1, 2, 0, {118, 106}},
      {all, 12, 47, 3, {136, 143}},
  };
  for (Case c : cases) {
    ASSERT_TRUE(c.p.Project(c.x, c.y, c.z));
    EXPECT_EQ(int(c.p.sx), c.expected.x) << c.x << "," << c.y;
    EXPECT_EQ(int(c.p.sy), c.expected.y) << c.x << "," << c.y;
  }
  Projector3D flat;  // a point in the camera's plane has no projection
  flat.width = 240, flat.height = 320;
  EXPECT_FALSE(flat.Project(1, 1, 0));
}

TEST(ProjectFollowing, TwoStagesWithTheMapRotation) {
  MapViewState s;
  s.south = 40, s.west = 10, s.north = 50, s.east = 20;
  s.mode = MapMode::Cartesian3D;
  s.halfSpan = 5;
  s.eyeZ = -16;
  s.rotX = -1.2f;
  s.rotY = 0.2f;  // the second stage of a grid point ignores these
  s.rotZ = 0.1f;
  s.rotationDeg = 30;
  ProjectContext c;
  c.client = c.r = c.f = kR;
  c.follow = true;
  EXPECT_EQ(ProjectFollowing(s, c, 14, 46, 0, /*grid=*/true), (Point{133, 162}));
  c.mr3p = false;
  s.rotY = s.rotZ = 0;
  EXPECT_EQ(ProjectFollowing(s, c, 14, 46, 0, false), (Point{133, 162}));
  c.mr3p = true;
  EXPECT_EQ(ProjectFollowing(s, c, 14, 46, 0, false), (Point{114, 156}));
  const MapViewState before = s;
  ProjectFollowing(s, c, 1, 2, 0, false);
  EXPECT_EQ(s.rotY, before.rotY);  // the view state's camera is left as it was
  s.halfSpan = 0;
  EXPECT_FALSE(ProjectFollowing(s, c, 14, 46, 0, false));
}

// The following camera as the Flight view and the course-up Path view use it: the view centred on
// the position and turned by the integer part of -course, a box 0.02 degrees high. Heading along
// the course, a point ahead lies above the centre, one to the right of the course right of it,
// one behind below it; the picture is not mirrored. A point behind the camera is not shown.
TEST(ProjectFollowing, AheadIsUpTheRightHandSideIsRightAndBehindTheCameraIsNotShown) {
  enum Where { Above, Below, Right, Left, AboveRight, AboveLeft, Hidden };
  struct Case {
    double course;
    double east, north;  // offset from the position, degrees
    Where where;
  };
  const Case cases[] = {
      {0, 0, 0.006, Above},        {0, 0.004, 0, Right},        {0, -0.004, 0, Left},        {0, 0, -0.006, Below},
      {0, 0, -0.02, Hidden},       {90, 0.006, 0, Above},       {90, 0, -0.004, Right},      {90, 0, 0.004, Left},
      {90, -0.006, 0, Below},      {90, -0.05, 0, Hidden},      {180, 0, -0.006, Above},     {180, -0.004, 0, Right},
      {180, 0.004, 0, Left},       {180, 0, 0.006, Below},      {270, -0.006, 0, Above},     {270, 0, 0.004, Right},
      {270, 0, -0.004, Left},      {45, 0.006, 0, AboveRight},  {45, 0.004, -0.004, Right},  {45, -0.004, 0.004, Left},
      {300, -0.006, 0.003, Above}, {300, 0, 0.006, AboveRight}, {300, -0.006, 0, AboveLeft},
  };
  for (float rotX : {-1.2f, 0.0f}) {  // the Map view's start camera and the Path view's
    for (const Case& k : cases) {
      MapViewState s;
      s.south = 44.99, s.north = 45.01, s.west = 9.99, s.east = 10.01;
      s.halfSpan = 0.01f;
      s.eyeZ = -3.2f * s.halfSpan;
      s.rotX = rotX;
      s.rotationDeg = int(-k.course);
      ProjectContext c;
      c.client = c.r = c.f = kR;
      EXPECT_EQ(ProjectFollowing(s, c, 10, 45, 0, false), (Point{120, 160})) << "the position is the centre";
      const std::optional<Point> p = ProjectFollowing(s, c, 10 + k.east, 45 + k.north, 0, false);
      const bool shown = p && AcceptProjected(*p, c.client, true);
      const std::string what = std::to_string(k.course) + " " + std::to_string(k.east) + "," + std::to_string(k.north) +
                               " rotX " + std::to_string(rotX);
      ASSERT_EQ(shown, k.where != Hidden) << what;
      if (!shown) continue;
      switch (k.where) {
        case Above:
          EXPECT_LT(p->y, 160) << what;
          break;
        case Below:
          EXPECT_GT(p->y, 160) << what;
          break;
        case Right:
        case AboveRight:
          EXPECT_GT(p->x, 120) << what;
          if (k.where == AboveRight) {
            EXPECT_LT(p->y, 160) << what;
          }
          break;
        case Left:
        case AboveLeft:
          EXPECT_LT(p->x, 120) << what;
          if (k.where == AboveLeft) {
            EXPECT_LT(p->y, 160) << what;
          }
          break;
        case Hidden:
          break;
      }
    }
  }
}

TEST(Culling, AcceptanceWindowAndBox) {
  const Rect client{0, 0, 240, 320};
  struct Case {
    Point p;
    bool strict, shown;
  };
  const Case cases[] = {
      {{0, 0}, false, false},  // (0, 0) is never shown
      {{-240, -320}, false, true}, {{480, 640}, false, true}, {{-241, 5}, false, false},
      {{481, 5}, false, false},    {{5, 641}, false, false},  {{5, -321}, false, false},
      {{241, 10}, true, false},    {{240, 320}, true, true},  {{-1, 10}, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(AcceptProjected(c.p, client, c.strict), c.shown) << c.p.x << "," << c.p.y;

  MapViewState s;
  s.south = 40, s.west = 10, s.north = 50, s.east = 20;
  ProjectContext context;
  context.client = context.r = kR;
  context.f = kF;
  EXPECT_TRUE(ProjectToScreen(s, context, 25, 45, 0, ProjectKind::Layer, false));   // beyond the frame, drawn
  EXPECT_FALSE(ProjectToScreen(s, context, 25, 45, 0, ProjectKind::Layer, true));   // cut
  EXPECT_FALSE(ProjectToScreen(s, context, 60, 45, 0, ProjectKind::Layer, false));  // beyond one screen
  s.mode = MapMode::Cartesian3D;
  s.halfSpan = 5, s.eyeZ = -16, s.rotX = -1.2f;
  // In 3D a point must land inside the client area.
  EXPECT_TRUE(ProjectToScreen(s, context, 15, 45, 0, ProjectKind::Layer, false));
  EXPECT_FALSE(ProjectToScreen(s, context, 10, 40, 0, ProjectKind::Layer, false));
}

TEST(ScreenToWorld, WholeClientAreaNoMarginNoRotation) {
  MapViewState s;
  s.rotationDeg = 90;
  const Rect c{0, 0, 240, 320};
  struct Case {
    int x, y;
    float lon, lat;
  };
  const Case cases[] = {{120, 160, 0, 0}, {0, 0, -180, 90}, {240, 320, 180, -90}, {60, 40, -90, 67.5f}};
  for (const Case& k : cases) {
    const PointF w = ScreenToWorld(s, c, k.x, k.y);
    EXPECT_FLOAT_EQ(w.x, k.lon);
    EXPECT_FLOAT_EQ(w.y, k.lat);
  }
}

TEST(FollowBoxWithCamera, EyeKeepsItsPlaceInHalfSpans) {
  MapViewState s;
  s.halfSpan = 90;
  s.eyeX = 9, s.eyeY = -18, s.eyeZ = -288;
  s.south = 40, s.north = 50;
  s.mode = MapMode::Cartesian3D;
  FollowBoxWithCamera(s);
  EXPECT_FLOAT_EQ(s.halfSpan, 5);
  EXPECT_FLOAT_EQ(s.eyeX, 0.5f);
  EXPECT_FLOAT_EQ(s.eyeY, -1);
  EXPECT_FLOAT_EQ(s.eyeZ, -16);
  s.mode = MapMode::Polar3D;
  FollowBoxWithCamera(s);
  EXPECT_FLOAT_EQ(s.eyeZ, -386);
}

}  // namespace
}  // namespace norvane
