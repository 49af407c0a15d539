// The simulated source played through a real receiver: taps, the three modes, Point clicks,
// editing, the titles and waking a waiting read.
#include "gps/simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "core/text.h"
#include "gps/gps_control.h"
#include "gps/gps_receiver.h"
#include "gps/simulation_data_dialog.h"
#include "gps/simulation_list.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"
#include "support/fake_window_control.h"
#include "xml/xml_document.h"

namespace norvane::test {
namespace {

using namespace std::chrono_literals;

// A simulation feeding a receiver on the fake platform (the test's thread is the UI thread), with
// the GPS area that drives it; the settings choose simulation, nothing is open.
struct SimRig {
  FakePlatform platform;
  GpsReceiver receiver{platform.uiThread, platform.sound, platform.clock};
  Simulation sim{platform.ui, platform.uiThread, platform.clock};
  XMLDocument document;
  TextTable texts;
  FakeWindowControl window;
  Features features;
  GpsControl control{receiver, sim, platform.Get(), document, texts, window, features};
  std::vector<std::string> handed;  // sentences the main window received

  SimRig() {
    sim.SetPace(0ms);
    SetSettingInt(kSectionGps, "simu", 1, document);
    receiver.ResetStream(true);  // as the reader does when the simulation opens
    GpsReceiverHooks hooks;
    hooks.onGpsData = [this](const GpsMessage& m) { handed.emplace_back(m.sentence); };
    hooks.afterChunk = [this] { control.AfterChunk(); };
    receiver.SetHooks(hooks);
  }

  // One simulated read handed to the receiver, as the reader thread does it.
  std::string Read() {
    std::vector<uint8_t> buffer(10000);
    int n = sim.ReadChunk(buffer);
    std::string chunk(reinterpret_cast<const char*>(buffer.data()), size_t(n));
    receiver.FeedReceivedBytes(chunk);
    return chunk;
  }
  std::string Title() const { return platform.ui.titles.empty() ? "" : platform.ui.titles.back(); }
};

const std::vector<std::string>& BuiltIn() {
  return BuiltInSimulationList();
}

TEST(SimulationList, BuiltInListHasTheTwentyThreeSentences) {
  ASSERT_EQ(BuiltIn().size(), 23u);
  EXPECT_EQ(BuiltIn()[0], "$GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45*75");
  EXPECT_EQ(BuiltIn()[1], "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39");
  EXPECT_EQ(BuiltIn()[13], "$GPRMC,140003,A,4500.0000,S,18000.000,E,224.4,180.0,010107,003.1,W*6A");
  EXPECT_EQ(BuiltIn()[22], "$GPRMC,170000,A,0000.0000,N,0000.0000,E,001.1,000.0,010107,003.1,W*6A");
}

TEST(SimulationTapping, FirstThreeTapsGiveGsvGsaAndTheFirstRmc) {
  SimRig r;
  EXPECT_EQ(r.sim.Mode(), kSimTapping);
  ASSERT_TRUE(r.sim.Tap());
  EXPECT_EQ(r.Title(), "Sim index: 1/23");
  EXPECT_EQ(r.Read(), BuiltIn()[0] + "\r\n");
  ASSERT_TRUE(r.sim.Tap());
  EXPECT_EQ(r.Title(), "Sim index: 2/23");
  EXPECT_EQ(r.Read(), BuiltIn()[1] + "\r\n");
  EXPECT_EQ(r.receiver.Satellites().pdop, 2.5f);
  ASSERT_TRUE(r.sim.Tap());
  EXPECT_EQ(r.Title(), "Sim index: 3/23");
  r.Read();
  ASSERT_EQ(r.handed.size(), 3u);
  EXPECT_EQ(r.handed[2], BuiltIn()[2]);
  GPS_CURRENT fix = r.receiver.Fix();
  EXPECT_EQ(fix.fixStatus, 1);
  EXPECT_EQ(fix.x, 0);
  EXPECT_EQ(fix.y, 0);
  EXPECT_NEAR(fix.speedKnots, 22.4, 1e-4);
  EXPECT_EQ(r.sim.CurrentIndex(), 3u);
}

TEST(SimulationTapping, TapsWrapToTheStartAndTapsBeforeAReadReleaseOne) {
  SimRig r;
  for (size_t i = 0; i < 23; ++i) {
    r.sim.Tap();
    EXPECT_EQ(r.Read(), BuiltIn()[i] + "\r\n");
  }
  EXPECT_EQ(r.sim.ChosenIndex(), 0u);
  r.sim.Tap();
  EXPECT_EQ(r.Read(), BuiltIn()[0] + "\r\n");

  // The tap event is one event: two taps release the sentence at the old place, and the next
  // read goes on from the place the taps reached.
  r.sim.Tap();
  r.sim.Tap();
  EXPECT_EQ(r.Read(), BuiltIn()[1] + "\r\n");
  r.sim.Tap();
  EXPECT_EQ(r.Read(), BuiltIn()[3] + "\r\n");
}

TEST(SimulationTimer, PlaysInOrderAndWrapsWithTheIndexTitleOnTheUiThread) {
  SimRig r;
  ASSERT_TRUE(r.control.OnCommand(kCmdSimTimer, 0));
  EXPECT_EQ(r.sim.Mode(), kSimTimer);
  for (size_t i = 0; i < 23; ++i) EXPECT_EQ(r.Read(), BuiltIn()[i] + "\r\n");
  EXPECT_EQ(r.Read(), BuiltIn()[0] + "\r\n");
  EXPECT_EQ(r.Read(), BuiltIn()[1] + "\r\n");

  // The reader hands its titles over; they show when the UI thread runs them.
  EXPECT_TRUE(r.platform.ui.titles.empty());
  EXPECT_EQ(r.platform.uiThread.RunPosted(), 25);
  ASSERT_EQ(r.platform.ui.titles.size(), 25u);
  EXPECT_EQ(r.platform.ui.titles[0], "Sim index: 0/23");
  EXPECT_EQ(r.platform.ui.titles[22], "Sim index: 22/23");
  EXPECT_EQ(r.platform.ui.titles[23], "Sim index: 0/23");
  EXPECT_FALSE(r.sim.Tap());  // Space taps only in Tapping mode
  EXPECT_FALSE(r.control.OnCommand(381, 0));
  EXPECT_EQ(r.sim.Mode(), kSimTimer);
}

TEST(SimulationPoint, ClickMakesOneRepeatingSentenceAtThePlace) {
  SimRig r;
  EXPECT_FALSE(r.sim.PointClick(10.5, 47.25));  // not in Point mode
  r.control.OnCommand(kCmdSimTimer, 0);
  for (int i = 0; i < 5; ++i) r.Read();  // the current index is now beyond the one-entry list
  ASSERT_TRUE(r.control.OnCommand(kCmdSimPoint, 0));
  ASSERT_TRUE(r.sim.PointClick(10.5, 47.25));
  EXPECT_EQ(r.Title(), "Sim move: 10.500,47.250");
  auto entries = r.sim.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("$GPRMCX,093000.000,A,10.500000,47.250000,0,", 0), 0u) << entries[0];
  EXPECT_EQ(entries[0].substr(entries[0].size() - 3), ",50");

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.Read(), entries[0] + "\r\n");
    GPS_CURRENT fix = r.receiver.Fix();
    EXPECT_EQ(fix.x, 10.5);
    EXPECT_EQ(fix.y, 47.25);
    EXPECT_EQ(fix.z, 0);
    EXPECT_NEAR(fix.speedKmh, 50, 1e-4);
    EXPECT_EQ(fix.fixStatus, 1);
    EXPECT_GE(fix.course, 0);
    EXPECT_LT(fix.course, 90);
  }
  EXPECT_EQ(r.handed.size(), 8u);
}

TEST(SimulationTapping, ShiftHeldPlaysThroughStationarySentences) {
  SimRig r;
  r.window.shiftDown = true;
  r.sim.Tap();
  r.Read();                                       // GSV: speed still 0, a tap is handed over
  EXPECT_EQ(r.platform.uiThread.RunPosted(), 1);  // the tap runs on the UI thread
  r.Read();                                       // GSA: the same
  EXPECT_EQ(r.platform.uiThread.RunPosted(), 1);
  r.Read();  // the first RMC moves at 22.4 knots: no more taps
  EXPECT_EQ(r.platform.uiThread.RunPosted(), 0);
  EXPECT_EQ(r.handed, (std::vector<std::string>{BuiltIn()[0], BuiltIn()[1], BuiltIn()[2]}));
  EXPECT_EQ(r.Title(), "Sim index: 3/23");

  r.receiver.Update([](GPS_CURRENT& fix, GPS_SATELLITES&) { fix.speedKmh = 0; });
  r.window.shiftDown = false;
  r.control.AfterChunk();
  r.platform.uiThread.RunPosted();
  EXPECT_EQ(r.sim.ChosenIndex(), 3u);  // Shift up
  r.window.shiftDown = true;
  r.sim.SetMode(kSimTimer);
  r.control.AfterChunk();
  r.platform.uiThread.RunPosted();
  EXPECT_EQ(r.sim.ChosenIndex(), 3u);  // not Tapping
  r.sim.SetMode(kSimTapping);
  r.control.AfterChunk();
  r.platform.uiThread.RunPosted();
  EXPECT_EQ(r.sim.ChosenIndex(), 4u);  // standing still, Shift down, Tapping
}

TEST(SimulationEdit, NextSentenceIsOfferedAndReplaced) {
  SimRig r;
  r.sim.SetEntries({"$GPRMCX,1,A,1,1", "$GPRMCX,1,A,2,2"});
  r.platform.ui.textAnswers = {std::string("$GPRMCX,1,A,3,3"), std::nullopt};
  ASSERT_TRUE(r.sim.EditNextSentence());
  ASSERT_EQ(r.platform.ui.prompts.size(), 1u);
  EXPECT_EQ(r.platform.ui.prompts[0].title, "Simulation string");
  EXPECT_EQ(r.platform.ui.prompts[0].prompt, "Enter new simulation:");
  EXPECT_EQ(r.platform.ui.prompts[0].initial, "$GPRMCX,1,A,2,2");
  EXPECT_EQ(r.sim.Entries()[1], "$GPRMCX,1,A,3,3");

  r.sim.Tap();                             // chosen 1: the next one wraps to the first
  EXPECT_FALSE(r.sim.EditNextSentence());  // cancelled
  EXPECT_EQ(r.platform.ui.prompts[1].initial, "$GPRMCX,1,A,1,1");
  EXPECT_EQ(r.sim.Entries()[0], "$GPRMCX,1,A,1,1");

  r.sim.SetMode(kSimTimer);
  EXPECT_FALSE(r.sim.EditNextSentence());
  EXPECT_EQ(r.platform.ui.prompts.size(), 2u);
}

TEST(SimulationEdit, EditExistingRoundTripAndRebuild) {
  SimRig r;
  std::string shown;
  r.platform.ui.dialogScripts.push_back([&](FakeDialog& d) {
    EXPECT_EQ(d.Template().caption, "Simulation data");
    EXPECT_EQ(d.Template().Find(kSimulationDataEdit)->kind, ControlKind::MultiEdit);
    shown = d.GetText(kSimulationDataEdit);
    d.Cancel();  // the close box
  });
  r.sim.EditExisting();
  EXPECT_EQ(r.platform.ui.dialogsRun, std::vector<std::string>{"DIALOG_SIMDATA"});
  EXPECT_EQ(shown.substr(0, BuiltIn()[0].size() + 2), BuiltIn()[0] + "\r\n");
  EXPECT_EQ(r.sim.Entries(), BuiltIn());  // unchanged by looking

  r.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kSimulationDataEdit, "$GPRMCX,1,A,5,6\r\nnot a sentence\n\n$GPRMCX,1,A,7,8");
    d.Cancel();
  });
  r.sim.EditExisting();
  EXPECT_EQ(r.sim.Entries(), (std::vector<std::string>{"$GPRMCX,1,A,5,6", "not a sentence", "", "$GPRMCX,1,A,7,8"}));

  r.control.OnCommand(kCmdSimTimer, 0);
  for (int i = 0; i < 4; ++i) r.Read();
  EXPECT_EQ(r.handed, (std::vector<std::string>{"$GPRMCX,1,A,5,6", "$GPRMCX,1,A,7,8"}));  // the rest is dropped
  EXPECT_EQ(r.receiver.Fix().y, 8);
}

TEST(SimulationRead, OddEntriesNeverOverrunTheBuffer) {
  SimRig r;
  r.control.OnCommand(kCmdSimTimer, 0);
  r.sim.SetEntries({std::string(9998, 'A'), std::string(9999, 'B'), ""});
  std::vector<uint8_t> buffer(10000);
  EXPECT_EQ(r.sim.ReadChunk(buffer), 10000);  // fits with its CR LF exactly
  EXPECT_EQ(buffer[9997], 'A');
  EXPECT_EQ(r.sim.ReadChunk(buffer), 2);  // too long: played as an empty line
  EXPECT_EQ(buffer[0], '\r');
  EXPECT_EQ(r.sim.ReadChunk(buffer), 2);  // an empty entry
  r.sim.SetEntries({});
  EXPECT_EQ(r.sim.ReadChunk(buffer), 2);
  EXPECT_EQ(r.sim.CurrentIndex(), 0u);
}

TEST(SimulationWake, WakeEndsAWaitingReadUntilRearm) {
  for (SimulationMode mode : {kSimTapping, kSimTimer}) {
    SimRig r;
    r.sim.SetMode(mode);
    r.sim.SetPace(1h);  // Timer mode would wait an hour
    std::atomic<int> result{-1};
    std::thread reader([&] {
      std::vector<uint8_t> buffer(100);
      result = r.sim.ReadChunk(buffer);
    });
    std::this_thread::sleep_for(20ms);  // let the reader start waiting; the outcome does not depend on it
    r.sim.Wake();
    reader.join();
    EXPECT_EQ(result, 0) << mode;
    std::vector<uint8_t> buffer(100);
    EXPECT_EQ(r.sim.ReadChunk(buffer), 0);  // closed: no sentence until the next open
    EXPECT_EQ(r.sim.CurrentIndex(), 0u);
    r.sim.Rearm();
    r.sim.SetPace(0ms);
    r.sim.Tap();
    EXPECT_EQ(r.sim.ReadChunk(buffer), int(BuiltIn()[0].size() + 2)) << mode;
  }
}

TEST(SimulationWake, ChangingTheModeReleasesAReadWaitingForATap) {
  SimRig r;
  std::atomic<int> result{-1};
  std::thread reader([&] {
    std::vector<uint8_t> buffer(100);
    result = r.sim.ReadChunk(buffer);
  });
  std::this_thread::sleep_for(20ms);
  r.control.OnCommand(kCmdSimTimer, 0);
  reader.join();
  EXPECT_EQ(result, int(BuiltIn()[0].size() + 2));
  EXPECT_EQ(r.sim.CurrentIndex(), 1u);
}

TEST(SimulationLog, LogFileReplacesTheListAndAMissingOneLeavesIt) {
  SimRig r;
  EXPECT_FALSE(r.sim.LoadLogFile(std::string(NORVANE_DATA_DIR) + "/no such file.log"));
  EXPECT_EQ(r.sim.Entries(), BuiltIn());

  std::string path = testing::TempDir() + "sim_test_load.log";
  {
    std::ofstream out(path, std::ios::binary);
    out << "$GPRMCX,1,A,1.5,2.5,3,4,5\r\n\r\n$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39";
  }
  ASSERT_TRUE(r.sim.LoadLogFile(path));
  std::remove(path.c_str());
  EXPECT_EQ(r.sim.Entries(), (std::vector<std::string>{"$GPRMCX,1,A,1.5,2.5,3,4,5", "",
                                                       "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39"}));
  r.sim.Tap();
  r.Read();
  EXPECT_EQ(r.receiver.Fix().x, 1.5);
  EXPECT_EQ(r.receiver.Fix().z, 3);
}

}  // namespace
}  // namespace norvane::test
