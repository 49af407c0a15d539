#pragma once

namespace norvane {

class Ui;
struct MainDocument;

// The track-storage commands of the options menu.
inline constexpr int kCommandTrackXmlFile = 1916;       // "Track XML File..."
inline constexpr int kCommandTrackDirectory = 1917;     // "Directory..."
inline constexpr int kCommandTrackStorageReset = 1918;  // "Reset to default"

// 1916: a save-file chooser ("Track file (*.XML)", the current location as the initial name); the
//       chosen file (given the extension ".xml" when it has none) becomes tf and the location of
//       this run.
// 1917: a folder chooser; the chosen folder becomes tf and the location of this run (directory
//       storage).
// 1918: tf becomes empty; this run keeps its location, the next start uses norvtrk.xml.
// Returns true when the command changed tf; false when it was cancelled or is not one of these.
bool RunTrackStorageCommand(int command, Ui& ui, MainDocument& main);

}  // namespace norvane
