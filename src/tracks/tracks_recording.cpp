/*
 * Drives a track recording from start to save. The start commands pick a speed, angle and altitude
 * preset or show the options dialog, store the options, start the recorder and zoom the map in.
 * While recording runs, pause, click points, speed-limit points and backups go through the
 * recorder, which owns the main track and path and is reached only through its WithMainTrack and
 * WithMainPath callbacks. EndRecording stops the track and saves it through SaveTrack into the
 * track store. For a return trip it reverses the points, so StartReturnTrip can play them back as
 * the main path.
 */
#include <algorithm>

#include "core/geodesy.h"
#include "core/text.h"
#include "formats/gpx_writer.h"
#include "gps/gps_receiver.h"
#include "settings/main_document.h"
#include "settings/settings_values.h"
#include "tracks/speed_limit_dialog.h"
#include "tracks/track_files.h"
#include "tracks/track_numbers.h"
#include "tracks/tracks.h"
#include "xml/xml_element.h"

namespace norvane {

namespace {

// Text id of the yes/no question EndRecording asks before saving the track of a return trip.
constexpr unsigned kTextSaveTrack = 401;
constexpr const char* kWanderMessage =
    "Start wander around; When you select 'Return', the recorded track will be reversed to return to your original "
    "position.";
// Backup GPX file, written in the program directory.
constexpr const char* kBackupFile = "norvbackup.gpx";

// The presets of the start commands: speed (km/h), angle (degrees), altitude (metres).
struct Preset {
  int speed, angle, alt;
};
// Walking also serves the wander start; a preset replaces only these three thresholds of the
// current options.
constexpr Preset kWalking{2, 3, 3}, kDriving{5, 5, 20}, kFlying{20, 10, 30};

// Values below 10 get a leading zero; values of 10 or more are written in full, so a four-digit
// year stays four digits.
std::string TwoDigits(unsigned value) {
  return std::string(value < 10 ? "0" : "") + std::to_string(value);
}

// "Track%02u_%02u_%02u_%02u_%02u" of the local day, month, year, hour and minute.
std::string TimestampName(const SYSTEMTIME& t) {
  return "Track" + TwoDigits(t.wDay) + "_" + TwoDigits(t.wMonth) + "_" + TwoDigits(t.wYear) + "_" + TwoDigits(t.wHour) +
         "_" + TwoDigits(t.wMinute);
}

}  // namespace

void Tracks::StartCommand(int id) {
  // A start command does nothing while a track records, is paused or plays.
  if (recorder_.State() != TrackState::Idle) return;
  std::optional<Preset> preset;
  if (id == kCmdStartWalking || id == kCmdWanderStart) preset = kWalking;
  if (id == kCmdStartDriving) preset = kDriving;
  if (id == kCmdStartFlying) preset = kFlying;
  bool confirmed;
  if (preset) {
    // the dialog fills its three combo boxes with the preset and confirms itself
    RecordOptions options = CurrentRecordOptions(settings_, recorder_.RecordOnClick());
    options.speed = preset->speed;
    options.angle = preset->angle;
    options.alt = preset->alt;
    // With a preset the options are stored without a dialog and this is always true; without one
    // the user may cancel the dialog.
    confirmed = RecordOptionsCommand(&options);
  } else {
    confirmed = RecordOptionsCommand(nullptr);
  }
  if (!confirmed) return;
  // The wander notice comes after the options are stored and before the recording starts.
  if (id == kCmdWanderStart) platform_.ui.MessageBox(kWanderMessage, kCaption, kMbOk | kMbIconInformation);
  StartRecording();
  ZoomForRecording();
  window_.SendCommand(kCmdViewPath);
  window_.RequestRepaint();
}

bool Tracks::RecordOptionsCommand(const RecordOptions* preset) {
  // With a preset the stored options are not read; the preset's values are repaired here instead
  // of being checked by the dialog.
  RecordOptions options = preset ? *preset : CurrentRecordOptions(settings_, recorder_.RecordOnClick());
  if (preset) {
    RepairRecordOptions(options);
  } else {
    RecordOptionsDialog dialog(options);
    if (platform_.ui.RunDialog(RecordOptionsDialogTemplate(), dialog) != IDOK) return false;
  }
  // Reached only with a preset or on OK: the options go to the settings and the main document,
  // then the recorder takes the record-on-click flag and SyncSettings passes the settings on.
  StoreRecordOptions(options, settings_, *main_.document);
  recorder_.SetRecordOnClick(options.recordOnClick);
  SyncSettings();
  window_.RequestRepaint();
  return true;
}

void Tracks::StartRecording() {
  // Settings are synced first, then the recorder starts, then the optional recordingStarted link
  // is told.
  SyncSettings();
  recorder_.StartRecording();
  if (links_.recordingStarted) links_.recordingStarted();
}

// Zooms in one step at a time, at most 20 times, until the distance between the map box's
// north-west and south-east corners lies between 0.01 and 5 km. Example: a 40 km span zooms
// through 20, 10 and 5 and stops at 2.5. It stops at once when there is no map link or no box.
void Tracks::ZoomForRecording() {
  if (!links_.map) return;
  // previous starts at -1, so the growth test cannot fire on the first step.
  double previous = -1;
  for (int step = 0; step < 20; ++step) {
    const std::optional<TrackMapBox> box = links_.map->Box();
    if (!box) return;
    const double span =
        Distance2D(float(box->west), float(box->north), float(box->east), float(box->south), kKilometres, 0);
    if (span < 5 && span > 0.01) return;
    // growth beyond the distance's rounding: from the whole world the first zoom keeps the
    // corners as far apart (pole to pole, then antipodes) and the zooming must go on
    if (previous > 1 && span > previous * 1.0001) return;
    links_.map->ZoomIn();
    previous = span;
  }
}

void Tracks::PauseResume() {
  // The recorder decides the new state, and a cue is played only when it returns one; the view is
  // repainted either way.
  if (std::optional<const char*> cue = recorder_.PauseResume()) platform_.sound.PlayCue(*cue);
  window_.RequestRepaint();
}

bool Tracks::RequestClickPoint() {
  const TrackState state = recorder_.State();
  // Click points are taken only when record-on-click is on and a recording runs or is paused;
  // false means nothing was requested.
  if (!recorder_.RecordOnClick() || (state != TrackState::Recording && state != TrackState::Paused)) return false;
  platform_.sound.PlayCue("SPD");
  recorder_.RequestClick();
  return true;
}

bool Tracks::SpeedLimitPoint() {
  // Only a running recording takes a speed-limit point; a paused one does not.
  if (recorder_.State() != TrackState::Recording) return false;
  SpeedLimitPointDialog dialog;
  const int limit = platform_.ui.RunDialog(SpeedLimitPointDialogTemplate(), dialog);
  // A dialog result below 30 records nothing, yet the command still counts as handled and returns
  // true.
  if (limit < 30) return true;
  // Without a receiver link a default-constructed fix is recorded.
  GPS_CURRENT fix = links_.receiver ? links_.receiver->Fix() : GPS_CURRENT{};
  // Once the point is recorded, the speed limit, cell id, times and mark of the recorded fix are
  // copied into the receiver's live fix inside its Update callback, and the live fix's other
  // fields stay as they are.
  if (recorder_.RecordFix(fix, limit) == RecordOutcome::Recorded && links_.receiver) {
    links_.receiver->Update([&fix](GPS_CURRENT& live, GPS_SATELLITES&) {
      live.speedLimit = fix.speedLimit;
      live.currentCellId = fix.currentCellId;
      live.utcTime = fix.utcTime;
      live.localTime = fix.localTime;
      live.mark = fix.mark;
    });
  }
  window_.RequestRepaint();
  return true;
}

void Tracks::BackupTick() {
  // When the recorder hands out no track, nothing is written.
  std::optional<TRACK_PARAMS> track = recorder_.BackupTick();
  if (!track) return;
  // the new file replaces the old one whole; a backup that fails waits for the next interval
  WriteGpxRouteDocument(TrackFilePath(main_.programDir, kBackupFile), track->name, track->points,
                        platform_.clock.UtcMinusLocalMinutes());
}

// A null given means the recorder's main track: it is set Idle inside WithMainTrack, and if it was
// playing it stops without saving. A given track is only set Idle and then saved under its own
// name.
void Tracks::EndRecording(TRACK_PARAMS* given, bool returnTrip) {
  TRACK_PARAMS mainCopy;
  TRACK_PARAMS* track = given;
  if (!given) {
    bool wasPlaying = false;
    recorder_.WithMainTrack([&](TRACK_PARAMS& main) {
      wasPlaying = main.state == TrackState::Playing;
      main.state = TrackState::Idle;
      // Only a main track that was not playing is copied out, so the save below works on a copy
      // outside the callback.
      if (!wasPlaying) mainCopy = main;
    });
    // The turn timer is killed for the main track in both cases, also when it was playing.
    platform_.timers.Kill(kTimerTurn);
    if (wasPlaying) return;
    track = &mainCopy;
  } else {
    track->state = TrackState::Idle;
  }
  // An empty track is not saved or reversed, and no return-trip command is sent.
  if (track->points.empty()) return;

  bool save = true;
  // Only a return trip asks before saving; a plain end always saves.
  if (returnTrip) save = AskYesNo(kTextSaveTrack);
  if (save) SaveTrack(*track, given != nullptr);

  // SaveTrack may have named the copy, so the name and associations are written back to the main
  // track. A return trip drops the associations and stores the reversed points, so the last
  // recorded point comes first.
  if (!given) {
    const std::string name = track->name;
    std::vector<TRACK_FILE_ASSOC> associations = track->associations;
    if (returnTrip) {
      associations.clear();
      std::reverse(track->points.begin(), track->points.end());
    }
    recorder_.WithMainTrack([&](TRACK_PARAMS& main) {
      main.name = name;
      main.associations = std::move(associations);
      if (returnTrip) main.points = std::move(track->points);
    });
  }
  // Sent even when the user chose not to save.
  if (returnTrip) window_.SendCommand(kCmdReturnTrip);
}

// File mode adds the track as an element of the current category of the track file. Folder mode
// writes it to its own XML file in the current folder. Returns false when the store does not open
// or the write fails.
bool Tracks::SaveTrack(TRACK_PARAMS& track, bool named) {
  if (!store_.OpenTrackStore(nullptr)) return false;
  PointAttributes attributes{settings_.recordCell, settings_.recordSpeed, settings_.recordTime,
                             settings_.recordBearing};
  bool saved = false;
  if (store_.Mode() == TrackStoreMode::File) {
    XMLElement* category = store_.CurrentCategory();
    // Example: in a category with 4 children, an unnamed track, or one saved with named false,
    // becomes "Track 5".
    const std::string name = named && !track.name.empty()
                                 ? track.name
                                 : "Track " + std::string(UnsignedNumber(category->GetChildCount() + 1).View());
    saved = store_.AddTrackElement(RecordedTrackElement(track, &name, attributes)) && store_.SaveTrackStore();
  } else {
    std::unique_ptr<XMLElement> t = RecordedTrackElement(track, nullptr, attributes);
    // The timestamp name is set on the caller's track, so it stays there after the call.
    if (track.name.empty()) track.name = TimestampName(platform_.clock.LocalTime());
    // Tries "name.XML", then "name - 1.XML" up to "name - 9.XML", and the first free path gets the
    // file; when all 10 exist, nothing is written and false is returned.
    for (unsigned j = 0; j < 10; ++j) {
      const std::string file =
          j == 0 ? track.name + ".XML" : track.name + " - " + std::string(UnsignedNumber(j).View()) + ".XML";
      const std::string path = TrackFilePath(store_.CurrentFolder(), file);
      if (TrackPathExists(path)) continue;
      saved = SaveElementAsDocument(std::move(t), path);
      break;
    }
  }
  // In the tracks view the list is refilled from the store; in any other view the store opened
  // above is closed again.
  if (window_.CurrentView() == kViewIdTracks) {
    FillList();
  } else {
    store_.CloseTrackStore();
  }
  return saved;
}

// Converts the main track's points to positions outside WithMainPath, moves them into the main
// path, then starts the playback run when a playback link exists.
void Tracks::StartReturnTrip() {
  std::vector<GPS_POSITION> path;
  recorder_.WithMainTrack([&](TRACK_PARAMS& main) {
    path.reserve(main.points.size());
    for (const TrackPoint& p : main.points) path.push_back(PositionOf(p));
  });
  recorder_.WithMainPath([&](std::vector<GPS_POSITION>& mainPath) { mainPath = std::move(path); });
  if (links_.playback) links_.playback->StartRun();
}

}  // namespace norvane
