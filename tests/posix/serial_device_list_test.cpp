#include "platform/posix/serial_device_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/posix_serial_port.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

// A scratch root with dev/ and sys/class/tty/ shaped like a machine's.
class DeviceTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("norvane-devtree-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "dev" / "serial" / "by-id");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Device(const std::string& name) { std::ofstream(root_ / "dev" / name) << ""; }
  // A ttyS entry in sysfs: `uartType` 0 is a registered slot with no UART behind it.
  void Uart(const std::string& name, int uartType) {
    fs::path sys = root_ / "sys" / "class" / "tty" / name;
    fs::create_directories(sys / "device");
    std::ofstream(sys / "type") << uartType << "\n";
  }
  std::string Dev(const std::string& name) { return (root_ / "dev" / name).string(); }

  fs::path root_;
};

TEST_F(DeviceTree, ListsThePortsPresentInNaturalOrderEachOnceByItsStableName) {
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "rfcomm0", "ttyS0", "ttyS1", "ttyS2", "ttyUSB", "ttyUSBx1",
                           "tty0", "console", "ttyAMA0", "ttyXRUSB0"}) {
    Device(name);
  }
  Uart("ttyS0", 4);  // a 16550A
  Uart("ttyS1", 0);  // a slot the kernel registers without hardware
  // ttyS2 has no sysfs entry with a device link at all
  fs::path byId = root_ / "dev" / "serial" / "by-id";
  fs::create_symlink("../../ttyUSB2", byId / "usb-Prolific_GPS-if00-port0");
  fs::create_symlink("../../ttyUSB2", byId / "usb-Prolific_GPS-if00-port0-again");  // a second name: listed once
  fs::create_symlink("../../ttyUSB7", byId / "usb-gone-if00-port0");                // dangling
  fs::create_symlink("../../ttyXRUSB0", byId / "usb-Exar-if00");                    // a device the names above miss

  std::vector<std::string> expected = {Dev("serial/by-id/usb-Prolific_GPS-if00-port0"),
                                       Dev("ttyUSB10"),
                                       Dev("ttyACM0"),
                                       Dev("rfcomm0"),
                                       Dev("ttyS0"),
                                       Dev("serial/by-id/usb-Exar-if00")};
  EXPECT_EQ(ListSerialDevices(root_.string()), expected);
}

TEST_F(DeviceTree, AnEmptyOrMissingTreeListsNothing) {
  EXPECT_TRUE(ListSerialDevices(root_.string()).empty());
  EXPECT_TRUE(ListSerialDevices((root_ / "nowhere").string()).empty());
}

TEST(PosixSerialPorts, ListsOnlyExistingDevicesOfThisMachine) {
  PosixSerialPorts ports;
  for (const std::string& path : ports.List()) {
    EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(path.rfind("/dev/", 0), 0u) << path;
  }
  EXPECT_NE(ports.Create(), nullptr);
}

}  // namespace
}  // namespace norvane
