#pragma once

#include "platform/clock.h"
#include "platform/image_store.h"
#include "platform/list_control.h"
#include "platform/location_service.h"
#include "platform/serial_port.h"
#include "platform/services.h"
#include "platform/timers.h"
#include "platform/ui.h"
#include "platform/ui_thread.h"

namespace norvane {

// Everything the features reach of the platform, handed to the program object at start. Each
// port says which threads may call it.
struct Platform {
  UiThread& uiThread;
  Ui& ui;
  Timers& timers;
  Clock& clock;
  ListControl& list;
  SerialPorts& serialPorts;
  LocationService& location;
  Sound& sound;
  HttpFetch& http;
  Shell& shell;
  Tray& tray;
  LiveMap& liveMap;
  // Loads the images the views draw (background images); none where no image can be loaded.
  ImageStore* images = nullptr;
};

}  // namespace norvane
