#pragma once

#include <string>
#include <vector>

namespace norvane {

// The start-up command line: a bare number is run as a command (atoi of the whole text, so a
// line that starts with an option gives command 0, which does nothing); "-log FILE",
// "-simtrack N", "-simruntrack N". "-as1" and "-as2" (device installation) are accepted and
// ignored on this platform.
struct CommandLine {
  std::string raw;  // the arguments joined by blanks
  int command = 0;
  enum class Sim { None, Log, Track, RunTrack } sim = Sim::None;
  std::string logFile;
  int track = 0;
};

// `args` are the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace norvane
