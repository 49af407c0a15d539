// The Flight view's map part: the map's layers through the following camera, the view centred on
// the position and turned by the course, each point inside the client area or left out, lines in
// the zone colour, and the map's own state left as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "map_fakes.h"
#include "maps/maps_area.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image.h"
#include "support/fake_platform.h"
#include "views/instrument_views.h"
#include "views/view_rig.h"

namespace norvane {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDegree = 111320;

// The fix of the view tests' known fix.
constexpr double kX = 11.5, kY = 48.125;

// A place `ahead` metres along the course and `right` metres to its right from the position.
GPS_POSITION Place(double course, double ahead, double right, uint32_t cell = 0) {
  const double c = course * kPi / 180;
  const double north = ahead * std::cos(c) - right * std::sin(c);
  const double east = ahead * std::sin(c) + right * std::cos(c);
  return {kX + east / (kMetresPerDegree * std::cos(kY * kPi / 180)), kY + north / kMetresPerDegree, 0, cell};
}

class FlightLive : public MapLiveState {
 public:
  GPS_POSITION position{kX, kY, 545.4};
  double course = 0;
  std::vector<GPS_POSITION> path;
  int trackState = 1;
  GPS_POSITION Position() const override { return position; }
  double Course() const override { return course; }
  std::span<const GPS_POSITION> MainPath() const override { return path; }
  int TrackState() const override { return trackState; }
};

class WaypointMarkers : public MapMarkerSource {
 public:
  std::vector<GPS_POSITION> points;
  std::span<const GPS_POSITION> Waypoints() const override { return points; }
};

// Keeps the polylines with their pens and the ellipses with their brushes besides the texts.
class LayerCanvas : public test::RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  struct Line {
    Colour colour;
    std::vector<Point> points;
  };
  struct Circle {
    Rect rect;
    Colour brush;
  };
  std::vector<Line> lines;
  std::vector<Circle> circles;
  std::vector<std::vector<Point>> polygons;
  void Polygon(std::span<const Point> points) override {
    polygons.emplace_back(points.begin(), points.end());
    RecordingCanvas::Polygon(points);
  }
  void SetPen(Colour colour, int width, PenStyle style) override {
    pen_ = colour;
    RecordingCanvas::SetPen(colour, width, style);
  }
  void SetBrush(Colour colour) override {
    brush_ = colour;
    RecordingCanvas::SetBrush(colour);
  }
  void Polyline(std::span<const Point> points) override {
    lines.push_back({pen_, {points.begin(), points.end()}});
    RecordingCanvas::Polyline(points);
  }
  void Ellipse(const Rect& rect) override {
    circles.push_back({rect, brush_});
    RecordingCanvas::Ellipse(rect);
  }

 private:
  Colour pen_ = 0, brush_ = 0;
};

// The maps area on the Flight view (view 19) at 240 x 320, its map zoomed to a box 0.02 degrees
// high somewhere else and its camera as it starts (the whole world's).
struct FlightRig {
  FlightRig() : area(Parts(), Settings()) {
    window.view = kMapsViewFlight;
    MapViewState& s = area.View().State();
    s.south = 40, s.north = 40.02, s.west = 10, s.east = 10.03;
  }
  MapsAreaParts Parts() {
    MapsAreaParts parts{window,        platform.ui,       platform.shell, platform.list, images,
                        platform.http, platform.uiThread, scheme,         fonts,         live};
    parts.markers = &waypoints;
    parts.layers = &layers;
    return parts;
  }
  static MapsAreaSettings Settings() {
    MapsAreaSettings settings;
    settings.paint.uaa = false;  // whole-pixel lines: a line's pixels are its pen's colour
    return settings;
  }
  // A new fix on the Flight view, then the map part painted over the back buffer.
  void FlyAndPaint(double course) {
    live.course = course;
    area.OnFix(course, kX, kY);
    image.fill(Qt::white);
    {
      QtCanvas qt(image);
      canvas = std::make_unique<LayerCanvas>(qt);
      ASSERT_TRUE(area.Paint(*canvas, kMapsViewFlight, Rect{0, 0, 240, 320}));
    }
  }
  Colour At(Point p) const {
    const QColor q = image.pixelColor(p.x, p.y);
    return Rgb(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue()));
  }

  test::FakeMapWindow window;
  test::FakePlatform platform;
  QtImageStore images;
  ColourScheme scheme;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  FlightLive live;
  WaypointMarkers waypoints;
  TrackMapLayers layers;
  MapsArea area;
  QImage image{240, 320, QImage::Format_RGB32};
  std::unique_ptr<LayerCanvas> canvas;
};

bool Inside(Point p) {
  return p.x >= 0 && p.x <= 240 && p.y >= 0 && p.y <= 320;
}

TEST(FlightView, LayersLieAheadAndBesideTheCourseInTheZoneColour) {
  for (double course : {0.0, 84.4, 180.0, 270.0, 45.0, 315.0}) {
    SCOPED_TRACE(course);
    FlightRig rig;
    // markers ahead on the right, ahead on the left and far behind
    rig.waypoints.points = {Place(course, 400, 300), Place(course, 400, -300), Place(course, -6000, 0)};
    // a track added to the map that runs straight ahead, and the recorded path behind
    rig.layers.overlays.push_back({});
    rig.layers.overlays.back().kind = kMapTrackLine;
    for (double ahead : {200.0, 600.0, 1000.0, 1400.0})
      rig.layers.overlays.back().points.push_back(Place(course, ahead, 0));
    for (double behind : {-6000.0, -3000.0, -300.0, -200.0, -100.0, 0.0})
      rig.live.path.push_back(Place(course, behind, 0));
    rig.FlyAndPaint(course);

    // the view follows: centred on the fix, turned by the course; the paint changes nothing of it
    const MapViewState& s = rig.area.View().State();
    EXPECT_EQ(s.rotationDeg, int(-course));
    EXPECT_NEAR((s.south + s.north) / 2, kY, 1e-5);
    EXPECT_NEAR((s.west + s.east) / 2, kX, 1e-5);
    EXPECT_EQ(s.halfSpan, 90.0f) << "the map's camera is left as it was";
    EXPECT_EQ(s.eyeZ, -288.0f);
    EXPECT_EQ(s.rotX, -1.2f);
    EXPECT_EQ(s.rotY, 0.0f);
    EXPECT_EQ(s.rotZ, 0.0f);

    // the two markers ahead: above the centre, on their side of it, filled with the zone colour;
    // the one far behind is left out
    std::vector<LayerCanvas::Circle> markers;
    for (const auto& c : rig.canvas->circles)
      if (c.rect.Width() == 8) markers.push_back(c);
    ASSERT_EQ(markers.size(), 2u);
    const Point right{markers[0].rect.left + 4, markers[0].rect.top + 4};
    const Point left{markers[1].rect.left + 4, markers[1].rect.top + 4};
    EXPECT_GT(right.x, 120);
    EXPECT_LT(right.y, 160);
    EXPECT_LT(left.x, 120);
    EXPECT_LT(left.y, 160);
    EXPECT_EQ(markers[0].brush, rig.scheme.Zone());

    // the lines: the added track ahead, the recorded path behind, both in the zone colour, every
    // point inside the client area
    ASSERT_EQ(rig.canvas->lines.size(), 2u);
    const auto& ahead = rig.canvas->lines[0];
    const auto& behind = rig.canvas->lines[1];
    EXPECT_EQ(ahead.colour, rig.scheme.Zone());
    EXPECT_EQ(behind.colour, rig.scheme.Zone());
    ASSERT_EQ(ahead.points.size(), 4u);
    for (size_t i = 0; i < ahead.points.size(); ++i) {
      EXPECT_LT(ahead.points[i].y, 160) << i;
      if (i > 0) {
        EXPECT_LT(ahead.points[i].y, ahead.points[i - 1].y) << "further ahead is higher up";
      }
    }
    EXPECT_LT(behind.points.size(), rig.live.path.size()) << "the far points behind are culled";
    EXPECT_GE(behind.points.size(), 3u);
    for (const Point& p : behind.points) EXPECT_GE(p.y, 160);
    for (const auto& line : rig.canvas->lines)
      for (const Point& p : line.points) EXPECT_TRUE(Inside(p)) << p.x << "," << p.y;
    // straight ahead stays near the middle on the cardinal courses
    if (std::fmod(course, 90) == 0) {
      for (const Point& p : ahead.points) EXPECT_NEAR(p.x, 120, 3);
    }
    // and the line's own pixels carry the colour
    EXPECT_EQ(rig.At(ahead.points[3]), rig.scheme.Zone());
  }
}

TEST(FlightView, ZonesAndThePositionMarkerAndNoTapsOrMarkerOnlyChange) {
  FlightRig rig;
  rig.layers.overlays.push_back({});
  POINTDRAWINGX& zone = rig.layers.overlays.back();
  zone.kind = kMapZone;
  zone.points = {Place(0, 200, -200), Place(0, 200, 200), Place(0, 600, 200), Place(0, 600, -200)};
  zone.fillColour = Rgb(200, 200, 0);
  zone.penColour = Rgb(0, 0, 200);
  rig.area.View().State().markerOnlyUpdate = true;  // a fix asked the Map view for its marker only
  rig.FlyAndPaint(0);
  EXPECT_TRUE(rig.area.View().State().markerOnlyUpdate) << "left for the Map view";
  // the zone is filled with its brush ahead of the position; the position is the centre, in Err
  ASSERT_EQ(rig.canvas->polygons.size(), 1u);
  const std::vector<Point>& outline = rig.canvas->polygons[0];
  ASSERT_EQ(outline.size(), 4u);
  Point middle{0, 0};
  for (const Point& p : outline) middle.x += p.x / 4, middle.y += p.y / 4;
  EXPECT_LT(outline[2].y, outline[1].y) << "its far side is higher up";
  EXPECT_LT(middle.y, 160);
  EXPECT_EQ(rig.At(middle), Rgb(200, 200, 0));
  EXPECT_EQ(rig.At({120, 160}), rig.scheme.Err());
  EXPECT_EQ(rig.At({120, 175}), Rgb(255, 255, 255));
}

// The Flight view as the views area draws it (ground grid, the map's layers, the instruments on
// top), day and night, into PNG files: into $NORVANE_MAPS_PNG_DIR when it is set (for looking at
// them), else into a temporary folder.
TEST(MapGallery, FlightViewWithItsLayers) {
  QTemporaryDir temporary;
  QString folder = temporary.path();
  if (const char* wanted = std::getenv("NORVANE_MAPS_PNG_DIR"); wanted && *wanted) {
    QDir().mkpath(wanted);
    folder = QString::fromLocal8Bit(wanted);
  }
  for (int scheme : {kSchemeDay, kSchemeNight}) {
    FlightRig rig;
    rig.area.Painter().Settings().uaa = true;
    const double course = 84.4;  // the known fix's
    // a winding recorded path behind, a planned track ahead and three waypoints
    for (int i = 0; i <= 30; ++i) {
      const double along = -1500 + 50.0 * i;
      rig.live.path.push_back(Place(course, along, 250 * std::sin(along / 300), uint32_t(i / 10)));
    }
    rig.live.path.push_back(Place(course, 0, 0, 3));
    rig.layers.overlays.push_back({});
    rig.layers.overlays.back().kind = kMapTransportRoute;
    for (int i = 0; i <= 12; ++i) rig.layers.overlays.back().points.push_back(Place(course, 100.0 * i, 40.0 * i));
    rig.waypoints.points = {Place(course, 600, 300), Place(course, 900, -400), Place(course, 300, -150)};

    test::ViewRig view;
    view.scheme.SetScheme(scheme);
    rig.scheme.SetScheme(scheme);
    InstrumentViews instruments;
    rig.live.course = course;
    rig.area.OnFix(course, kX, kY);
    const ViewPaint p = view.Begin();
    instruments.DrawFlightGround(p);
    ASSERT_TRUE(rig.area.Paint(p.canvas, kMapsViewFlight, Rect{0, 0, 240, 320}));
    instruments.DrawFlightInstruments(p, "Old bridge");
    view.End();
    const QString file = folder + "/flight_layers" + (scheme == kSchemeDay ? "_day.png" : "_night.png");
    ASSERT_TRUE(view.Image().save(file)) << file.toStdString();
    EXPECT_GT(view.Count({0, 0, 240, 320}, rig.scheme.Zone()), 20) << "the lines are there";
  }
}

}  // namespace
}  // namespace norvane
