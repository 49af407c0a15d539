#pragma once

#include <memory>
#include <string>

namespace norvane {

class TextTable;
class Ui;
class XMLDocument;

// The main document norv.xml: settings (cfg, Cfg), waypoints, waypoint alarms and user screens.
// One per program, made at start-up and handed by reference to whoever reads or writes it.
struct MainDocument {
  std::unique_ptr<XMLDocument> document;  // never null once loaded
  std::string programDir;
  std::string path;  // norv.xml in the program directory
  // The file could not be loaded: the program runs on an empty document (every setting reads as
  // its default) and never writes it, so the user's file stays as it was for a rescue.
  bool corrupt = false;
  // Where the track store lives for this run: the setting tf, or norvtrk.xml in the program
  // directory. The track-storage commands change it.
  std::string trackLocation;
};

// Loads norv.xml from the program directory. A missing file gives an empty document. A document
// is accepted when it is valid and loaded or repaired; it is then compacted, set to indent with
// one space per level, and given its "waypoints" branch. A broken or invalid one shows message
// 603 ("NORV.XML is corrupted and can't be loaded!", error icon) and leaves the program with an
// empty document marked corrupt.
MainDocument LoadMainDocument(const std::string& programDir, Ui& ui, const TextTable& texts);

// Writes the main document to its file (through a temporary file renamed over it). Refuses,
// returning false, when the document is marked corrupt or is not valid. Features that change the
// waypoints, alarms or screens call this right after their change; the program calls it at exit.
bool SaveMainDocument(MainDocument& main);

}  // namespace norvane
