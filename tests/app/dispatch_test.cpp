/*
 * Tests how command ids and views are routed between the main window and the feature areas. A
 * default Features answers, for any id, which area owns it, and the ranges are checked to overlap
 * nowhere. A full AppFixture sends ids through MainWindow::OnCommand and records what reaches the
 * fake areas. The remaining tests drive the commands the window or the real general options
 * handle: option dialogs, colour schemes, screen sizes, About, help, the popup menu and shutdown.
 * Their results are checked in the settings, the document and the fake platform.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/command_routes.h"
#include "app_fixture.h"
#include "settings/settings_store.h"

namespace norvane::test {
namespace {

// Who owns each id: the window (by what it does with it) or a feature area, by name.
std::string OwnerName(const Features& features, int id) {
  // Window commands are looked up first, and are named by the enum's integer value so they compare
  // as plain strings.
  if (std::optional<WindowCommand> own = WindowCommandOf(id)) return "window " + std::to_string(int(*own));
  const Feature* owner = features.CommandOwner(id);
  // Ids claimed neither by the window nor by an area are owned by "nobody".
  if (!owner) return "nobody";
  const std::pair<const Feature*, const char*> names[] = {{features.gps.get(), "gps"},
                                                          {features.tracks.get(), "tracks"},
                                                          {features.views.get(), "views"},
                                                          {features.alarms.get(), "alarms"},
                                                          {features.waypoints.get(), "waypoints"},
                                                          {features.navigation.get(), "navigation"},
                                                          {features.maps.get(), "maps"},
                                                          {features.online.get(), "online"},
                                                          {features.formats.get(), "formats"},
                                                          {features.tools.get(), "tools"},
                                                          {features.options.get(), "options"}};
  for (auto [feature, name] : names)
    if (feature == owner) return name;
  // Reached only if the owner is not one of the slots listed above.
  return "?";
}

std::string Window(WindowCommand command) {
  return "window " + std::to_string(int(command));
}

TEST(CommandOwners, EveryRangeGoesToItsArea) {
  Features features;  // the empty shells own the same ids as the areas they stand for
  using enum WindowCommand;
  // clang-format off
  const std::pair<int, std::string> cases[] = {
      {7001, Window(PopupMenu)}, {7002, Window(PopupMenu)}, {400, "gps"}, {500, "gps"}, {401, "gps"},
      {801, Window(ScreenSize)}, {805, Window(ScreenSize)}, {4000, "views"}, {4999, "views"}, {1101, "tools"},
      {1109, "tools"}, {1230, "waypoints"}, {1250, "navigation"}, {1701, "online"}, {1799, "online"}, {1501, "nobody"},
      {1510, "nobody"}, {1201, "tracks"}, {1204, "tracks"}, {1205, "navigation"}, {1207, "navigation"},
      {1208, "tracks"}, {1229, "tracks"}, {1244, "waypoints"}, {1245, "navigation"}, {1246, "waypoints"},
      {1251, "tracks"}, {1290, "tracks"}, {1401, "tracks"},
      {1499, "tracks"}, {1291, "maps"}, {1299, "maps"}, {1351, "waypoints"}, {1370, "waypoints"}, {1301, "formats"},
      {1350, "formats"}, {1371, "formats"}, {1398, "formats"}, {1399, "waypoints"}, {1400, "waypoints"}, {1511, "views"},
      {1599, "views"}, {11001, "maps"}, {11050, "maps"}, {321, Window(Scheme)}, {101, "gps"}, {104, "gps"},
      {105, Window(Main)}, {198, Window(Main)}, {299, Window(Main)}, {900, Window(DebugPoint)}, {322, Window(Scheme)},
      {323, Window(Scheme)}, {329, Window(DeviceKey)}, {331, "maps"}, {336, "maps"}, {337, Window(Pick)},
      {345, Window(ViewCycle)}, {347, "maps"}, {350, Window(Main)}, {355, Window(AntiAlias)}, {358, "waypoints"},
      {360, Window(Main)}, {361, "gps"}, {371, "gps"}, {378, "gps"}, {381, "views"}, {387, Window(Pick)},
      {388, Window(Pick)}, {389, "gps"}, {399, "gps"}, {501, "tools"}, {503, "tracks"}, {505, "tools"},
      {507, "tools"}, {1891, "online"}, {901, Window(Help)}, {998, Window(PickOk)}, {999, Window(Back)},
      {1901, "maps"}, {1902, "options"}, {1904, "tracks"}, {1905, "options"}, {1907, "navigation"}, {1915, "alarms"},
      {1917, "options"}, {1999, "options"}, {0, "nobody"}, {100, "nobody"}, {300, "nobody"}, {508, "nobody"},
      {1000, "nobody"}, {1890, "nobody"}, {2000, "nobody"}, {11051, "nobody"}, {-5, "nobody"},
  };
  // clang-format on
  for (const auto& [id, owner] : cases) EXPECT_EQ(OwnerName(features, id), owner) << id;
}

TEST(CommandOwners, NoIdHasTwoOwnersAndNoViewTwoPainters) {
  Features features;
  std::map<int, int> owners;
  // Counts one claim for each id in a range, ends included.
  auto count = [&](CommandRange r) {
    for (int id = r.first; id <= r.last; ++id) ++owners[id];
  };
  for (const WindowCommandRange& r : WindowCommands()) count(r.range);
  for (const Feature* feature : features.All())
    for (const CommandRange& r : feature->Commands()) count(r);
  // Any count above one means two owners share that id.
  for (auto [id, n] : owners) EXPECT_EQ(n, 1) << id;

  std::map<int, int> painters;
  for (const Feature* feature : features.All())
    for (int view : feature->Views()) ++painters[view];
  // Each view has one painter; a view owned by no area, such as the monitor, is painted by the
  // window.
  for (auto [view, n] : painters) EXPECT_EQ(n, 1) << view;
  EXPECT_EQ(features.ViewOwner(kViewMap), features.maps.get());
  EXPECT_EQ(features.ViewOwner(kViewCalculator2D), features.tools.get());
  EXPECT_EQ(features.ViewOwner(kViewMonitor), nullptr);  // the window's own
}

TEST(CommandDispatch, OwnerCommandsReachTheirAreasWithIdAndParam) {
  AppFixture f;
  std::vector<std::string> seen;
  // Builds a hook that logs the area's name, the id and the param, then returns 0.
  auto record = [&](const char* name) {
    return [&seen, name](int id, intptr_t param) {
      seen.push_back(std::string(name) + " " + std::to_string(id) + " " + std::to_string(param));
      return 0;
    };
  };
  f.tracks.onCommand = record("tracks");
  f.waypoints.onCommand = record("waypoints");
  f.formats.onCommand = record("io");
  f.maps.onCommand = record("map");
  f.gps.onCommand = record("gps");
  f.W().OnCommand(1204, 0);
  f.W().OnCommand(1361, 0);  // tracks' associations are in the association range
  // The param, 7 here, is handed to the area unchanged.
  f.W().OnCommand(1333, 7);
  f.W().OnCommand(331, 0);
  f.W().OnCommand(503, 0);
  f.W().OnCommand(421, 0);
  // Nothing is logged for this id, and the expected list ends with gps.
  f.W().OnCommand(1505, 0);  // contacts: nothing
  EXPECT_EQ(seen, (std::vector<std::string>{"tracks 1204 0", "waypoints 1361 0", "io 1333 7", "map 331 0",
                                            "tracks 503 0", "gps 421 0"}));
}

TEST(CommandDispatch, GpsMenuCommandsReachTheGpsArea) {
  AppFixture f;
  std::vector<int> ids;
  f.gps.onCommand = [&](int id, intptr_t) { return ids.push_back(id), 0; };
  for (int id : {101, 102, 103, 104, 380, 379, 389, 361, 371, 372, 399}) f.W().OnCommand(id, 0);
  EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 104, 380, 379, 389, 361, 371, 372, 399}));
  // The window shows no message of its own for these ids.
  EXPECT_TRUE(f.platform.ui.messages.empty());  // the area speaks for itself
}

TEST(CommandDispatch, SpeedOptionsReachTheSettingsTheDocumentAndTheReceiver) {
  AppFixture f;
  f.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Choose(101, 1);  // knots
    d.Ok();
  });
  f.platform.clock.Advance(1000);
  int before = f.host.Repaints();
  // Runs the real speed options dialog with the script above.
  f.W().OnCommand(1902, 0);
  EXPECT_EQ(f.platform.ui.dialogsRun, std::vector<std::string>{"DIALOG_SPDOPTIONS"});
  EXPECT_EQ(f.program->settings.speedUnit, 1);
  // The choice is stored under the "smv" key and passed on to the receiver's settings.
  EXPECT_EQ(GetSettingInt("cfg\\norv", "smv", -1, *f.program->main.document), 1);
  EXPECT_EQ(f.program->receiver->Settings().speedUnit, 1);
  // The change costs exactly one repaint.
  EXPECT_EQ(f.host.Repaints(), before + 1);
}

TEST(CommandDispatch, NorvOptionsChangeTheRunningValuesTheDocumentAndTheFonts) {
  AppFixture f;
  const int dataHeight = f.program->fonts.data.height;
  f.platform.tray.shown = true;
  f.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(203);  // compass letters off
    d.Click(204);  // no tray icon
    d.Click(209);  // LED font on
    d.Choose(401, 2);
    // The 2 typed here is the factor the fonts follow: the data font's height doubles.
    d.Type(101, "2");
    d.Type(102, "3");
    d.Ok();
  });
  f.platform.clock.Advance(1000);
  const int before = f.host.Repaints();
  f.W().OnCommand(1903, 0);
  EXPECT_EQ(f.platform.ui.dialogsRun, std::vector<std::string>{"DIALOG_NORVOPTIONS"});
  const SettingsValues& s = f.program->settings;
  EXPECT_FALSE(s.compassLetters);
  EXPECT_TRUE(s.ledFont);
  EXPECT_EQ(s.utmType, 2);
  EXPECT_EQ(s.frameSkip, 3);
  const XMLDocument& doc = *f.program->main.document;
  EXPECT_EQ(GetSettingInt("cfg\\norv", "scl", -1, doc), 0);
  EXPECT_EQ(GetSettingInt("cfg\\norv", "ulf", -1, doc), 1);
  EXPECT_EQ(GetSettingInt("cfg\\norv", "cut", -1, doc), 2);
  EXPECT_EQ(GetSettingInt("cfg\\norv", "gfs", -1, doc), 3);
  // Turning off the tray icon hides it at once.
  EXPECT_FALSE(f.platform.tray.shown);
  EXPECT_EQ(f.program->fonts.data.height, 2 * dataHeight);  // the fonts follow the factor
  EXPECT_EQ(f.host.Repaints(), before + 1);

  f.W().OnCommand(1920, 0);  // languages: the built-in texts only, said so
  // Shows exactly one message.
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
}

TEST(CommandDispatch, ColourSchemesRecolourTheListAndReloadTheBackground) {
  // The stored colours 255 and 65280 come out as Rgb(255,0,0) text and Rgb(0,255,0) background in
  // the second scheme, the low byte being red and the next one green.
  AppFixture f(R"(<?xml version="1.0"?><root><cfg><cc c1="255" c2="65280"/></cfg></root>)");
  f.W().OnCommand(322, 0);
  EXPECT_EQ(f.platform.list.background, Rgb(0, 0, 0));
  f.W().OnCommand(323, 0);
  EXPECT_EQ(f.platform.list.text, Rgb(255, 0, 0));
  EXPECT_EQ(f.platform.list.background, Rgb(0, 255, 0));
  f.W().OnCommand(321, 0);
  EXPECT_EQ(f.platform.list.background, Rgb(233, 233, 233));
  // Each scheme switch reloads the background with its scheme number, in order.
  EXPECT_EQ(f.views.backgrounds, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(f.program->scheme.Scheme(), 0);
}

TEST(CommandDispatch, ScreenSizes) {
  AppFixture f;
  const Size expected[] = {{240, 320}, {320, 240}, {240, 240}, {320, 320}, {480, 640}};
  // Ids 801 to 805 give the five sizes listed above, one per id, in order.
  for (int id = 801; id <= 805; ++id) f.W().OnCommand(id, 0);
  ASSERT_EQ(f.host.resized.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.host.resized[i], expected[i]) << 801 + i;
}

TEST(CommandDispatch, AboutShowsTitleAndXmlVersion) {
  AppFixture f;
  f.W().OnCommand(198, 0);
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);  // the built-in texts have no credit (string 1)
  // rfind with a start of 0 checks that the text begins with the title and the XML version.
  EXPECT_EQ(f.platform.ui.messages[0].text.rfind("NORV DEBUG + XML 0x160.\r\n\r\n", 0), 0u);
  EXPECT_EQ(f.platform.ui.messages[0].caption, "NORV DEBUG");
}

TEST(CommandDispatch, ContactsHelpAndPopupMenu) {
  AppFixture f;
  // The contacts command shows its message and leaves the view unchanged.
  f.W().OnCommand(217, 0);
  ASSERT_EQ(f.platform.ui.messages.size(), 1u);
  EXPECT_EQ(f.platform.ui.messages[0].text, "Contact association is only possible with WM versions only!");
  EXPECT_EQ(f.W().CurrentView(), 0);

  f.W().OnCommand(901, 0);
  ASSERT_EQ(f.platform.shell.opened.size(), 1u);
  // Help opens the help file in the program's home folder.
  EXPECT_EQ(f.platform.shell.opened[0], f.home.dir.string() + "/NORV.CHM");

  // The popup's answer, 204, is posted rather than run, so the view changes only after RunPosted.
  f.platform.ui.popupAnswers.push_back(204);
  f.W().OnCommand(7001, 0);
  EXPECT_EQ(f.W().CurrentView(), 0);  // the choice is posted
  f.RunPosted();
  EXPECT_EQ(f.W().CurrentView(), 4);
}

TEST(CommandDispatch, ShutdownCommandRunsTheClosingSequence) {
  AppFixture f;
  std::vector<int> tracks;
  // With a track recording, shutdown first sends 1204 to the tracks area.
  f.tracks.state = TrackState::Recording;
  f.tracks.onCommand = [&](int id, intptr_t) { return tracks.push_back(id), 0; };
  std::vector<std::string> closing;
  // Records whether stop was already set when the gps area was told of the closing.
  f.gps.onClosing = [&] { closing.push_back(f.program->stop ? "gps after stop" : "gps before stop"); };
  f.W().OnCommand(199, 0);
  EXPECT_EQ(tracks, std::vector<int>{1204});
  EXPECT_TRUE(f.program->stop);
  EXPECT_EQ(f.host.destroyed, 1);
  // The gps area hears of the closing once, after stop is set.
  EXPECT_EQ(closing, std::vector<std::string>{"gps after stop"});
}

}  // namespace
}  // namespace norvane::test
