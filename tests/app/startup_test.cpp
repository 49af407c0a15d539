/*
 * Checks the program's start and end against a temporary home folder and the fake platform.
 * InitialiseProgram reads norv.xml and the language file into Program and the receiver's settings.
 * StartRunning then applies the parsed command line, timers, tray and auto-connect to a window,
 * and ShutdownProgram closes the sources and writes norv.xml back. The shutdown tests also check
 * what the user is told when the folder or the document cannot be used or written.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/views.h"
#include "app_fixture.h"
#include "settings/program_dir.h"
#include "settings/settings_store.h"

namespace norvane::test {
namespace {

// Night runs from 20:00 up to 05:59, and the minute never moves a boundary, as 19:59 and 5:59
// show; a night start picks colour scheme 1 and a day start scheme 0.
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
    EXPECT_EQ(program.scheme.Scheme(), c.night ? 1 : 0);
  }
}

TEST(Startup, UtcBiasFromTheTimeZone) {
  // local = UTC - bias: local 00:30 on the 2nd with UTC 22:30 on the 1st is a bias of -120,
  // half-hour zones keep their half hour.
  for (int bias : {-120, 60, -330, 0, 570}) {
    FakePlatform platform;
    // The fake clock reports UTC minus local in minutes; the program keeps that same number and
    // hands it unchanged to the receiver, half-hour zones such as -330 and 570 included.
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
  // Out-of-range values are replaced, not kept: fsf 7 comes back as a font factor of 1.0, gfs 11
  // as frame skip 0 and margin 60 as 20, while smv, bsm and fzsl go through to the receiver.
  home.Write("norv.xml", R"(<?xml version="1.0"?><root><cfg><norv fsf="7" gfs="11" margin="60" smv="2"/>)"
                         R"(<lang file="lang/de.txt"/><gps bsm="1"/><other fzsl="1"/></cfg></root>)");
  FakePlatform platform;
  Program program(platform.Get());
  InitialiseProgram(program, home.dir.string());
  EXPECT_EQ(program.settings.fontSizeFactor, 1.0f);
  EXPECT_EQ(program.settings.frameSkip, 0);
  EXPECT_EQ(program.settings.mapMargin, 20);
  // The language path is read relative to the home folder, and its text 304 then titles the map
  // view that command 204 opens.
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
  // The capitalised Cfg and Other elements are read as well as the lower-case ones of the other
  // tests.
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
  // its and ips give timers 3 and 5 in seconds, turned into milliseconds (30 becomes 30000), and
  // sts 0 leaves timer 6 unstarted.
  EXPECT_EQ(running.at(1), 60000u);
  EXPECT_EQ(running.at(2), 5000u);
  EXPECT_EQ(running.at(3), 30000u);
  EXPECT_EQ(running.at(5), 15000u);
  EXPECT_FALSE(running.contains(6));
}

TEST(Startup, CommandLine) {
  // A bare number becomes the command to run at start; -log and -simruntrack take the next
  // argument, -as1 is accepted but chooses no simulation, and no arguments leave raw empty.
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

TEST(Startup, HelpAndVersionAreAskedOnlyAsTheFirstArgument) {
  struct Case {
    std::vector<std::string> args;
    InfoRequest request;
  };
  const Case cases[] = {
      {{"--help"}, InfoRequest::Help},         {{"-h"}, InfoRequest::Help},    {{"--version"}, InfoRequest::Version},
      {{"--help", "204"}, InfoRequest::Help},  {{}, InfoRequest::None},        {{"204"}, InfoRequest::None},
      {{"-log", "--help"}, InfoRequest::None}, {{"-help"}, InfoRequest::None},
  };
  // Only the first argument counts, and only in the forms listed: -help with one dash and --help
  // after -log ask for nothing.
  for (const Case& c : cases) EXPECT_EQ(FindInfoRequest(c.args), c.request) << (c.args.empty() ? "" : c.args[0]);
  std::string usage = UsageText("/home/ann/gps");
  for (const char* form : {"COMMAND", "-log FILE", "-simtrack N", "-simruntrack N", "-as1", "--help", "--version"})
    EXPECT_NE(usage.find(form), std::string::npos) << form;
  EXPECT_NE(usage.find("Program directory (norv.xml, the tracks, gps.log, the maps folder): /home/ann/gps\n"),
            std::string::npos);
  EXPECT_EQ(VersionText().rfind("Norvane GPS ", 0), 0u);
}

TEST(Startup, NumberOnTheCommandLineOpensTheMapView) {
  AppFixture f;
  std::vector<int> sent;
  // Records what the GPS area is sent, so an empty list shows that no connect went out at start.
  f.gps.onCommand = [&](int id, intptr_t) { return sent.push_back(id), 0; };
  StartRunning(*f.program, f.W(), ParseCommandLine({"204"}));
  EXPECT_EQ(f.W().CurrentView(), 4);
  EXPECT_EQ(f.W().Title(), "Map");
  EXPECT_TRUE(sent.empty());           // no auto-connect
  EXPECT_TRUE(f.platform.tray.shown);  // "sti" defaults to on
}

TEST(Startup, SimulationOptions) {
  AppFixture f;
  StartRunning(*f.program, f.W(), ParseCommandLine({"-log", "sim.log"}));
  EXPECT_EQ(f.gps.calls, std::vector<std::string>{"log sim.log"});
  EXPECT_TRUE(f.platform.ui.messages.empty());

  // a -log file that cannot be used is told, with the file and the reason
  AppFixture refused;
  // The GPS area's reason is quoted inside the notice, which goes through program->tell rather
  // than a message box.
  refused.gps.logFileWhy = "/tmp/fifo is not a regular file but a FIFO.";
  std::vector<std::string> told;
  refused.program->tell = [&](const std::string& text) { told.push_back(text); };
  StartRunning(*refused.program, refused.W(), ParseCommandLine({"-log", "/tmp/fifo"}));
  EXPECT_EQ(told, std::vector<std::string>{"The -log file was not loaded: /tmp/fifo is not a regular file but a "
                                           "FIFO. The built-in simulation list is used."});

  AppFixture g;
  std::vector<int> tracks;
  g.tracks.onViewCommand = [&](int command, int) {
    if (command == 206)
      for (const char* name : {"a", "b", "c"}) g.platform.list.AddRow({name}, 0);
  };
  g.tracks.onCommand = [&](int id, intptr_t) { return tracks.push_back(id), 0; };
  StartRunning(*g.program, g.W(), ParseCommandLine({"-simruntrack", "2"}));
  EXPECT_EQ(g.W().CurrentView(), 6);
  EXPECT_EQ(g.gps.calls, std::vector<std::string>{"track 2"});
  EXPECT_EQ(g.platform.list.selected, std::vector<int>{2});
  EXPECT_EQ(tracks, std::vector<int>{1253});
}

TEST(Startup, AutoConnectFailureShowsTheMessage) {
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><norv agc="1" sti="0"/></cfg></root>)");
  std::vector<int> sent;
  f.gps.onCommand = [&](int id, intptr_t) { return sent.push_back(id), 0; };
  StartRunning(*f.program, f.W(), ParseCommandLine({}));
  // With agc 1 the start sends the connect command 102 once and leaves the failure message to it;
  // sti 0 keeps the tray icon hidden.
  EXPECT_EQ(sent, std::vector<int>{102});  // Connect, which says "GPS Opening failed" itself
  EXPECT_FALSE(f.platform.tray.shown);
}

TEST(Shutdown, SavesNorvXmlAndClosesTheSource) {
  AppFixture f;
  StartRunning(*f.program, f.W(), ParseCommandLine({}));
  SetSettingInt("cfg\\norv", "xmv", 2, *f.program->main.document);
  std::vector<std::string> released;
  // norv.xml is still empty when the GPS source is released, so the source closes before the save,
  // and the tracks area closes after it.
  f.gps.onShutdown = [&] { released.push_back(f.home.Read("norv.xml").empty() ? "gps before save" : "?"); };
  f.tracks.onShutdown = [&] { released.push_back("tracks"); };
  // OnClose comes first and must agree to close; ShutdownProgram then saves and reports true.
  EXPECT_TRUE(f.W().OnClose());
  EXPECT_TRUE(ShutdownProgram(*f.program));
  std::string saved = f.home.Read("norv.xml");
  EXPECT_NE(saved.find("xmv=\"2\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("<waypoints"), std::string::npos) << saved;
  EXPECT_EQ(released, (std::vector<std::string>{"gps before save", "tracks"}));
  EXPECT_FALSE(f.platform.tray.shown);
}

TEST(Shutdown, SavesIntoTheNorvaneHomeFolder) {
  TempHome home;
  // ProgramDirectory follows NORVANE_HOME; the old value is kept so it can be put back for the
  // tests that follow.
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
  // Shutdown refuses to save a document that failed to load: the file stays byte for byte as it
  // was, and a second message says why.
  EXPECT_FALSE(ShutdownProgram(*f.program));
  EXPECT_EQ(f.home.Read("norv.xml"), broken);
  ASSERT_EQ(f.platform.ui.messages.size(), 2u);  // and the user knows the run's changes are not kept
  EXPECT_EQ(f.platform.ui.messages[1].text, "The settings were not saved to " + (f.home.dir / "norv.xml").string() +
                                                ". " + (f.home.dir / "norv.xml").string() +
                                                " could not be loaded (its markup is broken) and is kept as it was.");
}

TEST(Shutdown, ASaveThatFailsTellsThatTheSettingsWereNotSavedWhereAndWhy) {
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><norv smv="1"/></cfg></root>)");
  // An owner-read-only file makes the save fail, so the old smv 1 stays in it.
  std::filesystem::permissions(f.home.dir / "norv.xml", std::filesystem::perms::owner_read);
  SetSettingInt("cfg\\norv", "smv", 2, *f.program->main.document);
  size_t messagesWhenClosed = 99;
  // Counts the messages at the moment the GPS source closes; 0 shows that the source was closed
  // before the warning box.
  f.gps.onShutdown = [&] { messagesWhenClosed = f.platform.ui.messages.size(); };
  EXPECT_FALSE(ShutdownProgram(*f.program));
  const std::string path = (f.home.dir / "norv.xml").string();
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "The settings were not saved to " + path + ". " + path + " is read-only.");
  EXPECT_EQ(f.platform.ui.messages[0].flags, unsigned(kMbOk | kMbIconWarning));
  EXPECT_NE(f.home.Read("norv.xml").find("smv=\"1\""), std::string::npos);
  EXPECT_EQ(messagesWhenClosed, 0u);  // the source was closed before the user was asked to read
}

TEST(Startup, AProgramFolderThatCannotBeUsedIsToldAndNothingIsWrittenThere) {
  TempHome home;
  home.Write("norv.xml", R"(<?xml version="1.0"?><root><cfg><norv smv="3"/><lang file="de.txt"/></cfg></root>)");
  // A folder that others may write is refused: the program forgets its path, runs on default
  // settings and gives the receiver no directory for gps.log.
  std::filesystem::permissions(home.dir, std::filesystem::perms::all);  // anyone may write it
  FakePlatform platform;
  Program program(platform.Get());
  std::vector<std::string> told;
  program.tell = [&](const std::string& text) { told.push_back(text); };
  InitialiseProgram(program, home.dir.string());
  const std::string why = "The folder " + home.dir.string() + " can be written by other users.";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], why + " The program does not use it: it runs on its default settings and saves nothing there.");
  EXPECT_EQ(program.programDir, "");
  EXPECT_EQ(program.settings.speedUnit, SettingsValues{}.speedUnit);
  EXPECT_EQ(program.receiver->Settings().programDirectory, "");  // no gps.log there either
  // The refused folder is still named in the shutdown notice, which repeats the reason, and
  // norv.xml there is left unchanged.
  EXPECT_FALSE(ShutdownProgram(program));
  EXPECT_EQ(told.back(), "The settings were not saved to " + (home.dir / "norv.xml").string() + ". " + why);
  EXPECT_NE(home.Read("norv.xml").find("smv=\"3\""), std::string::npos);
}

}  // namespace
}  // namespace norvane::test
