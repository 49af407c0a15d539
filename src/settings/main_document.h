#pragma once

#include <memory>
#include <string>
#include <vector>

namespace norvane {

class TextTable;
class Ui;
class XMLDocument;

// The main document norv.xml: settings (cfg, Cfg), waypoints, waypoint alarms and user screens.
// One per program, made at start-up and handed by reference to whoever reads or writes it.
struct MainDocument {
  std::unique_ptr<XMLDocument> document;  // never null once loaded
  // The program directory when it can be used; empty when it cannot (then nothing of the program
  // is read from or written to it in this run).
  std::string programDir;
  std::string path;  // norv.xml in the program directory (also when that cannot be used)
  // The file could not be loaded (message 603): the program runs on an empty document (every
  // setting reads as its default) and never writes it, so the user's file stays for a rescue.
  bool corrupt = false;
  // Why the document is not written to `path` in this run (a sentence naming the file or the
  // folder); empty when it is saved normally.
  std::string keptBecause;
  // What the user is told at start-up about the program folder and norv.xml, one sentence or
  // two each; empty when there is nothing to say.
  std::vector<std::string> notes;
  // Where the track store lives for this run: the setting tf, or norvtrk.xml in the program
  // directory (empty without one). The track-storage commands change it.
  std::string trackLocation;
};

// Loads norv.xml from the program directory `programDir`:
//  - a folder that fails files::CheckFolder (not a folder, another user's, writable by others)
//    is not used at all: an empty document, nothing saved, and a note that says why;
//  - a missing file gives an empty document;
//  - something that is no regular file, or too large, or unreadable is left as it is: an empty
//    document that is not saved, and a note;
//  - a file that is not XML at all (text without any element, or bytes XML never holds) is moved
//    aside to norv.xml.bad (or with a time stamp) and a new document begun, with a note that
//    names the moved file; an empty file is simply replaced;
//  - a broken or invalid one shows message 603 ("NORV.XML is corrupted and can't be loaded!",
//    error icon) and leaves the program with an empty document marked corrupt.
// An accepted document is compacted, set to indent with one space per level, and given its
// "waypoints" branch.
MainDocument LoadMainDocument(const std::string& programDir, Ui& ui, const TextTable& texts);

// Writes the main document to its file (the atomic save). Refuses, returning false, when the
// document is kept from its file (keptBecause) or is not valid. `why` (when given) receives a
// sentence saying why it was not written. Features that change the waypoints, alarms or screens
// call this right after their change; the program calls it at exit.
bool SaveMainDocument(MainDocument& main, std::string* why = nullptr);

}  // namespace norvane
