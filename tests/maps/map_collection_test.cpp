#include "maps/map_collection.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(MapFileName, BoundsAndSizeFromTheName) {
  struct Case {
    const char* name;
    bool taken;
    float west, north, east, south;
    unsigned width, height;
  };
  const Case cases[] = {
      {"10.5_45.2_10.6_45.1_800_600.png", true, 10.5f, 45.2f, 10.6f, 45.1f, 800, 600},
      {"10.5_45.2_10.6_45.1.jpg", true, 10.5f, 45.2f, 10.6f, 45.1f, 0, 0},  // the size comes from the image
      {"-3.25_51.5_-3.0_51.25_100_50.GIF", true, -3.25f, 51.5f, -3.0f, 51.25f, 100, 50},
      {"a_b_c_d.png", false, 0, 0, 0, 0, 0, 0},  // south reads as 0
      {"10.5_45.2_10.6_0_800_600.png", false, 0, 0, 0, 0, 0, 0},
      {"10.5_45.2_10.6.png", false, 0, 0, 0, 0, 0, 0},
      {"10.5_45.2_10.6_45.1_800_600.bmp", false, 0, 0, 0, 0, 0, 0},
      {"10.5_45.2_10.6_45.1_800_600.pngx", false, 0, 0, 0, 0, 0, 0},
      {"10.5_45.2_10.6_45.1_800_600", false, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<MAP_COLLECTION> map = ParseMapFileName(c.name);
    ASSERT_EQ(bool(map), c.taken) << c.name;
    if (!map) continue;
    EXPECT_FLOAT_EQ(map->west, c.west) << c.name;
    EXPECT_FLOAT_EQ(map->north, c.north) << c.name;
    EXPECT_FLOAT_EQ(map->east, c.east) << c.name;
    EXPECT_FLOAT_EQ(map->south, c.south) << c.name;
    EXPECT_EQ(map->width, c.width) << c.name;
    EXPECT_EQ(map->height, c.height) << c.name;
  }
}

TEST(MapFileName, ScaleIsTheWidthInMilesAlongTheMiddleLatitude) {
  MAP_COLLECTION map = *ParseMapFileName("0_1_1_-1_100_100.png");
  // one degree of longitude on the equator: 111.19 km
  EXPECT_NEAR(MapScaleMetric(map), 69.09, 0.05);
}

MAP_COLLECTION Map(float west, float north, float east, float south, float scale = 0) {
  MAP_COLLECTION m;
  m.west = west, m.north = north, m.east = east, m.south = south;
  m.width = 1000, m.height = 1000;
  m.scaleMetric = scale;
  return m;
}

MapViewState Box(double south, double west, double north, double east) {
  MapViewState s;
  s.south = south, s.west = west, s.north = north, s.east = east;
  return s;
}

TEST(MapScore, PercentOfTheBoxCoveredPlusOneOnThePoint) {
  const MapViewState box = Box(0, 0, 10, 10);
  struct Case {
    MAP_COLLECTION map;
    double lon, lat;
    int score;
  };
  const Case cases[] = {
      {Map(0, 5, 5, 0), 8, 8, 25},          // a quarter of the box
      {Map(0, 5, 5, 0), 2, 2, 26},          // ... with the point on it
      {Map(-10, 20, 20, -10), 5, 5, 101},   // covers all of it
      {Map(11, 5, 12, 0), 5, 5, 0},         // wholly outside
      {Map(2, 8, 5, 5), 5, 5, 10},          // 3 x 3 of 100: 9, on its corner: +1
      {Map(-5, 3.3f, 3.3f, -5), 9, 9, 10},  // 3.3 x 3.3: 10.89 truncated
  };
  for (const Case& c : cases) EXPECT_EQ(MapScore(c.map, box, c.lon, c.lat), c.score) << c.map.west;
  // a box of no size inside the map is covered whole
  EXPECT_EQ(MapScore(Map(0, 5, 5, 0), Box(2, 2, 2, 2), 2, 2), 101);
}

TEST(ChooseMap, OnePerScaleMostDetailedFirstPickedByZoomDepth) {
  MapViewState box = Box(0, 0, 10, 10);
  EXPECT_FALSE(ChooseMap({}, box, 5, 5));

  // two maps of the same scale (10.2 and 10.9 miles): the better one; the later on a tie
  std::vector<MAP_COLLECTION> same = {Map(0, 10, 10, 0, 10.2f), Map(0, 5, 5, 0, 10.9f)};
  EXPECT_EQ(ChooseMap(same, box, 5, 5), 0);
  same[1] = Map(0, 10, 10, 0, 10.9f);
  EXPECT_EQ(ChooseMap(same, box, 5, 5), 1);

  // 2, 10 and 50 miles wide, all covering the box
  const std::vector<MAP_COLLECTION> scales = {Map(0, 10, 10, 0, 50), Map(0, 10, 10, 0, 2), Map(0, 10, 10, 0, 10)};
  struct Case {
    unsigned depth;
    int chosen;
    unsigned depthAfter;
  };
  for (const Case& c : {Case{0, 1, 0}, Case{1, 2, 1}, Case{2, 0, 2}, Case{7, 0, 2}}) {
    box.zoomOutDepth = c.depth;
    EXPECT_EQ(ChooseMap(scales, box, 5, 5), c.chosen) << c.depth;
    EXPECT_EQ(box.zoomOutDepth, c.depthAfter);
  }

  // a candidate more than 50 points better keeps a poorer map of another scale out
  const std::vector<MAP_COLLECTION> rivals = {Map(0, 10, 10, 0, 2), Map(0, 2, 2, 0, 30)};
  box.zoomOutDepth = 5;
  EXPECT_EQ(ChooseMap(rivals, box, 5, 5), 0);
  EXPECT_EQ(box.zoomOutDepth, 0u);

  // nothing covers the box
  box.zoomOutDepth = 3;
  EXPECT_FALSE(ChooseMap({Map(20, 30, 30, 20, 5)}, box, 5, 5));
  EXPECT_EQ(box.zoomOutDepth, 0u);
}

TEST(MapPixels, ImageToWorldAndBack) {
  MAP_COLLECTION m = Map(10, 46, 11, 45);
  m.width = 800, m.height = 400;
  const PointF w = MapPixelToWorld(m, 200, 100);
  EXPECT_FLOAT_EQ(w.x, 10.25f);
  EXPECT_FLOAT_EQ(w.y, 45.75f);
  EXPECT_EQ(MapWorldToPixel(m, 10.25, 45.75), (Point{200, 100}));
  EXPECT_EQ(MapWorldToPixel(m, 10.5, 45.125), (Point{400, 350}));
}

}  // namespace
}  // namespace norvane
