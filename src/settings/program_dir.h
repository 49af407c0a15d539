#pragma once

#include <string>
#include <vector>

namespace norvane {

// The program directory: the folder of norv.xml, norvtrk.xml, gps.log, norvbackup.gpx, the maps
// folder and the temporary files.
//   1. $NORVANE_HOME when it is set and not empty (made with mode 0700 when missing);
//   2. else the executable's folder when it holds norv.xml (a portable install) and is the user's
//      own, not writable by group or others (files::CheckFolder); another one is passed over
//      with a note;
//   3. else the user's data folder ~/.local/share/norvane, made with mode 0700 when missing.
// The folder chosen is not yet known to be usable: the main document checks it (files::CheckFolder)
// before it reads or writes anything there, and says why when it cannot.
struct ProgramFolder {
  std::string path;                // absolute, without a trailing separator; empty only when
                                   // nothing could be determined
  std::vector<std::string> notes;  // places passed over, one sentence each, for the user
};
ProgramFolder FindProgramFolder();

// The same choice from given facts, for tests: `home` is $NORVANE_HOME (may be empty),
// `executable` the executable's path, `userHome` the user's home folder.
ProgramFolder ResolveProgramFolder(const std::string& home, const std::string& executable, const std::string& userHome);

// The path of FindProgramFolder / ResolveProgramFolder.
std::string ProgramDirectory();
std::string ResolveProgramDirectory(const std::string& home, const std::string& executable,
                                    const std::string& userHome);

// A file or folder named in a setting, resolved against the program directory: an absolute path
// stays as it is; a relative one (".\maps", "maps", "./maps") is taken below the program
// directory. Backslashes are folder separators in such texts. Without a program directory (empty:
// none could be used) a relative text gives an empty path, never one in the current folder.
std::string ResolveProgramPath(const std::string& programDir, const std::string& text);

// The main document's path: norv.xml in the program directory (empty without one).
std::string MainDocumentPath(const std::string& programDir);
// The default track store: norvtrk.xml in the program directory (empty without one).
std::string DefaultTrackStorePath(const std::string& programDir);

}  // namespace norvane
