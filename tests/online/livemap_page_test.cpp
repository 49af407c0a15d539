// The live map's page as shipped (with Leaflet from the build folder) in headless Chromium, its
// tiles from a loopback server: the query places and sizes the map, and setposition moves the
// marker.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "curl/loopback_http_server.h"
#include "support/temp_dir.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;
using test::LoopbackHttpServer;
using test::TempDir;

// Run after the page's own scripts once it has loaded: reads the marker, calls setposition as
// the program does, reads it again and writes what it saw into the page.
constexpr const char* kProbe = R"(window.addEventListener('load', function () {
  var icon = document.querySelector('.leaflet-marker-icon');
  var start = window.livemap.marker.getLatLng();
  var before = icon.getBoundingClientRect();
  setposition(11.502000, 48.250500, 500.000000);
  var after = icon.getBoundingClientRect();
  var moved = window.livemap.marker.getLatLng();
  var map = document.getElementById('map');
  var out = document.createElement('pre');
  out.id = 'probe';
  out.textContent = [start.lat, start.lng, moved.lat, moved.lng, Math.round(after.left - before.left),
                     Math.round(after.top - before.top), map.clientWidth, map.clientHeight].join(' ');
  document.body.appendChild(out);
});
)";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LiveMapPage, LoadsTilesFromTheGivenSourceAndSetpositionMovesTheMarker) {
  // the shipped files, plus the probe after the page's own scripts
  TempDir dir;
  fs::copy(NORVANE_LIVEMAP_DIR, dir.Path(), fs::copy_options::recursive);
  std::string page = Read(fs::path(dir.Path()) / "g1.html");
  const std::string own = "<script src=\"livemap.js\"></script>";
  ASSERT_NE(page.find(own), std::string::npos);
  page.replace(page.find(own), own.size(), own + "\n<script src=\"probe.js\"></script>");
  dir.Write("g1.html", page);
  dir.Write("probe.js", kProbe);

  LoopbackHttpServer server;
  const std::string tiles = server.Url("/tiles/{z}/{x}/{y}.png");
  // the fixed point as the program sends it: its latitude in x, its longitude in y
  const std::string url = "file://" + dir.Path() + "/g1.html?w=400&h=300&y=11.500000&x=48.250000&tiles=" + tiles;
  const std::string command =
      "timeout 90 chromium --headless --no-sandbox --disable-gpu --no-first-run "
      "--user-data-dir='" +
      dir.Path() + "/profile' --virtual-time-budget=5000 --dump-dom '" + url + "' 2>'" + dir.Path() + "/chromium.log'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string dom;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) dom.append(buffer, n);
  const int status = ::pclose(pipe);
  if (dom.empty()) {
    GTEST_SKIP() << "Chromium could not start here (exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                 << "), so the live map's page was not tried: "
                 << Read(fs::path(dir.Path()) / "chromium.log").substr(0, 600);
  }

  std::smatch probe;
  ASSERT_TRUE(std::regex_search(dom, probe, std::regex("<pre id=\"probe\">([^<]*)</pre>"))) << dom.substr(0, 2000);
  std::istringstream values(probe[1].str());
  double startLat, startLng, lat, lng, dx, dy, width, height;
  values >> startLat >> startLng >> lat >> lng >> dx >> dy >> width >> height;
  EXPECT_DOUBLE_EQ(startLat, 48.25);  // the fixed point, read the program's way round
  EXPECT_DOUBLE_EQ(startLng, 11.5);
  EXPECT_DOUBLE_EQ(lat, 48.2505);  // setposition(x longitude, y latitude, z)
  EXPECT_DOUBLE_EQ(lng, 11.502);
  EXPECT_GT(dx, 10);  // east and north on the screen: the marker moved, the map stayed
  EXPECT_LT(dy, -5);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);

  bool tileAsked = false;
  for (const std::string& head : server.Requests()) tileAsked |= head.rfind("GET /tiles/15/", 0) == 0;
  EXPECT_TRUE(tileAsked) << "no tile was asked of the loopback server";
}

}  // namespace
}  // namespace norvane
