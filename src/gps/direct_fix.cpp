// Fixes that arrive whole: the location sensor fills the record itself, without framing or parsing.
#include "gps/gps_receiver.h"

namespace norvane {

// On the UI thread: the message and its snapshots are its own, apart from the block that a reader
// thread may be filling.
void GpsReceiver::DeliverDirectFix(const std::function<bool(GPS_CURRENT&, GPS_SATELLITES&)>& fill) {
  if (hooks_.queueBlocks > 0 && uiThread_.IsUiThread()) DrainHandOver();  // what a reader queued comes first
  GpsMessage message;
  message.protocol = kProtocolSensor;
  GPS_CURRENT fix;
  GPS_SATELLITES table;
  {
    std::lock_guard lock(mutex_);
    message.hasPosition = fill(fix_, satellites_);
    SyncSummary();
    fix_.lastTick = clock_.TickCount();
    message.kind = fix_.lastKind;
    tableChanged_ = true;
    fix = fix_;
    table = satellites_;
  }
  message.fix = &fix;
  message.satellites = &table;
  message.satelliteDataChanged = satelliteDataChanged_;
  if (hooks_.onGpsData) uiThread_.Send([&] { hooks_.onGpsData(message); });
  if (hooks_.perFixStep) hooks_.perFixStep(Fix());
}

}  // namespace norvane
