/*
 * Routes the window's track commands, fixes, timer and lifetime events to the Recorder and the
 * TrackStore, and holds the small helpers (settings sync, message boxes, normalisation) the other
 * Tracks files share. SyncSettings runs at construction, at start-up, before every command and
 * before each backup tick, so the Recorder always filters with the values in force. The UI thread
 * handles every step except OnReaderFix, which records on the reader thread through the Recorder
 * and copies the recorded fields back into the receiver's live fix.
 */
#include "tracks/tracks.h"

#include "core/text.h"
#include "gps/gps_receiver.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "tracks/track_numbers.h"

namespace norvane {

Tracks::Tracks(const Platform& platform, const TextTable& texts, MainDocument& main, SettingsValues& settings,
               TracksWindow& window, TracksLinks links)
    : platform_(platform),
      texts_(texts),
      main_(main),
      settings_(settings),
      window_(window),
      links_(std::move(links)),
      recorder_(platform.clock, links_.currentCellId),
      store_(main.trackLocation, platform.ui, texts) {
  // `links` has already been moved into `links_` (declared before `recorder_`), so `links_` is
  // read here and in the Recorder's initialiser, not the parameter. The lambda captures the
  // playback pointer rather than `this`, and with no playback no navigation is set.
  if (links_.playback) {
    TrackPlayback* playback = links_.playback;
    recorder_.SetNavigation(
        [playback](TRACK_PARAMS& track, const GPS_CURRENT& fix) { playback->NavigateFix(track, fix); });
  }
  // Gives the Recorder its filters before any fix can arrive.
  SyncSettings();
}

int Tracks::OnCommand(int id, intptr_t param) {
  // Re-read on every command so a settings change made since the last one applies to it.
  SyncSettings();
  switch (id) {
    case kCmdStartRecording:
    case kCmdStartWalking:
    case kCmdStartDriving:
    case kCmdStartFlying:
    case kCmdWanderStart:
      StartCommand(id);
      break;
    case kCmdRecordOptions:
      RecordOptionsCommand(nullptr);
      break;
    case kCmdPauseResume:
      PauseResume();
      break;
    case kCmdMarkNow:
      recorder_.RequestMark();
      window_.RequestRepaint();
      break;
    case kCmdEndRecording:
      EndRecording(nullptr, false);
      window_.RequestRepaint();
      break;
    case kCmdEndAndReturn:
      EndRecording(nullptr, true);
      window_.RequestRepaint();
      break;
    case kCmdReturnTrip:
      StartReturnTrip();
      break;
    case kCmdInMap:
      ShowInMap();
      break;
    case kCmdOverlayTrack:
      AddOverlay(kOverlayTrack, kZonePlain);
      break;
    case kCmdOverlayZone:
      AddOverlay(kOverlayZone, kZonePlain);
      break;
    case kCmdAllowedZone:
      AddOverlay(kOverlayZone, kZoneAllowed);
      break;
    case kCmdForbiddenZone:
      AddOverlay(kOverlayZone, kZoneForbidden);
      break;
    case kCmdOverlayTransportRoute:
      AddOverlay(kOverlayTransportRoute, kZonePlain);
      break;
    case kCmdOverlayPenColour:
      ChooseOverlayColour(true);
      break;
    case kCmdOverlayBrushColour:
      ChooseOverlayColour(false);
      break;
    case kCmdClearMap:
      ClearMap();
      break;
    case kCmdClearZones:
      // Overlays stay on the map; only their zone type is reset to plain.
      for (POINTDRAWINGX& overlay : layers_.overlays) overlay.zoneType = kZonePlain;
      window_.RequestRepaint();
      break;
    case kCmdAssociateFile:
    case kCmdAssociatePicture:
    case kCmdAssociateVoice:
    case kCmdRemoveAssociations:
      Associate(id);
      break;
    case kCmdDuplicateTrack:
      Duplicate();
      break;
    case kCmdRunStraight:
      Run(false);
      break;
    case kCmdRunReversed:
      Run(true);
      break;
    case kCmdDeleteTracks:
      Delete();
      break;
    case kCmdTrackLength:
      LengthCommand(false);
      break;
    case kCmdTrackLength3D:
      LengthCommand(true);
      break;
    case kCmdRenameTrack:
      Rename();
      break;
    case kCmdAddCategory:
      AddCategory();
      break;
    case kCmdMoveToCategory:
      MoveToCategory();
      break;
    case kCmdNormalize:
      NormalizeCommand(false, false);
      break;
    case kCmdRoundNormalize:
      NormalizeCommand(true, false);
      break;
    case kCmdNormalize3D:
      NormalizeCommand(false, true);
      break;
    case kCmdRoundNormalize3D:
      NormalizeCommand(true, true);
      break;
    case kCmdJoinStart:
    case kCmdJoinSelected:
    case kCmdJoinClear:
    case kCmdJoinFinish:
      JoinCommand(id);
      break;
    case kCmdSplitTrack:
      Split();
      break;
    case kCmdTrackDrawingMode:
      DrawingMode();
      break;
    // Ids that are not track commands fall through and do nothing; the result is 0 for every id.
    default:
      break;
  }
  return 0;
}

void Tracks::OnFix(const GPS_CURRENT& fix, int currentView) {
  // Repaints happen only for a fix with status 1 while the main track plays, and only in the three
  // views that draw it.
  if (fix.fixStatus != 1 || recorder_.State() != TrackState::Playing) return;
  if (currentView == kViewIdMap || currentView == kViewIdPath || currentView == kViewIdDrive) window_.RequestRepaint();
}

void Tracks::OnReaderFix(const GPS_CURRENT& fix) {
  // A copy is needed because RecordFix writes into the point (speed limit, cell, times, mark), and
  // those written values are what goes back to the receiver.
  GPS_CURRENT point = fix;
  // Fixes that were filtered out, or a missing receiver, leave the live fix untouched.
  if (recorder_.RecordFix(point, 0) != RecordOutcome::Recorded || !links_.receiver) return;
  links_.receiver->UpdateFix([&point](GPS_CURRENT& live) {
    live.speedLimit = point.speedLimit;
    live.currentCellId = point.currentCellId;
    live.utcTime = point.utcTime;
    live.localTime = point.localTime;
    live.mark = point.mark;
  });
}

void Tracks::OnTimer(int id) {
  // Only the backup timer concerns this area; any other timer id is ignored.
  if (id != kTimerBackup) return;
  SyncSettings();
  BackupTick();
}

void Tracks::Start() {
  SyncSettings();
}

void Tracks::OnClosing() {
  const TrackState state = recorder_.State();
  // Recording, paused and playing states all go through the end-recording command, so the track is
  // saved and the window repaints before closing.
  if (state != TrackState::Idle) OnCommand(kCmdEndRecording);
}

void Tracks::Shutdown() {
  store_.CloseTrackStore();
}

bool Tracks::TrackPoints(int row, std::vector<GPS_CURRENT>& points) {
  TRACK_PARAMS track;
  // Loads in stored order (not reversed); on failure `points` is left as it was.
  if (!store_.LoadTrack(row, track, false)) return false;
  points = std::move(track.points);
  return true;
}

void Tracks::SyncSettings() {
  // Copies the track filters, the per-point recording options, the backup interval and the
  // distance unit from the settings into one RecordSettings and hands it to the Recorder.
  RecordSettings s;
  s.speed = settings_.track.minSpeed;
  s.angle = settings_.track.minAngle;
  s.alt = settings_.track.minAltitudeChange;
  s.rci = settings_.recordCell;
  s.drp = settings_.drawPath;
  s.rsc = settings_.recordSpeed;
  s.rtc = settings_.recordTime;
  s.rbc = settings_.recordBearing;
  s.res = settings_.recordEveryMessages;
  s.bes = settings_.backupEveryMinutes;
  s.dmvl = settings_.longDistanceUnit;
  recorder_.SetSettings(s);
}

NormalizeSettings Tracks::NormalizeValues() const {
  return {settings_.normalizeMetres, settings_.track.minAngle};
}

void Tracks::Normalize(TRACK_PARAMS& track, bool removeLoops, bool use3D) {
  NormalizeTrack(track, removeLoops, use3D, NormalizeValues(), [this](unsigned count) {
    // NormalizeTrack calls back with a count, which is put into text 407; only an explicit Yes
    // returns true, and No is the default button.
    return platform_.ui.MessageBox(WithNumber(Text(407), count), kCaption, kMbYesNo | kMbDefaultButton2) == IDYES;
  });
}

const std::string& Tracks::Text(unsigned id) const {
  return texts_.Text(id);
}

bool Tracks::AskYesNo(unsigned textId) {
  return platform_.ui.MessageBox(Text(textId), kCaption, kMbYesNo | kMbDefaultButton2) == IDYES;
}

void Tracks::Say(unsigned textId, unsigned flags) {
  // `flags` is added to the OK button style, for example an icon.
  platform_.ui.MessageBox(Text(textId), kCaption, kMbOk | flags);
}

}  // namespace norvane
