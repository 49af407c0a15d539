#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tracks/track_element.h"
#include "tracks/track_types.h"

namespace norvane {

class ListControl;
class TextTable;
class Ui;
class XMLDocument;
class XMLElement;

enum class TrackStoreMode { File, Directory };

// A stored track (or category) handed out by GetTrackElement. File mode: the element inside the
// track document. Directory mode: the root of a private copy of the file, which goes with the
// handle (or with ReleaseTrackElement).
struct TrackElementRef {
  XMLElement* element = nullptr;
  std::unique_ptr<XMLDocument> document;  // directory mode

  TrackElementRef();
  TrackElementRef(TrackElementRef&&) noexcept;
  TrackElementRef& operator=(TrackElementRef&&) noexcept;
  ~TrackElementRef();
  explicit operator bool() const { return element != nullptr; }
  XMLElement* operator->() const { return element; }
  XMLElement& operator*() const { return *element; }
};

// The track store: one XML document (file mode, the track document: a root with a `tracks` child
// whose tracks `t` and categories `c` nest to any depth) or a folder in which every file is one
// track whose root is its `t` and every sub-folder a category (directory mode). The location is
// tested at every open: an existing folder means directory mode.
//
// The list rows are the children of the current category (file mode) or the entries of the
// current folder (directory mode, ".." first below the location); a row's index is what the
// operations take. UI thread only.
class TrackStore {
 public:
  // `location` is read at every open (the track-storage commands change it during the run).
  TrackStore(const std::string& location, Ui& ui, const TextTable& texts);
  ~TrackStore();
  TrackStore(const TrackStore&) = delete;
  TrackStore& operator=(const TrackStore&) = delete;

  // Decides the mode and opens the track document when none is open. A document that is not
  // valid, or did not load or load repaired, shows message 604 and leaves the store closed
  // (false). A given category becomes the current one. The list, when given, is filled (its
  // distance column titled with `dmvl`'s unit).
  bool OpenTrackStore(ListControl* list, XMLElement* category = nullptr, int dmvl = 0);
  // Deletes the in-memory document and forgets the current category.
  void CloseTrackStore();
  // File mode: writes the track document. Directory mode: nothing (true).
  bool SaveTrackStore();

  // The element of a row, or an empty handle for a row out of range, a folder row in directory
  // mode or a file that does not load.
  TrackElementRef GetTrackElement(int index);
  void ReleaseTrackElement(TrackElementRef& element);
  // File mode: appends the element to the current category (the caller saves). Directory mode:
  // writes it as "<folder>/<n>-<k>.XML" for the first k of 1 to 100 whose file does not open
  // ("Import" when `n` is empty); false when all 100 exist or the write failed.
  bool AddTrackElement(std::unique_ptr<XMLElement> t);
  // Directory mode: the row's file is written anew with the element as its root. File mode:
  // SaveTrackStore.
  bool RewriteTrackElement(int index, TrackElementRef element);
  bool RewriteTrackElement(int index, std::unique_ptr<XMLElement> root);
  // Fills the track from a row (opening the store first when it is closed); false when the row
  // holds no loadable track (out of range, a category or folder, a file that does not load, a
  // root other than `t`).
  bool LoadTrack(int index, TRACK_PARAMS& track, bool reversed, std::vector<MarkedPointName>* markedNames = nullptr);
  // Directory mode: the row's full path, or its bare name, without the extension when asked.
  std::string TrackPath(int index, bool stripExtension, bool nameOnly) const;
  // Directory mode: "." does nothing, ".." goes one level up, a name goes into that folder; then
  // the list is filled again.
  void EnterTrackFolder(const std::string& name, ListControl* list, int dmvl = 0);
  // Fills the list with the rows of the current category or folder.
  void FillList(ListControl& list, int dmvl);

  bool IsOpen() const { return open_; }
  TrackStoreMode Mode() const { return mode_; }
  // The number of rows and whether a row is a category (a `c` or a folder).
  int RowCount() const;
  bool IsCategoryRow(int index) const;
  // File mode: the open document, its `tracks` element and the current category.
  XMLDocument* Document() const { return document_.get(); }
  XMLElement* TracksElement() const { return tracks_; }
  XMLElement* CurrentCategory() const { return category_; }
  // Directory mode: the current folder and its listing.
  const std::string& CurrentFolder() const { return folder_; }
  const std::vector<DIRECTORYTRACKINFO>& Entries() const { return entries_; }
  const std::string& Location() const { return location_; }

 private:
  bool OpenFile();
  void ListFolder();

  const std::string& location_;
  Ui& ui_;
  const TextTable& texts_;
  TrackStoreMode mode_ = TrackStoreMode::File;
  bool open_ = false;
  // file mode
  std::unique_ptr<XMLDocument> document_;
  std::string documentPath_;  // where the open document came from and goes back to
  XMLElement* tracks_ = nullptr;
  XMLElement* category_ = nullptr;
  // directory mode
  std::string folder_;          // the current folder, kept for the run
  std::string folderLocation_;  // the location the current folder belongs to
  std::vector<DIRECTORYTRACKINFO> entries_;
};

// The long-distance unit's column title: "Km", "Mi" or "Nmi".
const char* DistanceColumnTitle(int dmvl);

}  // namespace norvane
