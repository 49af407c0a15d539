/*
 * Runs gpsfake, which in turn runs gpsd, as a child process on a free loopback port, feeding it a
 * capture file. The constructor builds the child's environment and argument list, then spawns it
 * in a process group of its own. If no port was found, the capture is unreadable or the spawn
 * fails, pid_ stays -1, so started() is false and Stop does nothing. Stop signals the whole group,
 * polls for up to about two seconds, then kills whatever is left and reaps the child.
 */
#include "posix/gpsfake.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace norvane::test {

// Binding port 0 lets the kernel pick a free port, which getsockname reads back. The result is
// empty if bind or getsockname fails. The socket is closed before returning, so the port is free
// only at the moment it is asked for.
std::string FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  std::string port;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = std::to_string(ntohs(addr.sin_port));
  }
  close(fd);
  return port;
}

GpsFake::GpsFake(const std::string& capture, double secondsPerSentence) : port_(FreeLoopbackPort()) {
  // gpsd lives in /usr/sbin, which an ordinary user's PATH may lack.
  const char* path = getenv("PATH");
  std::string pathVar = std::string("PATH=/usr/sbin:") + (path ? path : "/usr/bin:/bin");
  std::vector<std::string> env;
  // Every PATH entry is dropped, so the PATH pushed below is the only one the child sees.
  for (char** e = environ; *e; ++e) {
    if (std::string(*e).rfind("PATH=", 0) != 0) env.emplace_back(*e);
  }
  env.push_back(pathVar);
  std::vector<char*> envp;
  // These pointers point into the strings of env, which stay alive until after posix_spawnp has
  // returned.
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  char cycle[32];
  // Two decimals: for example, 0.1 becomes "0.10" for gpsfake's -c option.
  snprintf(cycle, sizeof cycle, "%.2f", secondsPerSentence);
  std::vector<std::string> args = {"gpsfake", "-q", "-P", port_, "-c", cycle, "-1", capture};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, so gpsd goes with it
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout and stderr go to /dev/null, keeping test output quiet.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // The spawn is tried only with a port and a readable capture; otherwise pid_ keeps -1.
  if (!port_.empty() && access(capture.c_str(), R_OK) == 0 &&
      posix_spawnp(&pid, "gpsfake", &actions, &attr, argv.data(), envp.data()) == 0)
    pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
}

GpsFake::~GpsFake() {
  Stop();
}

void GpsFake::Stop() {
  // Makes Stop a no-op after a failed start or an earlier Stop, so the destructor can always call
  // it.
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);  // gpsfake ends its gpsd on the way out
  bool reaped = false;
  // 40 polls, 50 ms apart, allow about two seconds for a graceful exit.
  for (int i = 0; i < 40 && !reaped; ++i) {
    reaped = waitpid(pid_, nullptr, WNOHANG) == pid_;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(-pid_, SIGKILL);  // whatever of the group is left
  // A child not reaped in the polling loop is waited for here, so no zombie remains.
  if (!reaped) waitpid(pid_, nullptr, 0);
  std::remove(("/tmp/gpsfake-" + std::to_string(pid_) + ".sock").c_str());
  // Resetting pid_ lets a later Stop (for example, from the destructor) return at once.
  pid_ = -1;
}

}  // namespace norvane::test
