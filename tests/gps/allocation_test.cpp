// The framing and the parser are the hot path of the reader: once the receiver's buffers exist,
// handing on sentences and frames allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gps/sirf_frame.h"
#include "gps_fixture.h"
#include "support/allocation_count.h"
#include "support/capture.h"

namespace norvane::test {
namespace {

TEST(ReceiverHotPath, HandingOnSentencesAndFramesAllocatesNothing) {
  std::unique_ptr<std::string> probe;
  ASSERT_EQ(CountAllocations([&] { probe = std::make_unique<std::string>(64, 'x'); }), 2u);  // it counts
  size_t allocations = 0;
  FakePlatform platform;
  GpsReceiver rx(platform.uiThread, platform.sound, platform.clock);
  GpsReceiverHooks hooks;
  size_t messages = 0, dropped = 0, steps = 0;
  hooks.onGpsData = [&](const GpsMessage&) { ++messages; };
  hooks.droppedChunk = [&](std::string_view) { ++dropped; };
  hooks.perFixStep = [&](const GPS_CURRENT&) { ++steps; };
  rx.SetHooks(hooks);
  std::string nmea = LoadCapture(std::string(NORVANE_DATA_DIR) + "/nmea/ublox-8.log");  // NMEA among u-blox binary
  std::string sirf = LoadCapture(std::string(NORVANE_DATA_DIR) + "/sirf/bu303-moving.log");
  ASSERT_FALSE(nmea.empty());
  ASSERT_FALSE(sirf.empty());
  for (const std::string* data : {&nmea, &sirf}) {
    for (size_t pos = 0; pos < data->size(); pos += 4096) {
      std::string_view chunk = std::string_view(*data).substr(pos, 4096);
      allocations += CountAllocations([&] { rx.FeedReceivedBytes(chunk); });
    }
  }
  EXPECT_GT(messages, 1000u);
  EXPECT_GT(dropped, 0u);
  EXPECT_GT(steps, 0u);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace norvane::test
