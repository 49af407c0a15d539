#include "gps/sentence_gate.h"

#include <gtest/gtest.h>

#include "gps/gps_types.h"

namespace norvane {
namespace {

TEST(FrameSkip, OneMessageInN) {
  int countdown = 0;
  std::vector<bool> passed;
  for (int i = 0; i < 7; ++i) passed.push_back(PassesFrameSkip(countdown, 3));
  EXPECT_EQ(passed, (std::vector<bool>{true, false, false, true, false, false, true}));
  countdown = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(PassesFrameSkip(countdown, 0));
}

TEST(ShouldProcessFix, BatterySaveModes) {
  // kind, repeatKind -> passes in modes Auto, RMC, GGA, None
  struct Case {
    int kind, repeatKind;
    bool pass[4];
  } cases[] = {
      {kKindRmc, 0, {true, false, true, true}},
      {kKindRmc, 2, {false, false, true, true}},  // RMC after a GGA in one burst
      {kKindRmc, 1, {true, false, true, true}},   // RMC after an RMC
      {kKindGga, 0, {true, true, false, true}},
      {kKindGga, 1, {false, true, false, true}},  // GGA after an RMC in one burst
      {kKindGga, 2, {true, true, false, true}},
      {kKindNone, 0, {false, false, false, false}},
      {3, 0, {false, false, false, false}},
      {5, 0, {false, false, false, false}},
      {kKindSatellites, 0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      FixGateInput in{c.kind, c.repeatKind, mode, false, false};
      EXPECT_EQ(ShouldProcessFix(in), c.pass[mode])
          << "kind " << c.kind << " repeat " << c.repeatKind << " mode " << mode;
    }
  }
}

TEST(ShouldProcessFix, SatellitesViewAndPlatformInterfaces) {
  EXPECT_TRUE(ShouldProcessFix({kKindSatellites, 0, 0, false, true}));
  EXPECT_TRUE(ShouldProcessFix({kKindNone, 0, 0, true, false}));
  EXPECT_TRUE(ShouldProcessFix({kKindSatellites, 0, 3, true, false}));
  // the battery-save mode still applies under the interfaces
  EXPECT_FALSE(ShouldProcessFix({kKindRmc, 0, 1, true, false}));
}

}  // namespace
}  // namespace norvane
