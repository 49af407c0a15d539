#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace norvane {

// The output rates for switching a SiRF receiver back to NMEA: seconds between sentences (0 off)
// in the order GGA, GLL, GSA, GSV, RMC, VTG, MSS, and the baud rate.
struct NmeaRatesRecord {
  uint8_t rates[7] = {};
  uint8_t unused = 0;
  uint16_t baud = 0;
};

enum NmeaRatesControl {
  kRatesGga = 101,
  kRatesGll = 102,
  kRatesGsa = 103,
  kRatesGsv = 104,
  kRatesRmc = 105,
  kRatesVtg = 106,
  kRatesMss = 107,
  kRatesBaud = 108,
};

// DIALOG_BACKNMEA, "NMEA Rates".
const DialogTemplate& NmeaRatesDialogTemplate();

// The baud rates message 129 can carry.
bool IsSirfBaudRate(long baud);

// Fills the record on OK. A rate above 255 is kept at 255. A baud rate the receiver does not know
// (or one that does not fit the message's 16 bits) keeps the dialog open with the field focused:
// sent as it is, it would leave the receiver at a speed nobody can read.
class NmeaRatesDialog : public DialogLogic {
 public:
  explicit NmeaRatesDialog(NmeaRatesRecord& record) : record_(record) {}
  void OnInit(DialogControls& controls) override;
  void OnCommand(DialogControls& controls, int id, ControlEvent event) override;

 private:
  NmeaRatesRecord& record_;
};

}  // namespace norvane
