#include "platform/posix/serial_device_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace norvane {

namespace fs = std::filesystem;

namespace {

// "ttyUSB12" -> 12; -1 when the name is not the prefix followed by digits only.
long NumberAfter(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  long n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 1000000) return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// The kernel registers a fixed number of 8250 ports whether or not a UART answers; a port with
// no hardware behind it reports the UART type 0 (PORT_UNKNOWN) in sysfs.
bool IsRealUart(const fs::path& sysTty) {
  std::error_code ec;
  if (!fs::exists(sysTty / "device", ec)) return false;
  std::ifstream type(sysTty / "type");
  int value = -1;
  if (!(type >> value)) return true;  // no type attribute: trust the device link
  return value != 0;
}

std::vector<std::string> Numbered(const fs::path& dev, const fs::path& sysTty, const std::string& prefix) {
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dev, ec)) {
    std::string name = entry.path().filename().string();
    long n = NumberAfter(name, prefix);
    if (n < 0) continue;
    if (prefix == "ttyS" && !IsRealUart(sysTty / name)) continue;
    found.emplace_back(n, entry.path().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(f.second));
  return paths;
}

}  // namespace

std::vector<std::string> ListSerialDevices(const std::string& root) {
  const fs::path dev = fs::path(root) / "dev";
  const fs::path sysTty = fs::path(root) / "sys" / "class" / "tty";
  std::vector<std::string> all;
  for (const char* prefix : {"ttyUSB", "ttyACM", "rfcomm", "ttyS"}) {
    auto some = Numbered(dev, sysTty, prefix);
    all.insert(all.end(), some.begin(), some.end());
  }
  // A device is listed once, by its resolved path: a stable by-id link takes the place of the
  // kernel name it points to (the name a setting should keep), and only links to devices not
  // listed above are added after them.
  std::vector<std::string> resolved;
  for (const std::string& path : all) {
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    resolved.push_back(ec ? path : real.string());
  }
  std::vector<std::string> links;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dev / "serial" / "by-id", ec)) links.push_back(entry.path().string());
  std::sort(links.begin(), links.end());
  for (const std::string& link : links) {
    std::error_code linkEc;
    fs::path real = fs::canonical(link, linkEc);
    if (linkEc) continue;  // a dangling link: the device is gone
    auto same = std::find(resolved.begin(), resolved.end(), real.string());
    if (same == resolved.end()) {
      all.push_back(link);
      resolved.push_back(real.string());
    } else if (all[size_t(same - resolved.begin())].find("/serial/by-id/") == std::string::npos) {
      all[size_t(same - resolved.begin())] = link;  // the first link of a device names it
    }
  }
  return all;
}

}  // namespace norvane
