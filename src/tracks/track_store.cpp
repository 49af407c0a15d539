/*
 * Gives the track list one model over two kinds of storage and shows both as numbered rows.
 * OpenTrackStore picks the mode from whether location_ is a folder at that moment. A folder is
 * listed into entries_, with ".." while below the location. A file is loaded once into document_,
 * and the children of the current category become the rows. GetTrackElement, LoadTrack, TrackPath
 * and RewriteTrackElement take a row index into the listing made at the last open, folder change
 * or fill. In directory mode each handed-out element owns a freshly loaded copy of its file and is
 * written back file by file. In file mode elements point into document_, and SaveTrackStore writes
 * the whole document.
 */
#include "tracks/track_store.h"

#include "core/text.h"
#include "platform/list_control.h"
#include "platform/ui.h"
#include "tracks/track_files.h"
#include "tracks/track_numbers.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr unsigned kTextCorruptStore = 604;
constexpr int kColumnWidth = 40;

std::string Number(uint64_t value) {
  return std::string(UnsignedNumber(value).View());
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  // A dot at position 0 keeps the name whole, so ".hidden" never becomes empty; "a.b.XML" gives
  // "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ParentFolder(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Trailing slashes go before the last one is found, so "/a/b/" gives "/a" and "/b" gives "/"; a
  // path without a slash comes back as it is.
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Defaulted here, where XMLDocument is a complete type, because destroying the unique_ptr member
// needs the full type.
TrackElementRef::TrackElementRef() = default;
TrackElementRef::TrackElementRef(TrackElementRef&&) noexcept = default;
TrackElementRef& TrackElementRef::operator=(TrackElementRef&&) noexcept = default;
TrackElementRef::~TrackElementRef() = default;

const char* DistanceColumnTitle(int dmvl) {
  switch (dmvl) {
    case 1:
      return "Mi";
    case 2:
      return "Nmi";
    default:
      return "Km";
  }
}

TrackStore::TrackStore(const std::string& location, Ui& ui, const TextTable& texts)
    : location_(location), ui_(ui), texts_(texts) {}

TrackStore::~TrackStore() = default;

bool TrackStore::OpenTrackStore(ListControl* list, XMLElement* category, int dmvl) {
  // folder_ returns to the location only on a switch into directory mode or a change of location,
  // so reopening the same location keeps the sub-folder entered last.
  if (IsTrackFolder(location_)) {
    // the current folder lives below the location it was opened in
    if (mode_ != TrackStoreMode::Directory || folderLocation_ != location_) folder_ = folderLocation_ = location_;
    mode_ = TrackStoreMode::Directory;
    document_.reset();
    tracks_ = category_ = nullptr;
    open_ = true;
    ListFolder();
  } else {
    mode_ = TrackStoreMode::File;
    folder_.clear();
    folderLocation_.clear();
    entries_.clear();
    // A document from another location is closed first; an open document from the same path is
    // kept without reloading.
    if (document_ && documentPath_ != location_) CloseTrackStore();
    if (!document_ && !OpenFile()) return false;
    // Without a given category the current one stays; after a fresh OpenFile that is tracks_.
    if (category) category_ = category;
  }
  if (list) FillList(*list, dmvl);
  return true;
}

bool TrackStore::OpenFile() {
  auto document = std::make_unique<XMLDocument>(location_);
  const LoadStatus status = document->GetStatus();
  // Only a valid document with status Loaded or Repaired is taken; otherwise document_ stays empty
  // and the store closed.
  if (!document->IsValid() || (status != LoadStatus::Loaded && status != LoadStatus::Repaired)) {
    ui_.MessageBox(texts_.Text(kTextCorruptStore), kCaption, kMbOk | kMbIconError);
    open_ = false;
    return false;
  }
  document_ = std::move(document);
  documentPath_ = location_;
  tracks_ = document_->GetRoot()->FindElement("tracks", true);
  category_ = tracks_;
  open_ = true;
  return true;
}

void TrackStore::CloseTrackStore() {
  document_.reset();
  documentPath_.clear();
  tracks_ = category_ = nullptr;
  entries_.clear();
  open_ = false;
}

bool TrackStore::SaveTrackStore() {
  if (mode_ == TrackStoreMode::Directory) return true;
  if (!document_) return false;
  return SaveTrackDocument(*document_, documentPath_);
}

void TrackStore::ListFolder() {
  entries_.clear();
  // ".." is offered only while the current folder differs from the location, compared without case
  // or trailing '/', so the list never climbs above the location.
  if (!SameFolderIgnoringCase(folder_, location_)) entries_.push_back({"..", true, 0});
  for (DIRECTORYTRACKINFO& entry : ListTrackFolder(folder_)) entries_.push_back(std::move(entry));
}

int TrackStore::RowCount() const {
  if (!open_) return 0;
  if (mode_ == TrackStoreMode::Directory) return int(entries_.size());
  return category_ ? int(category_->GetChildCount()) : 0;
}

bool TrackStore::IsCategoryRow(int index) const {
  if (index < 0 || index >= RowCount()) return false;
  if (mode_ == TrackStoreMode::Directory) return entries_[size_t(index)].isDirectory;
  // In file mode only an element named "c" is a category; every other child counts as a track row.
  return category_->GetChild(size_t(index))->StoredName() == "c";
}

void TrackStore::FillList(ListControl& list, int dmvl) {
  list.SetColumns({"#", "Name", "Pts", DistanceColumnTitle(dmvl), "Type"});
  for (int column = 0; column < 5; ++column) list.SetColumnWidth(column, kColumnWidth);
  const int rows = RowCount();
  // The list is hidden while rows are added, and only when there are rows, so it is shown again
  // only after a hide.
  if (rows > 0) list.SetVisible(false);
  list.Clear();
  for (int i = 0; i < rows; ++i) {
    std::string name, points;
    if (mode_ == TrackStoreMode::Directory) {
      const DIRECTORYTRACKINFO& entry = entries_[size_t(i)];
      name = entry.isDirectory ? "<" + entry.name + ">" : entry.name;
    } else {
      XMLElement& child = *category_->GetChild(size_t(i));
      name = child.FindAttribute("n", true)->GetValue();
      if (child.StoredName() == "c") name = "<" + name + ">";
      points = Number(child.GetChildCount());
    }
    // Each row carries its index as item data, the index the store's operations take; the distance
    // and type columns stay empty here.
    list.AddRow({Number(uint64_t(i) + 1), name, points, "", ""}, uintptr_t(i));
  }
  if (rows > 0) list.SetVisible(true);
}

TrackElementRef TrackStore::GetTrackElement(int index) {
  TrackElementRef ref;
  if (index < 0 || index >= RowCount()) return ref;
  if (mode_ == TrackStoreMode::File) {
    ref.element = category_->GetChild(size_t(index));
    return ref;
  }
  const DIRECTORYTRACKINFO& entry = entries_[size_t(index)];
  if (entry.isDirectory) return ref;
  // Each call loads a new copy of the file; a change to it reaches the disk only through
  // RewriteTrackElement.
  auto document = std::make_unique<XMLDocument>(TrackFilePath(folder_, entry.name));
  // A Broken status or a missing root gives an empty handle, and the loaded copy is dropped with
  // the local.
  if (document->GetStatus() == LoadStatus::Broken || !document->GetRoot()) return ref;
  ref.element = document->GetRoot();
  ref.document = std::move(document);
  return ref;
}

void TrackStore::ReleaseTrackElement(TrackElementRef& element) {
  element.element = nullptr;
  element.document.reset();
}

bool TrackStore::AddTrackElement(std::unique_ptr<XMLElement> t) {
  if (!t) return false;
  if (mode_ == TrackStoreMode::File) {
    if (!category_) return false;
    category_->AddElement(std::move(t));
    return true;
  }
  std::string base = t->FindAttribute("n", false) ? t->FindAttribute("n")->GetValue() : std::string();
  if (base.empty()) base = "Import";
  // "<n>-1.XML" to "<n>-100.XML" are tried in turn, and any path that opens or exists is skipped;
  // e.g. with "Walk-1.XML" present, a track named Walk goes to "Walk-2.XML".
  for (unsigned k = 1; k <= 100; ++k) {
    const std::string path = TrackFilePath(folder_, base + "-" + Number(k) + ".XML");
    if (CanReadTrackFile(path) || TrackPathExists(path)) continue;
    return SaveElementAsDocument(std::move(t), path);
  }
  return false;
}

bool TrackStore::RewriteTrackElement(int index, TrackElementRef element) {
  // In file mode the element already sits in document_, so the whole document is written and both
  // arguments are ignored.
  if (mode_ == TrackStoreMode::File) return SaveTrackStore();
  // The index must still name a file row of the current listing; the handle's own document is
  // written to that row's path.
  if (!element.document || index < 0 || index >= RowCount() || entries_[size_t(index)].isDirectory) return false;
  return SaveTrackDocument(*element.document, TrackFilePath(folder_, entries_[size_t(index)].name));
}

bool TrackStore::RewriteTrackElement(int index, std::unique_ptr<XMLElement> root) {
  if (mode_ == TrackStoreMode::File) return SaveTrackStore();
  if (!root || index < 0 || index >= RowCount() || entries_[size_t(index)].isDirectory) return false;
  return SaveElementAsDocument(std::move(root), TrackFilePath(folder_, entries_[size_t(index)].name));
}

bool TrackStore::LoadTrack(int index, TRACK_PARAMS& track, bool reversed, std::vector<MarkedPointName>* markedNames) {
  if (!open_ && !OpenTrackStore(nullptr)) return false;
  TrackElementRef element = GetTrackElement(index);
  // a category is no track: an operation that rebuilds what it loaded must never empty one
  if (!element || element->StoredName() != "t") return false;
  LoadTrackElement(*element, track, reversed, markedNames);
  return true;
}

std::string TrackStore::TrackPath(int index, bool stripExtension, bool nameOnly) const {
  // Outside directory mode, or for an index out of range, the result is empty.
  if (mode_ != TrackStoreMode::Directory || index < 0 || index >= int(entries_.size())) return {};
  std::string name = entries_[size_t(index)].name;
  if (stripExtension) name = WithoutExtension(name);
  return nameOnly ? name : TrackFilePath(folder_, name);
}

void TrackStore::EnterTrackFolder(const std::string& name, ListControl* list, int dmvl) {
  if (mode_ != TrackStoreMode::Directory || name == ".") return;
  // A name is joined under the current folder, e.g. "b" in "/a" gives "/a/b"; the new listing
  // renumbers every row.
  folder_ = name == ".." ? ParentFolder(folder_) : TrackFilePath(folder_, name);
  ListFolder();
  if (list) FillList(*list, dmvl);
}

}  // namespace norvane
