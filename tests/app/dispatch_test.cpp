#include <gtest/gtest.h>

#include "app/command_routes.h"
#include "app_fixture.h"

namespace norvane::test {
namespace {

using enum CommandRoute;

TEST(CommandRoutes, RangesGoToTheirOwnersInTableOrder) {
  struct Case {
    int id;
    CommandRoute route;
  };
  const Case cases[] = {
      {7001, PopupMenu},    {7002, PopupMenu},    {400, Sirf},          {500, Sirf},          {401, Sirf},
      {801, ScreenSize},    {805, ScreenSize},    {4000, UserScreens},  {4999, UserScreens},  {1101, Calculators},
      {1109, Calculators},  {1230, Waypoints},    {1250, Waypoints},    {1701, Online},       {1799, Online},
      {1501, Contacts},     {1510, Contacts},     {1201, Tracks},       {1229, Tracks},       {1251, Tracks},
      {1290, Tracks},       {1401, Tracks},       {1499, Tracks},       {1291, CustomMaps},   {1299, CustomMaps},
      {1351, Associations}, {1370, Associations}, {1301, ImportExport}, {1350, ImportExport}, {1371, ImportExport},
      {1398, ImportExport}, {1399, ViewWaypoint}, {1400, ViewWaypoint}, {1511, Sport},        {1599, Sport},
      {11001, Map3D},       {11050, Map3D},       {321, DayColours},    {101, Main},          {299, Main},
      {900, DebugPoint},    {322, MapAndTools},   {399, MapAndTools},   {501, MapAndTools},   {507, MapAndTools},
      {1891, LiveMap},      {901, Help},          {998, PickOk},        {999, Back},          {1901, Options},
      {1999, Options},      {0, Ignored},         {100, Ignored},       {300, Ignored},       {508, Ignored},
      {1000, Ignored},      {1890, Ignored},      {2000, Ignored},      {11051, Ignored},     {-5, Ignored},
  };
  for (const Case& c : cases) EXPECT_EQ(RouteOf(c.id), c.route) << c.id;
}

TEST(CommandDispatch, OwnerCommandsReachTheirHooksWithIdAndParam) {
  AppFixture f;
  std::vector<std::string> seen;
  auto record = [&](const char* name) {
    return [&seen, name](int id, intptr_t param) {
      seen.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(param));
      return 0;
    };
  };
  f.program->hooks.commands[CommandOwner::Tracks] = record("tracks");
  f.program->hooks.commands[CommandOwner::Associations] = record("assoc");
  f.program->hooks.commands[CommandOwner::ImportExport] = record("io");
  f.program->hooks.commands[CommandOwner::Map] = record("map");
  f.program->hooks.commands[CommandOwner::Sirf] = record("sirf");
  f.W().OnCommand(1204, 0);
  f.W().OnCommand(1361, 0);  // tracks' associations are in the association range
  f.W().OnCommand(1333, 7);
  f.W().OnCommand(331, 0);
  f.W().OnCommand(503, 0);
  f.W().OnCommand(421, 0);
  f.W().OnCommand(1505, 0);  // contacts: nothing
  EXPECT_EQ(seen, (std::vector<std::string>{"tracks 1204 0", "assoc 1361 0", "io 1333 7", "map 331 0", "tracks 503 0",
                                            "sirf 421 0"}));
}

TEST(CommandDispatch, SirfRefusedUnderThePlatformInterface) {
  AppFixture f;
  int sirf = 0;
  f.program->hooks.commands[CommandOwner::Sirf] = [&](int, intptr_t) { return ++sirf; };
  f.program->receiver->SetProtocol(kProtocolPlatformGps);
  f.W().OnCommand(401, 0);
  EXPECT_EQ(sirf, 0);
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "SIRF commands cannot be used when GPSApi is in use !");
}

TEST(CommandDispatch, GpsSimulationAndLogCommands) {
  AppFixture f;
  f.gps.connectResult = false;
  f.W().OnCommand(101, 0);
  f.W().OnCommand(102, 0);
  f.W().OnCommand(103, 0);
  f.W().OnCommand(104, 0);
  EXPECT_EQ(f.gps.calls, (std::vector<std::string>{"setup", "connect", "disconnect", "time"}));
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "GPS Opening failed");
  EXPECT_EQ(f.platform.ui.messages[0].flags, kMbOk | kMbIconError);

  f.W().OnCommand(380, 0);
  EXPECT_EQ(f.sim.mode, kSimPoint);
  f.W().OnCommand(379, 0);
  EXPECT_EQ(f.sim.mode, kSimTimer);
  f.W().OnCommand(389, 0);
  f.W().OnCommand(361, 0);
  EXPECT_EQ(f.sim.calls, (std::vector<std::string>{"edit", "wpl"}));

  f.W().OnCommand(371, 0);
  EXPECT_TRUE(f.program->receiver->Logging());
  f.W().OnCommand(372, 0);
  EXPECT_FALSE(f.program->receiver->Logging());
}

TEST(CommandDispatch, ColourSchemesRecolourTheListAndReloadTheBackground) {
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><cc c1="255" c2="65280"/></cfg></root>)");
  std::vector<int> schemes;
  f.program->hooks.schemeChanged = [&](int scheme) { schemes.push_back(scheme); };
  f.W().OnCommand(322, 0);
  EXPECT_EQ(f.platform.list.background, Rgb(0, 0, 0));
  f.W().OnCommand(323, 0);
  EXPECT_EQ(f.platform.list.text, Rgb(255, 0, 0));
  EXPECT_EQ(f.platform.list.background, Rgb(0, 255, 0));
  f.W().OnCommand(321, 0);
  EXPECT_EQ(f.platform.list.background, Rgb(233, 233, 233));
  EXPECT_EQ(schemes, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(f.program->colourScheme, 0);
}

TEST(CommandDispatch, ScreenSizes) {
  AppFixture f;
  const Size expected[] = {{240, 320}, {320, 240}, {240, 240}, {320, 320}, {480, 640}};
  for (int id = 801; id <= 805; ++id) f.W().OnCommand(id, 0);
  ASSERT_EQ(f.host.resized.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.host.resized[i], expected[i]) << 801 + i;
}

TEST(CommandDispatch, AboutShowsTitleAndXmlVersion) {
  AppFixture f;
  f.W().OnCommand(198, 0);
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);  // the built-in texts have no credit (string 1)
  EXPECT_EQ(f.platform.ui.messages[0].text.rfind("NORV DEBUG + XML 0x160.\r\n\r\n", 0), 0u);
  EXPECT_EQ(f.platform.ui.messages[0].caption, "NORV DEBUG");
}

TEST(CommandDispatch, ContactsHelpAndPopupMenu) {
  AppFixture f;
  f.W().OnCommand(217, 0);
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "Contact association is only possible with WM versions only!");
  EXPECT_EQ(f.W().CurrentView(), 0);

  f.W().OnCommand(901, 0);
  ASSERT_EQ(f.platform.shell.opened.size(), 1u);
  EXPECT_EQ(f.platform.shell.opened[0], f.home.dir.string() + "/NORV.CHM");

  f.platform.ui.popupAnswers.push_back(204);
  f.W().OnCommand(7001, 0);
  EXPECT_EQ(f.W().CurrentView(), 0);  // the choice is posted
  f.RunPosted();
  EXPECT_EQ(f.W().CurrentView(), 4);
}

TEST(CommandDispatch, ShutdownCommandRunsTheClosingSequence) {
  AppFixture f;
  std::vector<int> tracks;
  f.program->hooks.mainTrackState = [] { return 1; };
  f.program->hooks.commands[CommandOwner::Tracks] = [&](int id, intptr_t) { return tracks.push_back(id), 0; };
  f.W().OnCommand(199, 0);
  EXPECT_EQ(tracks, std::vector<int>{1204});
  EXPECT_TRUE(f.program->stop);
  EXPECT_EQ(f.host.destroyed, 1);
  EXPECT_EQ(f.sim.calls, std::vector<std::string>{"wake"});
}

}  // namespace
}  // namespace norvane::test
