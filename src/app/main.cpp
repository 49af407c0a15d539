// The norvane program. The main window arrives with the application shell; until then this
// entry point only says so.
#include <cstdio>

#include "core/text.h"

int main() {
  std::printf(
      "Norvane GPS\n"
      "The main window is not built yet: this build holds the foundation libraries and their\n"
      "tests (run scripts/test.sh). The window comes with the application shell.\n");
  return 0;
}
