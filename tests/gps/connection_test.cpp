// The connection on the fake platform: which source Connect opens, closing, the raw write, the
// sensor poll, the scan's reports, "GPS Time to System" and the log commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gps/connection_rig.h"
#include "gps/gpsd_address.h"
#include "gps/sensor_fix.h"
#include "gps/time_to_system.h"

namespace norvane::test {
namespace {

// Copies the string's characters into a byte vector, the form in which chunks are queued on the
// fake serial port and raw writes are compared.
std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

// Each case starts from a fresh rig, applies its settings, connects and checks the serial opens,
// the running and simulation flags and what the user hears or sees. A port with no speed opens at
// 9600, a bare name gets "/dev/" in front, "gapi" changes nothing, and "sapi" without a chosen
// sensor fails like a port that will not open.
TEST(GpsConnect, OpensTheSourceTheSettingsName) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::string>> settings;
    bool failOpen;
    std::vector<std::string> opened;  // serial opens, "path@baud"
    bool running, simulation;
  };
  const Case cases[] = {
      {"stored port and speed",
       {{"port", "/dev/ttyUSB3"}, {"speed", "4800"}},
       false,
       {"/dev/ttyUSB3@4800"},
       true,
       false},
      {"a bare name is a device in /dev", {{"port", "ttyUSB1"}}, false, {"/dev/ttyUSB1@9600"}, true, false},
      {"simulation opens no port", {{"port", "/dev/ttyUSB3"}, {"simu", "1"}}, false, {}, true, true},
      {"the platform GPS interface is ignored",
       {{"port", "/dev/rfcomm0"}, {"gapi", "1"}},
       false,
       {"/dev/rfcomm0@9600"},
       true,
       false},
      {"no port", {}, false, {}, false, false},
      {"the port does not open", {{"port", "/dev/ttyUSB0"}}, true, {}, false, false},
      {"the sensor without a chosen sensor", {{"port", "/dev/ttyUSB0"}, {"sapi", "1"}}, false, {}, false, false},
  };
  // Nothing carries over between cases: each one builds and shuts down its own rig.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectionRig rig;
    for (auto& [key, value] : c.settings) rig.Set(key, value);
    // Set before Connect so that the open itself fails, not a later read.
    rig.platform.serialPorts.shared->failOpen = c.failOpen;
    rig.connection.Connect();
    EXPECT_EQ(rig.platform.serialPorts.shared->opened, c.opened);
    EXPECT_EQ(rig.connection.IsRunning(), c.running);
    EXPECT_EQ(rig.connection.IsSimulation(), c.simulation);
    if (c.running) {
      EXPECT_TRUE(rig.Messages().empty());
      // A port plays one "cue:OK" when it opens; the simulation opens no port, so the expected
      // list has zero entries then.
      EXPECT_EQ(rig.Played(), std::vector<std::string>(c.simulation ? 0 : 1, "cue:OK"));
    } else {
      // Every failed case shows exactly one error box, whatever the cause.
      ASSERT_EQ(rig.Messages().size(), 1u);
      EXPECT_EQ(rig.Messages()[0].text, "GPS Opening failed");
      EXPECT_EQ(rig.Messages()[0].caption, "NORV DEBUG");
      EXPECT_EQ(rig.Messages()[0].flags, kMbOk | kMbIconError);
    }
    // Ends the case's source and reader before the rig goes out of scope at the end of the
    // iteration.
    rig.connection.Shutdown();
  }
}

// Connect on a running source of the same kind is done; another source would need a second
// reader or the busy port: the open one stays and Connect fails.
TEST(GpsConnect, ASecondConnectOfTheRunningSourceIsDoneAnOtherFails) {
  using Settings = std::vector<std::pair<const char*, std::string>>;
  // The second settings are applied on top of the first, so values from the first connect still
  // hold unless the second overwrites them.
  struct Case {
    const char* name;
    Settings first, second;
    bool fails;
  } cases[] = {
      {"the simulation again", {{"simu", "1"}}, {{"simu", "1"}}, false},
      {"the same port again", {{"port", "/dev/ttyUSB0"}}, {{"port", "/dev/ttyUSB0"}}, false},
      {"the same sensor again", {{"sapi", "1"}, {"sapiid", "{/dev/ttyACM0}"}}, {{"sapi", "1"}}, false},
      {"another port", {{"port", "/dev/ttyUSB0"}}, {{"port", "/dev/ttyUSB1"}}, true},
      {"a port while the simulation runs", {{"simu", "1"}}, {{"simu", "0"}, {"port", "/dev/ttyUSB0"}}, true},
      {"the simulation while a port runs", {{"port", "/dev/ttyUSB0"}}, {{"simu", "1"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectionRig rig;
    // The location service is available and lists one sensor, so the "sapi" cases can open it.
    rig.platform.location.available = true;
    rig.platform.location.sensors = {{"/dev/ttyACM0", "u-blox"}};
    for (auto& [key, value] : c.first) rig.Set(key, value);
    rig.connection.Connect();
    ASSERT_TRUE(rig.connection.IsRunning());
    bool simulation = rig.connection.IsSimulation();
    // Settings accumulate, which is why the sensor case only sets "sapi" again (its "sapiid"
    // remains) and the port-after-simulation case must clear "simu" explicitly.
    for (auto& [key, value] : c.second) rig.Set(key, value);
    rig.connection.Connect();
    EXPECT_TRUE(rig.connection.IsRunning());
    EXPECT_EQ(rig.connection.IsSimulation(), simulation);  // the open source stays
    // At most one serial open over both connects: a repeat of the same port opens nothing new, and
    // a refused second source never reaches the port.
    EXPECT_LE(rig.platform.serialPorts.shared->opened.size(), 1u);
    if (c.fails) {
      ASSERT_EQ(rig.Messages().size(), 1u);
      EXPECT_EQ(rig.Messages()[0].text, "GPS Opening failed");
      // The reason for the refusal stays readable through LastError after the message box.
      EXPECT_EQ(rig.connection.LastError(), "A GPS source is already open.");
    } else {
      EXPECT_TRUE(rig.Messages().empty());
    }
    rig.connection.Shutdown();
  }
}

// A rate from an old or hand-edited setting that the line cannot run: the port opens at the
// rate it can, and the NMEA monitor says which.
TEST(GpsConnect, ALineSpeedOtherThanTheSettingIsNoted) {
  // speed is the stored setting, lineSpeed the rate the fake port reports it actually opened at,
  // and notes the lines expected in the monitor's dropped-text list.
  struct Case {
    const char* speed;
    unsigned lineSpeed;
    std::vector<std::string> notes;
  } cases[] = {
      {"14400", 9600, {"Opened /dev/ttyUSB0 at 9600 baud: 14400 baud is no rate the port supports."}},
      {"0", 38400, {"Opened /dev/ttyUSB0 at 38400 baud: no baud rate is set."}},
      {"4800", 4800, {}},
      {"4800", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    ConnectionRig rig;
    rig.Set("port", "/dev/ttyUSB0");
    rig.Set("speed", c.speed);
    // For example, asking for 14400 while the port opens at 9600 yields one note naming both
    // rates; asking for 4800 yields none.
    rig.platform.serialPorts.shared->lineSpeed = c.lineSpeed;
    rig.connection.Connect();
    EXPECT_TRUE(rig.connection.IsRunning());
    EXPECT_TRUE(rig.Messages().empty());
    // The note goes to the monitor only; no message box appears, as checked just above.
    EXPECT_EQ(rig.Dropped(), c.notes);
    rig.connection.Shutdown();
  }
}

// A receiver unplugged in the middle of a sentence: the cut line is not joined to the first line
// of the next connection's stream.
TEST(GpsConnect, ANewConnectionStartsWithNothingPending) {
  // The first chunk holds a complete GGA followed by a cut "$GPGGA,1234"; the second chunk begins
  // with the rest of that cut line. If the pending bytes survived Disconnect, the two would join
  // into one GGA at 10.25 S.
  ConnectionRig rig;
  rig.Set("port", "/dev/ttyUSB0");
  auto& shared = *rig.platform.serialPorts.shared;
  {
    // The reader thread takes chunks from the same shared state, so the queue is changed only
    // under its mutex.
    std::lock_guard lock(shared.mutex);
    shared.chunks.push_back(Bytes("$GPGGA,120000,4830.000,N,01000.000,E,1,05,1,100,M,,M,,\r\n$GPGGA,1234"));
  }
  rig.connection.Connect();
  // The complete GGA has been handed over; the cut tail is still pending inside the old stream.
  ASSERT_TRUE(Within(1000, [&] { return rig.HandedCount() == 1; }));
  // Disconnect must drop the pending "$GPGGA,1234" together with the stream.
  rig.connection.Disconnect();
  {
    std::lock_guard lock(shared.mutex);
    shared.chunks.push_back(Bytes("56,1015.000,S,01000.000,W,1,05,1,200,M,,M,,\r\n$GPRMC,123456,V\r\n"));
  }
  rig.connection.Connect();
  ASSERT_TRUE(Within(1000, [&] { return rig.HandedCount() == 2; }));
  rig.connection.Shutdown();
  std::vector<ConnectionRig::Handed> handed = rig.HandedSoFar();
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1].sentence, "$GPRMC,123456,V");
  // 4830.000 N is 48 degrees 30 minutes, 48.5; the joined line's 1015.000 S would give -(10 +
  // 15/60) = -10.25.
  EXPECT_NEAR(rig.receiver.Fix().y, 48.5, 1e-9);  // not the joined line's 10.25 S
  std::vector<std::string> dropped = rig.Dropped();
  ASSERT_EQ(dropped.size(), 1u);
  // The bytes before the next '$' become dropped text, without their line end.
  EXPECT_EQ(dropped[0], "56,1015.000,S,01000.000,W,1,05,1,200,M,,M,,");
}

// With nothing open, CloseSource reports false and the disconnect command plays nothing; with a
// port open, connect plays "cue:OK" and disconnect "cue:ERR2".
TEST(GpsDisconnect, ClosesThePortWithErr2AndNothingOpenDoesNothing) {
  ConnectionRig rig;
  EXPECT_FALSE(rig.connection.CloseSource(false));
  rig.control.OnCommand(kCmdGpsDisconnect, 0);
  EXPECT_TRUE(rig.Played().empty());

  rig.Set("port", "/dev/ttyUSB0");
  rig.control.OnCommand(kCmdGpsConnect, 0);
  rig.control.OnCommand(kCmdGpsDisconnect, 0);
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"cue:OK", "cue:ERR2"}));
  EXPECT_FALSE(rig.connection.IsRunning());
  // A new Connect opens a new port and a new reader.
  rig.connection.Connect();
  EXPECT_TRUE(rig.connection.IsRunning());
  // Two opens: the reconnect opened the port again instead of reusing the closed one.
  EXPECT_EQ(rig.platform.serialPorts.shared->opened.size(), 2u);
}

// Three rounds of open and close in simulation; if any round left its simulation reader running,
// Shutdown would have to wait for it and the one-second check would fail.
TEST(GpsDisconnect, EndsTheSimulationReaderAndSimulationCanOpenAgain) {
  ConnectionRig rig;
  rig.Set("simu", "1");
  for (int round = 0; round < 3; ++round) {
    rig.connection.Connect();
    ASSERT_TRUE(rig.connection.IsRunning());
    rig.connection.Disconnect();
    EXPECT_FALSE(rig.connection.IsRunning());
  }
  auto start = std::chrono::steady_clock::now();
  rig.connection.Shutdown();  // every reader has ended
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(rig.Played().empty());  // no port was opened or closed
}

// WriteRaw succeeds only while a serial port is open. Writes accept bytes or a string_view and
// reach the port in order, appended to one another.
TEST(GpsWriteRaw, GoesToTheOpenPortOnly) {
  ConnectionRig rig;
  auto bytes = Bytes("$PSRF100,0,9600,8,1,0*0C\r\n");
  EXPECT_FALSE(rig.connection.WriteRaw(bytes));
  rig.Set("port", "/dev/ttyUSB0");
  rig.connection.Connect();
  EXPECT_TRUE(rig.connection.WriteRaw(bytes));
  EXPECT_TRUE(rig.connection.WriteRaw(std::string_view("$GPWPL")));
  // The expected port content is the two writes joined in the order they were made.
  bytes.insert(bytes.end(), {'$', 'G', 'P', 'W', 'P', 'L'});
  EXPECT_EQ(rig.platform.serialPorts.shared->written, bytes);
  rig.connection.Disconnect();
  EXPECT_FALSE(rig.connection.WriteRaw(bytes));

  rig.Set("simu", "1");
  rig.connection.Connect();
  EXPECT_FALSE(rig.connection.WriteRaw(bytes));  // simulation has no receiver to write to
}

// Builds a sensor report. utc lists year, month, day of week, day, hour, minute, second and
// milliseconds, that is 10:20:30 on the 13th. 5.144444 m/s is 10 knots (10 × 1852 / 3600).
LocationReport Report(double lat, double lon, double alt, int quality) {
  LocationReport r;
  r.utc = {2026, 12, 0, 13, 10, 20, 30, 0};
  r.latitude = lat;
  r.longitude = lon;
  r.altitude = alt;
  r.speedMps = 5.144444;
  r.trackDeg = 93.5;
  // The comma expressions set several fields in one statement.
  r.hdop = 0.9, r.vdop = 1.4, r.pdop = 1.7;
  r.satellitesUsed = 7, r.satellitesVisible = 11;
  r.fixQuality = quality;
  return r;
}

// A rig whose settings choose the one listed sensor, stored as "{id} - name". A UTC bias of -60
// minutes puts local time one hour ahead of UTC.
struct SensorRig : ConnectionRig {
  SensorRig() {
    platform.location.available = true;
    platform.location.sensors = {{"/dev/ttyACM0", "u-blox"}};
    Set("sapi", "1");
    Set("sapiid", "{/dev/ttyACM0} - u-blox");
    GpsReceiverSettings settings;
    settings.utcBiasMinutes = -60;
    receiver.SetSettings(settings);
  }
};

// A successful sensor open plays "cue:OK" and switches the receiver to the sensor protocol before
// any report has arrived.
TEST(GpsSensor, OpensTheChosenSensorAndEachPollFillsTheFix) {
  SensorRig rig;
  rig.connection.Connect();
  ASSERT_TRUE(rig.connection.IsRunning());
  EXPECT_TRUE(rig.connection.IsSensor());
  EXPECT_EQ(rig.platform.location.opened, "/dev/ttyACM0");
  EXPECT_EQ(rig.receiver.Protocol(), kProtocolSensor);
  EXPECT_EQ(rig.Played(), std::vector<std::string>{"cue:OK"});

  // OnGpsPoll only hands over a fix when a report is queued.
  rig.connection.OnGpsPoll();  // no report yet: nothing happens
  EXPECT_EQ(rig.HandedCount(), 0u);

  rig.platform.location.reports.push_back(Report(-37.5, 175.25, 60.5, 3));
  rig.connection.OnGpsPoll();
  ASSERT_EQ(rig.HandedCount(), 1u);
  auto h = rig.HandedSoFar()[0];
  EXPECT_EQ(h.protocol, kProtocolSensor);
  EXPECT_TRUE(h.sentence.empty());
  EXPECT_EQ(h.fix.y, -37.5);
  EXPECT_EQ(h.fix.x, 175.25);
  EXPECT_EQ(h.fix.z, 60.5);
  // Report quality 3 maps to fix status 1 here, and quality 0 to status 0 further down.
  EXPECT_EQ(h.fix.fixStatus, 1);
  // 10 knots × 1.852 gives 18.52 km/h, and 18.52 / 1.609344 gives about 11.51 mph, all derived
  // from the 5.144444 m/s in the report.
  EXPECT_NEAR(h.fix.speedKnots, 10, 1e-4);
  EXPECT_NEAR(h.fix.speedKmh, 18.52, 1e-3);
  EXPECT_NEAR(h.fix.speedMs, 5.144444, 1e-4);
  EXPECT_NEAR(h.fix.speedMph, 18.52 / 1.609344, 1e-3);
  EXPECT_EQ(h.fix.course, 93.5);
  EXPECT_EQ(h.fix.utcTime.wHour, 10);
  EXPECT_EQ(h.fix.utcTime.wSecond, 30);
  EXPECT_EQ(h.fix.localTime.wHour, 11);  // local = UTC - bias
  EXPECT_EQ(h.table.usedCount, 7);
  EXPECT_EQ(h.table.inViewCount, 11);
  EXPECT_FLOAT_EQ(h.table.hdop, 0.9f);
  EXPECT_FLOAT_EQ(h.table.vdop, 1.4f);
  EXPECT_FLOAT_EQ(h.table.pdop, 1.7f);
  EXPECT_EQ(rig.PerFixSteps(), 1);  // recording and navigation run for sensor fixes too

  EXPECT_TRUE(h.hasPosition);

  // A report without a fix: the last position stays, the fix is no longer valid, and the
  // message says it carries no position (the monitor shows none).
  rig.platform.location.reports.push_back(Report(NAN, NAN, NAN, 0));
  // NaN coordinates with quality 0 invalidate the fix but leave the last coordinates in place, as
  // the next checks show.
  rig.connection.OnGpsPoll();
  GPS_CURRENT fix = rig.receiver.Fix();
  EXPECT_EQ(fix.y, -37.5);
  EXPECT_EQ(fix.z, 60.5);
  EXPECT_EQ(fix.fixStatus, 0);
  ASSERT_EQ(rig.HandedCount(), 2u);
  EXPECT_FALSE(rig.HandedSoFar()[1].hasPosition);

  rig.connection.Disconnect();
  EXPECT_TRUE(rig.platform.location.opened.empty());
  EXPECT_EQ(rig.Played().back(), "cue:ERR2");
  rig.platform.location.reports.push_back(Report(1, 2, 3, 3));
  rig.connection.OnGpsPoll();  // a poll queued before the close does nothing
  EXPECT_EQ(rig.HandedCount(), 2u);
}

// A poll thread posts one poll per period to the UI thread; here the test plays the UI thread by
// running whatever has been posted.
TEST(GpsSensor, ThePollThreadAsksTheUiThreadEveryPeriod) {
  SensorRig rig;
  rig.connection.Connect();
  int polls = 0;
  // RunPosted returns how many posted polls it ran; polls adds them up over retries until at least
  // three have arrived.
  ASSERT_TRUE(Within(2000, [&] { return (polls += rig.platform.uiThread.RunPosted()) >= 3; }));
  rig.platform.location.reports.push_back(Report(48.25, 11.5, 500, 3));
  ASSERT_TRUE(Within(2000, [&] {
    rig.platform.uiThread.RunPosted();
    return rig.HandedCount() == 1;
  }));
  EXPECT_EQ(rig.receiver.Fix().y, 48.25);
  rig.connection.Disconnect();
  // Runs any polls that were posted before the disconnect, so that only polls posted later would
  // count in the final check.
  rig.platform.uiThread.RunPosted();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // three periods
  EXPECT_EQ(rig.platform.uiThread.RunPosted(), 0);             // the poll thread has ended
}

// Two ways to fail: the location service is unavailable, or the chosen sensor is not among those
// listed. In the second, the receiver stays on NMEA instead of switching to the sensor protocol.
TEST(GpsSensor, AMissingServiceOrSensorFailsToOpen) {
  {
    SensorRig rig;
    rig.platform.location.available = false;
    rig.connection.Connect();
    EXPECT_FALSE(rig.connection.IsRunning());
    EXPECT_EQ(rig.Messages().at(0).text, "GPS Opening failed");
  }
  {
    SensorRig rig;
    rig.Set("sapiid", "{/dev/ttyACM7} - gone");
    rig.connection.Connect();
    EXPECT_FALSE(rig.connection.IsRunning());
    EXPECT_EQ(rig.Messages().at(0).text, "GPS Opening failed");
    EXPECT_EQ(rig.receiver.Protocol(), kProtocolNmea);
  }
}

// The list item shows "{id} - name", or "{id}" alone when the name is empty, and the id is read
// back from the braces. Empty input, empty braces, no braces, an unclosed brace and a leading
// space all give no id.
TEST(SensorSetting, TheIdIsTheBracedStart) {
  EXPECT_EQ(SensorItemText({"/dev/ttyACM0", "u-blox 8"}), "{/dev/ttyACM0} - u-blox 8");
  EXPECT_EQ(SensorItemText({"/dev/pts/3", ""}), "{/dev/pts/3}");
  EXPECT_EQ(SensorIdFromSetting("{/dev/ttyACM0} - u-blox 8"), "/dev/ttyACM0");
  EXPECT_EQ(SensorIdFromSetting("{/dev/pts/3}"), "/dev/pts/3");
  for (const char* bad : {"", "{}", "/dev/ttyACM0", "{/dev/ttyACM0", " {x}"})
    EXPECT_FALSE(SensorIdFromSetting(bad)) << bad;
}

// An empty document gives localhost and port 2947; host and port are read only from the hidden
// section.
TEST(GpsdAddress, HiddenOptionsOrLocalhost2947) {
  XMLDocument doc;
  GpsdAddress a = ReadGpsdAddress(doc);
  EXPECT_EQ(a.host, "localhost");
  EXPECT_EQ(a.port, "2947");
  SetSettingString(kSectionHidden, "gpsdhost", "10.0.0.5", doc);
  SetSettingString(kSectionHidden, "gpsdport", "3000", doc);
  // Written to another section, so it must not override the hidden section's 3000.
  SetSettingString(kSectionOther, "gpsdport", "1", doc);  // cfg\other is another section
  a = ReadGpsdAddress(doc);
  EXPECT_EQ(a.host, "10.0.0.5");
  EXPECT_EQ(a.port, "3000");
}

// With no ports present, the scan returns nothing and shows "All port tests failed." With two
// ports, it closes the running simulation, tests each port, returns those that delivered NMEA and
// announces each one found.
TEST(GpsScan, ReportsTheDevicesThatTalkNmeaOrThatAllFailed) {
  {
    ConnectionRig rig;
    rig.platform.serialPorts.present = {};
    EXPECT_TRUE(rig.connection.ScanPorts(0).empty());
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, "All port tests failed.");
    EXPECT_EQ(rig.Messages()[0].caption, "NORV DEBUG");
  }
  {
    ConnectionRig rig;
    rig.platform.serialPorts.present = {"/dev/ttyUSB0", "/dev/ttyUSB1"};
    auto& chunks = rig.platform.serialPorts.shared->chunks;
    // A single chunk is queued on the shared fake port; only the port tested first is expected to
    // report it.
    chunks.push_back(Bytes("$GPGGA,120000,4830.000,N,01000.000,E,1,05,1,100,M,,M,,*00\r\n"));
    rig.Set("simu", "1");
    rig.connection.Connect();  // the scan closes the open source first
    EXPECT_EQ(rig.connection.ScanPorts(0), std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_FALSE(rig.connection.IsRunning());
    EXPECT_EQ(rig.platform.serialPorts.shared->opened,
              (std::vector<std::string>{"/dev/ttyUSB0@4800", "/dev/ttyUSB1@4800"}));
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, "/dev/ttyUSB0 GPS Found!");
    // Each tested port plays "cue:ERR2" when it closes; closing the simulation played nothing.
    EXPECT_EQ(rig.Played(), (std::vector<std::string>{"cue:ERR2", "cue:ERR2"}));  // each tested port closes
    // A given rate is used for every port; this time no port delivers NMEA, so the failure message
    // comes back.
    EXPECT_EQ(rig.connection.ScanPorts(19200), std::vector<std::string>{});
    EXPECT_EQ(rig.platform.serialPorts.shared->opened.back(), "/dev/ttyUSB1@19200");
    EXPECT_EQ(rig.Messages().back().text, "All port tests failed.");
  }
}

// The result keeps the fix's month, day and time but takes the day of week and milliseconds from
// the system clock, and the year from the system clock adjusted at the turn of the year. For
// example, a system time of 1 January 2027 with a fix of 31 December gives 2026, and the reverse
// gives 2027.
TEST(TimeToSystem, TakesTheFixsDateAndTimeAndTheSystemsYear) {
  struct Case {
    SYSTEMTIME now, fix, expected;
  };
  const Case cases[] = {
      // the usual case: the system's year and milliseconds
      {{2026, 12, 0, 13, 8, 30, 0, 250}, {2014, 12, 0, 14, 9, 1, 2, 0}, {2026, 12, 0, 14, 9, 1, 2, 250}},
      // 23:59:30 on 31 December keeps the system's year
      {{2026, 12, 4, 31, 23, 59, 0, 0}, {2026, 12, 0, 31, 23, 59, 30, 0}, {2026, 12, 4, 31, 23, 59, 30, 0}},
      // ... also when the clock has already passed into the new year: no jump by a year
      {{2027, 1, 5, 1, 0, 0, 10, 0}, {2026, 12, 0, 31, 23, 59, 30, 0}, {2026, 12, 5, 31, 23, 59, 30, 0}},
      {{2026, 12, 4, 31, 23, 59, 50, 0}, {2027, 1, 0, 1, 0, 0, 5, 0}, {2027, 1, 4, 1, 0, 0, 5, 0}},
  };
  for (const Case& c : cases) {
    SYSTEMTIME got = SystemTimeFromFix(c.now, c.fix);
    // memcmp compares every field, day of week and milliseconds included; the streamed text shows
    // the date when they differ.
    EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0) << got.wYear << "-" << got.wMonth << "-" << got.wDay << " "
                                                             << got.wHour << ":" << got.wMinute << ":" << got.wSecond;
  }
}

TEST(TimeToSystem, AsksFirstForAnInvalidOrSimulatedFix) {
  // Writes the fix status and a UTC time of 07:06:05 on the 14th straight into the receiver's
  // current fix.
  auto withFix = [](ConnectionRig& rig, int status) {
    rig.receiver.Update([&](GPS_CURRENT& f, GPS_SATELLITES&) {
      f.fixStatus = status;
      f.utcTime = {2026, 12, 0, 14, 7, 6, 5, 0};
    });
  };
  {
    ConnectionRig rig;  // valid fix: set at once
    withFix(rig, 1);
    // Through the menu command: a valid fix outside simulation sets the clock with no question
    // asked.
    rig.control.OnCommand(kCmdGpsTimeToSystem, 0);
    EXPECT_TRUE(rig.Messages().empty());
    ASSERT_EQ(rig.platform.clock.setTimes.size(), 1u);
    EXPECT_EQ(rig.platform.clock.setTimes[0].wDay, 14);
    EXPECT_EQ(rig.platform.clock.setTimes[0].wHour, 7);
  }
  {
    ConnectionRig rig;  // no valid fix, No: nothing set
    withFix(rig, 0);
    rig.connection.TimeToSystem();
    ASSERT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.Messages()[0].text, "Warning: Invalid/Simulated GPS Position! Continue?");
    // The low four flag bits select the buttons; the box must offer Yes and No.
    EXPECT_EQ(rig.Messages()[0].flags & 0xF, kMbYesNo);
    // No answer is queued, and the expected result is nothing set, as with a No.
    EXPECT_TRUE(rig.platform.clock.setTimes.empty());
  }
  {
    ConnectionRig rig;  // simulation, Yes: set
    withFix(rig, 1);
    rig.Set("simu", "1");
    rig.connection.Connect();
    // Queues the answer for the next message box; a simulation asks even when the fix status is
    // valid.
    rig.platform.ui.messageAnswers.push_back(IDYES);
    rig.connection.TimeToSystem();
    EXPECT_EQ(rig.Messages().size(), 1u);
    EXPECT_EQ(rig.platform.clock.setTimes.size(), 1u);
  }
}

// When the clock refuses the new time, an error box carries the system's reason, and the clock
// stays as it was.
TEST(TimeToSystem, ARefusedClockIsReportedNotTakenForSuccess) {
  ConnectionRig rig;
  rig.receiver.Update([&](GPS_CURRENT& f, GPS_SATELLITES&) {
    f.fixStatus = 1;
    f.utcTime = {2026, 12, 0, 14, 7, 6, 5, 0};
  });
  rig.platform.clock.refuseSetTime = true;
  SYSTEMTIME before = rig.platform.clock.utc;
  rig.connection.TimeToSystem();
  ASSERT_EQ(rig.Messages().size(), 1u);
  EXPECT_NE(rig.Messages()[0].text.find("Operation not permitted"), std::string::npos) << rig.Messages()[0].text;
  EXPECT_EQ(rig.Messages()[0].flags, kMbOk | kMbIconError);
  EXPECT_EQ(std::memcmp(&rig.platform.clock.utc, &before, sizeof before), 0);
}

// Log on and off switch the receiver's logging, log clear empties the monitor list, and an unknown
// command id reports itself as not handled.
TEST(GpsLogCommands, SwitchTheLogAndClearTheMonitor) {
  ConnectionRig rig;
  EXPECT_TRUE(rig.control.OnCommand(kCmdGpsLogOn, 0));
  EXPECT_TRUE(rig.receiver.Logging());
  EXPECT_TRUE(rig.control.OnCommand(kCmdGpsLogOff, 0));
  EXPECT_FALSE(rig.receiver.Logging());
  rig.platform.list.AddRow({"$GPGGA,..."}, 0);
  rig.platform.list.AddRow({"SENS msg: 1.000,2.000"}, 0);
  EXPECT_TRUE(rig.control.OnCommand(kCmdLogClear, 0));
  EXPECT_EQ(rig.platform.list.RowCount(), 0);
  EXPECT_FALSE(rig.control.OnCommand(105, 0));
}

}  // namespace
}  // namespace norvane::test

namespace norvane::test {
namespace {

// A UI thread that is busy: every Send waits until the test lets it through.
class BusyUi : public UiThread {
 public:
  // Counts itself as waiting and wakes WaitForSend, blocks until Free, then runs fn on the calling
  // thread after releasing the lock.
  void Send(const std::function<void()>& fn) override {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return free_; });
    --waiting_;
    lock.unlock();
    fn();
  }
  // Posted work is discarded: this test only needs the blocking Send.
  void Post(std::function<void()>) override {}
  // Once free, every waiting and later Send goes through at once.
  void Free() {
    std::lock_guard lock(mutex_);
    free_ = true;
    changed_.notify_all();
  }
  // True as soon as some thread is blocked in Send, false if none is within ms milliseconds.
  bool WaitForSend(int ms) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return waiting_ > 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // How many Send calls are currently blocked.
  int waiting_ = 0;
  bool free_ = false;
};

// The old reader stays blocked in Send while the connection is closed and opened again. Both calls
// must return at once, and the new reader must not read the port until the old one has ended, so
// that sentences keep their order.
TEST(GpsReader, ReconnectingWhileTheReaderWaitsForTheUiNeitherBlocksNorStartsASecondReader) {
  FakePlatform platform;
  BusyUi ui;
  XMLDocument document;
  Simulation simulation(platform.ui, ui, platform.clock);
  // The receiver hands sentences over through the busy UI, so each hand-over blocks until Free.
  GpsReceiver receiver(ui, platform.sound, platform.clock);
  std::mutex mutex;
  std::vector<std::string> handed;
  GpsReceiverHooks hooks;
  hooks.onGpsData = [&](const GpsMessage& m) {
    std::lock_guard lock(mutex);
    handed.emplace_back(m.sentence);
  };
  receiver.SetHooks(hooks);
  GpsConnection connection(receiver, simulation, platform.With(ui), document, FastOptions());
  auto& shared = *platform.serialPorts.shared;
  {
    std::lock_guard lock(shared.mutex);
    shared.chunks.push_back(Bytes("$GPTXT,first\r\n"));
  }
  SetSettingString(kSectionGps, "port", "/dev/ttyUSB0", document);
  connection.Connect();
  // The first sentence has been read and its hand-over is now blocked.
  ASSERT_TRUE(ui.WaitForSend(1000));  // the reader hands the first sentence over and waits

  auto start = std::chrono::steady_clock::now();
  connection.Disconnect();
  connection.Connect();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));  // no wait for the reader
  EXPECT_TRUE(connection.IsRunning());
  {
    std::lock_guard lock(shared.mutex);
    shared.chunks.push_back(Bytes("$GPTXT,second\r\n"));
  }
  // Gives a new reader time to take the second chunk if it did not wait for the old reader.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    std::lock_guard lock(shared.mutex);
    EXPECT_EQ(shared.chunks.size(), 1u);  // the new reader waits for the old one to end
  }
  // Lets the old reader finish its hand-over and end; then the new reader reads "second".
  ui.Free();
  ASSERT_TRUE(Within(1000, [&] {
    std::lock_guard lock(mutex);
    return handed.size() == 2;
  }));
  connection.Shutdown();
  EXPECT_EQ(handed, (std::vector<std::string>{"$GPTXT,first", "$GPTXT,second"}));
}

}  // namespace
}  // namespace norvane::test
