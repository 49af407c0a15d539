/*
 * Keeps the `waypoints` branch of the main document and the list window that browses it. Start
 * finds the branch. Commands then add, edit, move or delete elements in Container(), which is the
 * current category or the branch top. CommitChanges saves the document, rebuilds the flat
 * WaypointList and refills the list window. Each list row carries its XMLElement's address as row
 * data, and SelectedWaypoint, OpenRow, OnListClick and Delete cast it back. OnCommand,
 * FillWaypointList and AddWaypoint do nothing while branch_ is null, that is before Start or after
 * Shutdown.
 */
#include "waypoints/waypoints.h"

#include <algorithm>
#include <functional>

#include "core/coordinate_text.h"
#include "core/dialogs/xyz_dialog.h"
#include "core/number_text.h"
#include "core/text.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "waypoints/waypoint_texts.h"
#include "waypoints/waypoint_tree.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {

Waypoints::Waypoints(const Platform& platform, const TextTable& texts, MainDocument& main,
                     const SettingsValues& settings, WaypointsWindow& window, WaypointsLinks links)
    : platform_(platform), texts_(texts), main_(main), settings_(settings), window_(window), links_(std::move(links)) {}

const std::string& Waypoints::Text(unsigned id) const {
  return texts_.Text(id);
}

// The second button (No) is the default, so Enter declines; the result is true only when the user
// picks Yes.
bool Waypoints::AskYesNo(unsigned textId) {
  return platform_.ui.MessageBox(Text(textId), kCaption, kMbYesNo | kMbDefaultButton2) == IDYES;
}

// current_ is reset so that Container() points at the branch top before any command runs.
void Waypoints::Start() {
  branch_ = main_.document->GetRoot()->FindElement(kWaypointsBranch, true);
  current_ = nullptr;
  RebuildWaypointList();
}

// An empty vector with a document count of 0 drops every record, pursuit targets included, before
// the pointers into the document are cleared.
void Waypoints::Shutdown() {
  std::vector<WAYPOINT> none;
  list_.Replace(none, 0);
  branch_ = current_ = nullptr;
  shown_ = false;
}

// A null current_ stands for the top of the branch; callers must already hold a branch.
XMLElement& Waypoints::Container() const {
  return current_ ? *current_ : *branch_;
}

// shown_ alone is not enough, because the window may have switched views since the fill and the
// list control may now hold other rows.
bool Waypoints::ListShown() const {
  const int view = window_.CurrentView();
  return shown_ && (view == kViewWaypoints || view == kViewSpaceWaypoints);
}

// Document waypoints come first, then one record per pursuit target. For example, 3 waypoints and
// 2 targets give 5 records, the last two named "Target 1" and "Target 2", with documentCount 3
// marking where the document part ends.
void Waypoints::RebuildWaypointList() {
  rebuild_.clear();
  if (branch_) CollectWaypoints(*branch_, rebuild_);
  const size_t documentCount = rebuild_.size();
  const size_t targets = links_.online ? links_.online->PursuitTargetCount() : 0;
  for (size_t t = 0; t < targets; ++t) {
    WAYPOINT target;
    SetWaypointName(target, "Target " + std::to_string(t + 1));
    target.kind = kWaypointPursuitTarget;
    rebuild_.push_back(target);
  }
  list_.Replace(rebuild_, documentCount);
}

// Passing false suits callers that have already updated the rows themselves, as Delete does.
void Waypoints::CommitChanges(bool refill) {
  SaveMainDocument(main_);  // a failed save keeps the change in memory
  RebuildWaypointList();
  if (refill) Refill();
  window_.RequestRepaint();
}

void Waypoints::Refill() {
  if (ListShown()) FillWaypointList(current_, space_);
}

// Sets no `a` attribute, unlike AddManually and AddCategory in space mode, and neither saves nor
// rebuilds.
XMLElement* Waypoints::AddWaypoint(const std::string& name, double x, double y, double z) {
  if (!branch_) return nullptr;
  XMLElement* w = Container().AddElement(kWaypointTag);
  w->AddAttribute("n", name);
  w->AddAttribute("x", CoordinateText(x));
  w->AddAttribute("y", CoordinateText(y));
  w->AddAttribute("z", CoordinateText(z));
  return w;
}

// --- the list window ---

void Waypoints::FillWaypointList(XMLElement* category, bool space) {
  if (!branch_) return;
  ListControl& list = platform_.list;
  list.SetColumns({"#", "N", "X", "Y", "Z"});
  list.Clear();
  // The branch itself counts as null, so ListGoUp can pass a top-level category's parent (branch_)
  // and land on current_ == nullptr.
  current_ = category == branch_ ? nullptr : category;
  space_ = space;
  shown_ = true;
  const XMLElement& e = Container();
  // With xmv at 1, or in the space list, coordinates show as stored text; otherwise x and y show
  // in degree-minute-second form as longitude and latitude.
  const bool decimal = settings_.xmv == 1;
  for (size_t i = 0; i < e.GetChildCount(); ++i) {
    XMLElement* child = e.GetChild(i);
    // Entries of the other mode are skipped but still counted, so the number column is the child
    // index + 1. Children ordinary, space, ordinary give rows numbered 1 and 3.
    if (IsSpaceEntry(*child) != space) continue;
    const std::string number = std::to_string(i + 1);
    const uintptr_t data = reinterpret_cast<uintptr_t>(child);
    if (IsCategory(*child)) {
      list.AddRow({number, "<" + TextAttribute(*child, "n") + ">"}, data);
      continue;
    }
    std::string x, y;
    if (decimal || space) {
      x = TextAttribute(*child, "x");
      y = TextAttribute(*child, "y");
    } else {
      x = DMSText(NumberAttribute(*child, "x"), kAxisLongitude);
      y = DMSText(NumberAttribute(*child, "y"), kAxisLatitude);
    }
    list.AddRow({number, TextAttribute(*child, "n"), x, y, FixedText(NumberAttribute(*child, "z"), 2)}, data);
  }
  if (e.GetChildCount() > 0) list.AutoSizeColumns();
}

bool Waypoints::ListGoUp() {
  // The space list and the branch top report false, so the window handles Back itself.
  if (!branch_ || space_ || !current_) return false;
  XMLElement* parent = current_->GetParent();
  FillWaypointList(parent, false);
  return true;
}

void Waypoints::OpenRow(int row) {
  if (!ListShown() || row < 0 || row >= platform_.list.RowCount()) return;
  auto* e = reinterpret_cast<XMLElement*>(platform_.list.RowData(row));
  // Any element with children opens, including a waypoint that holds child elements; a childless
  // waypoint does nothing.
  if (e && (IsCategory(*e) || e->GetChildCount() > 0)) FillWaypointList(e, space_);
}

bool Waypoints::OnListClick(int row, int x, int y) {
  if (!ListShown() || row < 0 || row >= platform_.list.RowCount()) return false;
  auto* e = reinterpret_cast<XMLElement*>(platform_.list.RowData(row));
  if (!e || IsCategory(*e)) return false;
  XMLElement* ass = e->FindElement(kAssociationsTag);
  if (!ass || ass->GetChildCount() == 0) return false;
  std::vector<MenuItem> items;
  std::vector<std::string> files;
  // Only the first associations child counts. Each entry's `f` goes to files and its `n` becomes a
  // menu command whose id is its 1-based position.
  for (const auto& entry : ass->GetChildren()) {
    files.push_back(TextAttribute(*entry, "f"));
    items.push_back(MenuItem::Command(TextAttribute(*entry, "n"), int(files.size())));
  }
  const int chosen = platform_.ui.PopupMenu(items, x, y);
  // A result outside 1 to files.size(), as from a dismissed menu, opens nothing; true is still
  // returned because the popup showed.
  if (chosen >= 1 && chosen <= int(files.size())) platform_.shell.Open(files[size_t(chosen - 1)]);
  return true;
}

XMLElement* Waypoints::SelectedWaypoint(int row, bool categoriesAllowed, WAYPOINT* waypoint) const {
  if (!ListShown()) return nullptr;
  ListControl& list = platform_.list;
  // Any negative row means the first selected row; a row past the end gives null.
  if (row < 0) {
    const std::vector<int> selected = list.SelectedRows();
    if (selected.empty()) return nullptr;
    row = selected.front();
  }
  if (row >= list.RowCount()) return nullptr;
  auto* e = reinterpret_cast<XMLElement*>(list.RowData(row));
  if (!e || (IsCategory(*e) && !categoriesAllowed)) return nullptr;
  // The record is written only when an element qualifies, so on null the caller's WAYPOINT is left
  // untouched.
  if (waypoint) *waypoint = WaypointOf(*e);
  return e;
}

// --- views ---

void Waypoints::OnViewCommand(int command) {
  // Every view other than the two waypoint lists clears shown_, so list-gated commands stop acting
  // on rows that are no longer waypoint rows.
  switch (command) {
    case kCmdViewWaypoints:
    case kCmdViewSpaceWaypoints:
      FillWaypointList(nullptr, command == kCmdViewSpaceWaypoints);
      break;
    case kCmdViewNearest:
      shown_ = false;
      FillNearestList(links_.currentFix ? links_.currentFix() : GPS_CURRENT{});
      break;
    case kCmdViewContacts:
      shown_ = false;
      platform_.ui.MessageBox(Text(kTextContactsWmOnly), kCaption, kMbOk);
      break;
    default:
      shown_ = false;
  }
}

// --- commands ---

int Waypoints::OnCommand(int id, intptr_t) {
  // Nothing runs before Start or after Shutdown; param is ignored and the result is always 0.
  if (!branch_) return 0;
  switch (id) {
    case kCmdSightseeingMode:
      // Only the flag flips; OnFix starts or stops marking sights from the next fix.
      sightseeing_ = !sightseeing_;
      window_.RequestRepaint(true);
      break;
    case kCmdAroundTrack:
    case kCmdAroundTrackInMap:
    case kCmdAroundArea:
    case kCmdAroundAllowedZone:
    case kCmdAroundForbiddenZone:
    case kCmdAroundTransportRoute:
      Around(id);
      break;
    case kCmdEditWaypoint:
      Edit();
      break;
    case kCmdAddManually:
      AddManually();
      break;
    case kCmdAddCurrentPosition:
      AddCurrentPosition();
      break;
    case kCmdDeleteWaypoints:
      Delete();
      break;
    case kCmdGo:
    case kCmdGoAtDistance:
      Go(id);
      break;
    case kCmdMoveWaypoint:
      MoveToCategory();
      break;
    case kCmdAddWaypointCategory:
      AddCategory();
      break;
    case kCmdWpAssociateFile:
    case kCmdWpAssociatePicture:
    case kCmdWpAssociateSound:
    case kCmdWpRemoveAssociations:
      Associate(id);
      break;
    case kCmdAddSights:
      AddSights();
      break;
    case kCmdClearSights:
      ClearSights();
      break;
    case kCmdLoadSights:
      LoadSights();
      break;
    case kCmdSaveSights:
      SaveSights();
      break;
    case kCmdViewInLiveMap:
      ViewInLiveMap();
      break;
    case kCmdViewInMap:
      ViewInMap();
      break;
    default:
      break;
  }
  return 0;
}

void Waypoints::AddManually() {
  double x = 0, y = 0, z = 0;
  // The coordinates are asked first, then the name; cancelling either adds nothing.
  if (!EnterXYZ(platform_.ui, &x, &y, &z, space_)) return;
  std::string name;
  if (!platform_.ui.AskText(Text(kTextWaypoint), Text(kTextEnterName), name)) return;
  XMLElement* w = Container().AddElement(kWaypointTag);
  if (space_) w->AddAttribute("a", "1");
  w->AddAttribute("x", CoordinateText(x));
  w->AddAttribute("y", CoordinateText(y));
  w->AddAttribute("z", CoordinateText(z));
  w->AddAttribute("n", name);
  CommitChanges();
}

void Waypoints::AddCurrentPosition() {
  const GPS_CURRENT fix = links_.currentFix ? links_.currentFix() : GPS_CURRENT{};
  const bool simulated = links_.simulating && links_.simulating();
  // A fix status other than 1, or a simulated fix, needs a Yes before the position is kept.
  if ((fix.fixStatus != 1 || simulated) && !AskYesNo(kTextInvalidPosition)) return;
  std::string name;
  if (!platform_.ui.AskText(Text(kTextWaypoint), Text(kTextEnterName), name)) return;
  // Unlike CommitChanges, the list refills only outside space mode.
  AddWaypoint(name, fix.x, fix.y, fix.z);
  SaveMainDocument(main_);
  RebuildWaypointList();
  if (!space_) Refill();
  window_.RequestRepaint();
}

void Waypoints::AddCategory() {
  std::string name;
  if (!platform_.ui.AskText(Text(kTextCategory), Text(kTextEnterName), name)) return;
  XMLElement* c = Container().AddElement(kCategoryTag);
  if (space_) c->AddAttribute("a", "1");
  c->AddAttribute("n", name);
  CommitChanges();
}

void Waypoints::Edit() {
  WAYPOINT w;
  // Categories are refused, and nothing is written until both the name and the coordinate dialogs
  // are accepted.
  XMLElement* e = SelectedWaypoint(-1, false, &w);
  if (!e) return;
  std::string name(WaypointName(w));
  if (!platform_.ui.AskText(Text(kTextName), Text(kTextEnterName), name)) return;
  double x = w.x, y = w.y, z = w.z;
  if (!EnterXYZ(platform_.ui, &x, &y, &z, space_)) return;
  SetAttribute(*e, "n", name);
  // the values are rewritten in single precision, as the list has always kept them
  SetAttribute(*e, "x", CoordinateText(float(x)));
  SetAttribute(*e, "y", CoordinateText(float(y)));
  SetAttribute(*e, "z", CoordinateText(float(z)));
  CommitChanges();
}

void Waypoints::Delete() {
  if (!ListShown()) return;
  std::vector<int> rows = platform_.list.SelectedRows();
  if (rows.empty()) return;
  if (!AskYesNo(kTextDeleteSelected)) return;
  // Rows go from last to first so that each DeleteRow leaves the lower rows still at their
  // indices. Selected rows 1 and 4 are deleted as 4, then 1.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  XMLElement& container = Container();
  for (int row : rows) {
    auto* e = reinterpret_cast<XMLElement*>(platform_.list.RowData(row));
    platform_.list.DeleteRow(row);
    // The element is found by pointer in the shown container; an index of -1 skips the removal.
    const int index = container.GetChildIndex(e);
    if (index >= 0) container.RemoveElement(size_t(index));
  }
  // No refill is needed, because the rows are already gone from the control.
  CommitChanges(false);
}

void Waypoints::MoveToCategory() {
  XMLElement* entry = SelectedWaypoint(-1, true);
  if (!entry) return;
  XMLElement& container = Container();
  std::vector<XMLElement*> targets;
  std::vector<std::string> names;
  for (const auto& child : container.GetChildren()) {
    // Targets are the same-mode categories directly in the shown container, plus ".." for the
    // parent when inside a category. targets and names stay index-parallel.
    if (!IsCategory(*child) || IsSpaceEntry(*child) != space_) continue;
    targets.push_back(child.get());
    names.push_back(TextAttribute(*child, "n"));
  }
  if (current_) {
    targets.push_back(current_->GetParent());
    names.push_back("..");
  }
  if (names.empty()) return;
  std::vector<bool> marks;
  if (!platform_.ui.ChooseFromList(Text(kTextCategory), Text(kTextChooseCategory), names, marks, false)) return;
  XMLElement* target = nullptr;
  for (size_t i = 0; i < marks.size() && i < targets.size(); ++i)
    if (marks[i]) {
      target = targets[i];
      break;
    }
  // Refusing target == entry keeps a category from being moved into itself.
  if (!target || target == entry) return;
  XMLElement* parent = entry->GetParent();
  const int index = parent ? parent->GetChildIndex(entry) : -1;
  if (index < 0) return;
  // The element is detached, given its new parent and appended there, with its attributes and
  // children.
  std::unique_ptr<XMLElement> moved = parent->DetachElement(size_t(index));
  moved->SetParent(target);
  target->AddElement(std::move(moved));
  CommitChanges();
}

void Waypoints::Go(int id) {
  if (!links_.navigation) return;
  WAYPOINT w;
  const XMLElement* e = SelectedWaypoint(-1, false, &w);
  // With no selection, the navigation receives null.
  links_.navigation->Go(id, e ? &w : nullptr);
}

void Waypoints::ViewInMap() {
  WAYPOINT w;
  if (!SelectedWaypoint(-1, false, &w)) return;
  // The map view is switched to before centring with 10 zoom steps, then repainted at once.
  window_.SendCommand(kCmdViewMap);
  if (links_.map) links_.map->CentreOn(w.x, w.y, 10);
  window_.RequestRepaint(true);
}

void Waypoints::ViewInLiveMap() {
  WAYPOINT w;
  if (!SelectedWaypoint(-1, false, &w) || !links_.online) return;
  links_.online->ShowLiveMap(float(w.x), float(w.y));
}

}  // namespace norvane
