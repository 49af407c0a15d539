/*
 * Exercises PosixSerialPort on a pseudo-terminal: chunking at pauses, buffer-limited chunks,
 * timeouts, and writes alongside a pending read. It also covers Close waking a blocked read or
 * write, hang-up, exclusive opening, error messages and baud-rate mapping. In the PtyPort fixture,
 * the test acts as the receiver on the master side, and the port is opened on the slave path in
 * SetUp.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "platform/posix/baud_rate.h"
#include "platform/posix/posix_serial_port.h"
#include "posix/nmea_player.h"
#include "posix/test_data.h"

namespace norvane {
namespace {

using Steady = std::chrono::steady_clock;
using test::BurstPlayer;
using test::LoadBursts;
using test::Pace;

// Resolved once at static initialization, so NORVANE_DATA_DIR must be set before the test binary
// starts.
const std::string kCapture = test::DataFile("nmea/bu353s4.log");

long MsSince(Steady::time_point start) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
}

// A pseudo-terminal: the test plays the receiver on the master, the port opens the slave.
// The test keeps its own slave descriptor so the line does not hang up between opens.
class PtyPort : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128] = {};
    // openpty writes the slave's device path into name, which is then opened by the port.
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0) << strerror(errno);
    path_ = name;
    std::string error;
    ASSERT_TRUE(port_.Open(path_, 4800, error)) << error;
  }
  void TearDown() override {
    // The port is closed first. Descriptors already closed by a test are -1 and are skipped.
    port_.Close();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  // What the port wrote, as read on the master within `ms`.
  std::string ReadMaster(size_t expected, unsigned ms) {
    std::string got;
    auto start = Steady::now();
    // The 50 ms poll makes the deadline checked at least about every 50 ms, even when nothing
    // arrives.
    while (got.size() < expected && MsSince(start) < long(ms)) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[256];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) got.append(buf, size_t(n));
    }
    return got;
  }

  int ReadChunk(std::vector<uint8_t>& buffer, std::string& out, unsigned timeoutMs) {
    int n = port_.ReadChunk(buffer, timeoutMs);
    // A failed read (n < 0) leaves out empty instead of using a negative length.
    out.assign(buffer.begin(), buffer.begin() + std::max(n, 0));
    return n;
  }

  int master_ = -1, slave_ = -1;
  std::string path_;
  PosixSerialPort port_;
};

TEST_F(PtyPort, ChunksEndAtThePausesBetweenBursts) {
  std::vector<std::string> bursts = LoadBursts(kCapture);
  ASSERT_GE(bursts.size(), 4u);
  // Four bursts keep the test short: about four times the 350 ms gap, plus 10 ms per sentence.
  bursts.resize(4);
  ASSERT_EQ(bursts[0].rfind("$GPGGA,030719.000", 0), 0u);

  std::vector<uint8_t> buffer(10000);
  std::vector<std::string> chunks;
  {
    // The 2000 ms read timeout is well above the 350 ms burst gap, so only the gaps end chunks.
    // Leaving the block joins the player before the comparison.
    BurstPlayer player(master_, bursts, Pace{});
    std::string chunk;
    while (chunks.size() < bursts.size() && ReadChunk(buffer, chunk, 2000) > 0) chunks.push_back(chunk);
  }
  EXPECT_EQ(chunks, bursts);  // one chunk per burst, byte for byte
}

TEST_F(PtyPort, AFullBufferEndsTheChunkWithoutWaitingForThePause) {
  std::vector<std::string> bursts = LoadBursts(kCapture);
  ASSERT_FALSE(bursts.empty()) << kCapture;
  const std::string& burst = bursts[0];
  // The whole burst is written at once with no pause, so only the 50-byte buffer can end the first
  // chunk early.
  ASSERT_EQ(write(master_, burst.data(), burst.size()), ssize_t(burst.size()));

  std::vector<uint8_t> small(50);
  std::string chunk, all;
  auto start = Steady::now();
  ASSERT_EQ(ReadChunk(small, chunk, 1000), 50);
  EXPECT_LT(MsSince(start), 200);  // returned as soon as the buffer filled
  all += chunk;
  while (all.size() < burst.size() && ReadChunk(small, chunk, 1000) > 0) all += chunk;
  EXPECT_EQ(all, burst);
}

TEST_F(PtyPort, NothingWithinTheTimeoutGivesZero) {
  std::vector<uint8_t> buffer(10000);
  auto start = Steady::now();
  EXPECT_EQ(port_.ReadChunk(buffer, 100), 0);
  // 90 rather than 100 allows for timer granularity.
  EXPECT_GE(MsSince(start), 90);
  EXPECT_TRUE(port_.IsOpen());
}

TEST_F(PtyPort, WriteRawReachesTheReceiverWhileAReadIsPending) {
  std::vector<uint8_t> buffer(10000);
  auto pending = std::async(std::launch::async, [&] {
    int n = port_.ReadChunk(buffer, 3000);
    return std::string(buffer.begin(), buffer.begin() + std::max(n, 0));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the read block

  const std::string command = "$PSRF100,0,4800,8,1,0*0F\r\n";
  auto start = Steady::now();
  ASSERT_TRUE(port_.WriteRaw({reinterpret_cast<const uint8_t*>(command.data()), command.size()}));
  EXPECT_LT(MsSince(start), 500);  // not held up by the pending read
  EXPECT_EQ(ReadMaster(command.size(), 1000), command);

  // The pending read was not disturbed: it still delivers what the receiver sends next.
  const std::string answer = "$GPTXT,01,01,02,ANTSTATUS=OK*3B\r\n";
  ASSERT_EQ(write(master_, answer.data(), answer.size()), ssize_t(answer.size()));
  EXPECT_EQ(pending.get(), answer);
}

TEST_F(PtyPort, CloseWakesABlockedReadPromptly) {
  std::vector<uint8_t> buffer(10000);
  // The 10 s timeout means only Close can end this read within the 1000 ms wait below.
  auto pending = std::async(std::launch::async, [&] { return port_.ReadChunk(buffer, 10000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto start = Steady::now();
  port_.Close();
  ASSERT_EQ(pending.wait_for(std::chrono::milliseconds(1000)), std::future_status::ready);
  EXPECT_EQ(pending.get(), -1);
  EXPECT_LT(MsSince(start), 500);

  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(port_.ReadChunk(buffer, 10), -1);
  const uint8_t byte = 'x';
  EXPECT_FALSE(port_.WriteRaw({&byte, 1}));

  std::string error;  // the same object opens again
  // Reopening at a different rate shows that Close leaves the object reusable. TearDown closes it
  // again.
  EXPECT_TRUE(port_.Open(path_, 9600, error)) << error;
}

TEST_F(PtyPort, CloseWakesAWriteStalledByAFullLine) {
  // Nobody reads the master, so the line's buffers fill and the write has to wait.
  std::vector<uint8_t> bytes(1 << 20, 'A');
  auto writing = std::async(std::launch::async, [&] { return port_.WriteRaw(bytes); });
  // Still unfinished after 100 ms proves the write is stalled before Close is called.
  ASSERT_EQ(writing.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  port_.Close();
  ASSERT_EQ(writing.wait_for(std::chrono::milliseconds(1000)), std::future_status::ready);
  EXPECT_FALSE(writing.get());  // an incomplete write is never reported as done
}

TEST_F(PtyPort, AHangUpEndsReadingWithFailure) {
  // Closing both the test's slave descriptor and the master hangs up the line under the port's
  // open descriptor.
  close(slave_);
  slave_ = -1;
  close(master_);
  master_ = -1;
  std::vector<uint8_t> buffer(100);
  auto start = Steady::now();
  EXPECT_EQ(port_.ReadChunk(buffer, 2000), -1);
  EXPECT_LT(MsSince(start), 1000);
}

TEST_F(PtyPort, ASecondOpenOfTheSameLineIsRefused) {
  PosixSerialPort second;
  std::string error;
  EXPECT_FALSE(second.Open(path_, 4800, error));
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
}

TEST(PosixSerialPort, OpenFailuresSayWhy) {
  PosixSerialPort port;
  std::string error;
  EXPECT_FALSE(port.Open("/dev/ttyUSB-missing", 4800, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  EXPECT_FALSE(port.Open("/dev/null", 4800, error));
  EXPECT_NE(error.find("is not a serial port"), std::string::npos) << error;

  EXPECT_FALSE(port.IsOpen());

  // SerialOpenError builds the message from an errno alone, without opening anything.
  error = SerialOpenError("/dev/ttyUSB0", EACCES);
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  EXPECT_NE(error.find("dialout"), std::string::npos) << error;
}

TEST(PosixSerialPort, RatesWithATermiosConstantMapAndOthersFindTheNearest) {
  for (unsigned baud :
       {300u, 1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u, 230400u, 460800u, 921600u, 1000000u}) {
    std::optional<speed_t> speed = SpeedForBaud(baud);
    ASSERT_TRUE(speed) << baud;
    termios tio{};
    // Each returned speed must be one cfsetospeed accepts, and BaudOfSpeed must map it back to the
    // same baud.
    ASSERT_EQ(cfsetospeed(&tio, *speed), 0);
    EXPECT_EQ(BaudOfSpeed(*speed), baud);
  }
  EXPECT_EQ(SpeedForBaud(9600), B9600);
  for (unsigned baud : {0u, 12345u, 14400u, 250000u}) EXPECT_FALSE(SpeedForBaud(baud)) << baud;
  EXPECT_EQ(BaudOfSpeed(B0), 0u);
  // The nearest rate by absolute difference. 12345 is 2745 from 9600 and 6855 from 19200. 15000 is
  // 4200 from 19200. 14400 is 4800 from both and gives 9600. Out-of-range values clamp to the
  // ends: 1 gives 50, 10000000 gives 4000000.
  struct Case {
    unsigned asked, nearest;
  } cases[] = {{14400, 9600}, {12345, 9600}, {15000, 19200},     {250000, 230400},
               {1, 50},       {9600, 9600},  {10000000, 4000000}};
  for (const Case& c : cases) EXPECT_EQ(NearestSupportedBaud(c.asked), c.nearest) << c.asked;
}

// A rate from an old or hand-edited setting opens the line at the nearest rate, or, for 0, at
// the rate it has; LineSpeed tells which.
TEST(PosixSerialPort, OpensAtTheNearestRateOrTheLinesOwn) {
  int master = -1, slave = -1;
  char name[128] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0) << strerror(errno);
  termios tio{};
  // The slave is preset to 57600, so asking for 0 must keep that rate.
  ASSERT_EQ(tcgetattr(slave, &tio), 0);
  cfsetispeed(&tio, B57600);
  cfsetospeed(&tio, B57600);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &tio), 0);
  struct Case {
    unsigned asked, used;
  } cases[] = {{0, 57600}, {14400, 9600}, {250000, 230400}, {4800, 4800}};
  for (const Case& c : cases) {
    PosixSerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(name, c.asked, error)) << c.asked << ": " << error;
    EXPECT_EQ(port.LineSpeed(), c.used) << c.asked;
    ASSERT_EQ(tcgetattr(slave, &tio), 0);
    // Read back from the test's own slave descriptor to confirm the rate actually set on the line,
    // not just the one the port reports.
    EXPECT_EQ(BaudOfSpeed(cfgetospeed(&tio)), c.used) << c.asked;
    port.Close();
    EXPECT_EQ(port.LineSpeed(), 0u);
  }
  close(master);
  close(slave);
}

}  // namespace
}  // namespace norvane
