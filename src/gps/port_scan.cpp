// The port scan: which serial devices have a receiver talking NMEA.
#include <algorithm>
#include <chrono>
#include <string_view>

#include "gps/gps_connection.h"

namespace norvane {

namespace {

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// A chunk read from a receiver talking NMEA holds a line that starts with a sentence name:
// "$", a two-letter talker and the type. Old receivers use the GP talker; today's send $GN, $GL,
// $GA or $GB sentences, and a receiver that sends only those is a receiver all the same. The
// first chunk may begin in the middle of a line, so any line start counts.
bool HasNmeaLine(std::string_view chunk) {
  for (size_t at = chunk.find('$'); at != std::string_view::npos; at = chunk.find('$', at + 1)) {
    bool lineStart = at == 0 || chunk[at - 1] == '\n' || chunk[at - 1] == '\r';
    std::string_view name = chunk.substr(at + 1, 5);
    if (lineStart && name.size() == 5 && std::all_of(name.begin(), name.end(), IsUpper)) return true;
  }
  return false;
}

}  // namespace

bool GpsConnection::TestPort(const std::string& path, unsigned baud) {
  if (path.empty()) return false;
  std::unique_ptr<SerialPort> port = platform_.serialPorts.Create();
  std::string error;
  if (!port->Open(path, baud, error)) return false;
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(options_.scanWaitMs);
  std::vector<uint8_t> buffer(kScanReadSize);
  bool found = false;
  for (auto now = Clock::now(); !found && now < deadline; now = Clock::now()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    int n = port->ReadChunk(buffer, unsigned(std::max<long long>(left, 1)));
    if (n < 0) break;
    found = HasNmeaLine(std::string_view(reinterpret_cast<const char*>(buffer.data()), size_t(n)));
  }
  port->Close();
  platform_.sound.PlayCue("ERR2");
  return found;
}

std::vector<std::string> GpsConnection::ScanPorts(unsigned baud) {
  CloseSource(false);
  if (baud == 0) baud = 4800;
  std::vector<std::string> found;
  for (const std::string& device : platform_.serialPorts.List()) {
    SetPort(device, baud);
    if (OpenSource(false, false, false, true)) found.push_back(device);
  }
  if (found.empty()) platform_.ui.MessageBox("All port tests failed.", kCaption, kMbOk);
  for (const std::string& device : found) platform_.ui.MessageBox(device + " GPS Found!", kCaption, kMbOk);
  return found;
}

}  // namespace norvane
