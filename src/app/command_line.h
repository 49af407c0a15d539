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

// "--help" (or "-h") and "--version" as the first argument ask for a text instead of a run: the
// program prints it on stdout and ends with 0, before it opens a window (so they work without a
// display).
enum class InfoRequest { None, Help, Version };
InfoRequest FindInfoRequest(const std::vector<std::string>& args);
// The forms of the command line and the program directory `programDir` that a run would use.
std::string UsageText(const std::string& programDir);
// "Norvane GPS " and the version.
std::string VersionText();

}  // namespace norvane
