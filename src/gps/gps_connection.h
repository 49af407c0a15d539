#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace norvane {

class GpsReceiver;
class Simulation;
class XMLDocument;

// Waits of the connection; tests shorten them.
struct GpsConnectionOptions {
  // How long the port scan listens on each device for "$GP". Receivers talk once a second.
  unsigned scanWaitMs = 2500;
  // The period of the sensor poll (WM_GPS_POLL).
  unsigned pollIntervalMs = 1000;
  // One wait of the reader for the next chunk; the reader simply waits again after it.
  unsigned readWaitMs = 1000;
  // The pause after a failed read (a receiver unplugged) before the reader tries again.
  unsigned readRetryMs = 250;
};

// Connects the receiver to its source of fixes and keeps it fed: a serial port (a reader thread
// reads chunks and hands them to the receiver), simulation (the same reader, with the
// simulation's sentences in place of port reads) or the location service (a poll thread asks the
// UI thread once a period to fill the fix from the newest report).
//
// Every public function runs on the UI thread, apart from ReadChunk (the reader's read). The
// reader thread ends when its source closes; a new reader first waits for the previous one to
// end, so two readers never feed the receiver, and the UI thread never waits for a reader that
// may be waiting for it (in UiThread::Send, or for room in the receiver's queued hand-over) but
// at Shutdown, which releases it first. No lock is held while the reader hands a message over.
class GpsConnection {
 public:
  GpsConnection(GpsReceiver& receiver, Simulation& simulation, const Platform& platform, XMLDocument& document,
                GpsConnectionOptions options = {});
  // Closes the source, closes the receiver's queued hand-over and waits for the threads. A reader
  // blocked in UiThread::Send must be released first (the Qt UiThread's Close() at shutdown).
  ~GpsConnection();
  GpsConnection(const GpsConnection&) = delete;
  GpsConnection& operator=(const GpsConnection&) = delete;

  // The GPS menu's commands (GpsControl runs them).
  void Connect();  // 102: opens the source the settings name; "GPS Opening failed" otherwise
  // Connect without its message: false when the source did not open.
  bool OpenFromSettings();
  void Disconnect();         // 103
  void Setup();              // 101: the GPS Configuration dialog
  void TimeToSystem();       // 104: "GPS Time to System"
  void SetLogging(bool on);  // 371, 372
  void ClearLog();           // 399: empties the NMEA monitor list

  // The port scan: closes the open source, tries every serial device present at `baud` (4800
  // when 0), waits a bounded time on each for a line starting with an NMEA sentence name ("$GP",
  // "$GN" ... followed by the type), then reports
  // "<device> GPS Found!" for each one found, or "All port tests failed.". Returns the devices
  // found.
  std::vector<std::string> ScanPorts(unsigned baud);

  // WM_GPS_POLL, on the UI thread: fills the fix from the location service's newest report,
  // hands it to the main window like every message and runs the per-fix step.
  void OnGpsPoll();

  // Stores the device to open (a path; a bare name such as "ttyUSB0" means /dev/ttyUSB0) and
  // the line speed. Opens nothing.
  void SetPort(const std::string& name, unsigned baud);
  // Opens a source: simulation, the location sensor named by "sapiid", or the serial port of
  // SetPort. platformGps is stored only. testOnly: open the port, listen for NMEA for the scan
  // wait, close it again and report whether it answered. With a source running, true when it is
  // of the same kind (the simulation, the sensor "sapiid" names, the port of SetPort), else
  // false. False when the source cannot be opened. A port whose baud rate the line cannot run
  // opens at the nearest one, and the NMEA monitor says which.
  bool OpenSource(bool simulation, bool platformGps, bool sensor, bool testOnly);
  // Closes whatever is open ("ERR2" unless quiet). False when no sensor and no port was open.
  bool CloseSource(bool quiet);
  // One read of the reader loop: the next simulated sentence (waiting as the simulation's mode
  // asks), or a chunk of the port that ends at a pause of 250 ms. 0 when nothing arrived or no
  // source is open, -1 when the port failed.
  int ReadChunk(std::span<uint8_t> buffer);
  // Writes bytes to the open serial port (SiRF commands, $GPWPL) beside the pending read. False
  // when no port is open or the write failed.
  bool WriteRaw(std::span<const uint8_t> bytes);
  bool WriteRaw(std::string_view text) {
    return WriteRaw(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

  // Closes the source (with "ERR2"), closes the receiver's queued hand-over (a reader waiting
  // for room in it goes on) and waits for the threads: the program's exit.
  void Shutdown();

  bool IsRunning() const { return running_; }
  bool IsSimulation() const { return simulation_; }
  bool IsSensor() const { return sensor_; }
  bool IsPlatformGps() const { return platformGps_; }
  const std::string& DevicePath() const { return devicePath_; }
  unsigned Baud() const { return baud_; }
  // Why the last open failed, for the user.
  std::string LastError() const;

  static constexpr size_t kReadSize = 10000;  // the most one read takes
  static constexpr size_t kScanReadSize = 1000;

 private:
  struct Source;

  void StartReader(std::shared_ptr<Source> source);
  void ReaderLoop(std::shared_ptr<Source> source);
  int ReadFrom(Source& source, std::span<uint8_t> buffer);
  bool OpenSensor();
  std::string SensorIdFromSettings() const;
  bool IsOpenSource(bool simulation, bool sensor);
  void NoteLineSpeed(const std::string& path, unsigned asked, unsigned used);
  void StartPoller();
  void StopPoller();
  bool TestPort(const std::string& path, unsigned baud);

  GpsReceiver& receiver_;
  Simulation& simulation_source_;
  Platform platform_;
  XMLDocument& document_;
  const GpsConnectionOptions options_;

  std::string devicePath_;
  unsigned baud_ = 9600;
  std::atomic<bool> simulation_{false};
  std::atomic<bool> platformGps_{false};
  std::atomic<bool> sensor_{false};
  std::atomic<bool> running_{false};
  bool sensorOpen_ = false;   // a location sensor is held
  std::string openSensorId_;  // and its id

  mutable std::mutex mutex_;  // guards source_ and error_
  std::shared_ptr<Source> source_;
  std::string error_;
  std::thread reader_;  // the newest reader; it joins the one before it

  std::mutex pollMutex_;
  std::condition_variable pollWake_;
  bool pollStop_ = false;
  std::thread poller_;

  // Posted polls check it, so that a poll queued before the connection went away does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace norvane
