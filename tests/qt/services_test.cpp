/*
 * Tests the Qt platform services. QtTimers fire through the event loop. QtShell and QtLiveMap turn
 * strings into QUrls and pass them to an injected opener instead of a browser. The tests also
 * cover the loopback HTTP server that QtLiveMap starts for the shipped page, ReadSetPosition,
 * QtTray on a platform without a tray, and FillMenuBar building a QMenuBar from a Menu table. The
 * HTTP checks use a raw socket client on a second thread while the GUI thread keeps processing
 * events, because the server is served from that thread.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QMenuBar>
#include <QTest>
#include <atomic>
#include <thread>

#include "platform/qt/qt_menu.h"
#include "platform/qt/qt_services.h"
#include "qt_test_support.h"

namespace norvane {
namespace {

TEST(QtTimers, FireRestartAndKillThemselves) {
  std::vector<int> fired;
  QtTimers* self = nullptr;
  // Each firing reports its timer id to this callback.
  QtTimers timers([&](int id) {
    fired.push_back(id);
    // On its third firing, timer 2 kills itself from inside its own callback.
    if (id == 2 && std::ranges::count(fired, 2) == 3) self->Kill(2);  // a timer may stop itself
  });
  // Set only after construction, because the callback needs the object it is passed to.
  self = &timers;
  timers.Set(2, 5);
  timers.Set(7, 100000);
  EXPECT_TRUE(timers.IsRunning(7));
  timers.Kill(7);
  timers.Kill(99);  // unknown ids are ignored
  EXPECT_FALSE(timers.IsRunning(7));
  // Waits until timer 2 has killed itself; the 30 ms wait after that proves it fired no fourth
  // time.
  ASSERT_TRUE(test::SpinUntil([&] { return !timers.IsRunning(2); }));
  QTest::qWait(30);
  EXPECT_EQ(fired, (std::vector<int>{2, 2, 2}));
  // The second Set replaces the long period with 1 ms, so a fourth firing comes quickly.
  timers.Set(2, 100000);  // setting again restarts with the new period
  timers.Set(2, 1);
  ASSERT_TRUE(test::SpinUntil([&] { return fired.size() == 4; }));
}

TEST(QtShell, PathsBecomeFileUrlsAndAddressesStay) {
  std::vector<QUrl> opened;
  // The opener stands in for the desktop and records each URL it is given.
  QtShell shell([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(shell.Open("https://example.org/map?x=1&y=2"));
  EXPECT_TRUE(shell.Open("/tmp/norvane/voice 1.wav"));
  // A relative path is made absolute against the current directory before it becomes a file URL.
  EXPECT_TRUE(shell.Open("notes.txt"));
  EXPECT_TRUE(shell.Open("mailto:someone@example.org"));
  // An empty string is refused before it reaches the opener, which is why four URLs are recorded
  // from five calls.
  EXPECT_FALSE(shell.Open(""));
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0].toString(), "https://example.org/map?x=1&y=2");
  EXPECT_TRUE(opened[1].isLocalFile());
  EXPECT_EQ(opened[1].toLocalFile(), "/tmp/norvane/voice 1.wav");
  EXPECT_EQ(opened[2].toLocalFile(), QDir::current().absoluteFilePath("notes.txt"));
  EXPECT_EQ(opened[3].scheme(), "mailto");
}

TEST(QtLiveMap, OpensAPageOfTheUsersOwnAsItIs) {
  std::vector<QUrl> opened;
  bool answer = true;
  QtLiveMap map([&](const QUrl& url) {
    opened.push_back(url);
    return answer;
  });
  EXPECT_FALSE(map.IsOpen());
  // A page that is not the shipped one is passed to the opener unchanged, query included.
  EXPECT_TRUE(map.Open("http://example.org/live.html?w=730&h=630"));
  // the browser cannot be scripted, so there is nothing to follow: not open for the ticks
  EXPECT_FALSE(map.ScriptsReachPage());
  EXPECT_FALSE(map.IsOpen());
  // With no page to follow, this script has no effect.
  map.RunScript("javascript:setposition(1.000000,2.000000,0)");
  // Open reports what the opener returns.
  answer = false;
  EXPECT_FALSE(map.Open("http://example.org/live.html"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toString(), "http://example.org/live.html?w=730&h=630");
}

// One HTTP GET on 127.0.0.1 from another thread while the GUI thread serves: the status line
// and the body.
std::pair<std::string, std::string> Get(int port, const std::string& target) {
  std::string reply;
  std::atomic<bool> done{false};
  // The client runs on its own thread because the server answers only while the GUI thread
  // processes events in SpinUntil below.
  std::thread client([&] {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
      // Reads until the server closes the connection or recv fails; a failed connect leaves the
      // reply empty.
      char buffer[65536];
      ssize_t n;
      while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, size_t(n));
    }
    ::close(fd);
    // Set after close, so the GUI thread stops spinning only when the exchange is over.
    done = true;
  });
  test::SpinUntil([&] { return done.load(); });
  client.join();
  // The status line ends at the first CRLF and the body starts after the blank line; without both,
  // the helper returns a pair of empty strings.
  const size_t line = reply.find("\r\n"), body = reply.find("\r\n\r\n");
  if (line == std::string::npos || body == std::string::npos) return {"", ""};
  return {reply.substr(0, line), reply.substr(body + 4)};
}

TEST(QtLiveMap, ServesTheShippedPageAndItsPositionOnLoopbackOnly) {
  std::vector<QUrl> opened;
  QtLiveMap map([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  // The shipped page is served from loopback instead of being opened as given, and its query gains
  // follow=position.
  ASSERT_TRUE(map.Open(std::string(kShippedLiveMapPage) + "?w=730&h=630&y=11.500000&x=48.250000"));
  ASSERT_EQ(opened.size(), 1u);
  const QUrl page = opened[0];
  EXPECT_EQ(page.scheme(), "http");
  EXPECT_EQ(page.host(), "127.0.0.1");
  EXPECT_EQ(page.query(), "w=730&h=630&y=11.500000&x=48.250000&follow=position");
  const std::string path = page.path().toStdString();  // "/<32 hexadecimal digits>/g1.html"
  ASSERT_EQ(path.size(), 1u + 32u + 8u);
  // The first 34 characters are the slash, the 32-digit token and the next slash; every served
  // resource lies under this base.
  const std::string base = path.substr(0, 34);
  EXPECT_TRUE(map.IsOpen());
  EXPECT_TRUE(map.ScriptsReachPage());

  auto [status, body] = Get(page.port(), path + "?w=730");
  EXPECT_EQ(status, "HTTP/1.1 200 OK");
  EXPECT_NE(body.find("livemap.js"), std::string::npos);
  EXPECT_EQ(Get(page.port(), base + "leaflet.js").first, "HTTP/1.1 200 OK");
  EXPECT_EQ(Get(page.port(), base + "images/marker-icon.png").first, "HTTP/1.1 200 OK");
  // Before any setposition script, the position answers with no content.
  EXPECT_EQ(Get(page.port(), base + "position").first, "HTTP/1.1 204 No Content");  // no tick yet
  map.RunScript("javascript:setposition(11.516667,48.117300,545.400000)");
  auto [positionStatus, position] = Get(page.port(), base + "position");
  EXPECT_EQ(positionStatus, "HTTP/1.1 200 OK");
  // The fields come from setposition's three arguments: x from the first, y from the second and z
  // from the third.
  EXPECT_EQ(position, R"({"x":11.5166670,"y":48.1173000,"z":545.40})");
  map.RunScript("alert(1)");  // no other script changes it
  EXPECT_EQ(Get(page.port(), base + "position").second, position);

  // without the token, or out of the page's folder, there is nothing
  EXPECT_EQ(Get(page.port(), "/position").first, "HTTP/1.1 404 Not Found");
  // A well-formed token that is not the page's own is refused like no token at all.
  EXPECT_EQ(Get(page.port(), "/0123456789abcdef0123456789abcdef/position").first, "HTTP/1.1 404 Not Found");
  // A relative path leading out of the page's folder is refused.
  EXPECT_EQ(Get(page.port(), base + "../sounds/OK.wav").first, "HTTP/1.1 404 Not Found");

  map.Close();
  EXPECT_FALSE(map.IsOpen());
  // After Close the port no longer accepts connections, so Get returns empty strings.
  EXPECT_EQ(Get(page.port(), base + "position").first, "");  // nobody listens
}

TEST(QtLiveMap, ReadsTheSetpositionScript) {
  EXPECT_EQ(ReadSetPosition("javascript:setposition(1.500000,-2.250000,0)"), (std::array<double, 3>{1.5, -2.25, 0}));
  // A script without its closing parenthesis is not read.
  EXPECT_EQ(ReadSetPosition("javascript:setposition(1,2,3"), std::nullopt);
  EXPECT_EQ(ReadSetPosition("javascript:other(1,2,3)"), std::nullopt);
}

TEST(QtTray, DoesNothingWithoutATray) {
  QtTray tray;
  ASSERT_FALSE(tray.Available());  // the offscreen platform has none
  tray.Show("NORV DEBUG");
  EXPECT_FALSE(tray.Shown());
  tray.Hide();
}

// The menu table nests: File holds Open, a separator and an Export popup; View holds Map; and a
// plain command sits directly on the bar.
TEST(QtMenuBar, BuildsFromATableAndReportsCommands) {
  Menu menu{99,
            {MenuItem::Popup("&File", {MenuItem::Command("&Open\tCtrl+O", 101), MenuItem::Separator(),
                                       MenuItem::Popup("Export", {MenuItem::Command("GPX", 120)})}),
             MenuItem::Popup("&View", {MenuItem::Command("Map", 204)}), MenuItem::Command("OK", 900)}};
  // items[1].submenu[0] is the Map command under View.
  menu.items[1].submenu[0].checked = true;
  // items[0].submenu[0] is Open under File, which is expected to be disabled.
  menu.items[0].submenu[0].grayed = true;
  QMenuBar bar;
  std::vector<int> commands;
  // Every triggered command action calls this with the id from its table row.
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
  // Only the triggered actions report, in the order they were triggered.
  EXPECT_EQ(commands, (std::vector<int>{120, 204, 900}));

  // filling again replaces the menus
  FillMenuBar(bar, Menu{90, {MenuItem::Command("OK", 1), MenuItem::Command("Back", 2)}}, [](int) {});
  // A second fill leaves only the new table's two top-level entries.
  EXPECT_EQ(bar.actions().size(), 2);
}

}  // namespace
}  // namespace norvane
