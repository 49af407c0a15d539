#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "core/text.h"
#include "online/online_services.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "support/fake_window_control.h"
#include "support/temp_dir.h"
#include "waypoints/waypoints.h"
#include "xml/xml_document.h"

namespace norvane::test {

// A fetch that waits at a gate before it hands the request on: a test holds a run busy while it
// sends the next tick.
class GatedHttp : public HttpFetch {
 public:
  explicit GatedHttp(HttpFetch& inner) : inner_(inner) {}
  bool Fetch(const std::string& url, const std::string& file) override {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    --waiting_;
    lock.unlock();
    return inner_.Fetch(url, file);
  }
  void WaitUntilWaiting() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ > 0; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  HttpFetch& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

class NullWaypointsWindow : public WaypointsWindow {
 public:
  int CurrentView() const override { return 1; }
  int SendCommand(int, intptr_t) override { return 0; }
  void RequestRepaint(bool) override {}
};

// The online area on the fake platform (with `http` as its fetch), wired to a real waypoint area
// over norv.xml in a fresh program folder holding `waypoints` (the children of the branch).
struct OnlineRig {
  explicit OnlineRig(HttpFetch* http = nullptr, const std::string& waypoints = {}) {
    dir.Write("norv.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root><waypoints>" + waypoints +
                              "</waypoints></root>\r\n");
    main.programDir = dir.Path();
    main.path = dir.File("norv.xml");
    main.document = std::make_unique<XMLDocument>(main.path);
    Platform p = fake.Get();
    Platform platform{
        p.uiThread, p.ui,   p.timers, p.clock, p.list, p.serialPorts, p.location, p.sound, http ? *http : p.http,
        p.shell,    p.tray, p.liveMap};
    online = std::make_unique<OnlineServices>(platform, settings, main, window, OnlineLinks{[this] {
                                                std::lock_guard lock(fixMutex);
                                                return fix;
                                              }});
    WaypointsLinks links;
    links.online = online.get();
    waypointArea = std::make_unique<Waypoints>(platform, texts, main, settings, waypointsWindow, std::move(links));
    online->SetWaypoints(waypointArea.get());
    waypointArea->Start();
  }
  ~OnlineRig() { online->WaitForWorkers(); }

  void SetFix(const GPS_CURRENT& f) {
    std::lock_guard lock(fixMutex);
    fix = f;
  }
  WAYPOINT Entry(size_t i) const {
    WAYPOINT w;
    waypointArea->List().Get(i, w);
    return w;
  }
  // Pursuit on with these addresses, as the dialog leaves it.
  void Pursue(const std::string& urls) {
    settings.pursuitEnabled = true;
    settings.pursuitUrl = urls;
    waypointArea->RebuildWaypointList();
  }

  TempDir dir;
  FakePlatform fake;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  FakeWindowControl window;
  NullWaypointsWindow waypointsWindow;
  std::mutex fixMutex;
  GPS_CURRENT fix;
  std::unique_ptr<OnlineServices> online;
  std::unique_ptr<Waypoints> waypointArea;
};

}  // namespace norvane::test
