#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tracks/track_links.h"
#include "waypoints/waypoint_commands.h"
#include "waypoints/waypoint_links.h"
#include "waypoints/waypoint_types.h"

namespace norvane {

class TextTable;
class XMLElement;
struct MainDocument;
struct SettingsValues;

// The waypoint area: the `waypoints` branch of the main document, the flat waypoint list, the
// waypoint list views (7 ordinary, 18 space) with their commands, file associations and voice
// notes (for waypoints, and for stored tracks through TrackAssociations), the "Around this"
// shapes, the sightseeing list, the nearest-waypoints view (16) and the contacts (17).
//
// Every command that changes the branch saves the main document and rebuilds the flat list
// before it returns.
//
// Threads: everything runs on the UI thread. The flat list (List()) may be read from any thread
// and its pursuit targets moved by the pursuit worker; it carries its own lock.
class Waypoints : public TrackAssociations {
 public:
  Waypoints(const Platform& platform, const TextTable& texts, MainDocument& main, const SettingsValues& settings,
            WaypointsWindow& window, WaypointsLinks links = {});
  Waypoints(const Waypoints&) = delete;
  Waypoints& operator=(const Waypoints&) = delete;

  // --- The window's steps ---

  // One of the area's commands (IsWaypointCommand); the result is 0.
  int OnCommand(int id, intptr_t param = 0);
  // A view command ran: 207 and 218 fill the list at the top of the branch (ordinary or space),
  // 216 fills the nearest list from the current fix, 217 tells that there are no contacts.
  void OnViewCommand(int command);
  // Backspace or "Back" (999) in view 7 or 18: true when the ordinary list went up a category;
  // false (the top, or the space list) leaves "Back" to the window.
  bool ListGoUp();
  // Enter or a double-click on a row: a category (or an entry with children) opens.
  void OpenRow(int row);
  // A click on a row: a waypoint with files attached pops up their names; the chosen one opens
  // with the shell. True when the popup showed.
  bool OnListClick(int row, int x, int y);
  // The per-fix step of the main window (after the zone checks): the sightseeing marks while
  // sightseeing mode is on.
  void OnFix(const GPS_CURRENT& fix);
  // Start-up: the branch is found or made and the flat list built.
  void Start();
  // Shutdown: the list lets the document go.
  void Shutdown();

  // --- Operations ---

  // Rebuilds the flat list from the branch, with the pursuit targets when the online area lists
  // some.
  void RebuildWaypointList();
  // Fills the list window with the children of `category` (null: the top of the branch) of the
  // ordinary or the space list; the category becomes the current one.
  void FillWaypointList(XMLElement* category, bool space);
  // The element of a list row (the first selected one for -1) and its record. A category row gives
  // its element only when `categoriesAllowed` (then `waypoint` holds its name and coordinates read
  // as 0 when missing). Null when nothing fits.
  XMLElement* SelectedWaypoint(int row, bool categoriesAllowed, WAYPOINT* waypoint = nullptr) const;
  // Fills the list window with the nearest-waypoints rows from the fix.
  void FillNearestList(const GPS_CURRENT& fix);
  // Marks visited every sightseeing entry within 100 m of the fix.
  void MarkVisitedSights(const GPS_CURRENT& fix);
  // Saves the main document, rebuilds the flat list and, when the list view shows, refills it.
  // The importers call this once after adding waypoints with AddWaypoint.
  void CommitChanges(bool refill = true);
  // Appends a waypoint (`n`, `x`, `y`, `z`) to the current category without saving.
  XMLElement* AddWaypoint(const std::string& name, double x, double y, double z);
  // TrackAssociations: the association operations 1351 to 1354 on any element (a waypoint, or a
  // stored track for the track area's 1361 to 1364). True when the element changed; the caller
  // saves.
  bool Apply(int operation, XMLElement& element) override;

  // --- Queries ---

  WaypointList& List() { return list_; }
  const WaypointList& List() const { return list_; }
  // The `waypoints` element (null before Start).
  XMLElement* Branch() const { return branch_; }
  // The current category; null at the top of the branch.
  XMLElement* CurrentCategory() const { return current_; }
  bool SpaceMode() const { return space_; }
  // The sightseeing list and its mode (UI thread).
  const std::vector<WAYPOINT>& Sights() const { return sights_; }
  bool SightseeingMode() const { return sightseeing_; }
  // The contact waypoints: always empty on this platform.
  const std::vector<CONTACT>& Contacts() const { return contacts_; }
  // A voice note is being recorded.
  bool Recording() const { return recording_; }

 private:
  XMLElement& Container() const;
  bool ListShown() const;
  void Refill();
  void AddManually();
  void AddCurrentPosition();
  void AddCategory();
  void Edit();
  void Delete();
  void MoveToCategory();
  void Around(int id);
  void ViewInMap();
  void ViewInLiveMap();
  void Go(int id);
  void Associate(int id);
  bool AddAssociation(const std::string& path, XMLElement& element);
  bool RecordVoiceNote(XMLElement& element);
  bool RemoveAssociations(XMLElement& element);
  void AddSights();
  void ClearSights();
  void LoadSights();
  void SaveSights();
  bool AskYesNo(unsigned textId);
  const std::string& Text(unsigned id) const;

  Platform platform_;
  const TextTable& texts_;
  MainDocument& main_;
  const SettingsValues& settings_;
  WaypointsWindow& window_;
  WaypointsLinks links_;
  WaypointList list_;
  std::vector<WAYPOINT> rebuild_;  // the storage the next rebuild fills
  XMLElement* branch_ = nullptr;
  XMLElement* current_ = nullptr;
  bool space_ = false;
  bool shown_ = false;  // the list window holds the waypoint rows
  std::vector<WAYPOINT> sights_;
  bool sightseeing_ = false;
  std::vector<CONTACT> contacts_;
  bool recording_ = false;
};

}  // namespace norvane
