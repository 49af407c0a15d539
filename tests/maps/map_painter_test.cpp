/*
 * Tests the map painter by painting into an offscreen QImage through a QtCanvas wrapped by a
 * recording canvas that keeps pens, polylines, ellipses and texts, then checking both the recorded
 * calls and the pixels. MapRig holds one view state over the box 40..50 N, 10..20 E, with a
 * scheme, fonts, layers and the tap list that a paint fills. Paint() builds a MapPaint on a fresh
 * canvas pair. Pixels are read only after both canvases are dropped, which ends the painting. A
 * gallery test writes every mode, day and night, as PNG files.
 */
#include "maps/map_painter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "map_fakes.h"
#include "maps/raster_maps.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_image.h"
#include "support/fake_platform.h"
#include "views/view_rig.h"

namespace norvane {
namespace {

// Keeps the pens, polylines and ellipses besides the texts.
class ShapeCanvas : public test::RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  struct Pen {
    Colour colour;
    int width;
    PenStyle style;
  };
  struct Line {
    Pen pen;
    std::vector<Point> points;
  };
  struct Ellipse {
    Rect rect;
    Colour brush;
  };
  // Each polyline keeps the pen set last before it, so a test can check colour, width and style
  // per line.
  std::vector<Line> polylines;
  std::vector<Ellipse> ellipses;
  // Records and then forwards, so the QtCanvas underneath still draws and the pixels can be
  // checked too.
  void SetPen(Colour colour, int width, PenStyle style) override {
    pen_ = {colour, width, style};
    RecordingCanvas::SetPen(colour, width, style);
  }
  void SetBrush(Colour colour) override {
    brush_ = colour;
    RecordingCanvas::SetBrush(colour);
  }
  void Polyline(std::span<const Point> points) override {
    polylines.push_back({pen_, {points.begin(), points.end()}});
    RecordingCanvas::Polyline(points);
  }
  void Ellipse(const Rect& rect) override {
    ellipses.push_back({rect, brush_});
    RecordingCanvas::Ellipse(rect);
  }

 private:
  // Zeroed, so a polyline drawn before any SetPen records a zero pen.
  Pen pen_{};
  Colour brush_ = 0;
};

Colour ToColour(const QColor& q) {
  return Rgb(uint8_t(q.red()), uint8_t(q.green()), uint8_t(q.blue()));
}

// One map paint offscreen at 240 x 320 (or another size) over the box 40..50 N, 10..20 E.
struct MapRig {
  explicit MapRig(QSize size = {240, 320}) : image(size, QImage::Format_RGB32) {
    state.south = 40, state.west = 10, state.north = 50, state.east = 20;
    // Twelve lines over ten degrees give a grid step of 10/12 degree, which the label test checks.
    state.latLines = state.lonLines = 12;
  }
  QImage image;
  ColourScheme scheme;
  DisplayFonts fonts = MakeDisplayFonts(std::nullopt, 1, 1);
  MapViewState state;
  MapPainter painter;
  TrackMapLayers layers;
  MapTapList taps;
  std::vector<GPS_POSITION> mainPath;
  std::unique_ptr<QtCanvas> qt;
  std::unique_ptr<ShapeCanvas> canvas;

  MapPaint Paint() {
    // The recording canvas wraps the QtCanvas, so it is dropped first; then the old painter is
    // ended before a new one opens.
    canvas.reset();
    qt.reset();  // one painter at a time on the image
    image.fill(QColor(RedOf(scheme.Bk()), GreenOf(scheme.Bk()), BlueOf(scheme.Bk())));
    qt = std::make_unique<QtCanvas>(image);
    canvas = std::make_unique<ShapeCanvas>(*qt);
    MapPaint p(*canvas, scheme, fonts, state);
    // The box's centre, so the marker lands on the frame's centre.
    p.position = {15, 45, 0};
    p.layers = &layers;
    p.taps = &taps;
    p.mainPath = mainPath;
    return p;
  }
  // Drops the canvases at the end, so recorded texts are gone; the free Paint() below keeps them
  // for checks.
  void Run(const std::function<void(MapPaint&)>& adjust = nullptr) {
    MapPaint p = Paint();
    if (adjust) adjust(p);
    painter.PaintMap(p);
    canvas.reset();
    qt.reset();
  }
  // Ends the painting so that the pixels can be read.
  void Finish() {
    canvas.reset();
    qt.reset();
  }
  Colour At(int x, int y) const { return ToColour(image.pixelColor(x, y)); }
  // The first recorded text starting with the prefix, or null when none was drawn.
  const test::DrawnText* Text(std::string_view prefix) const {
    for (const test::DrawnText& t : canvas->texts)
      if (t.text.starts_with(prefix)) return &t;
    return nullptr;
  }
};

// The rig keeps the recording canvas alive for the checks: Run() without dropping it.
void Paint(MapRig& rig, const std::function<void(MapPaint&)>& adjust = nullptr) {
  MapPaint p = rig.Paint();
  if (adjust) adjust(p);
  rig.painter.PaintMap(p);
}

class Markers : public MapMarkerSource {
 public:
  std::vector<GPS_POSITION> waypoints, sights, contacts;
  std::span<const GPS_POSITION> Sightseeing() const override { return sights; }
  std::span<const GPS_POSITION> Waypoints() const override { return waypoints; }
  std::span<const GPS_POSITION> Contacts() const override { return contacts; }
};

TEST(MapPainter, GridLabelsOnFirstMiddleAndLastLinesColouredBySign) {
  MapRig rig;
  Paint(rig);
  std::vector<std::string> labels;
  for (const test::DrawnText& t : rig.canvas->texts)
    if (t.font.height == rig.fonts.gridLabel.height && t.text.find('.') != std::string::npos) labels.push_back(t.text);
  // First, middle and last latitude lines from north to south, then the same longitude lines from
  // west to east.
  EXPECT_EQ(labels, (std::vector<std::string>{"50.0000", "45.0000", "40.0000", "10.0000", "15.0000", "20.0000"}));
  EXPECT_EQ(rig.Text("50.0000")->colour, rig.scheme.OK());
  EXPECT_EQ(rig.state.latStep, 10.0f / 12);  // recomputed by the repaint

  MapRig signs;
  // A box of one degree across the equator with two steps gives the labels 0.5, 0.0 and -0.5, one
  // of each sign.
  signs.state.south = -0.5, signs.state.north = 0.5;
  signs.state.latLines = 2;
  Paint(signs);
  EXPECT_EQ(signs.Text("0.5000")->colour, signs.scheme.OK());
  EXPECT_EQ(signs.Text("0.0000")->colour, signs.scheme.Info());
  EXPECT_EQ(signs.Text("-0.5000")->colour, signs.scheme.Err());
}

TEST(MapPainter, GridScaleAndMarkerFollowTheScreenSize) {
  for (QSize size : {QSize(240, 320), QSize(480, 640)}) {
    SCOPED_TRACE(size.width());
    MapRig rig(size);
    rig.painter.Settings().uaa = false;  // plain lines: the grid's pixels are the pen's colour
    Paint(rig);
    const int w = size.width(), h = size.height();
    const Rect f{20, 20, w - 20, h - 20};  // the margin
    // At 240 x 320 the frame is {20, 20, 220, 300}, so middleY = 20 + 280 * 6 / 12 = 160 and
    // middleX = 20 + 200 * 6 / 12 = 120.
    const int middleY = f.top + f.Height() * 6 / 12, middleX = f.left + f.Width() * 6 / 12;
    ASSERT_TRUE(rig.Text("45.0000"));
    EXPECT_EQ(rig.Text("45.0000")->rect.top, middleY - 10);
    ASSERT_TRUE(rig.Text("15.0000"));
    EXPECT_EQ(rig.Text("15.0000")->rect.left, middleX - 10);
    EXPECT_EQ(rig.Text("15.0000")->rect.bottom, f.top);
    // The heading text's height is one text line; the scale sits one line above it, both against
    // the frame's bottom right.
    const int lineHeight = rig.Text("0°")->rect.Height();
    EXPECT_EQ(rig.Text("0°")->rect.bottom, f.bottom);
    EXPECT_EQ(rig.Text("<- ")->rect.bottom, f.bottom - lineHeight);
    EXPECT_EQ(rig.Text("<- ")->rect.right, f.right);
    // the grid line through the middle and the position marker on it, in the middle of the frame
    const int py = h - (f.top + f.Height() / 2);
    rig.Finish();
    EXPECT_EQ(rig.At(middleX, py), rig.scheme.Err());
    // At 240 x 320 this is (70, 90), the crossing of the third grid lines from the left and from
    // the top, so it is the grid's gray.
    EXPECT_EQ(rig.At(f.left + f.Width() / 4, f.top + f.Height() * 3 / 12), rig.scheme.Gray());
  }
}

TEST(MapPainter, OverlaysOnlyWhileTheCountdownRuns) {
  MapRig rig;
  Paint(rig);
  EXPECT_TRUE(rig.Text("<- "));
  EXPECT_TRUE(rig.Text("   -|-\r\n"));
  EXPECT_TRUE(rig.Text("0°"));
  const test::DrawnText* scale = rig.Text("<- ");
  EXPECT_EQ(scale->text, "<- 785.767 Km ->");  // 10 degrees of longitude along 45 N
  // With the countdown at zero the scale, heading and grid labels are all left out.
  Paint(rig, [](MapPaint& p) { p.overlayCountdown = 0; });
  EXPECT_FALSE(rig.Text("<- "));
  EXPECT_FALSE(rig.Text("0°"));
  EXPECT_FALSE(rig.Text("50.0000"));
  EXPECT_TRUE(rig.Text("["));  // the liveness mark stays

  // dmvl 2 gives nautical miles: 785.767 km / 1.852 = 424.280.
  rig.painter.Settings().dmvl = 2;
  Paint(rig);
  EXPECT_EQ(rig.Text("<- ")->text, "<- 424.280 Nmi ->");

  MapRig world;  // the start box: its two edges are one meridian, its width the equator
  world.state.west = -180, world.state.east = 180, world.state.south = -90, world.state.north = 90;
  Paint(world);
  EXPECT_EQ(world.Text("<- ")->text, "<- 40030.172 Km ->");

  MapRig polar;
  polar.state.mode = MapMode::Polar2D;
  Paint(polar);
  EXPECT_FALSE(polar.Text("<- "));  // no scale in polar mode
  EXPECT_EQ(polar.Text("r = {")->text, "r = {180.0000},c = {0.00,0.00}");
}

TEST(MapPainter, LivenessMarkFlipsOnEveryRepaint) {
  MapRig rig;
  Paint(rig);
  const std::string first = rig.Text("[")->text;
  Paint(rig);
  EXPECT_NE(rig.Text("[")->text, first);
}

TEST(MapPainter, PositionMarkerAndItsSaveUnder) {
  MapRig rig;
  Paint(rig);
  rig.Finish();
  // (15, 45) is the frame's centre (120, 160)
  EXPECT_EQ(rig.At(120, 160), rig.scheme.Err());
  EXPECT_EQ(rig.At(117, 157), rig.scheme.Err());
  EXPECT_EQ(rig.At(122, 162), rig.scheme.Err());
  Rect out;
  MapPaint p = rig.Paint();
  MapLayerStyle style;
  GPS_POSITION here{15, 45, 0};
  style.points = std::span<const GPS_POSITION>(&here, 1);
  // With the same single point, the call returns -1 and puts the marker's rect, 4 pixels around
  // (120, 160), into out.
  EXPECT_EQ(rig.painter.DrawLayer(p, rig.painter.Frame(), {0, 0, 240, 320}, style, nullptr, true, true, &out), -1);
  EXPECT_EQ(out, (Rect{116, 156, 124, 164}));
  GPS_POSITION moved{16, 45, 0};
  style.points = std::span<const GPS_POSITION>(&moved, 1);
  // Moved one degree east, the same call returns 0.
  EXPECT_EQ(rig.painter.DrawLayer(p, rig.painter.Frame(), {0, 0, 240, 320}, style, nullptr, true, true, &out), 0);

  // a marker-only repaint on the same back buffer: the old marker's area comes back, the new
  // marker is drawn, the grid is not drawn again
  MapRig reference;  // the same map with the marker elsewhere
  // The reference paints the whole map once with the marker at 16 E, so under 15 E it holds only
  // grid and background.
  reference.image.fill(Qt::white);
  {
    QtCanvas qt(reference.image);
    MapPaint p(qt, reference.scheme, reference.fonts, reference.state);
    p.position = {16, 45, 0};
    reference.painter.PaintMap(p);
  }
  MapRig same;
  QImage& buffer = same.image;
  buffer.fill(Qt::white);
  auto qt = std::make_unique<QtCanvas>(buffer);
  ShapeCanvas canvas(*qt);
  MapPaint first(canvas, same.scheme, same.fonts, same.state);
  first.position = {15, 45, 0};
  same.painter.PaintMap(first);
  // The next paint only restores the old marker's area and draws the marker at its new place.
  same.state.markerOnlyUpdate = true;
  MapPaint second(canvas, same.scheme, same.fonts, same.state);
  second.position = {16, 45, 0};
  // Only texts from the marker-only paint are checked below.
  const size_t textsBefore = canvas.texts.size();
  same.painter.PaintMap(second);
  const std::vector<test::DrawnText> texts = canvas.texts;
  qt.reset();  // the painting ends: the pixels can be read
  for (Point at : {Point{120, 160}, Point{117, 157}, Point{122, 162}})
    EXPECT_EQ(buffer.pixel(at.x, at.y), reference.image.pixel(at.x, at.y)) << at.x << "," << at.y;
  // 16 E maps to x = 20 + 200 * 0.6 = 140 on the middle row.
  EXPECT_EQ(ToColour(buffer.pixelColor(140, 160)), same.scheme.Err());
  // The paint clears the flag, so the repaint after it is a full one.
  EXPECT_FALSE(same.state.markerOnlyUpdate);
  for (size_t i = textsBefore; i < texts.size(); ++i)
    EXPECT_EQ(texts[i].text.find(".0000"), std::string::npos) << texts[i].text;
}

TEST(MapPainter, WaypointTapsOnePerPointAndMarkerStyles) {
  MapRig rig;
  Markers markers;
  // The fifth field is the mark; (25, 45) lies east of the box.
  markers.waypoints = {{12, 42, 0, 0, 0}, {25, 45, 0, 0, 0}, {18, 48, 0, 0, 2}};
  Paint(rig, [&](MapPaint& p) { p.markerSource = &markers; });
  ASSERT_EQ(rig.taps.size(), 3u);
  EXPECT_EQ(rig.taps[1], Rect{});  // outside the box: an empty slot
  // (12, 42): x 20 + 200 * 0.2 = 60, y 320 - (20 + 280 * 0.2) = 244
  EXPECT_EQ(rig.taps[0], (Rect{56, 240, 64, 248}));
  // mark 2: a wider Err circle under an L circle
  const Rect m = rig.taps[2];
  bool wide = false, inner = false;
  for (const auto& e : rig.canvas->ellipses) {
    // The wide circle reaches 3 pixels past the tap rect on each side.
    if (e.rect == Rect{m.left - 3, m.top - 3, m.right + 3, m.bottom + 3} && e.brush == rig.scheme.Err()) wide = true;
    if (e.rect == m && e.brush == rig.scheme.OK()) inner = true;
  }
  EXPECT_TRUE(wide);
  EXPECT_TRUE(inner);
}

TEST(MapPainter, SegmentColouringAndDottedRoutes) {
  MapRig rig;
  // The fourth field is the segment: segments 1, 2 and 3 give three polylines whose colours
  // alternate.
  rig.mainPath = {{11, 41, 0, 1}, {12, 42, 0, 1}, {13, 43, 0, 2}, {14, 44, 0, 2}, {16, 46, 0, 3}};
  Paint(rig);
  std::vector<Colour> colours;
  for (const auto& line : rig.canvas->polylines) {
    colours.push_back(line.pen.colour);
    EXPECT_EQ(line.pen.width, 2);  // "Map Line Size"
  }
  EXPECT_EQ(colours, (std::vector<Colour>{rig.scheme.OK(), rig.scheme.Info(), rig.scheme.OK()}));

  MapRig route;
  route.layers.overlays.push_back({});
  route.layers.overlays.back().kind = kMapTransportRoute;
  // Marks 1 and 3 on the second and fourth points; the others are unmarked.
  route.layers.overlays.back().points = {{11, 41, 0, 0, 0}, {12, 42, 0, 0, 1}, {13, 43, 0, 0, 0}, {14, 44, 0, 0, 3}};
  Paint(route);
  ASSERT_EQ(route.canvas->polylines.size(), 1u);
  EXPECT_EQ(route.canvas->polylines[0].pen.style, PenStyle::Dot);
  EXPECT_EQ(route.canvas->polylines[0].points.size(), 4u);
  // markers only on the two marked points (plus the position's, which is a rectangle)
  int circles = 0;
  // Mark circles are 8 wide and the wide circle 14 (8 plus 3 on each side); the position's
  // rectangle is not an ellipse.
  for (const auto& e : route.canvas->ellipses) circles += e.rect.Width() == 8 || e.rect.Width() == 14;
  EXPECT_EQ(circles, 3);  // mark 1: one circle; mark 3: two
}

TEST(MapPainter, ZonesAreFilledUnderTheGrid) {
  MapRig rig;
  rig.layers.overlays.push_back({});
  POINTDRAWINGX& zone = rig.layers.overlays.back();
  zone.kind = kMapZone;
  zone.points = {{11, 41}, {19, 41}, {19, 49}, {11, 49}};
  zone.penColour = Rgb(0, 0, 200);
  zone.fillColour = Rgb(200, 200, 0);
  Paint(rig);
  rig.canvas.reset();
  rig.qt.reset();
  // (100, 130) is about 14 E, 46.1 N, inside the zone and off every grid line, so it shows the
  // fill.
  EXPECT_EQ(rig.At(100, 130), Rgb(200, 200, 0));
}

TEST(MapPainter, RasterImageHidesTheGridLinesButNotTheLabels) {
  QTemporaryDir folder;
  const std::string maps = folder.path().toStdString();
  QImage tile(500, 500, QImage::Format_RGB32);
  tile.fill(QColor(0, 128, 0));
  // The name gives bounds 10..20 E, 40..50 N and a size of 500 x 500, that is 50 pixels a degree.
  ASSERT_TRUE(tile.save(QString::fromStdString(maps + "/10.0_50.0_20.0_40.0_500_500.png")));
  test::FakeMapWindow window;
  test::FakePlatform platform;
  QtImageStore images;
  MapSettings settings;
  MapView view(window, settings);
  RasterMapSettings rs;
  rs.mapsDirectory = maps;
  // lof turns offline maps on, so the scan takes the file.
  rs.lof = true;
  RasterMaps raster(view, window, images, platform.http, platform.uiThread, rs);
  raster.ScanMapsDirectory();
  ASSERT_EQ(raster.Collection().size(), 1u);

  view.State().south = 40, view.State().west = 10, view.State().north = 50, view.State().east = 20;
  MapRig rig;
  rig.painter.Settings().uaa = false;  // whole-pixel lines
  auto paintOver = [&](int viewId) {
    MapPaint p = rig.Paint();
    // The paint runs on the map view's own state, so the fitting to the image shows in
    // view.State() afterwards.
    MapPaint q(p.canvas, p.scheme, p.fonts, view.State());
    q.raster = &raster;
    q.viewId = viewId;
    q.position = {15, 45};
    rig.painter.PaintMap(q);
  };
  paintOver(kMapsViewMap);
  EXPECT_TRUE(raster.ImagePresent());
  EXPECT_TRUE(rig.Text("45.0000"));  // the labels stay
  rig.canvas.reset();
  rig.qt.reset();
  // the box is fitted to the image's scale (50 pixels a degree) around 15 E, 45 N; no margin over
  // an image: the longitude line of 15 E runs through x 120, and the image is there
  EXPECT_NEAR(view.State().west, 12.6, 1e-4);
  EXPECT_NEAR(view.State().north, 48.2, 1e-4);
  // (120, 60) lies on the 15 E line, yet shows the image's green.
  EXPECT_EQ(rig.At(120, 60), Rgb(0, 128, 0));

  // on the Path view the lines are drawn (over the background: the image is not drawn there)
  paintOver(kMapsViewPath);
  rig.canvas.reset();
  rig.qt.reset();
  // The same pixel is the grid's gray once the image is not drawn.
  EXPECT_EQ(rig.At(120, 60), rig.scheme.Gray());
}

// Paints the map in every mode, day and night, into PNG files: into $NORVANE_MAPS_PNG_DIR when
// it is set (for looking at them), else into a temporary folder. The pictures differ between
// the schemes and are not blank.
TEST(MapGallery, EveryModeInDayAndNight) {
  QTemporaryDir temporary;
  QString folder = temporary.path();
  if (const char* wanted = std::getenv("NORVANE_MAPS_PNG_DIR"); wanted && *wanted) {
    QDir().mkpath(wanted);
    folder = QString::fromLocal8Bit(wanted);
  }
  struct Picture {
    const char* name;
    std::function<void(MapRig&)> setUp;
    std::function<void(MapPaint&)> adjust;
  };
  Markers markers;
  markers.waypoints = {{12, 42, 0, 0, 0}, {17, 47.5, 0, 0, 1}, {18, 43, 0, 0, 2}, {13, 48, 0, 0, 3}};
  markers.contacts = {{16.5, 41.5}};
  auto scene = [](MapRig& rig) {
    rig.mainPath.clear();
    for (int i = 0; i <= 40; ++i)
      rig.mainPath.push_back({11 + i * 0.2, 41 + 4 * std::sin(i * 0.2) + i * 0.05, 0, uint32_t(i / 10)});
    rig.layers.overlays.push_back({});
    rig.layers.overlays.back().kind = kMapZone;
    rig.layers.overlays.back().points = {{12, 44}, {14, 44}, {14.5, 46}, {12.5, 46.5}};
    rig.layers.overlays.push_back({});
    rig.layers.overlays.back().kind = kMapTransportRoute;
    rig.layers.overlays.back().points = {{10.5, 49}, {13, 48, 0, 0, 1}, {16, 49, 0, 0, 1}, {19, 47}};
  };
  const Picture pictures[] = {
      {"map_cartesian", scene, nullptr},
      {"map_cartesian_rotated",
       [&](MapRig& rig) {
         scene(rig);
         rig.state.rotationDeg = 30;
       },
       nullptr},
      {"map_polar",
       [&](MapRig& rig) {
         scene(rig);
         rig.state.mode = MapMode::Polar2D;
         rig.state.polarRange = 60;
         rig.state.polarRings = 3;
       },
       nullptr},
      {"map_cartesian3d",
       [&](MapRig& rig) {
         scene(rig);
         rig.state.mode = MapMode::Cartesian3D;
         rig.state.halfSpan = 5;
         rig.state.eyeZ = -16;
         rig.state.rotX = -1.2f;
       },
       nullptr},
      {"map_polar3d",
       [&](MapRig& rig) {
         scene(rig);
         rig.state.mode = MapMode::Polar3D;
         rig.state.halfSpan = 5;
         rig.state.eyeZ = -16;
         rig.state.rotX = -1.2f;
       },
       nullptr},
      {"map_path_view", scene,
       [](MapPaint& p) {
         p.viewId = kMapsViewPath;
         p.trackState = 1;
       }},
      {"map_path_view_3d",  // the following camera, heading 30 degrees east of north from 15 E, 45 N
       [&](MapRig& rig) {
         scene(rig);
         rig.state.mode = MapMode::Cartesian3D;
         rig.state.halfSpan = 5;
         rig.state.eyeZ = -16;
         rig.state.rotationDeg = -30;
       },
       [](MapPaint& p) {
         p.viewId = kMapsViewPath;
         p.trackState = 1;
       }},
  };
  for (const Picture& picture : pictures) {
    QImage shots[2];
    for (int scheme : {kSchemeDay, kSchemeNight}) {
      MapRig rig;
      rig.scheme.SetScheme(scheme);
      picture.setUp(rig);
      rig.Run([&](MapPaint& p) {
        p.markerSource = &markers;
        if (picture.adjust) picture.adjust(p);
      });
      const QString file = folder + "/" + picture.name + (scheme == kSchemeDay ? "_day.png" : "_night.png");
      ASSERT_TRUE(rig.image.save(file)) << file.toStdString();
      QImage back(file);
      ASSERT_FALSE(back.isNull());
      int differing = 0;
      // Counts samples on every fourth row and column that differ from the top left pixel; more
      // than 100 means the picture is not blank.
      const QRgb first = back.pixel(0, 0);
      for (int y = 0; y < back.height(); y += 4)
        for (int x = 0; x < back.width(); x += 4) differing += back.pixel(x, y) != first;
      EXPECT_GT(differing, 100) << picture.name;
      shots[scheme == kSchemeDay ? 0 : 1] = back;
    }
    // The day and night pictures of one mode must differ.
    EXPECT_NE(shots[0], shots[1]) << picture.name;
  }
}

}  // namespace
}  // namespace norvane

namespace norvane {
namespace {

class RecordedCompass : public MapCompass {
 public:
  struct Call {
    Rect square;
    double angle;
    int mode;
    Colour first, second;
  };
  std::vector<Call> calls;
  // Records each draw with its square, angle, mode and colours, and draws nothing.
  void Draw(Canvas&, const Rect& square, double angle, int mode, Colour first, Colour second) override {
    calls.push_back({square, angle, mode, first, second});
  }
};

TEST(MapPainter, CompassOnTheMapOnlyWhenAskedAndNorthUp) {
  struct Case {
    bool mpc, mrp;
    int viewId;
    bool markerOnly;
    bool drawn;
  };
  // Only the first case draws: mpc on, mrp off, the Map view and a full repaint.
  const Case cases[] = {{true, false, kMapsViewMap, false, true},
                        {false, false, kMapsViewMap, false, false},
                        {true, true, kMapsViewMap, false, false},
                        {true, false, kMapsViewPath, false, false},
                        {true, false, kMapsViewMap, true, false}};
  for (const Case& c : cases) {
    MapRig rig;
    RecordedCompass compass;
    rig.state.rotationDeg = 20;
    rig.state.markerOnlyUpdate = c.markerOnly;
    Paint(rig, [&](MapPaint& p) {
      p.compass = &compass;
      p.mpc = c.mpc;
      p.mrp = c.mrp;
      p.viewId = c.viewId;
      p.course = 84.5;
    });
    ASSERT_EQ(compass.calls.size(), c.drawn ? 1u : 0u) << c.mpc << c.mrp << c.viewId << c.markerOnly;
    if (!c.drawn) continue;
    // A 100 pixel square centred on the frame's centre (120, 160).
    EXPECT_EQ(compass.calls[0].square, (Rect{70, 110, 170, 210}));
    // The course plus the map's rotation: 84.5 + 20 = 104.5.
    EXPECT_DOUBLE_EQ(compass.calls[0].angle, 104.5);
    EXPECT_EQ(compass.calls[0].mode, 0);
    EXPECT_EQ(compass.calls[0].first, rig.scheme.Gray());
  }
  // playing back towards a target due east: the bearing in radians plus the rotation
  MapRig rig;
  RecordedCompass compass;
  Paint(rig, [&](MapPaint& p) {
    p.compass = &compass;
    p.mpc = true;
    p.mrp = false;
    p.trackState = 3;
    // 16 E, 45 N lies due east of the position at 15 E, 45 N, a bearing of pi/2 with the rotation
    // at zero.
    p.playbackTarget = PointF{16, 45};
  });
  ASSERT_EQ(compass.calls.size(), 1u);
  EXPECT_NEAR(compass.calls[0].angle, kMapPi / 2, 1e-3);
  EXPECT_EQ(compass.calls[0].mode, 2);
  EXPECT_EQ(compass.calls[0].first, rig.scheme.Info());
  EXPECT_EQ(compass.calls[0].second, rig.scheme.OK());
}

class NamedWaypoints : public MapMarkerSource {
 public:
  // The first two lie 0.05 degrees apart, one pixel on this map, so their 8 pixel tap rects
  // overlap; the third is outside the box.
  std::vector<GPS_POSITION> points = {{12, 42}, {12.05, 42.05}, {25, 45}};
  std::span<const GPS_POSITION> Waypoints() const override { return points; }
  std::optional<std::string> MarkerText(size_t index) const override { return "waypoint " + std::to_string(index); }
};

TEST(MapPainter, TappedMarkerTextsLastDrawnFirst) {
  MapRig rig;
  NamedWaypoints waypoints;
  Paint(rig, [&](MapPaint& p) { p.markerSource = &waypoints; });
  test::FakeMapWindow window;
  MapSettings settings;
  MapView view(window, settings);
  view.SetMarkerTaps(&rig.taps, &waypoints);
  // (12, 42) at (60, 244); (12.05, 42.05) at (61, 243): both cover (60, 244)
  EXPECT_EQ(view.MarkerTextAt(60, 244), "waypoint 1");
  // This point lies only in the first waypoint's rect {56, 240, 64, 248}.
  EXPECT_EQ(view.MarkerTextAt(57, 247), "waypoint 0");
  EXPECT_FALSE(view.MarkerTextAt(120, 30));
  EXPECT_FALSE(view.MarkerTextAt(0, 0));  // the empty slot of the waypoint outside the box
}

}  // namespace
}  // namespace norvane
