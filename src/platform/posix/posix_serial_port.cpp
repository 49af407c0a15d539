#include "platform/posix/posix_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include "platform/posix/baud_rate.h"
#include "platform/posix/serial_device_list.h"

namespace norvane {

namespace {

enum class Wait { kReady, kTimeout, kWoken, kFailed };

// Waits until `fd` is ready for `events`, the wake descriptor fires, or `timeoutMs` passes.
Wait WaitFor(int fd, int wake, short events, unsigned timeoutMs) {
  using Steady = std::chrono::steady_clock;
  const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
    if (left < 0) left = 0;
    pollfd fds[2] = {{wake, POLLIN, 0}, {fd, events, 0}};
    int n = poll(fds, 2, left > INT_MAX ? INT_MAX : int(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Wait::kFailed;
    }
    if (fds[0].revents != 0) return Wait::kWoken;  // a close takes precedence over data
    if (fds[1].revents & events) return Wait::kReady;
    if (fds[1].revents != 0) return Wait::kFailed;  // POLLERR, POLLHUP (device unplugged), POLLNVAL
    if (n == 0 && left == 0) return Wait::kTimeout;
  }
}

// Raw 8N1, receiver on, modem lines ignored, no flow control; reads never block in the driver
// (VMIN = VTIME = 0) because the waiting is done with poll(). `baud` 0 keeps the rate the line
// has (9600 when it has none); a rate termios has no constant for becomes the nearest one.
// `used` is the rate set.
bool ConfigureLine(int fd, unsigned baud, const std::string& path, unsigned& used, std::string& error) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    int err = errno;
    error = path + " is not a serial port: " + strerror(err) + ".";
    return false;
  }
  used = baud == 0 ? BaudOfSpeed(cfgetispeed(&tio)) : baud;
  if (used == 0) used = 9600;
  if (!SpeedForBaud(used)) used = NearestSupportedBaud(used);
  speed_t speed = *SpeedForBaud(used);
  cfmakeraw(&tio);
  tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0 || tcsetattr(fd, TCSANOW, &tio) != 0) {
    int err = errno;
    error = "Cannot set up " + path + ": " + strerror(err) + ".";
    return false;
  }
  tcflush(fd, TCIOFLUSH);
  return true;
}

}  // namespace

std::string SerialOpenError(const std::string& path, int err) {
  std::string text = "Cannot open " + path + ": " + strerror(err);
  switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return text + " (the device is not present).";
    case EACCES:
    case EPERM:
      return text + ". Add yourself to the dialout group (sudo usermod -aG dialout $USER) and log in again.";
    case EBUSY:
      return text + " (the port is in use by another program).";
    default:
      return text + ".";
  }
}

class PosixSerialPort::Use {
 public:
  explicit Use(PosixSerialPort& port) : port_(port), ok_(port.Enter(fds_)) {}
  ~Use() {
    if (ok_) port_.Leave();
  }
  bool ok() const { return ok_; }
  const Fds& fds() const { return fds_; }

 private:
  PosixSerialPort& port_;
  Fds fds_;
  bool ok_;
};

PosixSerialPort::~PosixSerialPort() {
  Close();
}

bool PosixSerialPort::Open(const std::string& path, unsigned baud, std::string& error) {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0 || closing_) {
    error = "The port is already open.";
    return false;
  }
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = SerialOpenError(path, errno);
    return false;
  }
  // Two readers never share a line: the lock keeps out a second opener of this program or of
  // another one that locks the same way.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(fd);
    error = "Cannot open " + path + ": the port is in use by another connection.";
    return false;
  }
  unsigned used = 0;
  if (!ConfigureLine(fd, baud, path, used, error)) {
    close(fd);  // a port that could not be set up is not left open
    return false;
  }
  ioctl(fd, TIOCEXCL);  // best effort: refuses further opens of the device by other programs
  int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    int err = errno;
    close(fd);
    error = "Cannot open " + path + ": " + strerror(err) + ".";
    return false;
  }
  fd_ = fd;
  wakeFd_ = wake;
  lineSpeed_ = used;
  return true;
}

unsigned PosixSerialPort::LineSpeed() const {
  std::lock_guard lock(mutex_);
  return fd_ >= 0 ? lineSpeed_ : 0;
}

bool PosixSerialPort::Enter(Fds& fds) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0 || closing_) return false;
  ++users_;
  fds = {fd_, wakeFd_};
  return true;
}

void PosixSerialPort::Leave() {
  std::lock_guard lock(mutex_);
  if (--users_ == 0) changed_.notify_all();
}

int PosixSerialPort::ReadChunk(std::span<uint8_t> buffer, unsigned timeoutMs) {
  std::lock_guard readLock(readMutex_);
  Use use(*this);
  if (!use.ok()) return -1;
  const Fds& fds = use.fds();
  if (buffer.empty()) return 0;

  Wait wait = WaitFor(fds.port, fds.wake, POLLIN, timeoutMs);
  if (wait == Wait::kTimeout) return 0;
  if (wait != Wait::kReady) return -1;

  // Gather until the stream pauses for kChunkPauseMs or the buffer is full. Bytes already read
  // are always handed over; a close or failure met on the way shows at the next call.
  size_t count = 0;
  for (;;) {
    ssize_t n = read(fds.port, buffer.data() + count, buffer.size() - count);
    if (n > 0) {
      count += size_t(n);
      if (count == buffer.size()) return int(count);
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      return count > 0 ? int(count) : -1;  // hang-up or I/O error
    }
    wait = WaitFor(fds.port, fds.wake, POLLIN, kChunkPauseMs);
    if (wait == Wait::kTimeout) return int(count);
    if (wait != Wait::kReady) return count > 0 ? int(count) : -1;
  }
}

bool PosixSerialPort::WriteRaw(std::span<const uint8_t> bytes) {
  std::lock_guard writeLock(writeMutex_);
  Use use(*this);
  if (!use.ok()) return false;
  const Fds& fds = use.fds();
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fds.port, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    if (WaitFor(fds.port, fds.wake, POLLOUT, kWriteStallMs) != Wait::kReady) return false;
  }
  return true;
}

void PosixSerialPort::Close() {
  std::unique_lock lock(mutex_);
  if (closing_) {  // another thread is closing: wait for it to finish
    changed_.wait(lock, [&] { return !closing_; });
    return;
  }
  if (fd_ < 0) return;
  closing_ = true;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t ignored = write(wakeFd_, &one, sizeof one);
  changed_.wait(lock, [&] { return users_ == 0; });
  ioctl(fd_, TIOCNXCL);  // the exclusive flag outlives this descriptor while others hold the tty
  close(fd_);
  close(wakeFd_);
  fd_ = wakeFd_ = -1;
  closing_ = false;
  changed_.notify_all();
}

bool PosixSerialPort::IsOpen() const {
  std::lock_guard lock(mutex_);
  return fd_ >= 0 && !closing_;
}

std::vector<std::string> PosixSerialPorts::List() {
  return ListSerialDevices("/");
}

std::unique_ptr<SerialPort> PosixSerialPorts::Create() {
  return std::make_unique<PosixSerialPort>();
}

}  // namespace norvane
