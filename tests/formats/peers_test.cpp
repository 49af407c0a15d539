#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "formats/gpx_reader.h"
#include "formats/gpx_writer.h"
#include "formats/kml_file.h"
#include "formats/loc_file.h"
#include "formats_rig.h"
#include "support/calendar_time.h"

namespace norvane::test {
namespace {

// The points gpsbabel reads from a file: "lat,lon,alt" rows of its unicsv output, waypoints,
// then routes, then tracks.
std::vector<std::string> Babel(const std::string& format, const std::string& file) {
  std::vector<std::string> rows;
  for (const char* kind : {"-w", "-r", "-t"}) {
    std::istringstream out(CommandOutput(std::string("gpsbabel ") + kind + " -i " + format + " -f '" + file +
                                         "' -o unicsv -F - 2>/dev/null"));
    std::string line;
    std::vector<std::string> header;
    while (std::getline(out, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<std::string> cells;
      std::stringstream split(line);
      std::string cell;
      while (std::getline(split, cell, ',')) cells.push_back(cell);
      if (header.empty()) {
        header = cells;
        continue;
      }
      auto column = [&](const char* name) -> std::string {
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
          if (header[i] == name) return cells[i];
        return "";
      };
      char text[128];
      auto number = [&](const char* name) { return std::strtod(column(name).c_str(), nullptr); };
      std::snprintf(text, sizeof text, "%.5f,%.5f,%.1f", number("Latitude"), number("Longitude"), number("Altitude"));
      rows.push_back(text);
    }
  }
  return rows;
}

std::string Row(double lat, double lon, double alt) {
  char text[128];
  std::snprintf(text, sizeof text, "%.5f,%.5f,%.1f", lat, lon, alt);
  return text;
}

bool HaveGpsbabel() {
  return !CommandOutput("gpsbabel -V 2>/dev/null").empty();
}

TEST(Peers, GpsbabelReadsOurGpxKmlAndLocWithTheSamePoints) {
  ASSERT_TRUE(HaveGpsbabel()) << "gpsbabel is a test peer (scripts/install-deps.sh)";
  TempDir dir;
  std::vector<GPS_CURRENT> points(4);
  std::vector<std::string> expected;
  for (int k = 0; k < 4; ++k) {
    points[k].x = 23.5 + k * 0.123456;
    points[k].y = -37.9 + k * 0.01;
    points[k].z = 100.5 * k - 20;
    points[k].utcTime = CalendarTime(2010, 3, 2, 14, 5, 9 + k);
    expected.push_back(Row(points[k].y, points[k].x, points[k].z));
  }
  points[2].utcTime = {};  // a point without time
  for (bool asTrack : {true, false}) {
    ASSERT_TRUE(NewGpxDocument(dir.File("t.gpx"), [&](GpxWriter& w) {
                  GpxTrackElement(w, "A & B", points, 1, asTrack, 0, 1);
                }).ok);
    EXPECT_EQ(Babel("gpx", dir.File("t.gpx")), expected) << (asTrack ? "trk" : "rte");
  }
  ASSERT_TRUE(NewGpxDocument(dir.File("w.gpx"), [&](GpxWriter& w) {
                for (const GPS_CURRENT& p : points) {
                  GpxPoint point;
                  point.name = "W <1>";
                  point.x = p.x, point.y = p.y, point.z = p.z;
                  GpxPointElement(w, point, GpxPointKind::Waypoint, 1);
                }
              }).ok);
  EXPECT_EQ(Babel("gpx", dir.File("w.gpx")), expected);
  EXPECT_EQ(
      CommandOutput("xmllint --noout --schema " NORVANE_DATA_DIR "/xsd/gpx10.xsd '" + dir.File("w.gpx") + "' 2>&1"),
      dir.File("w.gpx") + " validates\n");

  TRACK_PARAMS track;
  track.name = "K";
  track.points = points;
  ASSERT_TRUE(WriteTrackKml(track, dir.File("t.kml"), false).ok);
  EXPECT_EQ(Babel("kml", dir.File("t.kml")), expected);
  ASSERT_TRUE(WriteLoc(dir.File("t.loc"), 4, [&](size_t k, std::string& name, double& x, double& y) {
                name = "WP " + std::to_string(k + 1);
                x = points[k].x;
                y = points[k].y;
              }).ok);
  std::vector<std::string> flat;
  for (const GPS_CURRENT& p : points) flat.push_back(Row(p.y, p.x, 0));
  EXPECT_EQ(Babel("geo", dir.File("t.loc")), flat);
}

// gpsbabel reads the `speed` of our track exports as the speed that was recorded: GPX 1.0 gives it in metres per
// second, and so does gpsbabel's unicsv Speed column (its NMEA output of the same file gives 19.44 knots for 10 m/s).
TEST(Peers, GpsbabelReadsTheRecordedSpeedFromOurGpx) {
  ASSERT_TRUE(HaveGpsbabel());
  TempDir dir;
  const double kmh[] = {36, 45, 7.2, 100};
  std::vector<GPS_CURRENT> points(4);
  std::vector<std::string> expected;
  for (int k = 0; k < 4; ++k) {
    points[k].x = 8 + k * 0.001;
    points[k].y = 47;
    points[k].speedKmh = kmh[k];
    points[k].utcTime = CalendarTime(2010, 3, 2, 14, 5, 9 + k);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", kmh[k] / 3.6);
    expected.push_back(text);
  }
  auto speeds = [](const std::string& kind, const std::string& file) {
    std::istringstream out(CommandOutput("gpsbabel " + kind + " -i gpx -f '" + file + "' -o unicsv -F - 2>/dev/null"));
    std::vector<std::string> cells, header;
    std::string line;
    std::vector<std::string> found;
    while (std::getline(out, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::stringstream split(line);
      std::string cell;
      cells.clear();
      while (std::getline(split, cell, ',')) cells.push_back(cell);
      if (header.empty()) {
        header = cells;
        continue;
      }
      for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
        if (header[i] == "Speed") found.push_back(cells[i]);
    }
    return found;
  };
  ASSERT_TRUE(
      NewGpxDocument(dir.File("t.gpx"), [&](GpxWriter& w) { GpxTrackElement(w, "T", points, 1, true, 0, 1); }).ok);
  EXPECT_EQ(speeds("-t", dir.File("t.gpx")), expected);
  // the recording backup is a route, whose speeds gpsbabel does not read: its texts are the same
  ASSERT_TRUE(WriteGpxRouteDocument(dir.File("norvbackup.gpx"), "R", points, 0).ok);
  XMLDocument backup(dir.File("norvbackup.gpx"));
  std::vector<XMLElement*> found;
  backup.GetRoot()->GetAllDescendants("? == \"speed\"", found);
  std::vector<std::string> written;
  for (XMLElement* e : found) written.push_back(e->GetContents()[0]->GetText());
  EXPECT_EQ(written, (std::vector<std::string>{"10.000000", "12.500000", "2.000000", "27.777779"}));
}

// Every sample file imports without a crash and gives the points gpsbabel reads from it.
TEST(Peers, EverySampleFileImportsWithTheCountGpsbabelReports) {
  ASSERT_TRUE(HaveGpsbabel());
  const std::filesystem::path data = NORVANE_DATA_DIR;
  struct Kind {
    const char* folder;
    const char* babel;
  };
  int files = 0;
  for (const Kind kind : {Kind{"gpx", "gpx"}, Kind{"kml", "kml"}, Kind{"loc", "geo"}}) {
    for (const auto& entry : std::filesystem::directory_iterator(data / kind.folder)) {
      const std::string path = entry.path().string();
      const size_t babel = Babel(kind.babel, path).size();
      size_t ours = 0;
      if (std::string(kind.folder) == "gpx") {
        GpxContent content;
        ReadGpx(path, content);
        ours = content.waypoints.size();
        for (const GpxReadRoute& r : content.routes) ours += r.allPoints;
      } else {
        FakeUi ui;
        ui.listAnswers.push_back(std::vector<bool>(10000, true));
        TextTable texts;
        std::vector<WAYPOINT> points;
        std::string name;
        if (std::string(kind.folder) == "kml")
          ReadKmlPlacemarks(ui, texts, path, points, name, false, false);
        else
          ReadLoc(path, points);
        ours = points.size();
      }
      EXPECT_EQ(ours, babel) << path;
      ++files;

      // and through the commands, answering Yes and taking everything
      FormatsRig rig;
      for (int i = 0; i < 4; ++i) rig.platform.ui.messageAnswers.push_back(IDYES);
      for (int i = 0; i < 4; ++i) rig.platform.ui.listAnswers.push_back(std::vector<bool>(10000, true));
      if (std::string(kind.folder) == "gpx")
        rig.ImportGpx(path);
      else
        rig.ImportPlacemarks(1321, path);
    }
  }
  EXPECT_EQ(files, 18);
}

}  // namespace
}  // namespace norvane::test

namespace norvane::test {
namespace {

// Damaged files of every kind read without a crash or a hang: every sample cut short at many
// places, with bytes flipped, and a few hostile texts.
TEST(BadInput, CutAndDamagedFilesReadWithoutHarm) {
  TempDir dir;
  std::vector<std::string> texts = {
      "<gpx>" + std::string(100000, '<'),
      "<gpx><wpt lat=\"1e999999\" lon=\"nan\"><ele>-inf</ele><name>&#0;&#xFFFFFFFF;&bogus;</name></wpt></gpx>",
      "<kml><Placemark><LineString><coordinates>" + std::string(50000, ',') +
          "</coordinates></LineString></Placemark></kml>",
      "<kml><Placemark><Point><coordinates>1,2,3,4,5,6</coordinates></Point></Placemark></kml>",
      "<loc><waypoint><name/><coord lat=\"\" lon=\"abc\"/></waypoint></loc>",
      std::string("\xff\xfe<\0g\0p\0x\0>\0", 10),
  };
  for (const char* folder : {"gpx", "kml", "loc"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(NORVANE_DATA_DIR) / folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (size_t cut = 1; cut < text.size(); cut += text.size() / 23 + 1) texts.push_back(text.substr(0, cut));
      std::string flipped = text;
      for (size_t i = 7; i < flipped.size(); i += 97) flipped[i] = char(flipped[i] ^ 0x5a);
      texts.push_back(flipped);
    }
  }
  FakeUi ui;
  TextTable table;
  for (const std::string& text : texts) {
    dir.Write("f.xml", text);
    GpxContent content;
    ReadGpx(dir.File("f.xml"), content);
    std::vector<WAYPOINT> points;
    std::string name;
    ui.listAnswers.push_back(std::vector<bool>(100, true));
    ReadKmlPlacemarks(ui, table, dir.File("f.xml"), points, name, false, false);
    ReadKmlPlacemarks(ui, table, dir.File("f.xml"), points, name, true, true);
    ReadLoc(dir.File("f.xml"), points);
  }
}

}  // namespace
}  // namespace norvane::test
