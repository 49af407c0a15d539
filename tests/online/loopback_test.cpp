// Tracking and pursuit against a real HTTP server on 127.0.0.1, through the program's libcurl
// fetch.
#include <gtest/gtest.h>

#include "curl/loopback_http_server.h"
#include "online_rig.h"
#include "platform/curl/curl_http_fetch.h"

namespace norvane {
namespace {

using test::LoopbackHttpServer;
using test::OnlineRig;
using test::WithLength;

// The request targets the server saw ("GET <target> HTTP/1.1").
std::vector<std::string> Targets(LoopbackHttpServer& server) {
  std::vector<std::string> targets;
  for (const std::string& head : server.Requests()) {
    // The target runs from just past the first space to the next one, so "GET /t?x=1 HTTP/1.1"
    // gives "/t?x=1".
    const size_t start = head.find(' ') + 1;
    targets.push_back(head.substr(start, head.find(' ', start) - start));
  }
  return targets;
}

// A fixed fix whose fields show up in the expected URLs in six-decimal form, e.g. x -0.1275 as
// "-0.127500", with the time as 23:00:09.
GPS_CURRENT Fix() {
  GPS_CURRENT fix;
  fix.fixStatus = 1;
  fix.x = -0.1275;
  fix.y = 51.507222;
  fix.z = 35;
  fix.course = 270.5;
  fix.speedKmh = 12.25;
  fix.localTime.wHour = 23;
  fix.localTime.wMinute = 0;
  fix.localTime.wSecond = 9;
  return fix;
}

TEST(TrackingLoopback, RequestsExactlyTheAddressOfTheFix) {
  LoopbackHttpServer server;
  CurlHttpFetch http;
  OnlineRig rig(&http);
  // Placeholders %1 to %8 take x, y, z, speed, course, hour, minute and second; the repeated %1
  // after "again=" is expected to reach the server as written.
  const std::string target =
      "/norv/track.php?x=-0.127500&y=51.507222&z=35.000000&s=12.250000&c=270.500000&t=23:00:09&again=%1";
  server.Route(target, WithLength("ok"));
  rig.settings.trackingEnabled = true;
  rig.settings.trackingUrl = server.Url("/norv/track.php?x=%1&y=%2&z=%3&s=%4&c=%5&t=%6:%7:%8&again=%1");
  rig.SetFix(Fix());
  // WaitForWorkers blocks until the send started by this tick has finished, so the server's
  // request list is complete before it is read.
  rig.online->OnTimer(3);
  rig.online->WaitForWorkers();
  EXPECT_EQ(Targets(server), std::vector<std::string>{target});
  ASSERT_FALSE(server.Requests().empty());
  EXPECT_NE(server.Requests()[0].find("User-Agent: NorvaneGPS"), std::string::npos);
}

// GatedHttp wraps the curl fetch and holds each request until Open, so the first send stays in
// flight while the next tick arrives.
TEST(TrackingLoopback, ABusySendSkipsTheOverlappingTick) {
  LoopbackHttpServer server;
  CurlHttpFetch curl;
  test::GatedHttp http(curl);
  OnlineRig rig(&http);
  server.Route("/t?x=-0.127500", WithLength("ok"));
  rig.settings.trackingEnabled = true;
  rig.settings.trackingUrl = server.Url("/t?x=%1");
  rig.SetFix(Fix());
  EXPECT_TRUE(rig.online->StartTrackingSend(rig.settings.trackingUrl));
  http.WaitUntilWaiting();  // the first send is under way
  EXPECT_TRUE(rig.online->TrackingBusy());
  rig.online->OnTimer(3);  // skipped
  EXPECT_FALSE(rig.online->StartTrackingSend(rig.settings.trackingUrl));
  http.Open();
  rig.online->WaitForWorkers();
  EXPECT_FALSE(rig.online->TrackingBusy());
  // Only the first send reached the server; the tick and the second StartTrackingSend during it
  // added nothing.
  EXPECT_EQ(server.Requests().size(), 1u);
  rig.online->OnTimer(3);  // the next tick sends again
  rig.online->WaitForWorkers();
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(PursuitLoopback, MovesTargetOneAndPlacesANonXmlAnswer) {
  LoopbackHttpServer server;
  CurlHttpFetch http;
  OnlineRig rig(&http);
  // The clock's tick, 4242, is what replaces %s in the first pursuit URL, giving "/p1?n=4242".
  rig.fake.clock.tick = 4242;
  server.Route("/p1?n=4242", WithLength("<p><x>1.5</x><y>2.5</y></p>"));
  server.Route("/p2", WithLength("Service temporarily unavailable, try later"));
  // Two pursuit addresses separated by CRLF become targets 1 and 2, polled in that order.
  rig.Pursue(server.Url("/p1?n=%s") + "\r\n" + server.Url("/p2"));
  rig.online->OnTimer(5);
  rig.online->WaitForWorkers();
  EXPECT_EQ(Targets(server), (std::vector<std::string>{"/p1?n=4242", "/p2"}));
  WAYPOINT one = rig.Entry(0), two = rig.Entry(1);
  EXPECT_EQ(WaypointName(one), "Target 1");
  EXPECT_EQ(one.x, 1.5);
  EXPECT_EQ(one.y, 2.5);
  EXPECT_EQ(one.kind, kWaypointPursuitTarget);
  EXPECT_EQ(WaypointName(two), "Target 2");
  // The non-XML answer still places target 2, at x = 4242 % 30 = 12 and y = 5.
  EXPECT_EQ(two.x, 4242 % 30);
  EXPECT_EQ(two.y, 5);
}

TEST(PursuitLoopback, ABusyPollSkipsTheOverlappingTick) {
  LoopbackHttpServer server;
  CurlHttpFetch curl;
  test::GatedHttp http(curl);
  OnlineRig rig(&http);
  server.Route("/p", WithLength("<p><x>3</x><y>4</y></p>"));
  rig.Pursue(server.Url("/p"));
  rig.online->OnTimer(5);
  http.WaitUntilWaiting();
  // This tick comes while the first poll is still held by the gate, so it adds no request.
  rig.online->OnTimer(5);  // skipped
  EXPECT_TRUE(rig.online->PursuitBusy());
  http.Open();
  rig.online->WaitForWorkers();
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(rig.Entry(0).x, 3);
}

}  // namespace
}  // namespace norvane
