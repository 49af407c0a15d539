#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/step_distance.h"
#include "app/views.h"
#include "app_fixture.h"
#include "support/allocation_count.h"
#include "support/capture.h"

namespace norvane::test {
namespace {

GpsMessage Nmea(std::string_view sentence, int32_t kind) {
  GpsMessage m;
  m.sentence = sentence;
  m.kind = kind;
  return m;
}

TEST(RepaintThrottle, OneRepaintPer800Ms) {
  AppFixture f;
  f.W().RequestRepaint();
  EXPECT_EQ(f.host.invalidates, 1);
  f.platform.clock.Advance(500);
  f.W().RequestRepaint();
  EXPECT_EQ(f.host.invalidates, 1);  // dropped
  f.platform.clock.Advance(299);
  f.W().RequestRepaint(true);
  EXPECT_EQ(f.host.paintsNow, 0);
  f.platform.clock.Advance(1);
  f.W().RequestRepaint(true);
  EXPECT_EQ(f.host.paintsNow, 1);
  f.W().ClearRepaintThrottle();
  f.W().RequestRepaint();
  EXPECT_EQ(f.host.invalidates, 2);
  // A menu change clears the throttle too.
  f.W().SetViewMenu(99, false);
  f.W().RequestRepaint();
  EXPECT_EQ(f.host.invalidates, 3);
}

TEST(RepaintThrottle, SurvivesTheTickCountWrapping) {
  AppFixture f;
  f.platform.clock.tick = 0xFFFFFF00u;
  f.W().RequestRepaint();
  f.platform.clock.Advance(0x200);  // wraps to 0x100: 512 ms later
  f.W().RequestRepaint();
  EXPECT_EQ(f.host.invalidates, 1);
  f.platform.clock.Advance(300);
  f.W().RequestRepaint();
  EXPECT_EQ(f.host.invalidates, 2);
}

TEST(PerFixWork, FrameSkipTwoListsEverySecondSentenceAndSkipsTheRest) {
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><norv gfs="2"/></cfg></norv>)");
  int checks = 0;
  f.alarms.onFix = [&](const FixEvent&) { ++checks; };
  f.W().OnCommand(299, 0);
  const char* sentences[] = {"$GPGGA,1", "$GPRMC,2", "$GPGGA,3", "$GPRMC,4"};
  for (const char* s : sentences) f.W().OnGpsData(Nmea(s, kKindGga));
  ASSERT_EQ(f.platform.list.rows.size(), 2u);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(f.platform.list.scrolledToEnd, 2);
  EXPECT_EQ(f.platform.list.rows[0][0], "$GPGGA,1");
  EXPECT_EQ(f.platform.list.rows[1][0], "$GPGGA,3");
}

TEST(PerFixWork, ChecksRunBeforeTheGateAndRepaintsFollowIt) {
  AppFixture f;
  std::vector<std::string> order;
  f.views.onFix = [&](const FixEvent&) { order.push_back("sport"); };
  f.alarms.onFix = [&](const FixEvent&) {
    order.push_back("nearest");
    order.push_back("alarms");
    order.push_back("zones");
  };
  f.waypoints.onFix = [&](const FixEvent&) { order.push_back("sights"); };
  f.maps.onFixPassed = [&](const FixEvent& fix) {
    if (fix.currentView == kViewMap) order.push_back("follow");
  };

  f.W().OnCommand(201, 0);
  f.platform.clock.Advance(1000);
  int before = f.host.invalidates;
  // A GSV sentence outside the satellites view: the checks, then the kind filter stops it.
  f.W().OnGpsData(Nmea("$GPGSV,3,1", kKindSatellites));
  EXPECT_EQ(order, (std::vector<std::string>{"sport", "nearest", "alarms", "zones", "sights"}));
  EXPECT_EQ(f.host.invalidates, before);
  // An RMC passes and repaints the GPS view.
  f.W().OnGpsData(Nmea("$GPRMC,1", kKindRmc));
  EXPECT_EQ(f.host.invalidates, before + 1);

  order.clear();
  f.W().OnCommand(204, 0);
  f.W().OnGpsData(Nmea("$GPRMC,2", kKindRmc));
  EXPECT_EQ(order, (std::vector<std::string>{"sport", "nearest", "alarms", "zones", "sights", "follow"}));
  EXPECT_TRUE(f.W().FixWork().newFix);
}

TEST(PerFixWork, BatterySaveSkipsTheChosenSentenceKind) {
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><gps bsm="2"/></cfg></norv>)");  // skip GGA
  f.W().OnCommand(214, 0);
  f.platform.clock.Advance(1000);
  int before = f.host.invalidates;
  f.W().OnGpsData(Nmea("$GPGGA,1", kKindGga));
  EXPECT_EQ(f.host.invalidates, before);
  f.W().OnGpsData(Nmea("$GPRMC,1", kKindRmc));
  EXPECT_EQ(f.host.invalidates, before + 1);
}

TEST(PerFixWork, DistanceTotalsStartWithTheSecondFix) {
  AppFixture f;
  GpsReceiver& r = *f.program->receiver;
  auto at = [&](double x, double y) {
    r.Update([&](GPS_CURRENT& fix, GPS_SATELLITES&) { fix.x = x, fix.y = y, fix.z = 0; });
    f.W().OnGpsData(Nmea("$GPRMC", kKindRmc));
  };
  std::vector<std::optional<double>> sport;  // the distances the sport figures get
  f.views.onFix = [&](const FixEvent& fix) { sport.push_back(fix.distance2D); };
  at(10.0, 50.0);
  EXPECT_EQ(f.W().FixWork().total2D, 0.0);
  at(10.0, 50.0 + 0.01 / 111.195);  // about 10 m north
  EXPECT_NEAR(f.W().FixWork().total2D, 0.01, 0.0015);
  EXPECT_NEAR(f.W().FixWork().total3D, 0.01, 0.0015);
  EXPECT_EQ(f.W().FixWork().prevX, 10.0);
  ASSERT_EQ(sport.size(), 2u);
  EXPECT_FALSE(sport[0]);  // the first fix has no distance
  EXPECT_NEAR(sport[1].value_or(0), 0.01, 0.0015);
}

// The per-fix work takes both distances from one great circle: the same figures, to the last bit,
// as Distance2D and Distance3D in every long-distance unit.
TEST(PerFixWork, StepDistancesAreDistance2DAnd3D) {
  const POINTF3 points[][2] = {
      {{10.0f, 50.0f, 100.0f}, {10.0f, 50.0001f, 100.0f}}, {{-122.4f, 37.8f, 0.0f}, {139.7f, 35.7f, 40.5f}},
      {{0.0f, 0.0f, 0.0f}, {180.0f, 0.0f, -20.0f}},        {{8.5f, 47.1f, 400.0f}, {8.5f, 47.1f, 3400.0f}},
      {{179.9f, -89.9f, 1.0f}, {-179.9f, 89.9f, 2.0f}},    {{5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 5.0f}},
  };
  for (int unit : {kKilometres, 1, 2, 7}) {
    for (const auto& p : points) {
      double d2 = -1, d3 = -1;
      StepDistances(p[0], p[1], unit, d2, d3);
      EXPECT_EQ(d2, Distance2D(p[0].x, p[0].y, p[1].x, p[1].y, kCurrentLongUnit, unit)) << unit;
      EXPECT_EQ(d3, Distance3D(p[0], p[1], kCurrentLongUnit, unit)) << unit;
    }
  }
}

// The receiver hands over a block at once: the window works with each message's snapshot, while
// the live receiver is already at the end of the block.
TEST(PerFixWork, ReadsTheMessagesSnapshotNotTheLiveFix) {
  AppFixture f;
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) { fix.x = 1, fix.y = 1; });
  std::vector<GPS_CURRENT> seen;
  std::vector<std::optional<double>> distances;
  f.views.onFix = [&](const FixEvent& e) {
    seen.push_back(e.fix);
    distances.push_back(e.distance3D);
  };
  f.W().OnCommand(299, 0);
  GPS_SATELLITES table;
  auto at = [&](std::string_view sentence, int32_t kind, double x, double y, double z) {
    GPS_CURRENT fix;
    fix.x = x, fix.y = y, fix.z = z;
    GpsMessage m = Nmea(sentence, kind);
    m.fix = &fix;
    m.satellites = &table;
    f.W().OnGpsData(m);
  };
  at("$GPGGA,1", kKindGga, 10.0, 50.0, 100);
  at("$GPRMC,1", kKindRmc, 10.0, 50.01, 100);
  at("$GPGSV,1", kKindSatellites, 10.0, 50.01, 100);  // no move: exactly 0, nothing added
  at("$GPGGA,2", kKindGga, 10.0, 50.01, 130);         // up 30 m on the spot
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].y, 50.01);
  EXPECT_FALSE(distances[0]);
  EXPECT_NEAR(distances[1].value_or(0), 1.112, 0.001);
  ASSERT_TRUE(distances[2]);
  EXPECT_EQ(*distances[2], 0.0);
  EXPECT_NEAR(distances[3].value_or(0), 0.03, 1e-4);
  EXPECT_NEAR(f.W().FixWork().total3D, 1.112 + 0.03, 0.001);
  EXPECT_EQ(f.W().FixWork().prevY, 50.01);
  ASSERT_EQ(f.platform.list.rows.size(), 4u);
  EXPECT_EQ(f.platform.list.rows[0][0], "$GPGGA,1");
}

// The receiver's whole road to the window allocates nothing: the reads of a capture handed over
// to the window's per-fix work, on the GPS view and on the map (the areas are the fixture's
// silent ones).
TEST(PerFixWork, ACaptureReachesTheWindowWithoutAllocating) {
  AppFixture f;
  StartRunning(*f.program, f.W(), CommandLine{});
  std::string data = LoadCapture(std::string(NORVANE_DATA_DIR) + "/nmea/bu353-glonass.log");
  ASSERT_FALSE(data.empty());
  GpsReceiver& rx = *f.program->receiver;
  GpsReceiverHooks hooks = f.W().ReceiverHooks();
  hooks.afterChunk = nullptr;  // the fake GPS area lists its calls
  rx.SetHooks(hooks);
  for (int view : {201, 204}) {
    f.W().OnCommand(view, 0);
    rx.ResetStream();
    rx.FeedReceivedBytes(std::string_view(data).substr(0, 4096));  // the first figures
    size_t allocations = 0;
    for (size_t pos = 4096; pos < data.size(); pos += 4096) {
      std::string_view chunk = std::string_view(data).substr(pos, 4096);
      allocations += CountAllocations([&] { rx.FeedReceivedBytes(chunk); });
    }
    EXPECT_EQ(allocations, 0u) << view;
  }
}

TEST(PerFixWork, MonitorLineForms) {
  AppFixture f;
  f.W().OnCommand(299, 0);
  f.program->receiver->Update([](GPS_CURRENT& fix, GPS_SATELLITES&) { fix.x = 8.54321, fix.y = 47.12345; });
  f.W().OnGpsData(Nmea("$GPGGA,abc", kKindGga));
  SirfFrameRecord frame;
  frame.payloadLength = 41;
  frame.payload[0] = 0x29;
  GpsMessage binary;
  binary.protocol = kProtocolSirfBinary;
  binary.frame = &frame;
  binary.kind = kKindRmc;
  f.W().OnGpsData(binary);
  GpsMessage sensor;
  sensor.protocol = kProtocolSensor;
  sensor.kind = kKindRmc;
  f.W().OnGpsData(sensor);
  sensor.hasPosition = false;  // a report without a position (no fix yet) shows none
  f.W().OnGpsData(sensor);
  sensor.hasPosition = true;
  sensor.protocol = kProtocolPlatformGps;
  f.W().OnGpsData(sensor);
  ASSERT_EQ(f.platform.list.rows.size(), 5u);
  EXPECT_EQ(f.platform.list.rows[0][0], "$GPGGA,abc");
  EXPECT_EQ(f.platform.list.rows[1][0], "Sirf msg (29): 41 bytes");
  EXPECT_EQ(f.platform.list.rows[2][0], "SENS msg: 47.123,8.543");
  EXPECT_EQ(f.platform.list.rows[3][0], "SENS msg: no position");
  EXPECT_EQ(f.platform.list.rows[4][0], "API msg: 47.123,8.543");

  f.W().OnKeyDown(vk::kEscape, 0);
  EXPECT_TRUE(f.platform.list.rows.empty());
}

TEST(PerFixWork, DroppedTextReachesTheMonitorOnTheUiThread) {
  AppFixture f;
  GpsReceiverHooks hooks = f.W().ReceiverHooks();
  f.W().OnCommand(299, 0);
  hooks.droppedChunk("garbage");
  EXPECT_TRUE(f.platform.list.rows.empty());
  f.RunPosted();
  ASSERT_EQ(f.platform.list.rows.size(), 1u);
  EXPECT_EQ(f.platform.list.rows[0][0], "garbage");
}

TEST(PerFixWork, ReceivedSentencesReachTheMonitorThroughTheReceiver) {
  AppFixture f;
  int steps = 0, statistics = 0;
  f.tracks.onReaderFix = [&](const GPS_CURRENT&) { ++steps; };
  f.views.onRefreshStatistics = [&] { ++statistics; };
  StartRunning(*f.program, f.W(), ParseCommandLine({"299"}));
  f.program->receiver->FeedReceivedBytes(
      "$GPRMC,120000,A,4807.038,N,01131.000,E,0.0,0.0,010107,,\r\n$GPGSV,1,1,00\r\n");
  ASSERT_EQ(f.platform.list.rows.size(), 2u);
  EXPECT_EQ(f.platform.list.rows[0][0].rfind("$GPRMC,120000", 0), 0u);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(f.gps.calls, std::vector<std::string>{"chunk"});  // once, at the end of the chunk
  EXPECT_EQ(statistics, 0);                                   // the new maximum speed is 0: nothing to refresh
  f.program->receiver->FeedReceivedBytes("$GPRMC,120001,A,4807.038,N,01131.000,E,20.0,0.0,010107,,\r\n");
  EXPECT_EQ(statistics, 0);  // a new maximum: the statistics refresh on the UI thread
  f.RunPosted();
  EXPECT_EQ(statistics, 1);
}

// The window takes the reader's blocks from a queue; the per-fix step waits for the window only
// while a track plays (the navigation step may end it, which the per-fix work reads).
TEST(PerFixWork, TheReaderStepWaitsForTheWindowOnlyWhileATrackPlays) {
  AppFixture f;
  GpsReceiverHooks hooks = f.W().ReceiverHooks();
  EXPECT_EQ(hooks.queueBlocks, GpsReceiver::kQueuedBlocks);
  ASSERT_TRUE(hooks.stepAfterWindow);
  for (TrackState state : {TrackState::Idle, TrackState::Recording, TrackState::Paused, TrackState::Playing}) {
    f.tracks.state = state;
    EXPECT_EQ(hooks.stepAfterWindow(), state == TrackState::Playing) << int(state);
  }
}

TEST(Timers, TableOfTimerWork) {
  AppFixture f(R"(<?xml version="1.0"?><norv><cfg><norv eit="1" eip="0" est="1"/></cfg></norv>)");
  std::vector<std::string> seen;
  f.tracks.onTimer = [&](int id) {
    if (id == 1) seen.push_back("backup");
  };
  f.alarms.onTimer = [&](int id) {
    if (id == 2) seen.push_back("zone");
  };
  f.views.onRefreshStatistics = [&] { seen.push_back("stats"); };
  f.online.onTimer = [&](int id) {
    if (id == 3) seen.push_back("upload");
    if (id == 5) seen.push_back("pursuit");
    if (id == 6) seen.push_back("sms");
  };
  f.navigation.onTimer = [&](int id) {
    if (id == 4) seen.push_back("turn");
  };
  f.tracks.state = TrackState::Recording;
  f.gps.open = true;
  for (int id = 1; id <= 6; ++id) f.W().OnTimer(id);
  EXPECT_EQ(seen, (std::vector<std::string>{"backup", "zone", "stats", "upload", "turn", "sms"}));
  EXPECT_EQ(f.program->times.up, 5u);
  EXPECT_EQ(f.program->times.run, 5u);
  EXPECT_EQ(f.program->times.track, 5u);
}

TEST(Paint, FillsTheSchemeBackgroundAndDispatchesByView) {
  AppFixture f;
  f.program->scheme.SetScheme(1);  // night: black
  f.W().OnCommand(205, 0);
  RecordingCanvas c1;
  f.W().OnPaint(c1);
  ASSERT_FALSE(c1.fills.empty());
  EXPECT_EQ(c1.fills[0].second, Rgb(0, 0, 0));
  EXPECT_EQ(c1.texts, std::vector<std::string>{"Satellite"});  // no painter yet: the title

  std::vector<int> painted;
  f.views.onPaint = [&](Canvas&, int view) {
    return painted.push_back(view), true;
  };                        // the Path view is the views area's
  f.W().OnCommand(321, 0);  // day
  f.W().OnCommand(213, 0);
  RecordingCanvas c2;
  f.W().OnPaint(c2);
  EXPECT_EQ(c2.fills[0].second, Rgb(233, 233, 233));
  EXPECT_EQ(painted, std::vector<int>{13});
  EXPECT_TRUE(c2.texts.empty());
}

}  // namespace
}  // namespace norvane::test
