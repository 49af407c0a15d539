#pragma once

#include <cstdint>
#include <vector>

#include "feature/feature.h"
#include "feature/track_state.h"
#include "feature/view_ids.h"
#include "platform/geometry.h"

namespace norvane {

inline constexpr int kCmdTrackDrawingMode = 503;
inline constexpr int kCmdPauseResume = 1203;
inline constexpr int kCmdEndRecording = 1204;  // also "End Playing"
inline constexpr int kCmdRunStraight = 1253;
inline constexpr int kCmdRecordOptions = 1904;

// 1205 to 1207 among the track commands are the navigation's.
inline constexpr CommandRange kTracksCommands[] = {
    {kCmdTrackDrawingMode, kCmdTrackDrawingMode}, {1201, 1204}, {1208, 1229}, {1251, 1290}, {1401, 1499},
    {kCmdRecordOptions, kCmdRecordOptions},
};
inline constexpr int kTracksViews[] = {kViewTracks};

// The track store, the main track (recording and playback state) and the track operations, as
// the main window needs them. UI thread; the main track's state and points are shared with the
// recording step of the reader thread (OnReaderFix) under the area's lock.
class TracksFeature : public Feature {
 public:
  std::span<const CommandRange> Commands() const override { return kTracksCommands; }
  std::span<const int> Views() const override { return kTracksViews; }

  virtual TrackState State() const { return TrackState::Idle; }
  // "Record on Click" is on: a press in the drawing rectangle asks for a point.
  virtual bool RecordsOnClick() const { return false; }
  // The press of "Record on Click": the next recording step takes the fix.
  virtual void RequestClickPoint() {}
  // The track drawing mode (command 503) is on.
  virtual bool IsDrawing() const { return false; }
  // The drawn track gains a point (longitude x, latitude y).
  virtual void AddDrawnPoint(PointF world) {}
  // A double-click on the speed number of the GPS view while recording: DIALOG_SPEEDLIMIT2, and
  // the current fix recorded with the limit chosen. False when not recording (the window then
  // opens the alarms' speed limits).
  virtual bool SpeedLimitPoint() { return false; }
  // Releases the track list's pending selection (the zoom hotkeys change outside the list).
  virtual void ReleaseSelection() {}
  // The points of the track in a row of the track list; false when the row has no track.
  virtual bool TrackPoints(int row, std::vector<GPS_CURRENT>& points) const { return false; }
};

}  // namespace norvane
