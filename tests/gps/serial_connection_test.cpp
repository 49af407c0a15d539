// The serial source end to end: a receiver capture played into a pseudo-terminal at receiver
// pace, read by the program's own serial port through the connection's reader thread.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "gps/connection_rig.h"
#include "gps/nmea_text.h"
#include "platform/posix/posix_serial_port.h"
#include "posix/nmea_player.h"
#include "posix/test_data.h"
#include "support/capture.h"

namespace norvane::test {
namespace {

// The program's serial ports, listing the pseudo-terminal as the one device present.
class PtyPorts : public SerialPorts {
 public:
  std::vector<std::string> present;
  std::vector<std::string> List() override { return present; }
  std::unique_ptr<SerialPort> Create() override { return std::make_unique<PosixSerialPort>(); }
};

// The test plays the receiver on the master; it keeps a slave descriptor of its own so that the
// line does not hang up while the program opens and closes it.
struct Pty {
  Pty() {
    char name[128] = {};
    ok = openpty(&master, &slave, name, nullptr, nullptr) == 0;
    path = name;
    if (ok) fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);  // a full line drops bytes
  }
  ~Pty() {
    if (ok) close(master), close(slave);
  }
  // What the program wrote, as read on the master within `ms`.
  std::string Read(size_t expected, int ms) {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (got.size() < expected && std::chrono::steady_clock::now() < deadline) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char buf[256];
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) got.append(buf, size_t(n));
    }
    return got;
  }
  bool ok = false;
  int master = -1, slave = -1;
  std::string path;
};

// The capture as the receiver sent it: NMEA lines end with CR LF (the file keeps bare LFs).
std::vector<std::string> WithCrLf(std::vector<std::string> bursts) {
  for (std::string& burst : bursts) {
    std::string out;
    for (size_t i = 0; i < burst.size(); ++i) {
      if (burst[i] == '\n' && (i == 0 || burst[i - 1] != '\r')) out += '\r';
      out += burst[i];
    }
    burst = out;
  }
  return bursts;
}

std::vector<std::string> Lines(const std::vector<std::string>& bursts) {
  std::vector<std::string> lines;
  for (const std::string& burst : bursts)
    for (std::string_view line : SplitLines(burst)) lines.emplace_back(line);
  return lines;
}

// Degrees of an NMEA ddmm.mmmm field with its hemisphere, read here independently of the parser.
double Degrees(const std::string& value, const std::string& hemisphere, int degreeDigits) {
  double deg = std::stod(value.substr(0, size_t(degreeDigits)));
  double min = std::stod(value.substr(size_t(degreeDigits)));
  double d = deg + min / 60;
  return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

std::vector<std::string> Fields(const std::string& sentence) {
  std::vector<std::string> f;
  std::stringstream in(sentence);
  for (std::string field; std::getline(in, field, ',');) f.push_back(field);
  return f;
}

const std::string kCapture = DataFile("nmea/bu353s4.log");

TEST(SerialConnection, FixesOfAReceiverOnAPseudoTerminalReachTheMainWindow) {
  Pty pty;
  ASSERT_TRUE(pty.ok) << strerror(errno);
  std::vector<std::string> bursts = LoadBursts(kCapture);
  ASSERT_GE(bursts.size(), 4u) << kCapture;
  bursts.resize(4);
  bursts = WithCrLf(bursts);
  const std::vector<std::string> sentences = Lines(bursts);

  PtyPorts ports;
  ConnectionRig rig(FastOptions(), nullptr, &ports);
  rig.Set("port", pty.path);
  rig.Set("speed", "4800");
  rig.connection.Connect();
  ASSERT_TRUE(rig.connection.IsRunning()) << rig.connection.LastError();
  EXPECT_EQ(rig.connection.DevicePath(), pty.path);

  { BurstPlayer player(pty.master, bursts, Pace{}); }
  ASSERT_TRUE(Within(2000, [&] { return rig.HandedCount() >= sentences.size(); }))
      << rig.HandedCount() << " of " << sentences.size();

  // WriteRaw reaches the receiver while the reader waits for the next burst.
  const std::string command = "$PSRF103,00,00,01,01*25\r\n";
  ASSERT_TRUE(rig.connection.WriteRaw({reinterpret_cast<const uint8_t*>(command.data()), command.size()}));
  EXPECT_EQ(pty.Read(command.size(), 1000), command);

  rig.connection.Disconnect();
  rig.connection.Shutdown();  // the reader has ended: its records are final

  std::vector<ConnectionRig::Handed> handed = rig.HandedSoFar();
  ASSERT_EQ(handed.size(), sentences.size());
  int positions = 0;
  for (size_t i = 0; i < handed.size(); ++i) {
    SCOPED_TRACE(sentences[i]);
    EXPECT_EQ(handed[i].protocol, kProtocolNmea);
    EXPECT_EQ(handed[i].sentence, sentences[i]);
    std::vector<std::string> f = Fields(sentences[i]);
    const GPS_CURRENT& fix = handed[i].fix;  // as the main window saw it for this sentence
    if (f[0] == "$GPGGA") {
      EXPECT_NEAR(fix.y, Degrees(f[2], f[3], 2), 1e-7);
      EXPECT_NEAR(fix.x, Degrees(f[4], f[5], 3), 1e-7);
      EXPECT_EQ(fix.z, std::trunc(std::stod(f[9])));  // whole metres
      EXPECT_EQ(fix.fixStatus, 1);
      EXPECT_EQ(fix.utcTime.wHour, std::stoi(f[1].substr(0, 2)));
      EXPECT_EQ(fix.utcTime.wSecond, std::stoi(f[1].substr(4, 2)));
      ++positions;
    } else if (f[0] == "$GPRMC") {
      EXPECT_NEAR(fix.speedKnots, std::stod(f[7]), 1e-4);
      EXPECT_NEAR(fix.course, std::stod(f[8]), 1e-4);
      EXPECT_EQ(fix.utcTime.wDay, 31);
      EXPECT_EQ(fix.utcTime.wMonth, 12);
      ++positions;
    } else if (f[0] == "$GPGSA") {
      EXPECT_FLOAT_EQ(handed[i].table.hdop, 1.1f);
    }
  }
  EXPECT_EQ(positions, 8);
  EXPECT_NEAR(handed[0].fix.y, -37.784788333, 1e-8);  // gpsd's own reading of the capture
  EXPECT_NEAR(handed[0].fix.x, 175.314896667, 1e-8);
  EXPECT_EQ(rig.chunks, 4);         // one read per burst
  EXPECT_EQ(rig.PerFixSteps(), 4);  // recording and navigation after each block
  // The open, the first valid GGA, the close.
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"cue:OK", "cue:OK", "cue:ERR2"}));
}

// A baud rate that termios has no constant for (an old or hand-edited setting) opens the port
// at the nearest rate it has; the NMEA monitor says which, and the fixes come in.
TEST(SerialConnection, AnUnsupportedBaudRateOpensAtTheNearestAndSaysSo) {
  Pty pty;
  ASSERT_TRUE(pty.ok) << strerror(errno);
  PtyPorts ports;
  ConnectionRig rig(FastOptions(), nullptr, &ports);
  rig.Set("port", pty.path);
  rig.Set("speed", "14400");
  rig.connection.Connect();
  ASSERT_TRUE(rig.connection.IsRunning()) << rig.connection.LastError();
  EXPECT_TRUE(rig.Messages().empty());
  EXPECT_EQ(rig.Dropped(),
            std::vector<std::string>{"Opened " + pty.path + " at 9600 baud: 14400 baud is no rate the port supports."});
  termios tio{};
  ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
  std::vector<std::string> bursts = WithCrLf(LoadBursts(kCapture));
  bursts.resize(1);
  { BurstPlayer player(pty.master, bursts, Pace{}); }
  EXPECT_TRUE(Within(2000, [&] { return rig.HandedCount() == Lines(bursts).size(); }));
  rig.connection.Shutdown();
}

std::string SirfStream() {
  return LoadCapture(DataFile("sirf/bu303-stillfix.log"));
}

// Today's receivers talk only through the GN, GL, GA or GB talkers.
std::vector<std::string> AsGnTalker(std::vector<std::string> bursts) {
  for (std::string& burst : bursts)
    for (size_t at = burst.find("$GP"); at != std::string::npos; at = burst.find("$GP", at + 1)) burst[at + 2] = 'N';
  return bursts;
}

TEST(SerialConnection, TheScanFindsAReceiverTalkingNmeaButNotSirfBinary) {
  Pty pty;
  ASSERT_TRUE(pty.ok) << strerror(errno);
  PtyPorts ports;
  ports.present = {pty.path};
  GpsConnectionOptions options = FastOptions();
  options.scanWaitMs = 800;  // the receiver below talks every ~400 ms

  {
    ConnectionRig rig(options, nullptr, &ports);
    std::vector<std::string> bursts = LoadBursts(kCapture);
    bursts.resize(3);
    bursts = WithCrLf(bursts);
    BurstPlayer player(pty.master, bursts, Pace{});
    EXPECT_EQ(rig.connection.ScanPorts(4800), std::vector<std::string>{pty.path});
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, pty.path + " GPS Found!");
  }
  {
    ConnectionRig rig(options, nullptr, &ports);
    std::vector<std::string> bursts = LoadBursts(kCapture);
    bursts.resize(3);
    bursts = AsGnTalker(WithCrLf(bursts));
    ASSERT_EQ(bursts[0].find("$GP"), std::string::npos);
    BurstPlayer player(pty.master, bursts, Pace{});
    EXPECT_EQ(rig.connection.ScanPorts(4800), std::vector<std::string>{pty.path});
  }
  {
    ConnectionRig rig(options, nullptr, &ports);
    std::string sirf = SirfStream();
    ASSERT_GT(sirf.size(), 1000u);
    ASSERT_EQ(sirf.substr(0, 2), "\xA0\xA2");
    std::thread receiver([&] {  // binary frames in bursts, as a receiver switched to SiRF sends them
      for (size_t at = 0; at < 1600; at += 400) {
        (void)!write(pty.master, sirf.data() + at, 400);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
    });
    EXPECT_TRUE(rig.connection.ScanPorts(4800).empty());
    receiver.join();
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, "All port tests failed.");
  }
  {
    ConnectionRig rig(options, nullptr, &ports);  // a silent line: the wait is bounded
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(rig.connection.ScanPorts(4800).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(rig.Messages().at(0).text, "All port tests failed.");
  }
}

}  // namespace
}  // namespace norvane::test
