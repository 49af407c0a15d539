// The main window's GPS and simulation commands reach the real connection and simulation.
#include "app/feature_wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/startup.h"
#include "app_fixture.h"
#include "core/geodesy.h"
#include "flat_waypoints.h"
#include "formats_areas.h"

namespace norvane::test {
namespace {

// Window command identifiers used below; the tests show kSendWpl writing a $GPWPL sentence and
// kSirfToBinary a $PSRF100 sentence to the open port.
constexpr int kConnect = 102, kDisconnect = 103, kSendWpl = 361, kSirfToBinary = 401;

// Waits (bounded) until the condition holds; the reader runs on its own thread.
template <typename Condition>
bool WaitFor(Condition condition) {
  // Polls up to 400 times with 5 ms between checks, about 2 s, before giving up.
  for (int i = 0; i < 400; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last check after the final sleep, so a condition met during that sleep still counts.
  return condition();
}

TEST(GpsWiring, SpaceStepsTheSimulatedSourceThroughTheRealConnection) {
  // simu="1" makes Connect start the simulated source instead of a serial port.
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><gps simu="1"/></cfg></norv>)");
  GpsControl& gps = InstallGps(*f.program, f.W());
  ASSERT_EQ(f.program->features.gps.get(), &gps);

  f.W().OnCommand(kConnect, 0);
  ASSERT_TRUE(gps.Connection().IsRunning());
  EXPECT_TRUE(gps.Connection().IsSimulation());
  // Connecting to the simulation raises no message box.
  EXPECT_TRUE(f.platform.ui.messages.empty());

  // three taps: the satellites, the DOPs, then the first position (0, 0); a tap releases one
  // read, so each waits for the reader to take the one before
  for (uint32_t tap = 1; tap <= 3; ++tap) {
    f.W().OnKeyDown(vk::kSpace, 0);
    // The simulation's index reaches the tap count only once the reader has taken that read, so
    // the next tap is not sent early.
    ASSERT_TRUE(WaitFor([&] { return f.program->simulation.CurrentIndex() == tap; })) << "tap " << tap;
  }
  // The parsed RMC can land after the index moves, so its kind is awaited on its own.
  ASSERT_TRUE(WaitFor([&] { return f.program->receiver->Fix().lastKind == kKindRmc; }));
  EXPECT_EQ(f.program->receiver->Satellites().inViewCount, 8);
  GPS_CURRENT fix = f.program->receiver->Fix();
  EXPECT_DOUBLE_EQ(fix.x, 0);
  EXPECT_DOUBLE_EQ(fix.y, 0);
  // 22.4 knots times 1.852 km per knot is about 41.48 km/h.
  EXPECT_NEAR(fix.speedKmh, 22.4 * 1.852, 0.01);
  EXPECT_EQ(f.program->simulation.ChosenIndex(), 3u);

  f.W().OnCommand(kDisconnect, 0);
  EXPECT_FALSE(gps.Connection().IsRunning());
  ShutdownProgram(*f.program);
}

TEST(GpsWiring, PositionAndSirfCommandsWriteToTheOpenPort) {
  // A port path and speed, so Connect opens a serial port on the fake platform.
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><gps port="/dev/ttyUSB0" speed="4800"/></cfg></norv>)");
  GpsControl& gps = InstallGps(*f.program, f.W());
  f.W().OnCommand(kConnect, 0);
  ASSERT_TRUE(gps.Connection().IsRunning());
  // The fake records each open as path@speed.
  EXPECT_EQ(f.platform.serialPorts.shared->opened, std::vector<std::string>{"/dev/ttyUSB0@4800"});

  // 48.5 N and 11.25 E: the WPL writes degrees and minutes, so 0.5 degrees becomes 30.000 and 0.25
  // degrees becomes 15.000 minutes.
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) {
    fix.y = 48.5;
    fix.x = 11.25;
  });
  f.W().OnCommand(kSendWpl, 0);
  auto written = [&] {
    // The written buffer is guarded by the fake's mutex; the lambda returns a copy taken under it.
    std::lock_guard lock(f.platform.serialPorts.shared->mutex);
    return f.platform.serialPorts.shared->written;
  };
  std::vector<uint8_t> wpl = written();
  std::string text(wpl.begin(), wpl.end());
  // Only the prefix up to the checksum is compared.
  EXPECT_EQ(text.rfind("$GPWPL,4830.000,N,01115.000,E,CUR*", 0), 0u) << text;

  // a SiRF command goes out on the same port; the input protocol follows the receiver's output,
  // not the command
  size_t before = written().size();
  f.W().OnCommand(kSirfToBinary, 0);
  std::vector<uint8_t> all = written();
  // Only the bytes added after the WPL sentence are compared.
  EXPECT_EQ(std::string(all.begin() + long(before), all.end()), "$PSRF100,0,9600,8,1,0*0C\r\n");
  EXPECT_EQ(f.program->receiver->Protocol(), kProtocolNmea);
  ShutdownProgram(*f.program);
}

}  // namespace
}  // namespace norvane::test

namespace norvane::test {
namespace {

TEST(OnlineWiring, TimersAndTheLiveMapReachTheOnlineAreaWithTheReceiversFix) {
  // itu is the URL template; the request below shows %1 receiving the longitude and %2 the
  // latitude.
  AppFixture f(
      R"(<?xml version="1.0"?><norv><cfg><norv eit="1" its="10" itu="http://me.example/t?x=%1&amp;y=%2"/></cfg></norv>)");
  OnlineServices& online = InstallOnline(*f.program, f.W(), nullptr);
  ASSERT_EQ(f.program->features.online.get(), &online);
  // 4807.038 N is 48 + 7.038/60 = 48.1173 and 01131.000 E is 11 + 31/60, about 11.516667: the
  // figures in the request and the script below.
  f.program->receiver->FeedReceivedBytes(
      std::string_view("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"));
  // The upload runs on a worker thread, so the test waits for it before reading the fake's
  // requests.
  f.W().OnTimer(3);
  online.WaitForWorkers();
  EXPECT_EQ(f.platform.http.requests, std::vector<std::string>{"http://me.example/t?x=11.516667&y=48.117300"});

  f.W().OnCommand(1891, 0);
  EXPECT_EQ(f.platform.liveMap.url, "qrc:/livemap/g1.html?w=730&h=630");
  // The live-map timer pushes the receiver's fix as longitude, latitude and a third figure of 0.
  f.W().OnTimer(kLiveMapTimer);
  EXPECT_EQ(f.platform.liveMap.scripts,
            std::vector<std::string>{"javascript:setposition(11.516667,48.117300,0.000000)"});
  ShutdownProgram(*f.program);
}

TEST(OnlineWiring, PursuitTargetsJoinTheWiredWaypointListAndAWaypointOpensTheLiveMap) {
  TempHome home;
  // ipu holds two URLs separated by CR LF, one pursuit target each; the document also holds the
  // waypoint Home.
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><norv eip="1" ipu="http://a/p&#13;&#10;http://b/p"/></cfg>)"
                         R"(<waypoints><w n="Home" x="11.5" y="48.25" z="3"/></waypoints></norv>)");
  FakePlatform platform;
  FakeWindowHost host;
  auto program = std::make_unique<Program>(platform.Get());
  InitialiseProgram(*program, home.dir.string());
  MainWindow window(*program, host);
  // Built by hand rather than with AppFixture so InstallFeatures hands back the real areas checked
  // below.
  TrackAreas areas = InstallFeatures(*program, window);
  window.OnCreate();
  StartRunning(*program, window, {});

  // The targets follow the document's waypoint and are numbered by their place in ipu.
  EXPECT_EQ(FlatWaypointNames(areas.waypoints), (std::vector<std::string>{"Home", "Target 1", "Target 2"}));

  // Only the first URL has a body, giving target 1 the position 1.5, 2.5.
  platform.http.bodies["http://a/p"] = "<p><x>1.5</x><y>2.5</y></p>";
  // Timer 5 polls the pursuit URLs on a worker, hence the wait before reading the list.
  window.OnTimer(5);
  static_cast<OnlineServices&>(*program->features.online).WaitForWorkers();
  // Index 1 is Target 1, since Home sits at index 0.
  EXPECT_EQ(FlatWaypointPosition(areas.waypoints, 1), std::make_pair(1.5, 2.5));

  // "Google Map" of the selected waypoint opens the live map on it
  window.SendCommand(207);
  // Row 0 is Home.
  platform.list.selected = {0};
  window.SendCommand(1399);
  EXPECT_EQ(platform.liveMap.url, "qrc:/livemap/g1.html?w=730&h=630&y=11.500000&x=48.250000");
  ShutdownProgram(*program);
}

// The pursued parties the poll reported are the GPS view's pursuit lines: one per target, numbered
// like the targets' names, with its distance from the fix.
TEST(OnlineWiring, PursuedTargetsAreTheGpsViewsPursuitLines) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><norv><cfg><norv eip="1" ipu="http://a/p&#13;&#10;http://b/p"/></cfg>)"
                         R"(<waypoints><w n="Home" x="11.5" y="48.25" z="3"/></waypoints></norv>)");
  FakePlatform platform;
  FakeWindowHost host;
  auto program = std::make_unique<Program>(platform.Get());
  InitialiseProgram(*program, home.dir.string());
  MainWindow window(*program, host);
  InstallFeatures(*program, window);
  window.OnCreate();
  StartRunning(*program, window, {});
  program->receiver->FeedReceivedBytes(
      std::string_view("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"));
  // Paints into a recording canvas and returns the first text starting with "#1: ", or an empty
  // string when none does.
  auto pursuitText = [&] {
    RecordingCanvas canvas;
    window.OnPaint(canvas);
    for (const std::string& t : canvas.texts)
      if (t.rfind("#1: ", 0) == 0) return t;
    return std::string();
  };
  window.SendCommand(201);
  const std::string before = pursuitText();
  EXPECT_EQ(before.rfind("#1: ", 0), 0u) << "both targets are listed from the start";
  EXPECT_NE(before.find("\r\n#2: "), std::string::npos);

  // Target 1 now lies near the fix from the RMC fed above.
  platform.http.bodies["http://a/p"] = "<p><x>11.6</x><y>48.2</y></p>";
  window.OnTimer(5);
  static_cast<OnlineServices&>(*program->features.online).WaitForWorkers();
  const GPS_CURRENT fix = program->receiver->Fix();
  char line[64];
  // The expected first line: the 2D distance from the fix to target 1 in the settings' long unit,
  // with two decimals, then CR LF.
  std::snprintf(
      line, sizeof line, "#1: %.2f\r\n",
      Distance2D(float(fix.x), float(fix.y), 11.6f, 48.2f, kCurrentLongUnit, program->settings.longDistanceUnit));
  const std::string after = pursuitText();
  EXPECT_EQ(after.substr(0, std::string(line).size()), line) << after;
  EXPECT_NE(after.find("\r\n#2: "), std::string::npos);
  EXPECT_EQ(std::count(after.begin(), after.end(), '#'), 2) << "the document waypoint is no target";
  ShutdownProgram(*program);
}

TEST(FormatsWiring, TheImportExportCommandsReachTheFormatsArea) {
  // A document with no configuration.
  AppFixture f(R"(<?xml version="1.0"?><norv/>)");
  // The track and waypoint areas come from formats_areas, built apart from the window's headers.
  auto areas = MakeFormatsAreas(f.program->platform, *f.program->texts, f.program->main, f.program->settings);
  Formats& formats = InstallFormats(*f.program, f.W(), AreaTracks(*areas), AreaWaypoints(*areas));
  ASSERT_EQ(f.program->features.formats.get(), &formats);
  f.W().OnCommand(1333, 0);  // "Import GPX...": the open dialog, cancelled
  ASSERT_EQ(f.platform.ui.fileRequests.size(), 1u);
  // The fake records the request as kind, description and patterns joined by '|'.
  EXPECT_EQ(f.platform.ui.fileRequests[0], "open|GPX files|*.gpx;*.GPX");
  ShutdownProgram(*f.program);
}

}  // namespace
}  // namespace norvane::test
