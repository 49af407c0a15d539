/*
 * Drives SirfCommand with a context whose raw writer records every byte block and whose repaint
 * request only counts, then checks the exact NMEA text or binary frame each command id produces.
 * Fixed sentences are compared whole and their two hex digits are worked out again by
 * NmeaChecksum. Rate commands take their number from a scripted text prompt, and the switch to
 * NMEA runs a scripted rates dialog that yields one binary frame. The frame builder's length and
 * checksum are checked on their own, and a last test writes through a fake serial port that only
 * receives once opened.
 */
#include "gps/sirf_command.h"

#include <gtest/gtest.h>

#include "gps/sirf_frame.h"
#include "support/fake_platform.h"

namespace norvane::test {
namespace {

// One command context on a fresh fake platform; each test builds its own, so the written blocks
// and the repaint count start empty.
struct SirfRig {
  FakePlatform platform;
  std::vector<std::vector<uint8_t>> written;
  int repaints = 0;
  SirfContext context{platform.ui};

  SirfRig() {
    // Keeps a copy of each block and reports success, so a command never sees a failed write here.
    context.writeRaw = [this](std::span<const uint8_t> bytes) {
      written.emplace_back(bytes.begin(), bytes.end());
      return true;
    };
    context.requestRepaint = [this] { ++repaints; };
  }
  // at() throws on an index past the list, so a command that wrote fewer blocks than expected
  // fails loudly instead of reading garbage.
  std::string Text(size_t i) const { return std::string(written.at(i).begin(), written.at(i).end()); }
};

// XOR of every character between the leading '$' and the '*'; for "$PSRF151,00*0E" the loop starts
// at 'P' and stops just before '*'. A sentence without '*' is folded to its end.
uint8_t NmeaChecksum(const std::string& sentence) {
  uint8_t x = 0;
  for (size_t i = 1; i < sentence.size() && sentence[i] != '*'; ++i) x ^= uint8_t(sentence[i]);
  return x;
}

TEST(SirfCommand, FixedSentencesCarryTheirChecksums) {
  struct Case {
    int id;
    const char* text;
    bool repaint;
  } cases[] = {
      {404, "$PSRF105,1*3E\r\n", true},
      {405, "$PSRF105,0*3F\r\n", true},
      {421, "$PSRF101,0,0,0,000,0,0,12,6*12\r\n", false},
      {422, "$PSRF101,0,0,0,000,0,0,12,2*16\r\n", false},
      {423, "$PSRF101,0,0,0,000,0,0,12,1*15\r\n", false},
      {424, "$PSRF101,0,0,0,000,0,0,12,8*1C\r\n", false},
      {428, "$PSRF151,01*0F\r\n", false},
      {429, "$PSRF151,00*0E\r\n", false},
      {401, "$PSRF100,0,9600,8,1,0*0C\r\n", true},
  };
  // A fresh rig for each case makes the single written block and the repaint count belong to that
  // id alone; the checksum digits are then worked out again, apart from the expected string.
  for (const Case& c : cases) {
    SirfRig rig;
    EXPECT_TRUE(SirfCommand(rig.context, c.id));
    ASSERT_EQ(rig.written.size(), 1u) << c.id;
    std::string text = rig.Text(0);
    EXPECT_EQ(text, c.text);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", NmeaChecksum(text));
    EXPECT_EQ(text.substr(text.find('*') + 1, 2), hex) << c.id;
    EXPECT_EQ(rig.repaints, c.repaint ? 1 : 0) << c.id;
  }
  // Ids 400 and 430, just outside the table, are refused: false is returned and nothing is
  // written.
  SirfRig rig;
  EXPECT_FALSE(SirfCommand(rig.context, 430));
  EXPECT_FALSE(SirfCommand(rig.context, 400));
  EXPECT_TRUE(rig.written.empty());
}

TEST(SirfCommand, SwitchesOnlyWhenTheProtocolDiffers) {
  SirfRig rig;
  rig.context.protocol = kProtocolSirfBinary;
  // The command names the protocol already set, so it must neither write nor open the rates
  // dialog.
  SirfCommand(rig.context, kCmdSirfSwitchToBinary);
  rig.context.protocol = kProtocolNmea;
  SirfCommand(rig.context, kCmdSirfSwitchToNmea);
  EXPECT_TRUE(rig.written.empty());
  EXPECT_TRUE(rig.platform.ui.dialogsRun.empty());
}

TEST(SirfCommand, SetRatePromptsAndSendsTheRate) {
  SirfRig rig;
  // Answers are used one per prompt in order: "5" for GGA, "abc" for VTG, then a cancel for GSV,
  // which writes nothing but still counts as a prompt.
  rig.platform.ui.textAnswers = {std::string("5"), std::string("abc"), std::nullopt};
  SirfCommand(rig.context, kCmdSirfRateGga);
  SirfCommand(rig.context, kCmdSirfRateVtg);
  SirfCommand(rig.context, kCmdSirfRateGsv);  // cancelled
  ASSERT_EQ(rig.written.size(), 2u);
  EXPECT_EQ(rig.Text(0), "$PSRF103,00,00,5,00*10\r\n");
  EXPECT_EQ(rig.Text(1), "$PSRF103,05,00,0,00*10\r\n");  // a non-numeric rate switches the sentence off
  for (size_t i = 0; i < 2; ++i) {
    std::string t = rig.Text(i);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", NmeaChecksum(t));
    EXPECT_EQ(t.substr(t.find('*') + 1, 2), hex);
  }
  ASSERT_EQ(rig.platform.ui.prompts.size(), 3u);
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Rate");
  EXPECT_EQ(rig.platform.ui.prompts[0].prompt, "Rate");
  EXPECT_EQ(rig.platform.ui.prompts[0].initial, "");
  // Ids 412 to 415 each put message number id - 411, that is 1 to 4, in the first field; 413, for
  // example, gives "$PSRF103,02,".
  for (int id = 412; id <= 415; ++id) {
    SirfRig r;
    r.platform.ui.textAnswers = {std::string("1")};
    SirfCommand(r.context, id);
    EXPECT_EQ(r.Text(0).substr(0, 12), "$PSRF103,0" + std::to_string(id - 411) + ",") << id;
  }
}

TEST(SirfCommand, SwitchToNmeaSendsMessage129WithTheDialogsRates) {
  SirfRig rig;
  rig.context.protocol = kProtocolSirfBinary;
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "NMEA Rates");
    EXPECT_EQ(d.GetText(kRatesGga), "10");
    EXPECT_EQ(d.GetText(kRatesBaud), "9600");
    d.Ok();
  });
  SirfCommand(rig.context, kCmdSirfSwitchToNmea);
  EXPECT_EQ(rig.platform.ui.dialogsRun, (std::vector<std::string>{"DIALOG_BACKNMEA"}));
  ASSERT_EQ(rig.written.size(), 1u);
  // The whole frame with the dialog's default rates, compared byte for byte. The baud 9600 =
  // 0x2580 sits high byte first at bytes 26 and 27, the place the later tests read.
  std::vector<uint8_t> expected{0xA0, 0xA2, 0x00, 0x18, 0x81, 0x02, 0x0A, 0x01, 0x00, 0x01, 0x0A,
                                0x01, 0x0A, 0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
                                0x00, 0x01, 0x00, 0x00, 0x25, 0x80, 0x01, 0x4F, 0xB0, 0xB3};
  EXPECT_EQ(rig.written[0], expected);
  EXPECT_EQ(rig.repaints, 1);

  // changed rates and baud
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kRatesRmc, "2");
    d.Type(kRatesMss, "300");  // more than a byte holds: the highest rate
    d.Type(kRatesBaud, "38400");
    d.Ok();
  });
  SirfCommand(rig.context, kCmdSirfSwitchToNmea);
  std::vector<uint8_t> frame = rig.written.at(1);
  // Adding 4 skips the two start bytes and the two length bytes ahead of the payload, as the frame
  // test shows with the length at bytes 2 and 3.
  EXPECT_EQ(frame[4 + 10], 2);
  // 300 is clamped to 255.
  EXPECT_EQ(frame[4 + 14], 255);
  // 38400 = 0x9600, stored high byte first in payload bytes 22 and 23.
  EXPECT_EQ(frame[4 + 22], 0x96);
  EXPECT_EQ(frame[4 + 23], 0x00);
}

TEST(SirfCommand, SwitchToNmeaCancelledOrWithAnUnknownBaudRate) {
  SirfRig rig;
  rig.context.protocol = kProtocolSirfBinary;
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Cancel(); });
  SirfCommand(rig.context, kCmdSirfSwitchToNmea);
  EXPECT_TRUE(rig.written.empty());
  EXPECT_EQ(rig.repaints, 0);

  // 115200 does not fit the message: the dialog stays open on the baud field
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    // Ok with this baud neither ends the dialog nor writes a frame; the focus goes back to the
    // baud field so it can be typed again.
    d.Type(kRatesBaud, "115200");
    d.Ok();
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(d.Focus(), kRatesBaud);
    d.Type(kRatesBaud, "4800");
    d.Ok();
    EXPECT_TRUE(d.Ended());
  });
  SirfCommand(rig.context, kCmdSirfSwitchToNmea);
  ASSERT_EQ(rig.written.size(), 1u);
  // 4800 = 0x12C0, high byte first at frame bytes 26 and 27, which are payload bytes 22 and 23.
  EXPECT_EQ(rig.written[0][26], 0x12);
  EXPECT_EQ(rig.written[0][27], 0xC0);
}

TEST(SirfFrame, ChecksumKeepsFifteenBits) {
  std::vector<uint8_t> payload(300, 0xFF);  // sum 76500 = 0x12AD4
  // Only the low fifteen bits remain: 0x12AD4 & 0x7FFF = 0x2AD4.
  EXPECT_EQ(SirfChecksum(payload), 0x2AD4);
  std::vector<uint8_t> frame = BuildSirfFrame(payload);
  // 300 payload bytes plus 8 framing bytes; the length 300 = 0x012C goes high byte first at 2 and
  // 3, and the checksum at 304 and 305.
  EXPECT_EQ(frame.size(), 308u);
  EXPECT_EQ(frame[2], 0x01);
  EXPECT_EQ(frame[3], 0x2C);
  EXPECT_EQ(frame[304], 0x2A);
  EXPECT_EQ(frame[305], 0xD4);
}

TEST(SirfCommand, NoPortWritesNothingAndFailsSilently) {
  FakePlatform platform;
  SirfContext context(platform.ui);
  // With no port the command still reports success and writes nowhere.
  context.writeRaw = WriteToPort(nullptr);
  EXPECT_TRUE(SirfCommand(context, kCmdSirfResetCold));
  auto port = platform.serialPorts.Create();
  context.writeRaw = WriteToPort(port.get());
  // A port that was created but not opened takes nothing, so the shared write log stays empty.
  SirfCommand(context, kCmdSirfResetCold);
  EXPECT_TRUE(platform.serialPorts.shared->written.empty());
  std::string error;
  ASSERT_TRUE(port->Open("/dev/ttyUSB0", 4800, error));
  SirfCommand(context, kCmdSirfWaasOn);
  std::string written(platform.serialPorts.shared->written.begin(), platform.serialPorts.shared->written.end());
  EXPECT_EQ(written, "$PSRF151,01*0F\r\n");
}

}  // namespace
}  // namespace norvane::test
