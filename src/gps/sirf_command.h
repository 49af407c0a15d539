#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gps/gps_types.h"
#include "gps/nmea_rates_dialog.h"
#include "platform/serial_port.h"
#include "platform/ui.h"

namespace norvane {

// The SIRF menu's command ids.
enum SirfCommandId {
  kCmdSirfSwitchToBinary = 401,
  kCmdSirfSwitchToNmea = 402,
  kCmdSirfDebugOn = 404,
  kCmdSirfDebugOff = 405,
  kCmdSirfRateGga = 411,
  kCmdSirfRateGll = 412,
  kCmdSirfRateGsa = 413,
  kCmdSirfRateGsv = 414,
  kCmdSirfRateRmc = 415,
  kCmdSirfRateVtg = 416,
  kCmdSirfResetCold = 421,
  kCmdSirfResetWarm = 422,
  kCmdSirfResetHot = 423,
  kCmdSirfResetFactory = 424,
  kCmdSirfWaasOn = 428,
  kCmdSirfWaasOff = 429,
};

// What a SiRF command needs: the prompts, the input protocol, the port and the repaint.
struct SirfContext {
  explicit SirfContext(Ui& ui) : ui(ui) {}
  Ui& ui;
  InputProtocol protocol = kProtocolNmea;
  // Writes bytes to the open port; false (silently) when none is open.
  std::function<bool(std::span<const uint8_t>)> writeRaw;
  std::function<void()> requestRepaint;
  std::string rateText = "Rate";  // string 103: title and prompt of the rate prompt
};

// Writes through a serial port that may be absent or closed.
std::function<bool(std::span<const uint8_t>)> WriteToPort(SerialPort* port);

// The payload of message 129 (switch to NMEA) for the given rates.
std::vector<uint8_t> SwitchToNmeaPayload(const NmeaRatesRecord& rates);

// "$PSRF103,<msg>,00,<rate>,00*<checksum>\r\n" for one sentence type (0 GGA ... 5 VTG).
std::string SetRateSentence(int message, int rate);

// Performs the SIRF menu command `id`. Returns false for an id that is not one of the table.
bool SirfCommand(SirfContext& context, int id);

}  // namespace norvane
