#pragma once

#include <sys/types.h>

#include <string>

namespace norvane::test {

// A free TCP port on the loopback interface (free when asked; the caller binds it soon after).
std::string FreeLoopbackPort();

// A real gpsd on loopback fed with a receiver capture by gpsfake. gpsfake and its gpsd run in a
// process group of their own, which the destructor always ends.
class GpsFake {
 public:
  GpsFake(const std::string& capture, double secondsPerSentence);
  ~GpsFake();
  GpsFake(const GpsFake&) = delete;
  GpsFake& operator=(const GpsFake&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& port() const { return port_; }
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string port_;
};

}  // namespace norvane::test
