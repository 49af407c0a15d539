/*
 * Builds rings around a selected entry, the nearest-waypoints list and an in-memory sightseeing
 * list. Around turns a ring of points into either a finished track or the track area's sole map
 * overlay. FillNearestList sorts the branch's waypoints by distance from a fix. sights_ lives
 * outside the document: it is filled from the tree or a file, marked visited by OnFix while
 * sightseeing mode is on, and written only by SaveSights.
 */
#include <algorithm>
#include <numeric>

#include "core/bearing.h"
#include "core/coordinate_text.h"
#include "core/geodesy.h"
#include "core/number_text.h"
#include "core/text.h"
#include "settings/settings_values.h"
#include "tracks/tracks.h"
#include "waypoints/around.h"
#include "waypoints/sightseeing_file.h"
#include "waypoints/waypoint_texts.h"
#include "waypoints/waypoint_tree.h"
#include "waypoints/waypoints.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

constexpr const char* kSightseeingFilter = "NORV Sightseeing (*.NSS)|*.nss";
// The distance in kilometres within which a sight counts as visited: 100 m, inclusive.
constexpr double kVisitedKm = 0.1;

}  // namespace

// --- "Around this" ---

void Waypoints::Around(int id) {
  if (!links_.tracks) return;
  WAYPOINT w;
  // A category may serve as the centre, with its coordinates read as 0 when missing.
  if (!SelectedWaypoint(-1, true, &w)) return;
  std::string radiusText = "1.0";
  if (!platform_.ui.AskText(Text(kTextRadius), Text(kTextEnterRadius), radiusText)) return;
  std::string countText = "72";
  if (!platform_.ui.AskText(Text(kTextPoints), Text(kTextHowManyPoints), countText)) return;
  const unsigned count = AroundPointCount(countText);
  if (count == 0) return;  // no ring to draw, and no bearing step to divide
  // The radius is entered in the long distance unit chosen by settings_.dmvl and converted to
  // kilometres.
  const double radiusKm = LongUnitToKm(ParseDecimal(radiusText), settings_.dmvl);
  const std::vector<PointF2> ring = AroundPoints(float(w.x), float(w.y), float(radiusKm), count);

  if (id == kCmdAroundTrack) {
    std::string name = Text(kTextAroundTrack);
    if (!platform_.ui.AskText(Text(kTextTrack), Text(kTextEnterTrackName), name)) return;
    TRACK_PARAMS track;
    track.name = name;
    track.points.reserve(ring.size());
    for (const PointF2& p : ring) {
      TrackPoint point;
      // Every ring point is stored with fix status 1 and handed to EndRecording as a finished
      // track, then the tracks view is shown.
      point.fixStatus = 1;
      point.x = p.x;
      point.y = p.y;
      track.points.push_back(point);
    }
    links_.tracks->EndRecording(&track, false);
    window_.SendCommand(kCmdViewTracks);
    return;
  }
  POINTDRAWINGX layer;
  layer.points.reserve(ring.size());
  for (const PointF2& p : ring) layer.points.push_back(GPS_POSITION{p.x, p.y, 0, 0, 0});
  layer.kind = id == kCmdAroundTrackInMap       ? kOverlayTrack
               : id == kCmdAroundTransportRoute ? kOverlayTransportRoute
                                                : kOverlayZone;
  layer.zoneType = id == kCmdAroundAllowedZone     ? kZoneAllowed
                   : id == kCmdAroundForbiddenZone ? kZoneForbidden
                                                   : kZonePlain;
  // The new layer replaces every existing overlay. Track-in-map and transport route get their own
  // kinds; area and both zones draw as zones, with allowed and forbidden setting the zone type.
  std::vector<POINTDRAWINGX>& overlays = links_.tracks->Layers().overlays;
  overlays.clear();
  overlays.push_back(std::move(layer));
  window_.SendCommand(kCmdViewMap);
}

// --- nearest waypoints ---

void Waypoints::FillNearestList(const GPS_CURRENT& fix) {
  ListControl& list = platform_.list;
  list.SetColumns({"#", "N", "Distance", "Bearing"});
  list.Clear();
  // The columns are set and the list cleared even without a branch, so the view shows empty.
  if (!branch_) return;
  std::vector<WAYPOINT> entries;
  CollectWaypoints(*branch_, entries, space_ ? 1 : 0);
  // Entries at exactly 0,0 are dropped before distances are taken.
  std::erase_if(entries, [](const WAYPOINT& w) { return w.x == 0 && w.y == 0; });
  std::vector<double> distance(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    distance[i] = Distance2D(float(fix.x), float(fix.y), float(entries[i].x), float(entries[i].y), kCurrentLongUnit,
                             settings_.dmvl);
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t(0));
  // Indices are sorted rather than entries, so distance stays aligned; the stable sort keeps
  // document order among equal distances.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance[a] < distance[b]; });
  const CoursePoint from = ToCoursePoint(fix);
  for (size_t k = 0; k < order.size(); ++k) {
    const WAYPOINT& w = entries[order[k]];
    if (WaypointName(w).empty()) continue;  // counted, not shown
    const float b = RelativeBearing(from, CoursePoint{w.x, w.y, 0});
    // The bearing is converted from radians to degrees and truncated; the distance shows with 3
    // decimals in the current long unit.
    list.AddRow({std::to_string(k + 1), std::string(WaypointName(w)), FixedText(distance[order[k]], 3),
                 TruncatedText(double(b) * 180.0 / 3.1415927)});
  }
}

// --- sightseeing ---

void Waypoints::MarkVisitedSights(const GPS_CURRENT& fix) {
  // Only unvisited sights change, and a visited one never reverts here.
  for (WAYPOINT& s : sights_)
    if (s.kind == kSightNotVisited &&
        Distance2D(float(fix.x), float(fix.y), float(s.x), float(s.y), kKilometres, settings_.dmvl) <= kVisitedKm)
      s.kind = kSightVisited;
}

void Waypoints::OnFix(const GPS_CURRENT& fix) {
  if (sightseeing_) MarkVisitedSights(fix);
}

void Waypoints::AddSights() {
  WAYPOINT w;
  XMLElement* e = SelectedWaypoint(-1, true, &w);
  if (!e) return;
  if (IsCategory(*e)) {
    // A category adds every waypoint collected below it; a single waypoint is added as not
    // visited.
    CollectWaypoints(*e, sights_);
  } else {
    w.kind = kSightNotVisited;
    sights_.push_back(w);
  }
  window_.RequestRepaint();
}

void Waypoints::ClearSights() {
  sights_.clear();
  // Clearing also turns sightseeing mode off.
  sightseeing_ = false;
  window_.RequestRepaint(true);
}

void Waypoints::LoadSights() {
  const auto path = platform_.ui.OpenFile({}, kSightseeingFilter);
  if (!path) return;
  // The window repaints only when the file loaded.
  if (LoadSightseeingFile(*path, sights_)) window_.RequestRepaint(true);
}

void Waypoints::SaveSights() {
  if (sights_.empty()) {
    platform_.ui.MessageBox(Text(kTextNoSightseeingList), kCaption, kMbOk);
    return;
  }
  const auto path = platform_.ui.SaveFile({}, kSightseeingFilter, {});
  // An empty path counts as a cancel; a failed save shows its reason.
  if (!path || path->empty()) return;
  std::string why;
  if (!SaveSightseeingFile(*path, sights_, &why)) platform_.ui.MessageBox(why, kCaption, kMbOk | kMbIconError);
}

}  // namespace norvane
