#include "platform/posix/gpsd_location_service.h"

#include <gps.h>

#include <cerrno>
#include <chrono>

#include "platform/posix/gpsd_report.h"
#include "platform/posix/tcp_probe.h"

namespace norvane {

namespace {

constexpr unsigned kConnectMs = 1000;   // bound of reaching gpsd
constexpr unsigned kAnswerMs = 1000;    // bound of waiting for an answer (version, device list)
constexpr int kFirstWaitUs = 10000;     // Latest() waits this long for a first message
constexpr int kMaxDrainMessages = 500;  // and reads at most this many per call

}  // namespace

// One open libgps session.
struct GpsdLocationService::Connection {
  gps_data_t data{};
  bool open = false;

  ~Connection() {
    if (open) gps_close(&data);
  }

  // 1 when a message was read, 0 when none arrived within `waitUs`, -1 when the connection failed.
  int ReadOne(int waitUs) {
    if (!gps_waiting(&data, waitUs)) return 0;  // a dropped connection shows as readable, then fails below
    data.set = 0;
    int n = gps_read(&data, nullptr, 0);
    if (n < 0) return -1;
    return n > 0 ? 1 : 0;
  }

  // Reads until a message with `mask` arrives or `ms` pass.
  bool WaitFor(gps_mask_t mask, unsigned ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
      int r = ReadOne(50000);
      if (r < 0) return false;
      if (r > 0 && (data.set & mask)) return true;
    }
    return false;
  }
};

GpsdLocationService::GpsdLocationService(std::string host, std::string port)
    : host_(std::move(host)), port_(std::move(port)) {}

GpsdLocationService::~GpsdLocationService() = default;

void GpsdLocationService::SetAddress(std::string host, std::string port) {
  std::lock_guard lock(mutex_);
  stream_.reset();
  host_ = std::move(host);
  port_ = std::move(port);
}

std::unique_ptr<GpsdLocationService::Connection> GpsdLocationService::Connect() {
  if (!TcpConnectsWithin(host_, port_, kConnectMs, error_)) return nullptr;
  auto c = std::make_unique<Connection>();
  if (gps_open(host_.c_str(), port_.c_str(), &c->data) != 0) {
    error_ = "No gpsd at " + host_ + ":" + port_ + ": " + gps_errstr(errno) + ".";
    return nullptr;
  }
  c->open = true;
  // gpsd greets every client with its version; anything else on the port is not a gpsd.
  if (!c->WaitFor(VERSION_SET, kAnswerMs)) {
    error_ = "The service at " + host_ + ":" + port_ + " does not answer like a gpsd.";
    return nullptr;
  }
  return c;
}

bool GpsdLocationService::Available() {
  std::lock_guard lock(mutex_);
  if (stream_) return true;
  return Connect() != nullptr;
}

std::vector<LocationSensor> GpsdLocationService::Sensors() {
  std::lock_guard lock(mutex_);
  return SensorsLocked();
}

std::vector<LocationSensor> GpsdLocationService::SensorsLocked() {
  std::vector<LocationSensor> sensors;
  // A connection of its own, so that no report of the stream is swallowed here.
  auto c = Connect();
  if (!c) return sensors;
  if (gps_send(&c->data, "?DEVICES;\n") != 0 || !c->WaitFor(DEVICELIST_SET, kAnswerMs)) {
    error_ = "gpsd did not list its devices.";
    return sensors;
  }
  for (int i = 0; i < c->data.devices.ndevices && i < MAXUSERDEVS; ++i) {
    const devconfig_t& d = c->data.devices.list[i];
    LocationSensor s;
    s.id = d.path;
    std::string driver = d.driver;
    std::string subtype = d.subtype;
    if (driver.empty()) {
      s.name = s.id;
    } else {
      s.name = subtype.empty() ? driver : driver + " " + subtype;
    }
    sensors.push_back(std::move(s));
  }
  return sensors;
}

bool GpsdLocationService::Open(const std::string& sensorId) {
  std::lock_guard lock(mutex_);
  stream_.reset();
  if (!sensorId.empty()) {
    bool known = false;
    for (const auto& s : SensorsLocked()) known = known || s.id == sensorId;
    if (!known) {
      if (error_.empty()) error_ = "gpsd has no device " + sensorId + ".";
      return false;
    }
  }
  auto c = Connect();
  if (!c) return false;
  unsigned flags = WATCH_ENABLE | WATCH_JSON;
  if (!sensorId.empty()) flags |= WATCH_DEVICE;
  if (gps_stream(&c->data, flags, sensorId.empty() ? nullptr : const_cast<char*>(sensorId.c_str())) != 0) {
    error_ = "gpsd refused to stream reports.";
    return false;
  }
  stream_ = std::move(c);
  report_ = std::make_unique<LocationReport>(EmptyLocationReport());
  fresh_ = false;
  error_.clear();
  return true;
}

std::optional<LocationReport> GpsdLocationService::Latest() {
  std::lock_guard lock(mutex_);
  if (!stream_) return std::nullopt;
  for (int i = 0; i < kMaxDrainMessages; ++i) {
    int r = stream_->ReadOne(i == 0 ? kFirstWaitUs : 0);
    if (r == 0) break;
    if (r < 0) {
      error_ = "gpsd closed the connection.";
      stream_.reset();
      break;
    }
    if (ApplyGpsdData(stream_->data, *report_)) fresh_ = true;
  }
  if (!fresh_) return std::nullopt;
  fresh_ = false;
  return *report_;
}

void GpsdLocationService::Close() {
  std::lock_guard lock(mutex_);
  stream_.reset();
  fresh_ = false;
}

bool GpsdLocationService::IsOpen() const {
  std::lock_guard lock(mutex_);
  return stream_ != nullptr;
}

std::string GpsdLocationService::LastError() const {
  std::lock_guard lock(mutex_);
  return error_;
}

}  // namespace norvane
