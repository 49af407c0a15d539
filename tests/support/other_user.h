// A second local user for tests that run as root: forked children that act as user 65534
// (nobody) to plant, connect and answer where the program is. Without root the tests that need
// one skip.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace norvane::test {

inline constexpr uid_t kOtherUser = 65534;

inline bool CanActAsOtherUser() {
  return geteuid() == 0;
}

// In a child: drops to the other user for good. False when that failed.
inline bool BecomeOtherUser() {
  return setgroups(0, nullptr) == 0 && setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0 && geteuid() == kOtherUser;
}

// Forks a child that runs `work` and exits with what it returns. The test process may have
// threads (Qt's), so `work` must keep to async-signal-safe calls: no allocation, no locks.
template <class Work>
pid_t ForkChild(Work work) {
  pid_t pid = fork();
  if (pid == 0) _exit(work());
  return pid;
}

// The child's exit code; -1 when it did not exit normally. `block` false: -2 while it runs.
inline int ChildExit(pid_t pid, bool block = true) {
  int status = 0;
  pid_t done = waitpid(pid, &status, block ? 0 : WNOHANG);
  if (done == 0) return -2;
  return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace norvane::test
