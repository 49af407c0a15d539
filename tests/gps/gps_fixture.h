/*
 * ReceiverRig builds a GpsReceiver on the fake platform and installs hooks that record every call,
 * so a test can feed bytes and then inspect what was handed on. onGpsData copies each message into
 * handed together with the fix coordinates as that message left them. The other hooks only count
 * their calls or keep the dropped text. Settings given to the constructor go straight to the
 * receiver, and the hooks are in place before any bytes are fed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gps/gps_receiver.h"
#include "support/fake_platform.h"

namespace norvane::test {

// A receiver on the fake platform that records everything it hands on.
struct ReceiverRig {
  // One message as it was handed on: its protocol, its own copy of the sentence text, its kind
  // values and the fix coordinates at that moment; messageId is -1 when the message carries no
  // binary frame.
  struct Handed {
    InputProtocol protocol;
    std::string sentence;
    int messageId;  // binary: payload byte 0
    int32_t kind, repeatKind;
    double x, y;  // the fix as the main window saw it
  };

  FakePlatform platform;
  std::vector<Handed> handed;
  int perFixSteps = 0;
  int repaints = 0;
  int statistics = 0;
  int afterChunks = 0;
  std::vector<std::string> dropped;
  std::unique_ptr<GpsReceiver> receiver;

  explicit ReceiverRig(GpsReceiverSettings settings = {}) {
    receiver = std::make_unique<GpsReceiver>(platform.uiThread, platform.sound, platform.clock, settings);
    GpsReceiverHooks hooks;
    hooks.onGpsData = [this](const GpsMessage& m) {
      // m.fix is dereferenced without a check, so this hook expects every message to carry a fix
      // snapshot; the sentence view is copied into a string so the record keeps its own text.
      const GPS_CURRENT& fix = *m.fix;  // the fix as this message left it
      handed.push_back({m.protocol, std::string(m.sentence), m.frame ? m.frame->payload[0] : -1, m.kind, m.repeatKind,
                        fix.x, fix.y});
    };
    hooks.perFixStep = [this](const GPS_CURRENT&) { ++perFixSteps; };
    hooks.requestRepaint = [this] { ++repaints; };
    hooks.refreshStatistics = [this] { ++statistics; };
    hooks.afterChunk = [this] { ++afterChunks; };
    hooks.droppedChunk = [this](std::string_view chunk) { dropped.emplace_back(chunk); };
    receiver->SetHooks(std::move(hooks));
  }

  GpsReceiver& rx() { return *receiver; }
  GPS_CURRENT Fix() { return receiver->Fix(); }
  // Text input, such as NMEA sentences, goes through the string overload; the byte-vector overload
  // below passes raw binary frames as a pointer and length.
  void Feed(const std::string& bytes) { receiver->FeedReceivedBytes(bytes); }
  void Feed(const std::vector<uint8_t>& bytes) { receiver->FeedReceivedBytes(bytes.data(), bytes.size()); }
};

}  // namespace norvane::test
