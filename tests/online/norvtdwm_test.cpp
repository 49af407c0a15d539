// norvtdwm, the status item: its reading of the record, its lines, its side of the Today channel
// against a scripted program, and the real norvane and norvtdwm talking to each other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "plugin/status_block.h"
#include "plugin/status_window.h"
#include "plugin/today_channel.h"
#include "support/temp_dir.h"

namespace norvtdwm {
namespace {

using norvane::test::TempDir;

// A record as the program sends it.
struct Record {
  std::array<uint8_t, kRecordSize> bytes{};
  void U32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
  }
  void F32(size_t at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(at, v);
  }
  void Text(size_t at, const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i)
      bytes[at + 2 * i] = uint8_t(text[i]), bytes[at + 2 * i + 1] = uint8_t(text[i] >> 8);
  }
};

Record FullRecord(uint32_t flags) {
  Record r;
  r.U32(0, flags);
  r.F32(4, 11.5f);
  r.F32(8, -48.25f);
  r.F32(12, 545.5f);
  r.F32(16, 84.25f);
  r.F32(20, 41.4848f);
  r.U32(24, 4711);
  r.Text(28, u"0.35 Home \u00e9");
  r.Text(628, u"Next: 120 m");
  r.U32(1228, 5);
  r.F32(1232, 2.5f);
  return r;
}

std::vector<std::string> Lines(uint32_t flags, Record r) {
  r.U32(0, flags);
  StatusBlock block;
  EXPECT_TRUE(block.Take(r.bytes));
  return StatusLines(block);
}

TEST(StatusLinesOfTheRecord, OrderFormsAndSkippedTexts) {
  const Record full = FullRecord(0);
  EXPECT_EQ(Lines(0, full), std::vector<std::string>{});
  EXPECT_EQ(Lines(1 | 2 | 16, full),
            (std::vector<std::string>{"X:11 30' 0.000''E Y:48 15' 0.000''S", "Speed: 41.48", "Sat: 5 (2.50)"}));
  EXPECT_EQ(Lines(127, full),
            (std::vector<std::string>{"X:11 30' 0.000''E Y:48 15' 0.000''S", "Speed: 41.48", "Near: 0.35 Home \xC3\xA9",
                                      "Sat: 5 (2.50)", "Z: 545.50 B: (84.25)", "C: 4711", "Next: 120 m"}));
  Record empty = FullRecord(0);
  empty.Text(28, std::u16string(300, u'\0'));
  empty.Text(628, std::u16string(300, u'\0'));
  EXPECT_EQ(Lines(4 | 8, empty), std::vector<std::string>{});  // no gap, no line
  EXPECT_EQ(LineCount(4 | 8), 2);                              // the height still counts them
  EXPECT_EQ(LineCount(0), 0);
  EXPECT_EQ(LineCount(1 | 2 | 16 | 128), 3);  // bits above 6 are no lines
}

TEST(StatusLinesOfTheRecord, DegreesMinutesSecondsAndTexts) {
  EXPECT_EQ(DmsText(11.5, 0), "11 30' 0.000''E");
  EXPECT_EQ(DmsText(-48.25, 1), "48 15' 0.000''S");
  EXPECT_EQ(DmsText(-0.5, 0), "0 30' 0.000''W");
  Record r = FullRecord(4);
  r.Text(28, std::u16string(u"A\xD83D\xDE00") + u'\xDC00' + u"B" + u'\0');  // a pair, then a lone half
  EXPECT_EQ(Lines(4, r), std::vector<std::string>{"Near: A\xF0\x9F\x98\x80\xEF\xBF\xBD"
                                                  "B"});
  Record unterminated = FullRecord(4);
  unterminated.Text(28, std::u16string(300, u'x'));  // no NUL: 300 units and no more
  EXPECT_EQ(Lines(4, unterminated)[0].size(), 6u + 300u);
}

TEST(StatusLinesOfTheRecord, ARecordOfAnotherSizeIsIgnored) {
  StatusBlock block;
  Record r = FullRecord(1);
  EXPECT_TRUE(block.Take(r.bytes));
  std::vector<uint8_t> longer(r.bytes.begin(), r.bytes.end());
  longer.push_back(0);
  longer[0] = 2;
  EXPECT_FALSE(block.Take(longer));
  EXPECT_FALSE(block.Take(std::span<const uint8_t>(longer.data(), kRecordSize - 1)));
  EXPECT_EQ(block.Flags(), 1u);
}

TEST(TodayChannelPlace, NameAndFolderFollowTheContract) {
  // 61 bytes: the GUID and 16 hexadecimal digits of the folder's FNV-1a hash; one folder
  // however written gives one name
  TempDir dir;
  const std::string name = TodayChannelName(dir.Path());
  EXPECT_EQ(name.size(), 61u);
  EXPECT_EQ(name.substr(0, 45), "norvane-9947C9D2-C582-4fa1-A3A6-7FB80EA637C2-");
  EXPECT_EQ(TodayChannelName(dir.Path() + "/"), name);
  EXPECT_EQ(TodayChannelName(dir.Path() + "/./"), name);
  EXPECT_EQ(TodayChannelName("/"), "norvane-9947C9D2-C582-4fa1-A3A6-7FB80EA637C2-af63a24c860189fe");  // FNV-1a of "/"
  EXPECT_EQ(ProgramDirectory("/given", ""), "/given");
}

// A scripted program on a socket of the test's own: it answers the announce with id 77 and each
// request with `records` in turn (a record, or bytes of another size), then closes.
class ScriptedProgram {
 public:
  explicit ScriptedProgram(std::string path, std::vector<std::vector<uint8_t>> records)
      : path_(std::move(path)), records_(std::move(records)) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path_.c_str());
    ::unlink(path_.c_str());
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::listen(listener_, 4);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedProgram() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
    ::unlink(path_.c_str());
  }
  // What it heard, "announce ID" / "request ID" in order, once its script has ended.
  std::vector<std::string> Heard() {
    if (thread_.joinable()) thread_.join();
    return heard_;
  }

 private:
  static void Frame(int fd, uint32_t kind, uint32_t w, uint32_t l, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> f(16 + data.size());
    const uint32_t header[4] = {kind, w, l, uint32_t(data.size())};
    for (int i = 0; i < 16; ++i) f[i] = uint8_t(header[i / 4] >> (8 * (i % 4)));
    std::copy(data.begin(), data.end(), f.begin() + 16);
    ASSERT_EQ(::send(fd, f.data(), f.size(), MSG_NOSIGNAL), ssize_t(f.size()));
  }
  void Serve() {
    const int fd = ::accept(listener_, nullptr, nullptr);
    size_t next = 0;
    uint8_t h[16];
    while (next < records_.size() && ::recv(fd, h, 16, MSG_WAITALL) == 16) {
      const uint32_t w = h[4] | h[5] << 8, id = h[8] | h[9] << 8 | h[10] << 16 | uint32_t(h[11]) << 24;
      if (w == 0) {
        heard_.push_back("announce " + std::to_string(id));
        Frame(fd, 1, 0, 77, {});
      } else {
        heard_.push_back("request " + std::to_string(id));
        Frame(fd, 2, 77, 0, records_[next++]);
      }
    }
    ::close(fd);
  }
  std::string path_;
  std::vector<std::vector<uint8_t>> records_;
  int listener_ = -1;
  std::vector<std::string> heard_;
  std::thread thread_;
};

TEST(TodayChannelExchange, AnnouncesOnceRequestsEachRefreshAndKeepsTheLastRecord) {
  TempDir dir;
  const std::string path = dir.File("today");
  Record first = FullRecord(1), second = FullRecord(2);
  std::vector<uint8_t> odd(kRecordSize + 4, 0xEE);
  StatusBlock block;
  TodayClient client(path, 4242);
  EXPECT_FALSE(client.Refresh(block, 1000));  // nobody listens yet
  EXPECT_FALSE(block.Received());
  {
    ScriptedProgram program(
        path, {{first.bytes.begin(), first.bytes.end()}, odd, {second.bytes.begin(), second.bytes.end()}});
    EXPECT_TRUE(client.Refresh(block, 2000));
    EXPECT_EQ(client.MainWindow(), 77u);
    EXPECT_EQ(block.Flags(), 1u);
    EXPECT_FALSE(client.Refresh(block, 2000));  // 1240 bytes: ignored
    EXPECT_EQ(block.Flags(), 1u);
    EXPECT_TRUE(client.Refresh(block, 2000));
    EXPECT_EQ(block.Flags(), 2u);
  }
  EXPECT_FALSE(client.Refresh(block, 1000));  // gone: the last record stays
  EXPECT_EQ(block.Flags(), 2u);
  EXPECT_EQ(client.MainWindow(), 0u);
}

TEST(TodayChannelExchange, TheProgramHearsOneAnnounceThenRequests) {
  TempDir dir;
  const std::string path = dir.File("today");
  Record r = FullRecord(16);
  ScriptedProgram program(path, {{r.bytes.begin(), r.bytes.end()}, {r.bytes.begin(), r.bytes.end()}});
  StatusBlock block;
  TodayClient client(path, 99);
  EXPECT_TRUE(client.Refresh(block, 2000));
  EXPECT_TRUE(client.Refresh(block, 2000));
  EXPECT_EQ(program.Heard(), (std::vector<std::string>{"announce 99", "request 99", "request 99"}));
}

TEST(StatusItemWindow, IsLineHeightTimesTheSetBitsPlusTwoAndKeepsItsLastLines) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "test_online";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  TempDir dir;
  const std::string path = dir.File("today");
  Record none = FullRecord(0), three = FullRecord(1 | 2 | 16);
  ScriptedProgram program(path, {{none.bytes.begin(), none.bytes.end()}, {three.bytes.begin(), three.bytes.end()}});
  TodayClient client(path, 7);
  StatusWindow window(client);
  const int line = window.LineHeight();
  ASSERT_GT(line, 4);

  window.Refresh();
  EXPECT_EQ(window.height(), 2);  // flags 0: only the icon's top shows
  window.Refresh();
  EXPECT_EQ(window.height(), 3 * line + 2);
  const int width = window.width();
  EXPECT_GT(width, 200);  // as wide as the position line
  program.Heard();        // the program has gone
  window.Refresh();
  EXPECT_EQ(window.height(), 3 * line + 2);
  EXPECT_EQ(window.Block().Flags(), 1u | 2u | 16u);

  // text in each of the three line bands, right of the icon
  const QImage image = window.grab().toImage();
  for (int band = 0; band < 3; ++band) {
    int dark = 0;
    for (int y = band * line; y < (band + 1) * line; ++y)
      for (int x = 25; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96;
    EXPECT_GT(dark, 20) << "line " << band;
  }
}

// --- the real programs ---

// Runs norvtdwm --text for `home` and gives what it printed and its exit status.
std::pair<std::string, int> StatusText(const std::string& home) {
  const std::string command = "NORVANE_HOME='" + home + "' '" NORVTDWM_EXECUTABLE "' --text";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(RealStatusItem, PrintsNothingWhenTheProgramIsAbsent) {
  TempDir home;
  auto [out, code] = StatusText(home.Path());
  EXPECT_EQ(out, "");
  EXPECT_EQ(code, 0);
}

// Starts the real program on `home` (offscreen, the simulation's Timer mode, which plays the
// built-in list one sentence a second); its process id.
pid_t StartProgram(const TempDir& home) {
  pid_t pid = 0;
  const std::string homeVar = "NORVANE_HOME=" + home.Path();
  std::vector<std::string> env = {homeVar, "QT_QPA_PLATFORM=offscreen", "PATH=/usr/bin:/bin"};
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR")) env.push_back(std::string("XDG_RUNTIME_DIR=") + xdg);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char program[] = NORVANE_EXECUTABLE, timerMode[] = "379";
  char* argv[] = {program, timerMode, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (::posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void StopProgram(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

TEST(RealStatusItem, ShowsTheLinesTheProgramsTodayChoicesAskFor) {
  TempDir home;
  // the feed on, with the position, speed and satellites lines (bits 0, 1, 4); simulated GPS
  // connected at start
  home.Write("norv.xml", R"(<?xml version="1.0"?>
<root><cfg><gps simu="1"/><norv agc="1" tde="1"/><tdp c1="1" c2="1" c5="1"/></cfg></root>
)");
  pid_t pid = StartProgram(home);
  ASSERT_NE(pid, 0);

  // the list's fourth sentence: 22 30' N, 45 W at 22.4 knots (41.48 km/h), after the DOPs
  // sentence that gave PDOP 2.5 (no GGA, so no satellites counted as used); it shows for about a
  // second of every 23
  const std::string known = "X:45 0' 0.000''W Y:22 30' 0.000''N\nSpeed: 41.48\nSat: 0 (2.50)\n";
  std::string last;
  bool seen = false, sawLines = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    auto [out, code] = StatusText(home.Path());
    EXPECT_EQ(code, 0);
    if (!out.empty()) {
      sawLines = true;
      last = out;
      // always three lines, in the order position, speed, satellites
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
      EXPECT_EQ(out.rfind("X:", 0), 0u) << out;
    }
    seen = out == known;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  StopProgram(pid);
  EXPECT_TRUE(sawLines);
  EXPECT_TRUE(seen) << "last lines:\n" << last;
}

TEST(RealStatusItem, TheNearLineNamesTheNearestWaypoint) {
  TempDir home;
  // the nearest-waypoint line alone (bit 2), one waypoint on the simulated route
  home.Write("norv.xml", R"(<?xml version="1.0"?>
<root><cfg><gps simu="1"/><norv agc="1" tde="1"/><tdp c3="1"/></cfg>
<waypoints><w n="Harbour" x="-45" y="22.5" z="0"/></waypoints></root>
)");
  pid_t pid = StartProgram(home);
  ASSERT_NE(pid, 0);
  std::string last;
  bool seen = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    last = StatusText(home.Path()).first;
    seen = last.rfind("Near: ", 0) == 0 && last.find(" Harbour\n") != std::string::npos;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  StopProgram(pid);
  EXPECT_TRUE(seen) << "last lines:\n" << last;
}

}  // namespace
}  // namespace norvtdwm
