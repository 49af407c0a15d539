#pragma once

#include <cstdio>
#include <string>

#include "platform/curl/curl_http_fetch.h"
#include "platform/platform.h"
#include "platform/posix/gpsd_location_service.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_serial_port.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_sound.h"
#include "platform/qt/qt_ui_thread.h"
#ifdef NORVANE_WEBENGINE
#include "platform/qt/qt_web_live_map.h"
#endif

namespace norvane {

// The adapters of this desktop (Qt and POSIX) for one main window: its Ui port and list control,
// its timers and the tray icon reporting to it. Make it on the GUI thread after QApplication.
struct DesktopPlatform {
  explicit DesktopPlatform(QtMainWindow& window)
      : window(window),
        timers([&window](int id) { window.TimerFired(id); }),
        tray([&window] { window.TrayActivated(); }) {
    // a silent sound is said once on stderr, like the other notes of the program
    sound.onNote = [](const std::string& note) { std::fprintf(stderr, "norvane: %s\n", note.c_str()); };
  }

  Platform Get() {
    return Platform{uiThread, window.UiPort(), timers, clock,   window.List(), serialPorts, location, sound,
                    http,     shell,           tray,   liveMap, &images};
  }

  QtMainWindow& window;
  QtUiThread uiThread;
  QtTimers timers;
  PosixClock clock;
  PosixSerialPorts serialPorts;
  GpsdLocationService location;
  QtSound sound;
  CurlHttpFetch http;  // blocking: fetched from worker threads only
  QtShell shell;
  QtTray tray;
#ifdef NORVANE_WEBENGINE
  QtWebLiveMap liveMap;  // the page in a window of the program's own
#else
  QtLiveMap liveMap;  // the page in the system browser
#endif
  QtImageStore images;
};

}  // namespace norvane
