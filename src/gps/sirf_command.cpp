/*
 * Carries out the SiRF menu commands by writing to the receiver through the context's writeRaw
 * callback. Debug, reset and WAAS commands come from a table of complete NMEA sentences and are
 * checked first. Binary switching, NMEA switching with a rates dialog and a framed message 129,
 * and the PSRF103 rate sentences follow in the switch. Write results are ignored: every known id
 * returns true, and the repaint callback runs only when it is set.
 */
#include "gps/sirf_command.h"

#include <cstdio>

#include "gps/nmea_text.h"
#include "gps/sirf_frame.h"

namespace norvane {

namespace {

// Pairs a command id with its finished sentence, checksum and CR LF included.
struct FixedSentence {
  int id;
  const char* text;
};

constexpr FixedSentence kFixed[] = {
    {kCmdSirfDebugOn, "$PSRF105,1*3E\r\n"},
    {kCmdSirfDebugOff, "$PSRF105,0*3F\r\n"},
    {kCmdSirfResetCold, "$PSRF101,0,0,0,000,0,0,12,6*12\r\n"},
    {kCmdSirfResetWarm, "$PSRF101,0,0,0,000,0,0,12,2*16\r\n"},
    {kCmdSirfResetHot, "$PSRF101,0,0,0,000,0,0,12,1*15\r\n"},
    {kCmdSirfResetFactory, "$PSRF101,0,0,0,000,0,0,12,8*1C\r\n"},
    {kCmdSirfWaasOn, "$PSRF151,01*0F\r\n"},
    {kCmdSirfWaasOff, "$PSRF151,00*0E\r\n"},
};

constexpr const char* kSwitchToBinary = "$PSRF100,0,9600,8,1,0*0C\r\n";

// Message 129: id, mode, then (rate, checksum flag) for GGA, GLL, GSA, GSV, RMC, VTG, MSS and
// two spare pairs, then the baud rate.
constexpr uint8_t kSwitchToNmeaTemplate[24] = {0x81, 0x02, 0x01, 0x01, 0x00, 0x01, 0x01, 0x01, 0x05, 0x01, 0x01, 0x01,
                                               0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x25, 0x80};

// False when no writer was set, so a context without a port writes nothing.
bool Write(SirfContext& context, std::span<const uint8_t> bytes) {
  return context.writeRaw && context.writeRaw(bytes);
}

bool Write(SirfContext& context, const std::string& text) {
  // Only the characters are written, not the terminating null.
  return Write(context, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void Repaint(SirfContext& context) {
  if (context.requestRepaint) context.requestRepaint();
}

}  // namespace

std::function<bool(std::span<const uint8_t>)> WriteToPort(SerialPort* port) {
  // The port is checked on every call, so closing it later is noticed; the caller must keep the
  // pointed-to port alive as long as the function is used.
  return [port](std::span<const uint8_t> bytes) { return port && port->IsOpen() && port->WriteRaw(bytes); };
}

std::vector<uint8_t> SwitchToNmeaPayload(const NmeaRatesRecord& rates) {
  std::vector<uint8_t> payload(std::begin(kSwitchToNmeaTemplate), std::end(kSwitchToNmeaTemplate));
  // The seven rates go to even positions 2 to 14, and the odd bytes after them keep the template's
  // checksum flags.
  for (int i = 0; i < 7; ++i) payload[2 + 2 * i] = rates.rates[i];
  // Big-endian: baud 4800 (0x12C0) gives 0x12 then 0xC0.
  payload[22] = uint8_t(rates.baud >> 8);
  payload[23] = uint8_t(rates.baud);
  return payload;
}

std::string SetRateSentence(int message, int rate) {
  char body[64];
  // %02i pads the message number, so message 0 with rate 1 gives "PSRF103,00,00,1,00".
  std::snprintf(body, sizeof body, "PSRF103,%02i,00,%i,00", message, rate);
  uint8_t checksum = 0;
  // The checksum is the XOR of the characters between '$' and '*', which is why it is computed
  // over the body before the framing is added.
  for (const char* c = body; *c; ++c) checksum ^= uint8_t(*c);
  char sentence[80];
  std::snprintf(sentence, sizeof sentence, "$%s*%02X\r\n", body, checksum);
  return sentence;
}

bool SirfCommand(SirfContext& context, int id) {
  for (const FixedSentence& f : kFixed) {
    if (f.id != id) continue;
    Write(context, std::string(f.text));
    // Only the debug commands repaint; resets and WAAS do not.
    if (id == kCmdSirfDebugOn || id == kCmdSirfDebugOff) Repaint(context);
    return true;
  }
  switch (id) {
    case kCmdSirfSwitchToBinary:
      // When the receiver is already binary, nothing is sent, but the view is still repainted.
      if (context.protocol != kProtocolSirfBinary) Write(context, std::string(kSwitchToBinary));
      Repaint(context);
      return true;
    case kCmdSirfSwitchToNmea: {
      // The rates dialog is shown only when leaving another protocol; if the dialog is cancelled,
      // nothing is written and there is no repaint.
      if (context.protocol != kProtocolNmea) {
        NmeaRatesRecord rates;
        NmeaRatesDialog dialog(rates);
        if (context.ui.RunDialog(NmeaRatesDialogTemplate(), dialog) == IDOK) {
          Write(context, BuildSirfFrame(SwitchToNmeaPayload(rates)));
          Repaint(context);
        }
      }
      return true;
    }
    case kCmdSirfRateGga:
    case kCmdSirfRateGll:
    case kCmdSirfRateGsa:
    case kCmdSirfRateGsv:
    case kCmdSirfRateRmc:
    case kCmdSirfRateVtg: {
      std::string text;
      // rateText serves as both title and prompt; when the prompt is cancelled, nothing is sent
      // but the view still repaints.
      if (context.ui.AskText(context.rateText, context.rateText, text)) {
        // The id order maps 411 to 416 onto messages 0 to 5, e.g. RMC 415 gives 4.
        Write(context, SetRateSentence(id - kCmdSirfRateGga, NmeaInt(text)));
      }
      Repaint(context);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace norvane
