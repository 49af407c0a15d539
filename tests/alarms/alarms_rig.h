#pragma once

#include <memory>

#include "alarms/alarms.h"
#include "core/text.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "support/fake_platform.h"
#include "tracks/tracks_rig.h"
#include "xml/xml_document.h"

namespace norvane::test {

// The alarm area on the fake platform with a main document in a fresh program folder; the
// receiver's fix is a field the test sets.
struct AlarmsRig {
  AlarmsRig() {
    main.document = std::make_unique<XMLDocument>();
    main.programDir = dir.Path();
    main.path = dir.File("norv.xml");
    AlarmsLinks links;
    links.currentFix = [this] { return fix; };
    alarms = std::make_unique<Alarms>(platform.Get(), texts, main, settings, links);
    alarms->Start();
  }
  std::vector<std::string> Played() const { return platform.sound.played; }

  TrackDir dir;
  FakePlatform platform;
  TextTable texts;
  MainDocument main;
  SettingsValues settings;
  GPS_CURRENT fix;
  std::unique_ptr<Alarms> alarms;
};

}  // namespace norvane::test
