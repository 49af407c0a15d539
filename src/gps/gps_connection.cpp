// Opening and closing the sources, the reader thread and the raw write.
#include "gps/gps_connection.h"

#include <algorithm>
#include <chrono>

#include "gps/gps_receiver.h"
#include "gps/simulation.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace norvane {

// One open serial or simulation source and the reader that feeds from it.
struct GpsConnection::Source {
  std::shared_ptr<SerialPort> port;  // null for simulation
  std::string path;                  // the device the port opened
  bool simulation = false;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable stopped;

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    stopped.notify_all();
  }
  // Waits `ms` or until the source closes.
  void Pause(unsigned ms) {
    std::unique_lock lock(mutex);
    stopped.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop.load(); });
  }
};

GpsConnection::GpsConnection(GpsReceiver& receiver, Simulation& simulation, const Platform& platform,
                             XMLDocument& document, GpsConnectionOptions options)
    : receiver_(receiver),
      simulation_source_(simulation),
      platform_(platform),
      document_(document),
      options_(options) {}

// The end of the program: a reader that waits for room in the window's queue (which nobody
// empties any more) goes on and ends.
GpsConnection::~GpsConnection() {
  CloseSource(true);
  StopPoller();
  receiver_.CloseHandOver();
  if (reader_.joinable()) reader_.join();
}

void GpsConnection::Shutdown() {
  CloseSource(false);
  StopPoller();
  receiver_.CloseHandOver();
  if (reader_.joinable()) reader_.join();
}

std::string GpsConnection::LastError() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void GpsConnection::SetPort(const std::string& name, unsigned baud) {
  devicePath_ = !name.empty() && name.find('/') == std::string::npos ? "/dev/" + name : name;
  baud_ = baud;
}

bool GpsConnection::OpenSource(bool simulation, bool platformGps, bool sensor, bool testOnly) {
  if (testOnly) return TestPort(devicePath_, baud_);
  if (running_) {
    // Connect on a running source of the same kind (the simulation, the same sensor or the same
    // port) is done; another source would start a second reader or fail on the busy port.
    if (IsOpenSource(simulation, sensor)) return true;
    std::lock_guard lock(mutex_);
    error_ = "A GPS source is already open.";
    return false;
  }
  simulation_ = simulation;
  platformGps_ = platformGps;
  sensor_ = sensor;

  if (simulation) {
    platformGps_ = false;
    sensor_ = false;
    auto source = std::make_shared<Source>();
    source->simulation = true;
    running_ = true;
    StartReader(std::move(source));
    return true;
  }
  if (sensor) return OpenSensor();

  // The serial port; the platform GPS interface does not exist here and is ignored.
  std::shared_ptr<SerialPort> port = platform_.serialPorts.Create();
  std::string error;
  if (devicePath_.empty()) {
    error = "No serial port is set.";
  } else if (port->Open(devicePath_, baud_, error)) {
    platform_.sound.PlayCue("OK");
    NoteLineSpeed(devicePath_, baud_, port->LineSpeed());
    auto source = std::make_shared<Source>();
    source->port = std::move(port);
    source->path = devicePath_;
    running_ = true;
    StartReader(std::move(source));
    return true;
  }
  std::lock_guard lock(mutex_);
  error_ = error;
  return false;
}

bool GpsConnection::IsOpenSource(bool simulation, bool sensor) {
  if (simulation) return simulation_;
  if (sensor) return sensorOpen_ && openSensorId_ == SensorIdFromSettings();
  std::lock_guard lock(mutex_);
  return source_ && !source_->simulation && source_->path == devicePath_;
}

void GpsConnection::NoteLineSpeed(const std::string& path, unsigned asked, unsigned used) {
  if (used == 0 || used == asked) return;
  std::string why = asked == 0 ? "no baud rate is set" : std::to_string(asked) + " baud is no rate the port supports";
  receiver_.ShowNote("Opened " + path + " at " + std::to_string(used) + " baud: " + why + ".");
}

bool GpsConnection::CloseSource(bool quiet) {
  running_ = false;
  if (sensorOpen_) {
    StopPoller();
    platform_.location.Close();
    sensorOpen_ = false;
    if (!quiet) platform_.sound.PlayCue("ERR2");
    return true;
  }
  std::shared_ptr<Source> source;
  {
    std::lock_guard lock(mutex_);
    source = std::move(source_);
  }
  if (!source) return false;
  // The stop flag first, then the wake: a reader that re-armed the simulation after the wake
  // still sees the flag before it reads.
  source->Stop();
  if (source->simulation) {
    simulation_source_.Wake();
    return false;  // no port was open
  }
  source->port->Close();  // a pending read returns at once
  if (!quiet) platform_.sound.PlayCue("ERR2");
  return true;
}

void GpsConnection::StartReader(std::shared_ptr<Source> source) {
  {
    std::lock_guard lock(mutex_);
    source_ = source;
  }
  // The previous reader may still be handing over its last chunk (waiting for this thread in
  // UiThread::Send): the new reader waits for it to end instead of this thread.
  std::thread previous = std::move(reader_);
  reader_ = std::thread([this, source = std::move(source), previous = std::move(previous)]() mutable {
    if (previous.joinable()) previous.join();
    // A new connection starts clean: a line cut off by an unplug is not joined to the first
    // line of the new stream. The simulation's own sentences are trusted as they are.
    receiver_.ResetStream(source->simulation);
    ReaderLoop(std::move(source));
  });
}

void GpsConnection::ReaderLoop(std::shared_ptr<Source> source) {
  if (source->simulation) simulation_source_.Rearm();
  std::vector<uint8_t> buffer(kReadSize);
  while (!source->stop) {
    int n = ReadFrom(*source, buffer);
    // bytes that a read in flight brought back after the source was closed belong to no
    // connection: handing them on would join them to the next connection's stream
    if (source->stop) break;
    if (n > 0) {
      receiver_.FeedReceivedBytes(buffer.data(), size_t(n));
    } else if (n < 0 || source->simulation) {
      // A failed read (a receiver unplugged) is simply read again, after a pause so that a dead
      // line does not spin. The simulation gives nothing only when it is closing.
      source->Pause(options_.readRetryMs);
    }
  }
}

int GpsConnection::ReadFrom(Source& source, std::span<uint8_t> buffer) {
  if (source.stop) return 0;
  buffer = buffer.first(std::min(buffer.size(), kReadSize));
  if (source.simulation) return simulation_source_.ReadChunk(buffer);
  return source.port->ReadChunk(buffer, options_.readWaitMs);
}

int GpsConnection::ReadChunk(std::span<uint8_t> buffer) {
  std::shared_ptr<Source> source;
  {
    std::lock_guard lock(mutex_);
    source = source_;
  }
  return source ? ReadFrom(*source, buffer) : 0;
}

bool GpsConnection::WriteRaw(std::span<const uint8_t> bytes) {
  std::shared_ptr<Source> source;
  {
    std::lock_guard lock(mutex_);
    source = source_;
  }
  if (!source || !source->port) return false;
  return source->port->WriteRaw(bytes);
}

bool GpsConnection::OpenFromSettings() {
  GpsSettings settings = ReadGpsSettings(document_);
  SetPort(settings.port, unsigned(std::max(settings.baud, 0)));
  return OpenSource(settings.simulation, settings.platformGps, settings.sensor, false);
}

void GpsConnection::Connect() {
  if (!OpenFromSettings()) platform_.ui.MessageBox("GPS Opening failed", kCaption, kMbOk | kMbIconError);
}

void GpsConnection::Disconnect() {
  CloseSource(false);
}

}  // namespace norvane
