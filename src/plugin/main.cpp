// norvtdwm: the status item of Norvane GPS. It follows the running program of one program
// directory over the Today channel and shows the lines the program's Today choices ask for.
//
//   norvtdwm [--home DIR]          a small window, refreshed every two seconds
//   norvtdwm --text [--home DIR]   prints the lines once and exits (for desktop status bars);
//                                  prints nothing when the program is not running
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugin/status_block.h"
#include "plugin/status_window.h"
#include "plugin/today_channel.h"

namespace {

constexpr const char* kUsage =
    "Usage: norvtdwm [--text] [--home DIR]\n"
    "Shows the status lines of the running Norvane GPS of the program directory DIR\n"
    "($NORVANE_HOME, or this program's folder when it holds norv.xml, or ~/.local/share/norvane).\n"
    "  --text   print the lines once and exit (nothing when the program is not running)\n";

}  // namespace

int main(int argc, char** argv) {
  bool text = false;
  std::string home;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--text") == 0) {
      text = true;
    } else if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc) {
      home = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  const std::string programDir = norvtdwm::ProgramDirectory(home, argv[0]);
  norvtdwm::TodayClient client(norvtdwm::TodaySocketPath(programDir), uint32_t(::getpid()));

  if (text) {
    norvtdwm::StatusBlock block;
    if (client.Refresh(block, 2000))
      for (const std::string& line : norvtdwm::StatusLines(block)) std::printf("%s\n", line.c_str());
    return 0;
  }

  QApplication app(argc, argv);
  norvtdwm::StatusWindow window(client);
  window.Refresh();
  window.show();
  return app.exec();
}
