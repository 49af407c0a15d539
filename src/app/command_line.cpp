#include "app/command_line.h"

#include <cstdlib>

namespace norvane {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& a : args) {
    if (!line.raw.empty()) line.raw += ' ';
    line.raw += a;
  }
  if (!line.raw.empty()) line.command = std::atoi(line.raw.c_str());
  if (args.size() >= 2) {
    const std::string& option = args[0];
    if (option == "-log") {
      line.sim = CommandLine::Sim::Log;
      line.logFile = args[1];
    } else if (option == "-simtrack" || option == "-simruntrack") {
      line.sim = option == "-simtrack" ? CommandLine::Sim::Track : CommandLine::Sim::RunTrack;
      line.track = std::atoi(args[1].c_str());
    }
  }
  return line;
}

}  // namespace norvane
