#pragma once

#include <string>

namespace norvane {

// The program directory: the folder of norv.xml, norvtrk.xml, gps.log, norvbackup.gpx, the maps
// folder and the temporary files.
//   1. $NORVANE_HOME when it is set and not empty (created when missing);
//   2. else the executable's folder when it holds norv.xml (a portable install);
//   3. else the user's data folder ~/.local/share/norvane, created when missing.
// Returns an absolute path without a trailing separator (empty only when nothing could be
// determined, which leaves the current directory in use).
std::string ProgramDirectory();

// The same choice from given facts, for tests: `home` is $NORVANE_HOME (may be empty),
// `executable` the executable's path, `userHome` the user's home folder.
std::string ResolveProgramDirectory(const std::string& home, const std::string& executable,
                                    const std::string& userHome);

// A file or folder named in a setting, resolved against the program directory: an absolute path
// stays as it is; a relative one (".\maps", "maps", "./maps") is taken below the program
// directory. Backslashes are folder separators in such texts.
std::string ResolveProgramPath(const std::string& programDir, const std::string& text);

// The main document's path: norv.xml in the program directory.
std::string MainDocumentPath(const std::string& programDir);
// The default track store: norvtrk.xml in the program directory.
std::string DefaultTrackStorePath(const std::string& programDir);

}  // namespace norvane
