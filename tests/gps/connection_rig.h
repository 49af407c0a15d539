#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/text.h"
#include "gps/gps_connection.h"
#include "gps/gps_control.h"
#include "gps/gps_receiver.h"
#include "gps/simulation.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"
#include "support/fake_window_control.h"
#include "xml/xml_document.h"

namespace norvane::test {

// Short waits: the scan listens briefly, the sensor poll runs every 20 ms.
inline GpsConnectionOptions FastOptions() {
  GpsConnectionOptions o;
  o.scanWaitMs = 300;
  o.pollIntervalMs = 20;
  o.readWaitMs = 200;
  o.readRetryMs = 20;
  return o;
}

// Polls `done` every 10 ms until it holds or `ms` pass.
template <class F>
bool Within(unsigned ms, F done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// The GPS area (GpsControl) and its connection on the fake platform (the location service and
// the serial ports may be real ones), with a receiver that records what it hands to the main
// window. Send runs inline on the reader thread, so the records are guarded.
struct ConnectionRig {
  struct Handed {
    InputProtocol protocol;
    std::string sentence;
    GPS_CURRENT fix;  // as the main window saw it
    GPS_SATELLITES table;
    bool hasPosition;
  };

  explicit ConnectionRig(GpsConnectionOptions options = FastOptions(), LocationService* location = nullptr,
                         SerialPorts* ports = nullptr)
      : receiver(platform.uiThread, platform.sound, platform.clock),
        control(receiver, simulation, PlatformWith(location, ports), document, texts, window, features, options) {
    GpsReceiverHooks hooks;
    hooks.onGpsData = [this](const GpsMessage& m) {
      std::lock_guard lock(mutex);
      handed.push_back({m.protocol, std::string(m.sentence), *m.fix, *m.satellites, m.hasPosition});
    };
    hooks.droppedChunk = [this](std::string_view text) {
      std::lock_guard lock(mutex);
      dropped.emplace_back(text);
    };
    hooks.perFixStep = [this](const GPS_CURRENT&) {
      std::lock_guard lock(mutex);
      ++perFixSteps;
    };
    hooks.afterChunk = [this] {
      std::lock_guard lock(mutex);
      ++chunks;
    };
    receiver.SetHooks(hooks);
  }

  Platform PlatformWith(LocationService* location, SerialPorts* ports) {
    Platform p = platform.Get();
    return Platform{p.uiThread,
                    p.ui,
                    p.timers,
                    p.clock,
                    p.list,
                    ports ? *ports : p.serialPorts,
                    location ? *location : p.location,
                    p.sound,
                    p.http,
                    p.shell,
                    p.tray,
                    p.liveMap};
  }

  void Set(const char* key, const std::string& value) { SetSettingString(kSectionGps, key, value, document); }
  std::string Get(const char* key) { return GetSettingString(kSectionGps, key, "", document); }
  std::vector<Handed> HandedSoFar() {
    std::lock_guard lock(mutex);
    return handed;
  }
  size_t HandedCount() {
    std::lock_guard lock(mutex);
    return handed.size();
  }
  std::vector<std::string> Dropped() {
    std::lock_guard lock(mutex);
    return dropped;
  }
  int PerFixSteps() {
    std::lock_guard lock(mutex);
    return perFixSteps;
  }
  const std::vector<std::string>& Played() { return platform.sound.played; }
  const std::vector<FakeUi::Message>& Messages() { return platform.ui.messages; }

  FakePlatform platform;
  XMLDocument document;
  Simulation simulation{platform.ui, platform.uiThread, platform.clock};
  GpsReceiver receiver;
  std::mutex mutex;
  std::vector<Handed> handed;
  std::vector<std::string> dropped;  // the monitor's other lines: dropped text and notes
  int perFixSteps = 0;
  int chunks = 0;
  TextTable texts;
  FakeWindowControl window;
  Features features;
  GpsControl control;  // last: it goes first, with its connection's threads
  GpsConnection& connection = control.Connection();
};

}  // namespace norvane::test
