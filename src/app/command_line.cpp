/*
 * Parses the start-up arguments into a CommandLine and answers the info requests that end the
 * program before a window opens. raw joins every argument with blanks, the numeric command comes
 * from atoi of that whole text, and the simulation options look only at the first two arguments.
 */
#include "app/command_line.h"

#include <cstdlib>

namespace norvane {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& a : args) {
    if (!line.raw.empty()) line.raw += ' ';
    line.raw += a;
  }
  // atoi reads only leading digits: "204 x" gives 204, and "-log f" gives 0.
  if (!line.raw.empty()) line.command = std::atoi(line.raw.c_str());
  // Only the first argument is taken as an option and only the second as its value; further
  // arguments are ignored, and an option with no value leaves sim at None.
  if (args.size() >= 2) {
    const std::string& option = args[0];
    if (option == "-log") {
      line.sim = CommandLine::Sim::Log;
      line.logFile = args[1];
    } else if (option == "-simtrack" || option == "-simruntrack") {
      line.sim = option == "-simtrack" ? CommandLine::Sim::Track : CommandLine::Sim::RunTrack;
      // A track number that does not parse gives track 0.
      line.track = std::atoi(args[1].c_str());
    }
  }
  return line;
}

InfoRequest FindInfoRequest(const std::vector<std::string>& args) {
  if (args.empty()) return InfoRequest::None;
  // Only the first argument counts, so "5 --help" runs normally instead of printing help.
  if (args[0] == "--help" || args[0] == "-h") return InfoRequest::Help;
  if (args[0] == "--version") return InfoRequest::Version;
  return InfoRequest::None;
}

// An empty programDir is shown as the current directory.
std::string UsageText(const std::string& programDir) {
  return "Usage: norvane [COMMAND | -log FILE | -simtrack N | -simruntrack N]\n"
         "Norvane GPS: GPS navigation and track recording. One program runs per program directory;\n"
         "a second start brings the running one to the front.\n"
         "\n"
         "  COMMAND          run the command of that number at start (204 opens the map)\n"
         "  -log FILE        simulate the receiver from FILE, one NMEA sentence a line\n"
         "  -simtrack N      simulate the receiver along track N of the track list\n"
         "  -simruntrack N   the same, and play the track back at once\n"
         "  -as1, -as2       accepted and ignored (device installation)\n"
         "  -h, --help       show this text and end\n"
         "  --version        show the version and end\n"
         "\n"
         "Program directory (norv.xml, the tracks, gps.log, the maps folder): " +
         (programDir.empty() ? std::string("the current directory") : programDir) +
         "\n"
         "It is $NORVANE_HOME when set, else the executable's folder when it holds norv.xml,\n"
         "else ~/.local/share/norvane.\n";
}

std::string VersionText() {
  return std::string("Norvane GPS ") + NORVANE_VERSION + "\n";
}

}  // namespace norvane
