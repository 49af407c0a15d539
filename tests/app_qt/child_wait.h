// Waiting for a forked child (tests/support/other_user.h) while the GUI thread goes on serving.
#pragma once

#include <signal.h>

#include "qt/qt_test_support.h"
#include "support/other_user.h"

namespace norvane::test {

// The child's exit code, events processed meanwhile; a child still running after `timeoutMs`
// is killed (and then counts as not exited normally).
inline int WaitChildServing(pid_t child, int timeoutMs = 30000) {
  int code = -2;
  SpinUntil(
      [&] {
        if (code == -2) code = ChildExit(child, false);
        return code != -2;
      },
      timeoutMs);
  if (code == -2) kill(child, SIGKILL), code = ChildExit(child);
  return code;
}

}  // namespace norvane::test
