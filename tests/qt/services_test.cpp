#include <gtest/gtest.h>

#include <QDir>
#include <QMenuBar>
#include <QTest>

#include "platform/qt/qt_menu.h"
#include "platform/qt/qt_services.h"
#include "qt_test_support.h"

namespace norvane {
namespace {

TEST(QtTimers, FireRestartAndKillThemselves) {
  std::vector<int> fired;
  QtTimers* self = nullptr;
  QtTimers timers([&](int id) {
    fired.push_back(id);
    if (id == 2 && std::ranges::count(fired, 2) == 3) self->Kill(2);  // a timer may stop itself
  });
  self = &timers;
  timers.Set(2, 5);
  timers.Set(7, 100000);
  EXPECT_TRUE(timers.IsRunning(7));
  timers.Kill(7);
  timers.Kill(99);  // unknown ids are ignored
  EXPECT_FALSE(timers.IsRunning(7));
  ASSERT_TRUE(test::SpinUntil([&] { return !timers.IsRunning(2); }));
  QTest::qWait(30);
  EXPECT_EQ(fired, (std::vector<int>{2, 2, 2}));
  timers.Set(2, 100000);  // setting again restarts with the new period
  timers.Set(2, 1);
  ASSERT_TRUE(test::SpinUntil([&] { return fired.size() == 4; }));
}

TEST(QtShell, PathsBecomeFileUrlsAndAddressesStay) {
  std::vector<QUrl> opened;
  QtShell shell([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(shell.Open("https://example.org/map?x=1&y=2"));
  EXPECT_TRUE(shell.Open("/tmp/norvane/voice 1.wav"));
  EXPECT_TRUE(shell.Open("notes.txt"));
  EXPECT_TRUE(shell.Open("mailto:someone@example.org"));
  EXPECT_FALSE(shell.Open(""));
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0].toString(), "https://example.org/map?x=1&y=2");
  EXPECT_TRUE(opened[1].isLocalFile());
  EXPECT_EQ(opened[1].toLocalFile(), "/tmp/norvane/voice 1.wav");
  EXPECT_EQ(opened[2].toLocalFile(), QDir::current().absoluteFilePath("notes.txt"));
  EXPECT_EQ(opened[3].scheme(), "mailto");
}

TEST(QtLiveMap, OpensThePageInTheBrowser) {
  std::vector<QUrl> opened;
  bool answer = true;
  QtLiveMap map([&](const QUrl& url) {
    opened.push_back(url);
    return answer;
  });
  EXPECT_FALSE(map.IsOpen());
  EXPECT_TRUE(map.Open("http://example.org/live.html"));
  EXPECT_TRUE(map.IsOpen());
  map.RunScript("setPos(1,2)");  // the browser cannot be scripted
  EXPECT_FALSE(map.ScriptsReachPage());
  map.Close();
  EXPECT_FALSE(map.IsOpen());
  answer = false;
  EXPECT_FALSE(map.Open("http://example.org/live.html"));
  EXPECT_FALSE(map.IsOpen());
  EXPECT_EQ(opened.size(), 2u);
}

TEST(QtTray, DoesNothingWithoutATray) {
  QtTray tray;
  ASSERT_FALSE(tray.Available());  // the offscreen platform has none
  tray.Show("NORV DEBUG");
  EXPECT_FALSE(tray.Shown());
  tray.Hide();
}

TEST(QtMenuBar, BuildsFromATableAndReportsCommands) {
  Menu menu{99,
            {MenuItem::Popup("&File", {MenuItem::Command("&Open\tCtrl+O", 101), MenuItem::Separator(),
                                       MenuItem::Popup("Export", {MenuItem::Command("GPX", 120)})}),
             MenuItem::Popup("&View", {MenuItem::Command("Map", 204)}), MenuItem::Command("OK", 900)}};
  menu.items[1].submenu[0].checked = true;
  menu.items[0].submenu[0].grayed = true;
  QMenuBar bar;
  std::vector<int> commands;
  FillMenuBar(bar, menu, [&](int id) { commands.push_back(id); });
  QList<QAction*> top = bar.actions();
  ASSERT_EQ(top.size(), 3);
  EXPECT_EQ(top[0]->text(), "&File");
  EXPECT_EQ(top[2]->text(), "OK");
  QMenu* file = top[0]->menu();
  ASSERT_TRUE(file);
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_FALSE(file->actions()[0]->isEnabled());
  EXPECT_TRUE(file->actions()[1]->isSeparator());
  QMenu* exportMenu = file->actions()[2]->menu();
  ASSERT_TRUE(exportMenu);
  exportMenu->actions()[0]->trigger();
  QAction* map = top[1]->menu()->actions()[0];
  EXPECT_TRUE(map->isChecked());
  EXPECT_EQ(map->data().toInt(), 204);
  map->trigger();
  top[2]->trigger();
  EXPECT_EQ(commands, (std::vector<int>{120, 204, 900}));

  // filling again replaces the menus
  FillMenuBar(bar, Menu{90, {MenuItem::Command("OK", 1), MenuItem::Command("Back", 2)}}, [](int) {});
  EXPECT_EQ(bar.actions().size(), 2);
}

}  // namespace
}  // namespace norvane
