// From received sentences to painted texts: the snapshot copies the receiver's fix and table,
// and the views paint what the receiver parsed.

#include <gtest/gtest.h>

#include "gps/gps_receiver.h"
#include "support/fake_platform.h"
#include "view_rig.h"
#include "views/gps_view.h"
#include "views/satellites_view.h"

namespace norvane {
namespace {

TEST(FixSnapshot, ViewsPaintWhatTheReceiverParsed) {
  test::FakeUiThread uiThread;
  test::FakeSound sound;
  test::FakeClock clock;
  GpsReceiver receiver(uiThread, sound, clock);
  receiver.FeedReceivedBytes(
      "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
      "$GPGSV,1,1,02,05,45,090,40,12,10,200,20*70\r\n"
      "$GPGSA,A,3,05,,,,,,,,,,,,2.5,1.3,2.1*31\r\n");

  test::ViewRig rig;
  rig.snapshot = TakeFixSnapshot(receiver);
  EXPECT_TRUE(rig.snapshot.hasSatellites);
  rig.settings.units.xmv = 1;
  GpsViewPainter gps;
  {
    ViewPaint p = rig.Begin();
    gps.DrawGpsView(p, kGpsViewAll, false);
    rig.End();
  }
  ASSERT_TRUE(rig.Text("X: ") && rig.Text("Y: ") && rig.Text("Crs: ") && rig.Text("41.48"));
  EXPECT_EQ(rig.Text("X: ")->text, "X: 11.5166667");
  EXPECT_EQ(rig.Text("Y: ")->text, "Y: 48.1173000");
  EXPECT_EQ(rig.Text("Crs: ")->text, "Crs: 84.40");
  EXPECT_EQ(rig.Text("Sat: ")->text, "Sat: 0 (2.50)");  // RMC carries no used count; GSA the PDOP

  SatellitesPainter satellites;
  {
    ViewPaint p = rig.Begin();
    satellites.DrawSatellites(p);
    rig.End();
  }
  EXPECT_NE(rig.Text("05"), nullptr);
  EXPECT_NE(rig.Text("12"), nullptr);
  EXPECT_EQ(rig.At(5, 316), rig.scheme.OK());        // satellite 5 is used: its bar is OK
  EXPECT_EQ(rig.At(125, 316), rig.scheme.LtGray());  // 12 is not
}

}  // namespace
}  // namespace norvane
