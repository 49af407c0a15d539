#include <arpa/inet.h>
#include <gps.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/posix/gpsd_location_service.h"
#include "platform/posix/gpsd_report.h"
#include "posix/gpsfake.h"
#include "posix/test_data.h"

namespace norvane {
namespace {

using Steady = std::chrono::steady_clock;

// Polls `done` every 100 ms until it holds or `seconds` pass.
template <class F>
bool Within(double seconds, F done) {
  auto deadline = Steady::now() + std::chrono::milliseconds(long(seconds * 1000));
  while (Steady::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return done();
}

// bu353s4.log: a BU-353-S4 in Hamilton, New Zealand, 31 December 2014 from 03:07:19 UTC.
TEST(GpsdLocationService, StreamsTheFixOfAGpsdFedByAReceiverCapture) {
  test::GpsFake fake(test::DataFile("nmea/bu353s4.log"), 0.2);
  ASSERT_TRUE(fake.started()) << "gpsfake (gpsd-clients) or the capture is missing";
  GpsdLocationService service("127.0.0.1", fake.port());

  ASSERT_TRUE(Within(5, [&] { return service.Available(); })) << service.LastError();
  std::vector<LocationSensor> sensors;
  ASSERT_TRUE(Within(5, [&] { return !(sensors = service.Sensors()).empty(); })) << service.LastError();
  ASSERT_EQ(sensors.size(), 1u);
  EXPECT_EQ(sensors[0].id.rfind("/dev/pts/", 0), 0u) << sensors[0].id;  // gpsfake's pseudo-terminal
  EXPECT_FALSE(sensors[0].name.empty());

  EXPECT_FALSE(service.Open("/dev/no-such-gps"));
  ASSERT_TRUE(service.Open(sensors[0].id)) << service.LastError();

  LocationReport fix;
  ASSERT_TRUE(Within(8, [&] {
    auto r = service.Latest();
    if (r) fix = *r;
    // The capture's first fixes come without altitude; wait for a full one.
    return r && !std::isnan(r->latitude) && !std::isnan(r->altitude) && r->satellitesVisible > 0;
  })) << "no full fix from gpsd";
  EXPECT_NEAR(fix.latitude, -37.7848, 0.0005);
  EXPECT_NEAR(fix.longitude, 175.3149, 0.0005);
  EXPECT_EQ(fix.fixQuality, 3);
  EXPECT_NEAR(fix.altitude, 60, 1.5);
  EXPECT_GE(fix.speedMps, 0);
  EXPECT_LT(fix.speedMps, 1);
  EXPECT_NEAR(fix.trackDeg, 181.39, 0.01);
  EXPECT_EQ(fix.satellitesUsed, 8);
  EXPECT_EQ(fix.satellitesVisible, 12);
  EXPECT_NEAR(fix.hdop, 1.1, 1e-6);
  EXPECT_NEAR(fix.vdop, 1.5, 1e-6);
  EXPECT_NEAR(fix.pdop, 1.8, 1e-6);
  // gpsd dates the capture's time of day by its own week rules; the time of day is the capture's.
  EXPECT_EQ(fix.utc.wHour, 3);
  EXPECT_EQ(fix.utc.wMinute, 7);
  EXPECT_GE(fix.utc.wSecond, 19);

  // Once gpsd goes away the stream ends instead of hanging.
  fake.Stop();
  EXPECT_TRUE(Within(3, [&] {
    service.Latest();
    return !service.IsOpen();
  }));
  EXPECT_FALSE(service.Latest());
}

TEST(GpsdLocationService, NothingListeningMeansNotAvailable) {
  GpsdLocationService service("127.0.0.1", test::FreeLoopbackPort());
  auto start = Steady::now();
  EXPECT_FALSE(service.Available());
  EXPECT_TRUE(service.Sensors().empty());
  EXPECT_FALSE(service.Open(""));
  EXPECT_FALSE(service.Latest());
  EXPECT_NE(service.LastError().find("refused"), std::string::npos) << service.LastError();
  EXPECT_LT(Steady::now() - start, std::chrono::seconds(1));
}

TEST(GpsdLocationService, ASilentServiceIsNotTakenForGpsd) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 4), 0);  // the kernel accepts connections; nobody ever answers
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

  GpsdLocationService service("127.0.0.1", std::to_string(ntohs(addr.sin_port)));
  EXPECT_FALSE(service.Available());
  EXPECT_NE(service.LastError().find("does not answer like a gpsd"), std::string::npos) << service.LastError();
  close(fd);
}

// Messages as libgps unpacks them, folded into one report.
TEST(GpsdReport, TpvAndSkyFillTheirOwnFields) {
  auto data = std::make_unique<gps_data_t>();
  LocationReport report = EmptyLocationReport();
  EXPECT_TRUE(std::isnan(report.latitude) && std::isnan(report.hdop) && report.fixQuality == 0);

  // A SKY: satellites and dilutions only.
  data->set = SATELLITE_SET;
  data->satellites_used = 7;
  data->satellites_visible = 11;
  data->dop.hdop = 0.9;
  data->dop.vdop = 1.4;
  data->dop.pdop = NAN;
  ASSERT_TRUE(ApplyGpsdData(*data, report));
  EXPECT_EQ(report.satellitesUsed, 7);
  EXPECT_EQ(report.satellitesVisible, 11);
  EXPECT_DOUBLE_EQ(report.hdop, 0.9);
  EXPECT_TRUE(std::isnan(report.pdop));
  EXPECT_TRUE(std::isnan(report.latitude));

  // A 3D TPV at 2026-12-31T23:59:59.250Z.
  *data = gps_data_t{};
  data->set = MODE_SET | TIME_SET | LATLON_SET | ALTITUDE_SET | SPEED_SET | TRACK_SET;
  data->fix.mode = MODE_3D;
  data->fix.time = {1798761599, 250000000};
  data->fix.latitude = 50.5;
  data->fix.longitude = -4.25;
  data->fix.altMSL = 123.4;
  data->fix.speed = 2.5;
  data->fix.track = 270;
  ASSERT_TRUE(ApplyGpsdData(*data, report));
  EXPECT_EQ(report.fixQuality, 3);
  EXPECT_DOUBLE_EQ(report.latitude, 50.5);
  EXPECT_DOUBLE_EQ(report.longitude, -4.25);
  EXPECT_DOUBLE_EQ(report.altitude, 123.4);
  EXPECT_DOUBLE_EQ(report.speedMps, 2.5);
  EXPECT_DOUBLE_EQ(report.trackDeg, 270);
  EXPECT_EQ(report.satellitesUsed, 7);  // kept from the SKY
  SYSTEMTIME expected{2026, 12, 4, 31, 23, 59, 59, 250};
  EXPECT_EQ(memcmp(&report.utc, &expected, sizeof expected), 0);

  // A 2D TPV without altitude: no altitude. Older daemons send the ellipsoid height only.
  data->fix.mode = MODE_2D;
  ASSERT_TRUE(ApplyGpsdData(*data, report));
  EXPECT_EQ(report.fixQuality, 2);
  EXPECT_TRUE(std::isnan(report.altitude));
  data->fix.mode = MODE_3D;
  data->fix.altMSL = NAN;
  data->fix.altHAE = 150;
  data->fix.geoid_sep = 50;
  ASSERT_TRUE(ApplyGpsdData(*data, report));
  EXPECT_DOUBLE_EQ(report.altitude, 100);

  // No fix: the position is gone, the fix quality is 0.
  data->set = MODE_SET;
  data->fix.mode = MODE_NO_FIX;
  ASSERT_TRUE(ApplyGpsdData(*data, report));
  EXPECT_EQ(report.fixQuality, 0);
  EXPECT_TRUE(std::isnan(report.latitude));
  EXPECT_TRUE(std::isnan(report.speedMps));
  EXPECT_EQ(report.utc.wYear, 0);

  // Any other message leaves the report alone.
  data->set = VERSION_SET | DEVICELIST_SET;
  EXPECT_FALSE(ApplyGpsdData(*data, report));
}

}  // namespace
}  // namespace norvane
