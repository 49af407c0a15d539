// The location-sensor source through a real gpsd fed by gpsfake, and the dialog without a gpsd.
#include <gtest/gtest.h>

#include <cmath>

#include "gps/connection_rig.h"
#include "gps/sensor_fix.h"
#include "platform/posix/gpsd_location_service.h"
#include "posix/gpsfake.h"
#include "posix/test_data.h"

namespace norvane::test {
namespace {

// bu353s4.log: a BU-353-S4 in Hamilton, New Zealand, 31 December 2014 from 03:07:19 UTC.
TEST(SensorConnection, FixesOfAGpsdReachTheMainWindowThroughThePoll) {
  GpsFake fake(DataFile("nmea/bu353s4.log"), 0.1);
  ASSERT_TRUE(fake.started()) << "gpsfake (gpsd-clients) or the capture is missing";
  GpsdLocationService service("127.0.0.1", fake.port());
  std::vector<LocationSensor> sensors;
  ASSERT_TRUE(Within(5000, [&] { return !(sensors = service.Sensors()).empty(); })) << service.LastError();

  GpsConnectionOptions options = FastOptions();
  options.pollIntervalMs = 100;
  ConnectionRig rig(options, &service);
  rig.Set("sapi", "1");
  rig.Set("sapiid", SensorItemText(sensors[0]));
  rig.connection.Connect();
  ASSERT_TRUE(rig.connection.IsRunning()) << rig.connection.LastError();
  EXPECT_EQ(rig.receiver.Protocol(), kProtocolSensor);

  // The poll thread posts; the UI thread (here the test) runs the polls.
  ASSERT_TRUE(Within(8000, [&] {
    rig.platform.uiThread.RunPosted();
    GPS_CURRENT fix = rig.receiver.Fix();
    GPS_SATELLITES table = rig.receiver.Satellites();
    return fix.fixStatus == 1 && fix.z != 0 && table.inViewCount > 0 && table.usedCount > 0 && table.hdop > 0;
  })) << "no full fix from gpsd";
  rig.connection.Disconnect();

  ASSERT_FALSE(rig.HandedSoFar().empty());
  ConnectionRig::Handed h = rig.HandedSoFar().back();
  EXPECT_EQ(h.protocol, kProtocolSensor);
  EXPECT_NEAR(h.fix.y, -37.7848, 0.0005);
  EXPECT_NEAR(h.fix.x, 175.3149, 0.0005);
  EXPECT_NEAR(h.fix.z, 60, 1.5);
  EXPECT_EQ(h.fix.utcTime.wHour, 3);
  EXPECT_EQ(h.fix.utcTime.wMinute, 7);
  EXPECT_NEAR(h.fix.course, 181.39, 0.01);
  EXPECT_LT(h.fix.speedKnots, 3);
  EXPECT_EQ(h.table.usedCount, 8);
  EXPECT_EQ(h.table.inViewCount, 12);
  EXPECT_NEAR(h.table.hdop, 1.1, 1e-6);
  EXPECT_GE(rig.PerFixSteps(), 1);
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"cue:OK", "cue:ERR2"}));
}

// Without a gpsd the dialog tells the true reason, with the address the settings name.
TEST(SensorConnection, WithoutGpsdTheDialogAndConnectSaySo) {
  std::string port = FreeLoopbackPort();
  GpsdLocationService service("127.0.0.1", port);
  ConnectionRig rig(FastOptions(), &service);
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(203);
    EXPECT_FALSE(d.IsChecked(203));
    d.Ok();
  });
  rig.connection.Setup();
  ASSERT_EQ(rig.Messages().size(), 1u);
  EXPECT_EQ(rig.Messages()[0].text, "No gpsd at 127.0.0.1:" + port + ": Connection refused.");

  rig.Set("sapi", "1");
  rig.Set("sapiid", "{/dev/ttyUSB0} - SiRF");
  rig.connection.Connect();
  EXPECT_FALSE(rig.connection.IsRunning());
  EXPECT_EQ(rig.Messages().back().text, "GPS Opening failed");
  EXPECT_EQ(rig.connection.LastError(), "No gpsd at 127.0.0.1:" + port + ": Connection refused.");
}

}  // namespace
}  // namespace norvane::test
