#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/canvas.h"

namespace norvane {

struct GPS_CURRENT;
struct GpsMessage;

// A range of command ids, both ends included.
struct CommandRange {
  int first, last;
  constexpr bool Contains(int id) const { return id >= first && id <= last; }
};

// One message of the receiver as the feature steps see it (valid only during the call).
struct FixEvent {
  const GpsMessage& message;
  const GPS_CURRENT& fix;  // the fix as the message left it, copied under the receiver's lock
  int currentView;
  // The 2D and 3D distance from the previous fix (long-distance unit), or nothing for the first.
  std::optional<double> distance2D, distance3D;
};

// A waypoint chosen in the waypoint list.
struct PickedWaypoint {
  double x = 0, y = 0, z = 0;
  std::string name;
  intptr_t param = 0;  // what the waypoint-alarms command takes as its waypoint
};

// The end of a pick (998 "OK"): `state` is the command that asked for it (0 for the calculators),
// `previousView` the view the pick returned to. A pick from the track list has its selected
// `row` (-1 none) and no waypoint; one from the waypoint list has the waypoint.
struct Pick {
  int state = 0;
  int previousView = 0;
  int row = -1;
  std::optional<PickedWaypoint> waypoint;
};

// What a feature area does for the main window. The window routes each command id to the one
// area whose table holds it, paints a view through the one area that shows it, and runs the
// steps of every area in the order the program lists them (Features::All).
//
// Threads: every member runs on the UI thread except OnReaderFix (and the GPS area's
// AfterChunk), which the reader thread calls. OnFix and OnFixPassed read the message's own
// snapshot of the fix, taken after that message was parsed; meanwhile the reader parses on (the
// window takes its blocks from a queue), so a reader step may run before the window's steps of
// the same block and of the one before it, except while a track plays (then each reader step
// waits for the window). A step must not wait for the reader. What a reader-thread step shares
// with the UI thread is guarded by the area's own lock, never held while it waits for the UI
// thread.
class Feature {
 public:
  virtual ~Feature() = default;

  // The command ids the area owns. Every id has one owner in the whole program.
  virtual std::span<const CommandRange> Commands() const { return {}; }
  // Runs one of its commands; the result is the command's result (pans: non-zero when the map
  // moved; dialogs: how they ended).
  virtual int OnCommand(int id, intptr_t param) { return 0; }

  // The view ids the area shows (paints, or fills the list of). Every view has one owner.
  virtual std::span<const int> Views() const { return {}; }
  // Paints one of its views into the back buffer, already filled with the scheme's background.
  // False when nothing was painted (the window then shows the view's title).
  virtual bool Paint(Canvas& canvas, int viewId) { return false; }
  // A view command ran: `command` (201 to 299, 350, 360), the view before it. 350 and 360 on the
  // path view leave the view as it was and still come here. List owners fill the list here.
  virtual void OnViewCommand(int command, int previousView) {}
  // "Back" in one of its list views outside picking: true when it went up a category.
  virtual bool ListGoUp(int viewId) { return false; }
  // Enter or a double-click on a row of one of its list views (picking or not): a category opens.
  virtual void OnListActivated(int viewId, int row) {}
  // A left click on a row of one of its list views; x, y in client coordinates (where a popup
  // belongs).
  virtual void OnListClicked(int viewId, int row, int x, int y) {}
  // A pick ended with "OK"; true when the area took it (otherwise the window repaints).
  virtual bool OnPicked(const Pick& pick) { return false; }

  // Each message that passed the frame skip, before the sentence gate.
  virtual void OnFix(const FixEvent& fix) {}
  // The same message once it also passed the sentence gate.
  virtual void OnFixPassed(const FixEvent& fix) {}
  // Reader thread (the UI thread for sensor fixes): after each received block, with a copy of
  // the fix as the block left it (the window may not have handled the block yet).
  virtual void OnReaderFix(const GPS_CURRENT& fix) {}
  // A timer of the main window fired (1 to 6, and 8 the live map's tick; the window keeps 7 for
  // itself).
  virtual void OnTimer(int id) {}

  // Start-up, once the window exists and before the command line runs: the area loads its data.
  virtual void Start() {}
  // The window is closing: the main track has ended and the stop flag is set.
  virtual void OnClosing() {}
  // Shutdown after the event loop, before the main document is saved: the area releases its data.
  virtual void Shutdown() {}
};

}  // namespace norvane
