#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QTemporaryDir>

#include "app/single_instance.h"
#include "app/today_protocol.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_today_server.h"
#include "qt/qt_test_support.h"

namespace norvane {
namespace {

using test::SpinUntil;

constexpr uint32_t kMainWindow = 0x4D41494E;

std::vector<uint8_t> TodayMessage(uint32_t wParam, uint32_t lParam) {
  return EncodeTodayFrame({TodayFrameKind::TodayMessage, wParam, lParam, {}});
}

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
  for (auto header : {std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x10, 0, 0},  // 4097 bytes
                      std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}) {
    TodayFrameReader reader;
    reader.Feed(header);
    EXPECT_FALSE(reader.Next());
    EXPECT_TRUE(reader.Failed());
    reader.Feed(TodayMessage(0, 1));
    EXPECT_FALSE(reader.Next());
  }
}

TEST(TodayFeed, RecordsGoToTheLastDisplayThatAnnounced) {
  TodayFeed feed(kMainWindow);
  int built = 0;
  auto build = [&] {
    ++built;
    return TodayRecordBytes{};
  };
  EXPECT_FALSE(feed.OnTodayMessage(1, 1, 11, build));  // before any announcement: nobody to send to
  EXPECT_EQ(built, 0);

  auto answer = feed.OnTodayMessage(1, 0, 11, build);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->connection, 1);
  EXPECT_EQ(answer->bytes, TodayMessage(0, kMainWindow));

  auto record = feed.OnTodayMessage(2, 1, 22, build);  // asked by another, sent to the display known
  ASSERT_TRUE(record);
  EXPECT_EQ(record->connection, 1);
  EXPECT_EQ(record->bytes.size(), kTodayFrameHeader + kTodayRecordSize);
  EXPECT_EQ(built, 1);

  feed.OnTodayMessage(2, 0, 22, build);
  EXPECT_EQ(feed.OnTodayMessage(1, 1, 11, build)->connection, 2);
  EXPECT_EQ(feed.DisplayWindowId(), 22u);
}

// A display over the real channel, reading frames as they come.
struct Display {
  QLocalSocket socket;
  TodayFrameReader reader;
  std::vector<TodayFrame> frames;

  bool Connect(const QString& name) {
    socket.connectToServer(name);
    return socket.waitForConnected(2000);
  }
  void Send(const std::vector<uint8_t>& bytes) {
    socket.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    socket.flush();
  }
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
};

class TodayChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    name = ToQt(LocalChannelName(kTodayMessage, FromQt(home.path())));
    server = std::make_unique<QtTodayServer>(name, kMainWindow, [this] {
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
    ASSERT_TRUE(server->Listen());
  }

  QTemporaryDir home;
  QString name;
  std::unique_ptr<QtTodayServer> server;
  int requests = 0;
};

TEST_F(TodayChannelTest, AnnounceThenRequestGivesTheStatusRecord) {
  Display display;
  ASSERT_TRUE(display.Connect(name));
  display.Send(TodayMessage(0, 1234));
  ASSERT_TRUE(display.WaitFrames(1));
  EXPECT_EQ(display.frames[0].kind, TodayFrameKind::TodayMessage);
  EXPECT_EQ(display.frames[0].wParam, 0u);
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
  Display display;
  ASSERT_TRUE(display.Connect(name));
  display.Send(TodayMessage(1, 1234));
  EXPECT_FALSE(display.WaitFrames(1, 300));
  EXPECT_EQ(requests, 0);
}

TEST_F(TodayChannelTest, AMalformedFrameDropsTheConnectionOnly) {
  Display bad, good;
  ASSERT_TRUE(bad.Connect(name));
  ASSERT_TRUE(good.Connect(name));
  bad.Send(std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_TRUE(SpinUntil([&] { return bad.socket.state() == QLocalSocket::UnconnectedState; }));
  good.Send(TodayMessage(0, 1));
  good.Send(TodayMessage(1, 1));
  EXPECT_TRUE(good.WaitFrames(2));
}

}  // namespace
}  // namespace norvane
