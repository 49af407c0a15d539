#include <gtest/gtest.h>

#include <filesystem>

#include "formats/gpx_writer.h"
#include "formats_rig.h"
#include "support/calendar_time.h"

namespace norvane::test {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n";
constexpr const char* kGpxRoot =
    "<gpx version=\"1.0\" creator=\"Norvane GPS\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns=\"http://www.topografix.com/GPX/1/0\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd\">\r\n";

std::vector<GPS_CURRENT> ThreePoints() {
  std::vector<GPS_CURRENT> points(3);
  for (int k = 0; k < 3; ++k) {
    points[k].x = 23.5 + k;
    points[k].y = 37.9;
    points[k].z = 100;
    points[k].speedKmh = 45;  // written as 12.5 metres per second
    points[k].course = 90;
    points[k].utcTime = CalendarTime(2010, 3, 2, 14, 5, 9 + k);
  }
  return points;
}

std::string Text(const std::function<void(GpxWriter&)>& write) {
  std::string out;
  files::ByteSink sink = [&](std::string_view piece) {
    out.append(piece);
    return true;
  };
  GpxWriter writer(sink);
  write(writer);
  writer.Finish();
  return out;
}

std::string PointText(const char* kind, int k, const char* indent) {
  const std::string i = indent;
  return i + "<" + kind + " lat=\"37.900000\" lon=\"" + std::to_string(23 + k) + ".500000\">\r\n" + i +
         " <ele>100.000000</ele>\r\n" + i + " <name>p #" + std::to_string(k + 1) + "</name>\r\n" + i +
         " <time>2010-03-02T14:05:" +
         (k == 0   ? "09"
          : k == 1 ? "10"
                   : "11") +
         "Z</time>\r\n" + i + " <speed>12.500000</speed>\r\n" + i + " <course>90.000000</course>\r\n" + i + "</" +
         kind + ">\r\n";
}

TEST(GpxWriter, AThreePointTrackAsTrackAndAsRouteGivesTheExactDocument) {
  const std::vector<GPS_CURRENT> points = ThreePoints();
  const std::string asTrack = Text([&](GpxWriter& w) {
    w.Declaration();
    w.OpenGpx();
    GpxTrackElement(w, "Walk & talk", points, 1, true, 0, 1);
    w.CloseGpx();
  });
  std::string expected = std::string(kDeclaration) + kGpxRoot +
                         " <trk>\r\n  <name>Walk &amp; talk</name>\r\n  <number>1</number>\r\n  <trkseg>\r\n";
  for (int k = 0; k < 3; ++k) expected += PointText("trkpt", k, "   ");
  expected += "  </trkseg>\r\n </trk>\r\n</gpx>\r\n";
  EXPECT_EQ(asTrack, expected);

  const std::string asRoute = Text([&](GpxWriter& w) { GpxTrackElement(w, "R", points, 0, false, 0, 1); });
  expected = " <rte>\r\n  <name>R</name>\r\n  <number>0</number>\r\n";
  for (int k = 0; k < 3; ++k) expected += PointText("rtept", k, "  ");
  expected += " </rte>\r\n";
  EXPECT_EQ(asRoute, expected);

  // the document as the XML library reads it back
  TempDir dir;
  ASSERT_TRUE(
      NewGpxDocument(dir.File("a.gpx"), [&](GpxWriter& w) { GpxTrackElement(w, "T", points, 1, true, 0, 1); }).ok);
  XMLDocument back(dir.File("a.gpx"));
  EXPECT_EQ(back.GetStatus(), LoadStatus::Loaded);
  EXPECT_EQ(back.GetRoot()->FindElementByPath("trk\\trkseg")->GetChildCount(), 3u);
}

TEST(GpxWriter, AWaypointCarriesNoTimeSpeedOrCourse) {
  GpxPoint point;
  point.name = "Home <1>";
  point.x = -0.5;
  point.y = 51.25;
  point.z = -3;
  point.time = CalendarTime(2010, 3, 2, 14, 5, 9);
  point.speed = 4;
  EXPECT_EQ(Text([&](GpxWriter& w) { GpxPointElement(w, point, GpxPointKind::Waypoint, 1); }),
            " <wpt lat=\"51.250000\" lon=\"-0.500000\">\r\n  <ele>-3.000000</ele>\r\n  <name>Home &lt;1&gt;</name>\r\n"
            " </wpt>\r\n");
}

TEST(GpxWriter, TimesTurnLocalToUtcAndAPointWithoutAValidTimeHasNoTimeElement) {
  EXPECT_EQ(GpxTimeText(CalendarTime(2010, 3, 2, 14, 5, 9)), "2010-03-02T14:05:09Z");
  // UTC+2: 10:00 local is 08:00 UTC; the date carries over day, month and leap-year ends
  EXPECT_EQ(GpxTimeText(LocalToUtc(CalendarTime(2010, 3, 2, 10, 0, 0), -120)), "2010-03-02T08:00:00Z");
  EXPECT_EQ(GpxTimeText(LocalToUtc(CalendarTime(2010, 1, 1, 1, 30, 0), -120)), "2009-12-31T23:30:00Z");
  EXPECT_EQ(GpxTimeText(LocalToUtc(CalendarTime(2012, 2, 28, 23, 0, 0), 90)), "2012-02-29T00:30:00Z");

  const struct {
    SYSTEMTIME time;
    bool valid;
  } cases[] = {
      {CalendarTime(2010, 3, 2, 14, 5, 9), true}, {CalendarTime(0, 0, 0), false},
      {CalendarTime(2010, 13, 1), false},         {CalendarTime(2011, 2, 29), false},
      {CalendarTime(2012, 2, 29), true},          {CalendarTime(2010, 3, 2, 24, 0, 0), false},
      {CalendarTime(2010, 3, 0), false},          {CalendarTime(2010, 3, 2, 12, 60, 0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidGpxTime(c.time), c.valid) << GpxTimeText(c.time);

  std::vector<GPS_CURRENT> points(3);
  points[0].localTime = CalendarTime(2010, 3, 2, 10, 0, 0);  // no UTC date: local turned to UTC
  points[1].utcTime = CalendarTime(2010, 3, 2, 9, 0, 0);     // UTC wins over local
  points[1].localTime = CalendarTime(2010, 3, 2, 11, 0, 0);
  // points[2]: no time at all
  const std::string text = Text([&](GpxWriter& w) { GpxTrackElement(w, "T", points, 1, false, -120, 0); });
  EXPECT_NE(text.find("<time>2010-03-02T08:00:00Z</time>\r\n  <speed>"), std::string::npos);
  EXPECT_NE(text.find("<time>2010-03-02T09:00:00Z</time>"), std::string::npos);
  EXPECT_EQ(text.find("0000-00-00"), std::string::npos);
  EXPECT_NE(text.find("  <name>p #3</name>\r\n  <speed>0.000000</speed>\r\n"), std::string::npos);
}

TEST(GpxWriter, AnEmptyTrackAndNamesWithMarkupOrControlCharacters) {
  const std::string text = Text([&](GpxWriter& w) {
    GpxTrackElement(w, std::string("a\"b'c\x01\x7f\xc3\xa9", 9), std::span<const GPS_CURRENT>(), 1, true, 0, 0);
  });
  EXPECT_EQ(text,
            "<trk>\r\n <name>a&quot;b&apos;c\x7f\xc3\xa9</name>\r\n <number>1</number>\r\n <trkseg/>\r\n</trk>\r\n");
}

TEST(GpxWriter, AFailureMidwayLeavesTheOldFileWhole) {
  TempDir dir;
  dir.Write("old.gpx", "old text");
  std::vector<GPS_CURRENT> points(10000);
  size_t told = 0;
  const files::SaveResult saved = NewGpxDocument(
      dir.File("old.gpx"), [&](GpxWriter& w) { GpxTrackElement(w, "T", points, 1, true, 0, 1); },
      [&](size_t done) {
        told = done;
        return done < 8192;  // the user gives up
      });
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(told, 8192u);
  EXPECT_EQ(dir.Read("old.gpx"), "old text");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"old.gpx"});
  // a folder that does not exist: the reason names it
  const files::SaveResult missing = NewGpxDocument(dir.File("no/such.gpx"), [](GpxWriter&) {});
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.why.find(dir.File("no")), std::string::npos) << missing.why;
}

TEST(GpxWriter, TheRecordingBackupIsARouteRootWithoutGpx) {
  TempDir dir;
  const std::vector<GPS_CURRENT> points = ThreePoints();
  ASSERT_TRUE(WriteGpxRouteDocument(dir.File("norvbackup.gpx"), "", points, 0).ok);
  std::string expected = std::string(kDeclaration) + "<rte>\r\n <name></name>\r\n <number>1</number>\r\n";
  for (int k = 0; k < 3; ++k) expected += PointText("rtept", k, " ");
  expected += "</rte>\r\n";
  EXPECT_EQ(dir.Read("norvbackup.gpx"), expected);
}

}  // namespace
}  // namespace norvane::test
