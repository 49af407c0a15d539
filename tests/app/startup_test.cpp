#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/views.h"
#include "app_fixture.h"
#include "settings/program_dir.h"
#include "settings/settings_store.h"

namespace norvane::test {
namespace {

TEST(Startup, NightFlagBoundaries) {
  struct Case {
    int hour, minute;
    bool night;
  };
  const Case cases[] = {{19, 59, false}, {20, 0, true}, {5, 59, true}, {6, 0, false}, {0, 0, true}, {12, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsNightHour(c.hour), c.night) << c.hour;
    FakePlatform platform;
    platform.clock.local.wHour = uint16_t(c.hour);
    platform.clock.local.wMinute = uint16_t(c.minute);
    TempHome home;
    Program program(platform.Get());
    InitialiseProgram(program, home.dir.string());
    EXPECT_EQ(program.night, c.night) << c.hour << ":" << c.minute;
    EXPECT_EQ(program.colourScheme, c.night ? 1 : 0);
  }
}

TEST(Startup, UtcBiasFromTheTimeZone) {
  // local = UTC - bias: local 00:30 on the 2nd with UTC 22:30 on the 1st is a bias of -120,
  // half-hour zones keep their half hour.
  for (int bias : {-120, 60, -330, 0, 570}) {
    FakePlatform platform;
    platform.clock.utcMinusLocal = bias;
    TempHome home;
    Program program(platform.Get());
    InitialiseProgram(program, home.dir.string());
    EXPECT_EQ(program.utcBiasMinutes, bias);
    EXPECT_EQ(program.receiver->Settings().utcBiasMinutes, bias);
  }
}

TEST(Startup, SettingsRepairsLanguageFileAndReceiverSettings) {
  TempHome home;
  std::filesystem::create_directories(home.dir / "lang");
  home.Write("lang/de.txt", "304\tKarte\n");
  home.Write("norv.xml", R"(<?xml version="1.0"?><root><cfg><norv fsf="7" gfs="11" margin="60" smv="2"/>)"
                         R"(<lang file="lang/de.txt"/><gps bsm="1"/><other fzsl="1"/></cfg></root>)");
  FakePlatform platform;
  Program program(platform.Get());
  InitialiseProgram(program, home.dir.string());
  EXPECT_EQ(program.settings.fsf, 1.0f);
  EXPECT_EQ(program.settings.gfs, 0);
  EXPECT_EQ(program.settings.margin, 20);
  EXPECT_EQ(program.Text(304), "Karte");
  GpsReceiverSettings rs = program.receiver->Settings();
  EXPECT_EQ(rs.batterySaveMode, 1);
  EXPECT_TRUE(rs.altitudeFromField11);
  EXPECT_EQ(rs.speedUnit, 2);
  EXPECT_TRUE(rs.acceptOtherTalkers);  // every talker's position sentences by default
  FakeWindowHost host;
  MainWindow window(program, host);
  window.OnCreate();
  window.OnCommand(204, 0);
  EXPECT_EQ(window.Title(), "Karte");
}

// The hidden option "gnss" 0 restricts the receiver to the GP talker of the old receivers.
TEST(Startup, HiddenOptionRestrictsTheReceiverToGp) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><root><Cfg><Other gnss="0"/></Cfg></root>)");
  FakePlatform platform;
  Program program(platform.Get());
  InitialiseProgram(program, home.dir.string());
  EXPECT_FALSE(program.receiver->Settings().acceptOtherTalkers);
}

TEST(Startup, TimersFromTheSettings) {
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><norv its="30" sts="0" ips="15"/></cfg></root>)");
  StartRunning(*f.program, f.W(), ParseCommandLine({}));
  auto& running = f.platform.timers.running;
  EXPECT_EQ(running.at(1), 60000u);
  EXPECT_EQ(running.at(2), 5000u);
  EXPECT_EQ(running.at(3), 30000u);
  EXPECT_EQ(running.at(5), 15000u);
  EXPECT_FALSE(running.contains(6));
}

TEST(Startup, CommandLine) {
  CommandLine number = ParseCommandLine({"204"});
  EXPECT_EQ(number.command, 204);
  EXPECT_EQ(number.sim, CommandLine::Sim::None);
  CommandLine log = ParseCommandLine({"-log", "/tmp/x.log"});
  EXPECT_EQ(log.command, 0);
  EXPECT_EQ(log.sim, CommandLine::Sim::Log);
  EXPECT_EQ(log.logFile, "/tmp/x.log");
  CommandLine run = ParseCommandLine({"-simruntrack", "3"});
  EXPECT_EQ(run.sim, CommandLine::Sim::RunTrack);
  EXPECT_EQ(run.track, 3);
  EXPECT_EQ(ParseCommandLine({"-as1"}).sim, CommandLine::Sim::None);
  EXPECT_TRUE(ParseCommandLine({}).raw.empty());
}

TEST(Startup, NumberOnTheCommandLineOpensTheMapView) {
  AppFixture f;
  StartRunning(*f.program, f.W(), ParseCommandLine({"204"}));
  EXPECT_EQ(f.W().CurrentView(), 4);
  EXPECT_EQ(f.W().Title(), "Map");
  EXPECT_TRUE(f.gps.calls.empty());    // no auto-connect
  EXPECT_TRUE(f.platform.tray.shown);  // "sti" defaults to on
}

TEST(Startup, SimulationOptions) {
  AppFixture f;
  StartRunning(*f.program, f.W(), ParseCommandLine({"-log", "sim.log"}));
  EXPECT_EQ(f.sim.calls, std::vector<std::string>{"log sim.log"});

  AppFixture g;
  std::vector<int> tracks;
  g.program->hooks.fillList = [&](int command, int) {
    if (command == 206)
      for (const char* name : {"a", "b", "c"}) g.platform.list.AddRow({name}, 0);
  };
  g.program->hooks.commands[CommandOwner::Tracks] = [&](int id, intptr_t) { return tracks.push_back(id), 0; };
  StartRunning(*g.program, g.W(), ParseCommandLine({"-simruntrack", "2"}));
  EXPECT_EQ(g.W().CurrentView(), 6);
  EXPECT_EQ(g.sim.calls, std::vector<std::string>{"track 2"});
  EXPECT_EQ(g.platform.list.selected, std::vector<int>{2});
  EXPECT_EQ(tracks, std::vector<int>{1253});
}

TEST(Startup, AutoConnectFailureShowsTheMessage) {
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><norv agc="1" sti="0"/></cfg></root>)");
  f.gps.connectResult = false;
  StartRunning(*f.program, f.W(), ParseCommandLine({}));
  EXPECT_EQ(f.gps.calls, std::vector<std::string>{"connect"});
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "GPS Opening failed");
  EXPECT_FALSE(f.platform.tray.shown);
}

TEST(Shutdown, SavesNorvXmlAndClosesTheSource) {
  AppFixture f;
  StartRunning(*f.program, f.W(), ParseCommandLine({}));
  SetSettingInt("cfg\\norv", "xmv", 2, *f.program->main.document);
  EXPECT_TRUE(f.W().OnClose());
  EXPECT_TRUE(ShutdownProgram(*f.program));
  std::string saved = f.home.Read("norv.xml");
  EXPECT_NE(saved.find("xmv=\"2\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<waypoints"), std::string::npos) << saved;
  EXPECT_EQ(f.gps.calls.back(), "exit");
  EXPECT_FALSE(f.platform.tray.shown);
}

TEST(Shutdown, SavesIntoTheNorvaneHomeFolder) {
  TempHome home;
  const char* old = std::getenv("NORVANE_HOME");
  std::string saved = old ? old : "";
  ::setenv("NORVANE_HOME", home.dir.string().c_str(), 1);
  {
    FakePlatform platform;
    Program program(platform.Get());
    InitialiseProgram(program, ProgramDirectory());
    SetSettingInt("cfg\\norv", "smv", 3, *program.main.document);
    EXPECT_TRUE(ShutdownProgram(program));
  }
  if (old)
    ::setenv("NORVANE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("NORVANE_HOME");
  EXPECT_NE(home.Read("norv.xml").find("smv=\"3\""), std::string::npos);
}

TEST(Shutdown, ACorruptDocumentIsNeverOverwritten) {
  const std::string broken = "<root><cfg><norv smv=\"1\"></cfg>";
  AppFixture f(broken);
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "NORV.XML is corrupted and can't be loaded!");
  EXPECT_FALSE(ShutdownProgram(*f.program));
  EXPECT_EQ(f.home.Read("norv.xml"), broken);
}

}  // namespace
}  // namespace norvane::test
