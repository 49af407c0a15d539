// The GPS Configuration dialog through the fake dialog host.
#include "gps/gps_config_dialog.h"

#include <gtest/gtest.h>

#include "gps/connection_rig.h"

namespace norvane::test {
namespace {

// Runs the dialog through command 101 with a script.
struct DialogRig : ConnectionRig {
  // The script is queued before the setup command so the fake UI has it when the command opens the
  // dialog; tests read the settings right after Run, so the script has run to its end by then.
  void Run(FakeUi::DialogScript script) {
    platform.ui.dialogScripts.push_back(std::move(script));
    control.OnCommand(kCmdGpsSetup, 0);
  }
};

// Controls are found by id: each labelled one must exist with its caption, 101 and 102 are the
// port and speed edit combos, and the speed list offers exactly six fixed baud rates.
TEST(GpsConfigDialog, TemplateHasTheControls) {
  const DialogTemplate& t = GpsConfigDialogTemplate();
  EXPECT_EQ(t.name, "DIALOG_GPSCFG");
  EXPECT_EQ(t.caption, "GPS Configuration");
  const std::pair<int, const char*> labels[] = {{201, "Simulation"}, {203, "Sensor Api"}, {202, "GPS Api"},
                                                {401, "RMC"},        {402, "GGA"},        {403, "Auto"},
                                                {404, "None"},       {IDOK, "OK"},        {IDCANCEL, "Cancel"}};
  for (auto [id, text] : labels) {
    ASSERT_TRUE(t.Find(id)) << id;
    EXPECT_EQ(t.Find(id)->text, text);
  }
  EXPECT_EQ(t.Find(101)->kind, ControlKind::EditCombo);
  EXPECT_EQ(t.Find(102)->kind, ControlKind::EditCombo);
  EXPECT_EQ(t.Find(102)->items, (std::vector<std::string>{"1200", "2400", "4800", "9600", "19200", "38400"}));
  EXPECT_EQ(t.Find(301), nullptr);  // the scan has no control
}

// Each case sets the stored simu, sapi and bsm strings and names the radio that should open
// checked: bsm "1" checks RMC (401), "2" GGA (402), "3" None (404), and both "0" and an empty bsm
// check Auto (403).
TEST(GpsConfigDialog, OpensWithTheStoredSettings) {
  struct Case {
    const char* simu;
    const char* sapi;
    const char* bsm;
    int radio;
  };
  for (const Case& c : {Case{"0", "0", "0", 403}, Case{"1", "0", "1", 401}, Case{"0", "1", "2", 402},
                        Case{"0", "0", "3", 404}, Case{"0", "0", "", 403}}) {
    SCOPED_TRACE(std::string("bsm ") + c.bsm);
    DialogRig rig;
    // The port combo lists the present serial ports, but it still shows the stored port text even
    // though that path is not among them.
    rig.platform.serialPorts.present = {"/dev/ttyUSB0", "/dev/rfcomm0"};
    rig.Set("port", "/dev/serial/by-id/usb-gps");
    rig.Set("speed", "4800");
    rig.Set("simu", c.simu);
    rig.Set("sapi", c.sapi);
    rig.Set("bsm", c.bsm);
    rig.Run([&](FakeDialog& d) {
      EXPECT_EQ(d.At(101).items, rig.platform.serialPorts.present);
      EXPECT_EQ(d.GetText(101), "/dev/serial/by-id/usb-gps");
      EXPECT_EQ(d.GetText(102), "4800");
      EXPECT_EQ(d.IsChecked(201), c.simu[0] == '1');
      EXPECT_EQ(d.IsChecked(203), c.sapi[0] == '1');
      // When simulation or the Sensor API is the stored source, the port, speed and GPS Api
      // controls open disabled; otherwise they open enabled.
      bool source = c.simu[0] == '1' || c.sapi[0] == '1';
      EXPECT_EQ(d.At(101).enabled, !source);
      EXPECT_EQ(d.At(102).enabled, !source);
      EXPECT_EQ(d.At(202).enabled, !source);
      for (int id : {401, 402, 403, 404}) EXPECT_EQ(d.IsChecked(id), id == c.radio) << id;
    });
  }
}

// Clicking Simulation disables the port, speed and both API boxes, and a second click enables them
// all again; the Simulation box itself stays enabled throughout.
TEST(GpsConfigDialog, SimulationExcludesTheOtherSourcesAndGpsApiIsRefused) {
  DialogRig rig;
  rig.Run([&](FakeDialog& d) {
    d.Click(201);
    for (int id : {101, 102, 202, 203}) EXPECT_FALSE(d.At(id).enabled) << id;
    EXPECT_TRUE(d.At(201).enabled);
    d.Click(201);
    for (int id : {101, 102, 202, 203}) EXPECT_TRUE(d.At(id).enabled) << id;

    // Clicking GPS Api leaves it unchecked and shows exactly one message box, with that text and
    // the debug caption.
    d.Click(202);
    EXPECT_FALSE(d.IsChecked(202));
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, "GPS Api is only supported in WM5+");
    EXPECT_EQ(rig.Messages()[0].caption, "NORV DEBUG");
  });
}

// The Sensor API box opens a single-choice list of the location service's sensors; each item is
// the sensor id in braces, then " - " and its name, and a sensor with an empty name gives only the
// braced id.
TEST(GpsConfigDialog, SensorApiOffersTheServicesSensors) {
  DialogRig rig;
  rig.platform.location.available = true;
  rig.platform.location.sensors = {{"/dev/ttyACM0", "u-blox 8"}, {"/dev/pts/4", ""}};
  // The first list prompt picks the second item; the second prompt is answered with Cancel.
  rig.platform.ui.listAnswers.push_back(std::vector<bool>{false, true});
  rig.platform.ui.listAnswers.push_back(std::nullopt);  // the second time: Cancel
  rig.Run([&](FakeDialog& d) {
    d.Click(203);
    ASSERT_EQ(rig.platform.ui.listPrompts.size(), 1u);
    const auto& p = rig.platform.ui.listPrompts[0];
    EXPECT_EQ(p.prompt, "Select the GPS Sensor to use:");
    EXPECT_FALSE(p.multiple);
    EXPECT_EQ(p.items, (std::vector<std::string>{"{/dev/ttyACM0} - u-blox 8", "{/dev/pts/4}"}));
    EXPECT_TRUE(d.IsChecked(203));
    // The picked item's text is stored as sapiid as soon as it is chosen, before the dialog's OK.
    EXPECT_EQ(rig.Get("sapiid"), "{/dev/pts/4}");
    for (int id : {101, 102, 201, 202}) EXPECT_FALSE(d.At(id).enabled) << id;

    d.Click(203);  // unchecked: everything back
    for (int id : {101, 102, 201, 202}) EXPECT_TRUE(d.At(id).enabled) << id;
    // A cancelled pick leaves the box unchecked and the serial controls enabled.
    d.Click(203);  // chosen again, cancelled
    EXPECT_FALSE(d.IsChecked(203));
    EXPECT_TRUE(d.At(101).enabled);
  });
  EXPECT_TRUE(rig.Messages().empty());
}

// The service's own error text is shown when it has one; an unavailable service with no text gives
// a fixed platform message; an available service with no sensors gives a no-sensors message. In
// every case the box stays unchecked and no list is offered.
TEST(GpsConfigDialog, SensorApiWithoutServiceOrSensorsSaysSo) {
  struct Case {
    bool available;
    const char* reason;  // what the service says about itself
    const char* message;
  };
  for (const Case& c :
       {Case{false, "No gpsd at gps.local:2948: Connection refused.", "No gpsd at gps.local:2948: Connection refused."},
        Case{false, "", "The Sensor API is only supported in Windows 7+."},
        Case{true, "", "No GPS sensors are installed and/or you do not have access to them."}}) {
    DialogRig rig;
    rig.platform.location.available = c.available;
    rig.platform.location.lastError = c.reason;
    rig.Run([&](FakeDialog& d) {
      d.Click(203);
      EXPECT_FALSE(d.IsChecked(203));
      EXPECT_TRUE(d.At(101).enabled);
    });
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, c.message);
    EXPECT_EQ(rig.Messages()[0].caption, "NORV DEBUG");
    EXPECT_TRUE(rig.platform.ui.listPrompts.empty());
  }
}

// Each radio maps to a stored bsm value: RMC 1, GGA 2, Auto 0, None 3. Starting from "3" shows
// that the clicked radio decides the value; only for None do the two agree.
TEST(GpsConfigDialog, OkStoresEverythingAndCancelNothing) {
  const std::pair<int, int> radios[] = {{401, 1}, {402, 2}, {403, 0}, {404, 3}};
  for (auto [radio, mode] : radios) {
    DialogRig rig;
    rig.Set("bsm", "3");
    rig.Run([&](FakeDialog& d) {
      d.Type(101, "/dev/rfcomm7");
      d.Type(102, "38400");
      // Checking Simulation stores simu as "1" and gapi and sapi as "0".
      d.Click(201);
      d.Click(radio);
      d.Ok();
    });
    EXPECT_EQ(rig.Get("port"), "/dev/rfcomm7");
    EXPECT_EQ(rig.Get("speed"), "38400");
    EXPECT_EQ(rig.Get("simu"), "1");
    EXPECT_EQ(rig.Get("gapi"), "0");
    EXPECT_EQ(rig.Get("sapi"), "0");
    EXPECT_EQ(rig.Get("bsm"), std::to_string(mode));
    // After OK the receiver already holds the new battery-save mode, but the connection is left
    // stopped.
    EXPECT_EQ(rig.receiver.Settings().batterySaveMode, mode);  // reloaded at once
    EXPECT_FALSE(rig.connection.IsRunning());                  // the next Connect takes them
  }
  // Cancel, even after typing and clicking, stores nothing: port and simu stay unset, and the
  // setup dialog is the only one run.
  DialogRig rig;
  rig.Run([&](FakeDialog& d) {
    d.Type(101, "/dev/ttyUSB9");
    d.Click(201);
    d.Cancel();
  });
  EXPECT_EQ(rig.Get("port"), "");
  EXPECT_EQ(rig.Get("simu"), "");
  EXPECT_EQ(rig.platform.ui.dialogsRun, std::vector<std::string>{"DIALOG_GPSCFG"});
}

// GpsConfigDialog is driven directly here, without a rig or the menu command; the context's scan
// callback records each baud rate it receives.
TEST(GpsConfigDialog, Command301ScansAtTheDialogsBaudRate) {
  FakePlatform platform;
  XMLDocument document;
  std::vector<unsigned> scans;
  GpsConfigContext context{
      document, platform.ui, platform.serialPorts, platform.location, [&](unsigned baud) { scans.push_back(baud); },
      nullptr};
  GpsConfigDialog logic(context);
  FakeDialog d(GpsConfigDialogTemplate(), logic);
  logic.OnInit(d);
  d.Type(102, "19200");
  logic.OnCommand(d, kGpsCfgScan, ControlEvent::Clicked);
  d.Type(102, "");
  logic.OnCommand(d, kGpsCfgScan, ControlEvent::Clicked);  // the scan takes 0 as 4800
  // The speed field's text becomes the scan's baud rate: "19200" gives 19200, and an empty field
  // gives 0, which is passed on unchanged.
  EXPECT_EQ(scans, (std::vector<unsigned>{19200, 0}));
  // The scan command leaves the dialog open.
  EXPECT_FALSE(d.Ended());
}

}  // namespace
}  // namespace norvane::test
