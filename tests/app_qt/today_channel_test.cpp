/*
 * Checks the Today channel from the byte stream up to a live socket. TodayFrameReader rebuilds
 * frames from chunks of any size and times unfinished ones. TodayFeed decides which connection
 * gets each answer. QtTodayServer listens on a local socket in a private temporary folder, driven
 * by a fake clock and a callback that counts requests and returns an encoded status record. A
 * Display helper talks to it over QLocalSocket. Forked children flood connections, exhaust
 * descriptors or connect as a second user, and report back to the test process through pipes.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <list>

#include "app/single_instance.h"
#include "app/today_protocol.h"
#include "app_qt/child_wait.h"
#include "app_qt/local_sockets.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_local_listener.h"
#include "platform/qt/qt_today_server.h"
#include "qt/qt_test_support.h"
#include "support/fake_platform.h"
#include "support/other_user.h"

namespace norvane {
namespace {

using test::Facts;
using test::SpinUntil;

// The server's own window id: it comes back as lParam of the reply to an announcement and as
// wParam of every CopyData record.
constexpr uint32_t kMainWindow = 0x4D41494E;

// Builds a TodayMessage frame with no data; across these tests wParam 0 announces a display and
// wParam 1 asks for the status record.
std::vector<uint8_t> TodayMessage(uint32_t wParam, uint32_t lParam) {
  return EncodeTodayFrame({TodayFrameKind::TodayMessage, wParam, lParam, {}});
}

// Feeding one byte at a time and draining Next after every feed proves the reader keeps half-read
// headers and payloads between feeds and gives back two adjacent frames in order.
TEST(TodayFrames, AreCutFromAnyPiecesOfTheStream) {
  std::vector<uint8_t> stream = TodayMessage(0, 77);
  std::vector<uint8_t> copy = EncodeTodayFrame({TodayFrameKind::CopyData, 5, 0, {1, 2, 3}});
  stream.insert(stream.end(), copy.begin(), copy.end());
  TodayFrameReader reader;
  std::vector<TodayFrame> frames;
  for (uint8_t byte : stream) {
    reader.Feed(std::span(&byte, 1));
    while (auto frame = reader.Next()) frames.push_back(*frame);
  }
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].kind, TodayFrameKind::TodayMessage);
  EXPECT_EQ(frames[0].lParam, 77u);
  EXPECT_EQ(frames[1].kind, TodayFrameKind::CopyData);
  EXPECT_EQ(frames[1].wParam, 5u);
  EXPECT_EQ(frames[1].data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(reader.Failed());
}

TEST(TodayFrames, AnOversizedOrUnknownFrameFailsTheStream) {
  // The length sits in header bytes 12 to 15, read little-endian: 0x01 0x10 0 0 gives 0x1001 =
  // 4097; the second header has kind 9 and length 0.
  for (auto header : {std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x10, 0, 0},  // 4097 bytes
                      std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}) {
    TodayFrameReader reader;
    reader.Feed(header);
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Failed());
    // Failure sticks: a well-formed frame fed after it still yields nothing.
    reader.Feed(TodayMessage(0, 1));
    EXPECT_FALSE(reader.Next());
  }
}

TEST(TodayFrames, AnUnfinishedFrameIsTimedFromItsFirstBytes) {
  std::vector<uint8_t> frame = TodayMessage(0, 1);
  TodayFrameReader reader;
  // PartialOlderThan(now, limit) measures from the first feed of a pending frame: 5999 - 1000 =
  // 4999 is below 5000, 6000 - 1000 = 5000 reaches it.
  EXPECT_FALSE(reader.PartialOlderThan(100000, kTodayPartialFrameTimeoutMs));  // nothing pending
  reader.Feed(std::span(frame).first(8), 1000);
  reader.Feed(std::span(frame).subspan(8, 4), 4000);  // more bytes do not restart the clock
  EXPECT_FALSE(reader.PartialOlderThan(5999, 5000));
  EXPECT_TRUE(reader.PartialOlderThan(6000, 5000));

  // a finished frame clears it; the next one is timed from the feed that brought its bytes
  std::vector<uint8_t> rest(frame.begin() + 12, frame.end());
  rest.insert(rest.end(), frame.begin(), frame.begin() + 3);
  // These bytes finish the first frame and start the next with three bytes, so its clock starts at
  // 7000: 11999 is 4999 later, 12000 is 5000 later.
  reader.Feed(rest, 7000);
  ASSERT_TRUE(reader.Next());
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.PartialOlderThan(11999, 5000));
  EXPECT_TRUE(reader.PartialOlderThan(12000, 5000));
  // This finishes the second frame, so nothing is pending and no time counts as too old.
  reader.Feed(std::span(frame).subspan(3), 12000);
  ASSERT_TRUE(reader.Next());
  EXPECT_FALSE(reader.PartialOlderThan(50000, 5000));

  // the tick count wraps
  reader.Feed(std::span(frame).first(2), 0xFFFFF000u);
  EXPECT_FALSE(reader.PartialOlderThan(0x00000100u, 5000));
  EXPECT_TRUE(reader.PartialOlderThan(0x00000400u, 5000));
}

TEST(TodayFeed, RecordsGoToTheLastDisplayThatAnnounced) {
  TodayFeed feed(kMainWindow);
  int built = 0;
  // Counts builds, so the test shows a record is built only when some display can receive it.
  auto build = [&] {
    ++built;
    return TodayRecordBytes{};
  };
  EXPECT_FALSE(feed.OnTodayMessage(1, 1, 11, build));  // before any announcement: nobody to send to
  EXPECT_EQ(built, 0);

  // Connection 1 announces window 11, and the reply goes back on connection 1 with the server's
  // window id.
  auto answer = feed.OnTodayMessage(1, 0, 11, build);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->connection, 1);
  EXPECT_EQ(answer->bytes, TodayMessage(0, kMainWindow));

  // The record goes to the connection that announced last, not to the one that asked, and is a
  // full header plus record.
  auto record = feed.OnTodayMessage(2, 1, 22, build);  // asked by another, sent to the display known
  ASSERT_TRUE(record);
  EXPECT_EQ(record->connection, 1);
  EXPECT_EQ(record->bytes.size(), kTodayFrameHeader + kTodayRecordSize);
  EXPECT_EQ(built, 1);

  // Connection 2 announcing with window 22 takes over: later requests, even from connection 1, are
  // answered on connection 2.
  feed.OnTodayMessage(2, 0, 22, build);
  EXPECT_EQ(feed.OnTodayMessage(1, 1, 11, build)->connection, 2);
  EXPECT_EQ(feed.DisplayWindowId(), 22u);
}

// A display over the real channel, reading frames as they come. Like any display it trusts
// the channel only when the program at the other end runs as its own user.
struct Display {
  QLocalSocket socket;
  TodayFrameReader reader;
  std::vector<TodayFrame> frames;

  bool Connect(const std::string& path) {
    socket.connectToServer(ToQt(path));
    // Connecting is not enough: the peer's user id must equal this process's effective user id.
    return socket.waitForConnected(2000) && LocalPeerUid(socket.socketDescriptor()) == long(geteuid());
  }
  void Send(const std::vector<uint8_t>& bytes) {
    socket.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    socket.flush();
  }
  // Each poll reads whatever has arrived, feeds it to the reader and keeps every finished frame;
  // true once at least count frames have come within the time allowed.
  bool WaitFrames(size_t count, int timeoutMs = 5000) {
    return SpinUntil(
        [&] {
          QByteArray bytes = socket.readAll();
          reader.Feed({reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
          while (auto frame = reader.Next()) frames.push_back(*frame);
          return frames.size() >= count;
        },
        timeoutMs);
  }
  bool WaitClosed(int timeoutMs = 5000) {
    return SpinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, timeoutMs);
  }
  // Announces and asks; true when the status record came.
  bool Served() {
    // Counting from the frames already received lets the same display be checked again after
    // earlier traffic.
    size_t before = frames.size();
    Send(TodayMessage(0, 1234));
    Send(TodayMessage(1, 1234));
    return WaitFrames(before + 2) && frames.back().kind == TodayFrameKind::CopyData &&
           frames.back().data.size() == kTodayRecordSize;
  }
};

// Serves on the GUI thread until a forked child writes a byte to `fd`.
bool Signalled(int fd, int timeoutMs) {
  bool got = false;
  SpinUntil(
      [&] {
        char byte = 0;
        pollfd ask{fd, POLLIN, 0};
        // A zero timeout keeps poll from blocking the loop, and once a byte was read it is not
        // read again.
        if (!got && poll(&ask, 1, 0) == 1) got = read(fd, &byte, 1) == 1;
        return got;
      },
      timeoutMs);
  return got;
}

class TodayChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    // The socket is created inside the temporary folder, under the name LocalChannelName gives it.
    path = FromQt(folder.path()) + "/" + LocalChannelName(kTodayMessage, FromQt(folder.path()));
    server = MakeServer(path);
  }

  std::unique_ptr<QtTodayServer> MakeServer(const std::string& at) {
    // Each call counts as one request and returns a fixed record; distance 2 and name Home come
    // out as the text 2.00 Home.
    auto made = std::make_unique<QtTodayServer>(at, kMainWindow, clock, [this] {
      ++requests;
      TodayStatusInput input;
      input.flags = kTodayPosition | kTodayNearest;
      input.x = 11.5;
      input.y = -48.25;
      input.nearestName = "Home";
      input.nearestDistance = 2;
      input.satellitesUsed = 5;
      return EncodeTodayStatus(BuildTodayStatus(input));
    });
    // Notes from the server are kept so tests can check what it reported, such as remaking its
    // socket.
    made->onNote = [this](const std::string& note) { notes.push_back(note); };
    return made;
  }

  QTemporaryDir folder;  // private (0700), as the runtime folder is
  std::string path;
  test::FakeClock clock;
  std::unique_ptr<QtTodayServer> server;
  std::vector<std::string> notes;
  int requests = 0;
};

TEST_F(TodayChannelTest, AnnounceThenRequestGivesTheStatusRecord) {
  ASSERT_TRUE(server->Listen());
  Display display;
  ASSERT_TRUE(display.Connect(path));
  display.Send(TodayMessage(0, 1234));
  ASSERT_TRUE(display.WaitFrames(1));
  EXPECT_EQ(display.frames[0].kind, TodayFrameKind::TodayMessage);
  EXPECT_EQ(display.frames[0].wParam, 0u);
  // The reply to an announcement carries the server's window id in lParam.
  EXPECT_EQ(display.frames[0].lParam, kMainWindow);

  display.Send(TodayMessage(1, 1234));
  ASSERT_TRUE(display.WaitFrames(2));
  const TodayFrame& copy = display.frames[1];
  EXPECT_EQ(copy.kind, TodayFrameKind::CopyData);
  EXPECT_EQ(copy.wParam, kMainWindow);
  EXPECT_EQ(copy.lParam, 0u);
  auto status = DecodeTodayStatus(copy.data);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->flags, uint32_t(kTodayPosition | kTodayNearest));
  EXPECT_EQ(status->x, 11.5f);
  EXPECT_EQ(status->y, -48.25f);
  EXPECT_EQ(status->nearestText, u"2.00 Home");
  EXPECT_EQ(status->satellitesUsed, 5);
  EXPECT_EQ(requests, 1);
}

TEST_F(TodayChannelTest, ARequestBeforeAnyAnnouncementGetsNothing) {
  ASSERT_TRUE(server->Listen());
  Display display;
  ASSERT_TRUE(display.Connect(path));
  display.Send(TodayMessage(1, 1234));
  // With no announcement, 300 ms pass without a frame, and the status callback never runs.
  EXPECT_FALSE(display.WaitFrames(1, 300));
  EXPECT_EQ(requests, 0);
}

TEST_F(TodayChannelTest, AMalformedFrameDropsTheConnectionOnly) {
  ASSERT_TRUE(server->Listen());
  Display bad, good;
  ASSERT_TRUE(bad.Connect(path));
  ASSERT_TRUE(good.Connect(path));
  // Kind 1 with length bytes FF FF FF 7F, read little-endian 0x7FFFFFFF, far over the size
  // allowed.
  bad.Send(std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_TRUE(bad.WaitClosed());
  // Only the bad connection is closed; the other display on the same server is still served.
  EXPECT_TRUE(good.Served());
}

TEST_F(TodayChannelTest, AnUnfinishedFrameIsDroppedAfterTheTimeout) {
  ASSERT_TRUE(server->Listen());
  Display slow, good;
  ASSERT_TRUE(slow.Connect(path));
  ASSERT_TRUE(good.Connect(path));
  ASSERT_TRUE(good.Served());
  // an announcement and the first ten bytes of the next frame: the answer shows all was read
  std::vector<uint8_t> bytes = TodayMessage(0, 7);
  std::vector<uint8_t> next = TodayMessage(1, 7);
  bytes.insert(bytes.end(), next.begin(), next.begin() + 10);
  slow.Send(bytes);
  ASSERT_TRUE(slow.WaitFrames(1));

  // The timeout is only applied when Check runs, against the fake clock: one millisecond short
  // keeps the connection, the full timeout closes it.
  clock.Advance(kTodayPartialFrameTimeoutMs - 1);
  server->Check();
  EXPECT_FALSE(slow.WaitClosed(200));
  clock.Advance(1);
  server->Check();
  EXPECT_TRUE(slow.WaitClosed());
  // Only the good display is left open.
  EXPECT_EQ(server->Connections(), 1);
  EXPECT_TRUE(good.Served());  // whole frames only: the good display stays however long it waits
}

TEST_F(TodayChannelTest, AtMostSixteenConnectionsAndTheDisplayStays) {
  ASSERT_TRUE(server->Listen());
  Display display;
  ASSERT_TRUE(display.Connect(path));
  ASSERT_TRUE(display.Served());
  // A std::list keeps each Display in place, since QLocalSocket is a QObject and cannot be copied
  // or moved.
  std::list<Display> others(kTodayMaxConnections + 4);
  for (Display& other : others) ASSERT_TRUE(other.Connect(path));
  // Twenty more connections push the count to the limit of 16: the oldest extra is closed, and the
  // newest has received nothing yet.
  EXPECT_TRUE(SpinUntil([&] {
    return others.back().frames.empty() && server->Connections() == 16 &&
           others.front().socket.state() == QLocalSocket::UnconnectedState;
  }));
  EXPECT_EQ(server->Connections(), int(kTodayMaxConnections));
  // The announced display was not among those closed and is still answered.
  EXPECT_TRUE(display.Served());
  EXPECT_TRUE(others.back().Served());  // the newest are in
}

TEST_F(TodayChannelTest, AFloodOfHeldConnectionsIsSurvivedAndARealDisplayServed) {
  ASSERT_TRUE(server->Listen());
  // ready tells the test the child holds all its connections; release keeps the child blocked in
  // read until the test closes the write end, and end of file makes the child exit with 0.
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const char* at = path.c_str();
  pid_t flood = test::ForkChild([&, at] {
    close(ready[0]);
    close(release[1]);
    for (int i = 0; i < 1000; ++i)
      if (test::ConnectTo(at) < 0) return 1;
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) return 2;
    return read(release[0], &byte, 1) == 0 ? 0 : 3;  // holds them all until released
  });
  // The test closes the pipe ends only the child uses, so the child's read can see end of file.
  close(ready[1]);
  close(release[0]);
  // Closing release lets the child finish and close its connections, and it is waited for on every
  // exit path, failed asserts included.
  auto end = qScopeGuard([&] {
    close(release[1]);
    close(ready[0]);
    test::WaitChildServing(flood);
  });
  ASSERT_TRUE(Signalled(ready[0], 60000));
  EXPECT_TRUE(server->Listening());
  // After 1000 held connections, the server still listens and keeps no more than the limit.
  EXPECT_LE(server->Connections(), int(kTodayMaxConnections));
  Display display;
  ASSERT_TRUE(display.Connect(path));
  EXPECT_TRUE(display.Served());
}

TEST_F(TodayChannelTest, RunningOutOfFileDescriptorsPausesAcceptingButNeverEndsTheChannel) {
  ASSERT_TRUE(server->Listen());
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  const rlimit restore = old;
  // Counts this process's open descriptors so the soft limit leaves room for only four more.
  int used = int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
  rlimit low = old;
  low.rlim_cur = rlim_t(used + 4);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const char* at = path.c_str();
  // The limit is lowered before the fork and the child raises its own back, so only the server
  // runs short when it accepts the child's 40 connections.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  pid_t flood = test::ForkChild([&, at] {
    if (setrlimit(RLIMIT_NOFILE, &restore) != 0) return 1;
    close(ready[0]);
    for (int i = 0; i < 40; ++i)
      if (test::ConnectTo(at) < 0) return 2;
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) return 3;
    // The child keeps its connections open until the guard kills it.
    for (;;) pause();
  });
  // Restores the limit, then kills and reaps the child and closes the pipe, even when an assert
  // fails.
  auto end = qScopeGuard([&] {
    setrlimit(RLIMIT_NOFILE, &restore);
    kill(flood, SIGKILL);
    test::ChildExit(flood);
    close(ready[0]);
  });
  close(ready[1]);
  bool flooded = Signalled(ready[0], 20000);
  // A predicate that is never true just lets the event loop run for 300 ms while the server keeps
  // failing to accept.
  SpinUntil([] { return false; }, 300);  // several rounds of pausing and trying again
  EXPECT_TRUE(server->Listening());      // where the channel used to close itself for good
  // With the limit restored the server can accept again, so a new display must get through.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &restore), 0);
  ASSERT_TRUE(flooded);
  Display display;
  ASSERT_TRUE(display.Connect(path));
  EXPECT_TRUE(display.Served());
}

TEST_F(TodayChannelTest, ListensAgainAfterItsSocketFileWasRemoved) {
  ASSERT_TRUE(server->Listen());
  // With the socket file in place, Check remakes nothing and reports nothing.
  server->Check();
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(unlink(path.c_str()), 0);
  // Once the file is gone, Check makes the socket again and says so in exactly one note.
  server->Check();
  EXPECT_TRUE(Facts(path).socket);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("made again"), std::string::npos);
  Display display;
  ASSERT_TRUE(display.Connect(path));
  EXPECT_TRUE(display.Served());

  server.reset();
  EXPECT_FALSE(Facts(path).exists);  // its own socket goes with it
}

TEST_F(TodayChannelTest, OnlyADeadSocketOfTheUsersOwnIsReplaced) {
  // A dead socket of the user's own at the path is replaced by Listen.
  ASSERT_TRUE(test::LeaveDeadSocket(path, geteuid()));
  ASSERT_TRUE(server->Listen());
  server.reset();

  int live = test::BindAt(path.c_str(), 4);  // another program of the user's serves it
  ASSERT_GE(live, 0);
  server = MakeServer(path);
  // A socket someone is listening on is left alone; Listen fails, and Why explains that displays
  // cannot reach the channel.
  EXPECT_FALSE(server->Listen());
  EXPECT_NE(server->Why().find("A running program listens"), std::string::npos) << server->Why();
  EXPECT_NE(server->Why().find("Today displays cannot reach"), std::string::npos);
  server.reset();
  EXPECT_TRUE(Facts(path).socket);
  close(live);
  unlink(path.c_str());

  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  ASSERT_TRUE(test::LeaveDeadSocket(path, test::kOtherUser));
  // The inode proves the other user's socket file stays, through a failed Listen, a later Check
  // and the server's destruction.
  const ino_t planted = Facts(path).inode;
  server = MakeServer(path);
  EXPECT_FALSE(server->Listen());
  EXPECT_NE(server->Why().find("belongs to another user (user id 65534); it is not removed"), std::string::npos)
      << server->Why();
  server->Check();  // trying again does not remove it either
  server.reset();
  EXPECT_EQ(Facts(path).inode, planted);
}

TEST_F(TodayChannelTest, OtherUsersCannotReachItAndAreRefusedWhereTheyCould) {
  if (!test::CanActAsOtherUser()) GTEST_SKIP() << "needs root to act as a second user";
  char open[] = "/tmp/norvane-td-XXXXXX";
  ASSERT_NE(mkdtemp(open), nullptr);
  auto removeFolder = qScopeGuard([&] { rmdir(open); });
  // The folder lets the other user pass through, so only the socket's own mode can keep them out.
  ASSERT_EQ(chmod(open, 0711), 0);  // a folder the other user may pass through
  const std::string at = std::string(open) + "/today";
  auto exposed = MakeServer(at);
  // With umask 0 the file's mode comes only from the server, and it still comes out as 0600.
  const mode_t old = umask(0);
  bool listening = exposed->Listen();
  umask(old);
  ASSERT_TRUE(listening);
  EXPECT_EQ(Facts(at).mode, 0600u);

  const char* where = at.c_str();
  pid_t blocked = test::ForkChild([where] {
    if (!test::BecomeOtherUser()) return 2;
    // The child, running as the other user, counts as a pass only if the connect fails with
    // EACCES.
    return test::ConnectTo(where) < 0 && errno == EACCES ? 0 : 1;
  });
  EXPECT_EQ(test::WaitChildServing(blocked), 0);

  // where the file's mode would let it in, the other user is closed on unheard
  ASSERT_EQ(chmod(where, 0666), 0);
  std::vector<uint8_t> announce = TodayMessage(0, 99), request = TodayMessage(1, 99);
  announce.insert(announce.end(), request.begin(), request.end());
  // After the fork the child has its own copy of the vector's memory, so the pointer still reads
  // the same bytes there.
  const uint8_t* bytes = announce.data();
  size_t size = announce.size();
  pid_t refused = test::ForkChild([where, bytes, size] {
    if (!test::BecomeOtherUser()) return 2;
    int fd = test::ConnectTo(where);
    if (fd < 0) return 3;
    // A send may find the connection already closed; EPIPE and ECONNRESET are accepted, and
    // MSG_NOSIGNAL keeps the child from being killed by SIGPIPE.
    if (send(fd, bytes, size, MSG_NOSIGNAL) < 0 && errno != EPIPE && errno != ECONNRESET) return 4;
    uint8_t answer[64];
    ssize_t got = read(fd, answer, sizeof answer);
    // A read of zero bytes or an error means the server closed the connection without answering.
    return got <= 0 ? 0 : 1;
  });
  EXPECT_EQ(test::WaitChildServing(refused), 0);
  // The server counts one refusal, takes no display from it and never asks for a status record.
  EXPECT_EQ(exposed->Refused(), 1);
  EXPECT_FALSE(exposed->Feed().DisplayConnection());
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace norvane
