// Fixes that arrive whole: the location sensor fills the record itself, without framing or parsing.
#include "gps/gps_receiver.h"

namespace norvane {

void GpsReceiver::DeliverDirectFix(const std::function<bool(GPS_CURRENT&, GPS_SATELLITES&)>& fill) {
  GpsMessage message;
  message.protocol = kProtocolSensor;
  {
    std::lock_guard lock(mutex_);
    message.hasPosition = fill(fix_, satellites_);
    SyncSummary();
    fix_.lastTick = clock_.TickCount();
    message.kind = fix_.lastKind;
    tableChanged_ = true;
    QueueLocked(message);
  }
  FlushHandOver();
  if (hooks_.perFixStep) hooks_.perFixStep(Fix());
}

}  // namespace norvane
