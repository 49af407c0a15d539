#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/canvas.h"
#include "views/gps_view.h"
#include "views/view_paint.h"

namespace norvane {

// What the views ask of the rest of the program when they paint and fill their lists: the state
// of the other areas, each as a narrow query. The program fills it when it wires the views area;
// every query has a harmless answer for an area that is not there (an empty shell). UI thread.
class ViewsLinks {
 public:
  virtual ~ViewsLinks() = default;

  // The main track: 0 idle, 1 recording, 2 paused, 3 playing back (TrackState).
  virtual int MainTrackState() const { return 0; }
  // The recorded track's points and the recording's point limit (0 for none).
  virtual unsigned RecordedPoints() const { return 0; }
  virtual unsigned PointLimit() const { return 0; }
  // The main track's distance (long unit), 2D or 3D.
  virtual double TrackDistance(bool threeD) const { return 0; }
  // The speed limits of the speed warnings, km/h (0 for none).
  virtual int LowSpeedLimit() const { return 0; }
  virtual int HighSpeedLimit() const { return 0; }
  // The navigation figures while a track plays back, for a fix.
  virtual NavigationStatus Navigation(const GPS_CURRENT& fix) const { return {}; }
  // The pursued objects as the pursuit poll last reported them.
  virtual std::span<const PursuedObject> Pursued() const { return {}; }
  // The name of the waypoint at 1 + index `number` of the waypoint list (the fix's nearest
  // waypoint), empty for none. Valid during the paint.
  virtual std::string_view WaypointName(int number) const { return {}; }
  // The time counters of timer 2: seconds up, with a source open, with the main track not idle.
  virtual void TimeCounters(uint64_t& up, uint64_t& run, uint64_t& track) const { up = run = track = 0; }
  // The map view: its mode is Cartesian2D, one of the 3D modes, it repaints only its marker.
  virtual bool MapCartesian2D() const { return true; }
  virtual bool Map3D() const { return false; }
  virtual bool MarkerOnlyUpdate() const { return false; }
  // The map picture of the maps area into a part of the canvas: the Path view's map under its
  // panel (viewId 13), a user screen's map item (viewId 9999) or the Flight view's layers over
  // its ground grid (viewId 19, the whole canvas). False when nothing was drawn.
  virtual bool PaintMap(Canvas& canvas, int viewId, const Rect& area) { return false; }
};

}  // namespace norvane
