/*
 * Tests the recorder's per-fix filter and the tracks controller's recording lifecycle. RecorderRig
 * wires a Recorder to a fake clock and a cell id the test can change, and starts recording, so
 * each Offer runs one fix through RecordFix and reports whether a point was kept. The filter cases
 * trace how speed, turn, altitude, cell change, message count, click and mark decide that. The
 * later suites drive TracksRig through commands: starting with the options dialog or a preset,
 * pausing, record-on-click, speed-limit points, timed GPX backups, ending and saving, and playback
 * handing fixes to navigation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geodesy.h"
#include "gps/gps_receiver.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "support/calendar_time.h"
#include "tracks/record_options_dialog.h"
#include "tracks/speed_limit_dialog.h"
#include "tracks_rig.h"

namespace norvane::test {
namespace {

using F = GPS_CURRENT;

// Defaults: heading north at 20 km/h at altitude 0.
F Fix(double x, double y, double course = 0, double speedKmh = 20, double z = 0) {
  return TracksRig::Fix(x, y, course, speedKmh, z);
}

// A recorder with the given settings, recording.
struct RecorderRig {
  // clock and cell are declared before recorder so they are built before it takes them.
  FakeClock clock;
  uint32_t cell = 0;
  // The callback reads cell at each fix, so setting rig.cell changes the cell of later fixes.
  Recorder recorder{clock, [this] { return cell; }};

  // Default RecordSettings: speed 5 km/h, angle 10 degrees, altitude 30 m, cells recorded.
  explicit RecorderRig(RecordSettings settings = {}) {
    recorder.SetSettings(settings);
    recorder.StartRecording();
  }
  // True only for RecordOutcome::Recorded, not for Navigated or Ignored.
  bool Offer(F fix, int limit = 0) { return recorder.RecordFix(fix, limit) == RecordOutcome::Recorded; }
  std::vector<TrackPoint> Points() { return recorder.MainTrackCopy().points; }
};

TEST(RecordFilter, AppliesItsRulesInOrder) {
  struct Case {
    const char* what;
    F fix;
    int limit;
    bool recorded;
  };
  // thresholds: speed 5 km/h, angle 10 degrees, altitude 30 m
  const Case cases[] = {
      {"the first point", Fix(10, 50, 100, 20, 100), 0, true},
      {"too slow, even turning", Fix(10.01, 50, 200, 4, 100), 0, false},
      {"straight on", Fix(10.02, 50, 105, 20, 100), 0, false},
      {"a turn against the last course plus the deviation of the rejected fix", Fix(10.03, 50, 111, 20, 100), 0, false},
      {"a turn beyond the angle", Fix(10.04, 50, 122, 20, 100), 0, true},
      {"a climb beyond the altitude", Fix(10.05, 50, 122, 20, 131), 0, true},
      {"a speed-limit point on a straight line", Fix(10.06, 50, 122, 20, 131), 50, true},
      {"a speed-limit point too slow", Fix(10.07, 50, 122, 3, 131), 50, false},
      {"no valid fix",
       [] {
         F f = Fix(10.08, 50, 300);
         f.fixStatus = 0;
         return f;
       }(),
       0, false},
      {"at 0.0005, 0.0009", Fix(0.0005, 0.0009, 300), 0, false},
      {"at -0.001, 0.001", Fix(-0.001, 0.001, 300), 0, false},
      {"at 0.002, 0.0", Fix(0.002, 0.0, 300), 0, true},
  };
  RecorderRig rig;
  for (const Case& c : cases) EXPECT_EQ(rig.Offer(c.fix, c.limit), c.recorded) << c.what;
  // Recorded: the first point, the turn to 122, the climb, the speed-limit point and the last one.
  EXPECT_EQ(rig.Points().size(), 5u);
  // Index 3 is the speed-limit point; index 2, the climb, has no limit.
  EXPECT_EQ(rig.Points()[3].speedLimit, 50);
  EXPECT_EQ(rig.Points()[2].speedLimit, 0);
}

TEST(RecordFilter, ASlowTurnStaysBelowTheAngleFixAfterFix) {
  // each fix is measured against the last recorded course plus the last rejected deviation only
  RecorderRig rig;
  ASSERT_TRUE(rig.Offer(Fix(10, 50, 0)));
  // Each fix is 6 degrees past the last: at 18 the reference is 0 + 12, the rejected deviation of
  // 12, so the deviation stays 6 and nothing is recorded up to 60.
  for (int course = 6; course <= 60; course += 6) EXPECT_FALSE(rig.Offer(Fix(10, 50, course))) << course;
  EXPECT_EQ(rig.Points().size(), 1u);
}

TEST(RecordFilter, ACellChangeRecordsWhenCellsAreRecorded) {
  RecorderRig rig;
  ASSERT_TRUE(rig.Offer(Fix(10, 50, 0)));
  // The next fix is straight on; only its new cell can make it recorded.
  rig.cell = 7;
  EXPECT_TRUE(rig.Offer(Fix(10.01, 50, 0)));
  EXPECT_EQ(rig.Points().back().currentCellId, 7u);

  RecordSettings noCells;
  // With cell recording off, the same cell change records nothing.
  noCells.rci = false;
  RecorderRig off(noCells);
  ASSERT_TRUE(off.Offer(Fix(10, 50, 0)));
  off.cell = 7;
  EXPECT_FALSE(off.Offer(Fix(10.01, 50, 0)));
}

TEST(RecordFilter, EachXMessagesRecordsEveryFourthFixWithRes3) {
  RecordSettings settings;
  settings.res = 3;
  RecorderRig rig(settings);
  std::vector<int> recorded;
  for (int k = 1; k <= 10; ++k)
    if (rig.Offer(Fix(10 + k * 0.01, 50, 0))) recorded.push_back(k);
  // One fix is recorded, then three are skipped: fixes 1, 5 and 9.
  EXPECT_EQ(recorded, (std::vector<int>{1, 5, 9}));
  // a new recording starts counting afresh
  rig.recorder.StartRecording();
  EXPECT_TRUE(rig.Offer(Fix(11, 50, 0)));
}

TEST(RecordFilter, RecordOnClickRecordsOneFixPerTap) {
  RecorderRig rig;
  rig.recorder.SetRecordOnClick(true);
  // Without a click request even 90-degree turns record nothing.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(rig.Offer(Fix(10 + k, 50, k * 90)));
  rig.recorder.RequestClick();
  // One request records one fix; the next turn is refused again.
  EXPECT_TRUE(rig.Offer(Fix(13, 50, 0)));
  EXPECT_FALSE(rig.Offer(Fix(14, 50, 90)));
  EXPECT_EQ(rig.Points().size(), 1u);
}

TEST(RecordFilter, AMarkGoesToTheNextRecordedFixOnly) {
  RecorderRig rig;
  ASSERT_TRUE(rig.Offer(Fix(10, 50, 0)));
  rig.recorder.RequestMark();
  // The three straight fixes are rejected, so the mark waits.
  for (int k = 1; k <= 3; ++k) ASSERT_FALSE(rig.Offer(Fix(10 + k * 0.01, 50, 0)));
  // The 90-degree turn is recorded and takes the pending mark; the fix after it has none.
  ASSERT_TRUE(rig.Offer(Fix(10.5, 50, 90)));
  ASSERT_TRUE(rig.Offer(Fix(10.6, 50, 0)));
  const auto points = rig.Points();
  EXPECT_EQ(points[0].mark, 0);
  EXPECT_EQ(points[1].mark, 1);
  EXPECT_EQ(points[2].mark, 0);
}

TEST(RecordFilter, APointTakesTheClockAndTheTotalsAddUp) {
  RecordSettings settings;
  settings.dmvl = 0;
  RecorderRig rig(settings);
  rig.clock.local = CalendarTime(2011, 3, 7, 14, 5, 9);
  rig.clock.utc = CalendarTime(2011, 3, 7, 13, 5, 9);
  F first = Fix(0, 10, 0, 20, 0);
  // RecordFix takes the fix by reference and writes the times into it.
  ASSERT_EQ(rig.recorder.RecordFix(first, 0), RecordOutcome::Recorded);
  // the fix itself carries the point fields
  EXPECT_EQ(first.localTime.wHour, 14);
  EXPECT_EQ(first.utcTime.wHour, 13);
  // A 400 m climb and a turn to course 90, so the point is recorded.
  ASSERT_TRUE(rig.Offer(Fix(0, 10.01, 90, 20, 400)));
  const double km2D = GreatCircleKm(0, 10, 0, 10.01f);
  EXPECT_NEAR(rig.recorder.Total2D(), km2D, 1e-9);
  // The 3D total adds the climb in km: sqrt(d² + 0.4²).
  EXPECT_NEAR(rig.recorder.Total3D(), std::sqrt(km2D * km2D + 0.4 * 0.4), 1e-9);
  // Starting a new recording resets both totals to 0.
  rig.recorder.StartRecording();
  EXPECT_EQ(rig.recorder.Total2D(), 0);
  EXPECT_EQ(rig.recorder.Total3D(), 0);
}

TEST(RecordFilter, PlayingHandsTheFixToNavigation) {
  RecorderRig rig;
  std::vector<double> navigated;
  rig.recorder.SetNavigation([&](TRACK_PARAMS&, const GPS_CURRENT& f) { navigated.push_back(f.x); });
  rig.recorder.SetState(TrackState::Playing);
  F f = Fix(10, 50);
  // While playing, a valid fix goes to the navigation callback and no point is recorded.
  EXPECT_EQ(rig.recorder.RecordFix(f, 0), RecordOutcome::Navigated);
  f.fixStatus = 0;
  // An invalid fix is ignored and navigation does not see it.
  EXPECT_EQ(rig.recorder.RecordFix(f, 0), RecordOutcome::Ignored);
  EXPECT_EQ(navigated, (std::vector<double>{10}));
  EXPECT_TRUE(rig.Points().empty());
}

TEST(Recording, StartCommandsTakeTheDialogOrThePresetAndEachRecordingItsOwnThresholds) {
  TracksRig rig;
  // The dialog script types speed 12 and angle 0 and confirms.
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(kRecSpeed, "12");
    d.Type(kRecAngle, "0");
    d.Ok();
  });
  rig.tracks->OnCommand(kCmdStartRecording);
  ASSERT_EQ(rig.platform.ui.dialogsRun, (std::vector<std::string>{"DIALOG_RECORDOPTIONS"}));
  TRACK_PARAMS main = rig.tracks->MainTrack().MainTrackCopy();
  EXPECT_EQ(main.state, TrackState::Recording);
  EXPECT_EQ(main.minSpeed, 12);
  EXPECT_EQ(main.angleThreshold, 10);  // 0 is repaired to 10
  EXPECT_EQ(main.altitudeThreshold, 30);
  // The chosen speed is also stored in the settings document under the track section.
  EXPECT_EQ(GetSettingInt(kSectionTrack, "speed", 0, *rig.main.document), 12);
  // a second start while recording is ignored
  rig.tracks->OnCommand(kCmdStartDriving);
  EXPECT_EQ(rig.tracks->MainTrack().MainTrackCopy().minSpeed, 12);
  rig.tracks->OnCommand(kCmdEndRecording);

  // a preset confirms the dialog by itself, and a later recording takes the new values
  rig.tracks->OnCommand(kCmdStartDriving);
  EXPECT_EQ(rig.platform.ui.dialogsRun.size(), 1u);
  main = rig.tracks->MainTrack().MainTrackCopy();
  EXPECT_EQ(main.minSpeed, 5);
  EXPECT_EQ(main.angleThreshold, 5);
  EXPECT_EQ(main.altitudeThreshold, 20);
  // The preset's altitude also goes into the live settings.
  EXPECT_EQ(rig.settings.track.minAltitudeChange, 20);
  rig.tracks->OnCommand(kCmdEndRecording);

  // a cancelled dialog starts nothing
  rig.tracks->OnCommand(kCmdStartRecording);
  EXPECT_EQ(rig.tracks->State(), TrackState::Idle);
}

TEST(Recording, WanderAroundWalksAndSaysHowToReturn) {
  TracksRig rig;
  rig.tracks->OnCommand(kCmdWanderStart);
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text,
            "Start wander around; When you select 'Return', the recorded track will be reversed to return to your "
            "original position.");
  EXPECT_EQ(rig.platform.ui.messages[0].flags, unsigned(kMbOk | kMbIconInformation));
  const TRACK_PARAMS main = rig.tracks->MainTrack().MainTrackCopy();
  // The wander preset uses small thresholds: 2 km/h, 3 degrees and 3 m.
  EXPECT_EQ(main.minSpeed, 2);
  EXPECT_EQ(main.angleThreshold, 3);
  EXPECT_EQ(main.altitudeThreshold, 3);
}

TEST(Recording, StartingZoomsTheMapToARecordingSpanAndShowsThePath) {
  TracksRig rig;
  // a box of about 134 km corner to corner; every zoom halves it
  rig.map.box = TrackMapBox{47, 8, 48, 9};
  rig.StartRecording();
  const TrackMapBox box = *rig.map.box;
  const double span = Distance2D(float(box.west), float(box.north), float(box.east), float(box.south), 0, 0);
  EXPECT_LT(span, 5);
  EXPECT_GT(span, 2.5);
  EXPECT_EQ(rig.map.zoomIns, 5);
  // Starting also posts the path view command and switches to that view.
  EXPECT_EQ(rig.window.commands.back(), kCmdViewPath);
  EXPECT_EQ(rig.window.view, kViewIdPath);

  // without a map nothing zooms, and the path view still shows
  rig.tracks->OnCommand(kCmdEndRecording);
  // With no map box there is nothing to zoom; the count stays at 5.
  rig.map.box.reset();
  rig.StartRecording();
  EXPECT_EQ(rig.map.zoomIns, 5);
  EXPECT_EQ(rig.window.view, kViewIdPath);
}

// From the whole world the first zoom leaves the corners as far apart as before (pole to pole,
// then antipodes): that is no growth, and the zooming goes on to a recording span.
TEST(Recording, StartingFromTheWholeWorldZoomsDownToARecordingSpan) {
  TracksRig rig;
  rig.map.box = TrackMapBox{-90, -180, 90, 180};
  rig.StartRecording();
  const TrackMapBox box = *rig.map.box;
  // Whatever the starting box, zooming stops in the same 5 km band.
  const double span = Distance2D(float(box.west), float(box.north), float(box.east), float(box.south), 0, 0);
  EXPECT_LT(span, 5);
  EXPECT_GT(span, 0.01);
  EXPECT_GT(rig.map.zoomIns, 10);
}

TEST(Recording, StartingEmptiesTheDrawnPathAndDrawsTheNewPoints) {
  TracksRig rig;
  // An old path entry that starting must clear.
  rig.tracks->MainTrack().WithMainPath([](std::vector<GPS_POSITION>& p) { p.push_back({1, 2, 3, 0, 0}); });
  rig.StartRecording();
  EXPECT_TRUE(rig.tracks->MainTrack().MainPathCopy().empty());
  rig.RecordPoints({{10, 50}, {10.1, 50.1}});
  // Each recorded point is drawn with its x and y and zeros in the other fields.
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy(),
            (std::vector<GPS_POSITION>{{10, 50, 0, 0, 0}, {10.1, 50.1, 0, 0, 0}}));

  TracksRig noPath;
  // With drawing off, starting keeps the old path and new points are not added.
  noPath.settings.drawPath = false;
  noPath.tracks->MainTrack().WithMainPath([](std::vector<GPS_POSITION>& p) { p.push_back({1, 2, 3, 0, 0}); });
  noPath.StartRecording();
  noPath.RecordPoints({{10, 50}});
  EXPECT_EQ(noPath.tracks->MainTrack().MainPathCopy(), (std::vector<GPS_POSITION>{{1, 2, 3, 0, 0}}));
}

TEST(Recording, PauseAndResumeSoundTheirCues) {
  TracksRig rig;
  rig.StartRecording();
  rig.RecordPoints({{10, 50}});
  rig.tracks->OnCommand(kCmdPauseResume);
  EXPECT_EQ(rig.tracks->State(), TrackState::Paused);
  // A fix offered while paused is not recorded.
  rig.RecordPoints({{11, 51}});
  rig.tracks->OnCommand(kCmdPauseResume);
  EXPECT_EQ(rig.tracks->State(), TrackState::Recording);
  // Pausing plays the SPD cue and resuming the TURN cue.
  EXPECT_EQ(rig.platform.sound.played, (std::vector<std::string>{"cue:SPD", "cue:TURN"}));
  EXPECT_EQ(rig.tracks->MainTrack().PointCount(), 1u);
  rig.tracks->OnCommand(kCmdEndRecording);

  // from idle, 1203 records on into the points as they are
  rig.tracks->OnCommand(kCmdPauseResume);
  EXPECT_EQ(rig.tracks->State(), TrackState::Recording);
  rig.tracks->OnReaderFix(TracksRig::Fix(12, 52, 90));
  // The idle start keeps the earlier point, so the new fix makes two.
  EXPECT_EQ(rig.tracks->MainTrack().PointCount(), 2u);

  // playing: nothing changes
  rig.tracks->MainTrack().SetState(TrackState::Playing);
  rig.tracks->OnCommand(kCmdPauseResume);
  EXPECT_EQ(rig.tracks->State(), TrackState::Playing);
  // Nothing plays while playing; the third cue came from the idle start.
  EXPECT_EQ(rig.platform.sound.played.size(), 3u);
}

TEST(Recording, RecordOnClickNeedsTheSwitchAndARunningRecording) {
  TracksRig rig;
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(kRecOnClick);
    d.Ok();
  });
  // Not recording yet, so a click request is refused.
  EXPECT_FALSE(rig.tracks->RequestClickPoint());
  rig.tracks->OnCommand(kCmdStartRecording);
  EXPECT_TRUE(rig.tracks->RecordsOnClick());
  rig.tracks->OnReaderFix(TracksRig::Fix(10, 50));
  // The switch is on, so a fix without a click records nothing.
  EXPECT_EQ(rig.tracks->MainTrack().PointCount(), 0u);
  EXPECT_TRUE(rig.tracks->RequestClickPoint());
  // An accepted click request plays the SPD cue.
  EXPECT_EQ(rig.platform.sound.played, (std::vector<std::string>{"cue:SPD"}));
  rig.tracks->OnReaderFix(TracksRig::Fix(10, 50));
  rig.tracks->OnReaderFix(TracksRig::Fix(11, 50));
  // Only the first fix after the request is recorded.
  EXPECT_EQ(rig.tracks->MainTrack().PointCount(), 1u);
}

TEST(Recording, ARecordedPointGoesBackIntoTheReceiversFix) {
  FakePlatform platform;
  GpsReceiver receiver(platform.uiThread, platform.sound, platform.clock);
  TracksLinks links;
  links.receiver = &receiver;
  TracksRig rig(false, links);
  rig.StartRecording();
  rig.tracks->OnCommand(kCmdMarkNow);
  // The receiver's live fix moves on before the recorded point is written back.
  receiver.Update([](GPS_CURRENT& live, GPS_SATELLITES&) { live.x = 99; });
  rig.tracks->OnReaderFix(TracksRig::Fix(10, 50));
  const GPS_CURRENT live = receiver.Fix();
  EXPECT_EQ(live.mark, 1);
  EXPECT_EQ(live.localTime.wYear, 2026);
  // Mark and local time come from the recorded point, the time from the rig's clock; the live x is
  // kept.
  EXPECT_EQ(live.x, 99);  // only the point fields come back
}

TEST(Recording, ASpeedLimitPointRecordsTheCurrentFixWithTheChosenLimit) {
  FakePlatform platform;
  GpsReceiver receiver(platform.uiThread, platform.sound, platform.clock);
  receiver.Update([](GPS_CURRENT& live, GPS_SATELLITES&) { live = TracksRig::Fix(10, 50, 0); });
  TracksLinks links;
  links.receiver = &receiver;
  TracksRig rig(false, links);
  // Without a recording the call returns false and shows no dialog.
  EXPECT_FALSE(rig.tracks->SpeedLimitPoint());  // not recording: the other dialog is the caller's
  rig.StartRecording();
  rig.tracks->OnReaderFix(receiver.Fix());
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Template().caption, "SL Waypoint");
    // Clicking the 50 button records the receiver's current fix with limit 50.
    d.Click(50);
  });
  EXPECT_TRUE(rig.tracks->SpeedLimitPoint());
  // Closing the dialog records nothing more.
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Click(kSpeedLimitClose); });
  rig.tracks->SpeedLimitPoint();
  const auto points = rig.tracks->MainTrack().MainTrackCopy().points;
  // The first point came from OnReaderFix, the second from the dialog.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].speedLimit, 50);
  EXPECT_EQ(receiver.Fix().speedLimit, 50);
}

TEST(Recording, TheSpeedLimitDialogHasTwelveValuesAndClose) {
  const DialogTemplate& t = SpeedLimitPointDialogTemplate();
  EXPECT_EQ(t.name, "DIALOG_SPEEDLIMIT2");
  // Twelve buttons, 30 to 140 in steps of ten, each labelled with its value and found by it.
  for (int value = 30; value <= 140; value += 10) {
    ASSERT_NE(t.Find(value), nullptr) << value;
    EXPECT_EQ(t.Find(value)->text, std::to_string(value));
  }
  EXPECT_EQ(t.Find(kSpeedLimitClose)->text, "CLOSE");
  // The twelve values and the close button make 13 controls.
  EXPECT_EQ(t.controls.size(), 13u);
}

TEST(RecordOptions, TheDialogShowsTheSettingsAndStoresThemRepaired) {
  SettingsValues settings;
  settings.recordEveryMessages = 0;
  settings.backupEveryMinutes = 4;
  RecordOptions options = CurrentRecordOptions(settings, false);
  RecordOptionsDialog logic(options);
  FakeDialog dialog(RecordOptionsDialogTemplate(), logic);
  logic.OnInit(dialog);
  EXPECT_EQ(dialog.At(kRecSpeed).items,
            (std::vector<std::string>{"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}));
  EXPECT_EQ(dialog.At(kRecAltitude).items, (std::vector<std::string>{"10", "30", "50"}));
  EXPECT_EQ(dialog.GetText(kRecSpeed), "5");
  // A stored count of 0 shows as 10 with the box unticked.
  EXPECT_EQ(dialog.GetText(kRecEachCount), "10");  // 0 shows as 10
  EXPECT_FALSE(dialog.IsChecked(kRecEach));
  EXPECT_EQ(dialog.GetText(kRecBackupCount), "4");
  // A nonzero backup interval ticks the backup box.
  EXPECT_TRUE(dialog.IsChecked(kRecBackup));
  EXPECT_TRUE(dialog.IsChecked(kRecCellId));
  EXPECT_TRUE(dialog.IsChecked(kRecDrawPath));

  // Speed 0, altitude 0 and normalise 150 come back repaired as 5, 30 and 15.
  dialog.Type(kRecSpeed, "0");
  dialog.Type(kRecAltitude, "0");
  dialog.Type(kRecNormalize, "150");
  dialog.Click(kRecTime);
  dialog.Click(kRecBackup);  // off: bes becomes 0 whatever its edit says
  dialog.Click(kRecEach);
  dialog.Type(kRecEachCount, "3");
  dialog.Ok();
  EXPECT_EQ(dialog.Result(), IDOK);
  EXPECT_EQ(options.speed, 5);
  EXPECT_EQ(options.alt, 30);
  EXPECT_EQ(options.ntm, 15);
  EXPECT_TRUE(options.rtc);
  EXPECT_EQ(options.bes, 0);
  EXPECT_EQ(options.res, 3);

  XMLDocument document;
  StoreRecordOptions(options, settings, document);
  EXPECT_EQ(settings.recordEveryMessages, 3);
  EXPECT_TRUE(settings.recordTime);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "res", 0, document), 3);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "rtc", 0, document), 1);
  EXPECT_EQ(GetSettingInt(kSectionNorv, "ntm", 0, document), 15);
  EXPECT_EQ(GetSettingInt(kSectionTrack, "alt", 0, document), 30);
}

TEST(RecordOptions, Command1904OnlyStoresAndCancelChangesNothing) {
  TracksRig rig;
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    // The ticked speed box is cancelled, so the stored setting stays off.
    d.Click(kRecSpeedStored);
    d.Cancel();
  });
  rig.tracks->OnCommand(kCmdRecordOptions);
  EXPECT_FALSE(rig.settings.recordSpeed);
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Click(kRecSpeedStored);
    d.Ok();
  });
  rig.tracks->OnCommand(kCmdRecordOptions);
  EXPECT_TRUE(rig.settings.recordSpeed);
  // The options command only stores; it starts no recording.
  EXPECT_EQ(rig.tracks->State(), TrackState::Idle);
}

TEST(Backup, EveryBesMinutesTheRecordingIsWrittenAsARoute) {
  TracksRig rig;
  rig.settings.backupEveryMinutes = 2;
  rig.StartRecording();
  rig.platform.clock.utc = CalendarTime(2010, 3, 2, 14, 5, 9);
  rig.RecordPoints({{10.5, 50.25}, {10.75, 50.5}});
  // With bes 2, the first tick writes nothing; the second writes the backup.
  rig.tracks->OnTimer(kTimerBackup);
  EXPECT_FALSE(rig.dir.Exists("norvbackup.gpx"));
  rig.tracks->OnTimer(kTimerBackup);
  ASSERT_TRUE(rig.dir.Exists("norvbackup.gpx"));
  XMLDocument backup(rig.dir.File("norvbackup.gpx"));
  XMLElement* rte = backup.GetRoot();
  ASSERT_EQ(rte->GetName(), "rte");
  // The backup is one route numbered 1.
  EXPECT_EQ(rte->FindElement("number")->GetContents()[0]->GetText(), "1");
  std::vector<XMLElement*> points;
  rte->GetAllDescendants("? == \"rtept\"", points, 1);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1]->FindAttribute("lat")->GetValue(), "50.500000");
  EXPECT_EQ(points[1]->FindAttribute("lon")->GetValue(), "10.750000");
  // Points are named by their position from 1, and the time is written in UTC.
  EXPECT_EQ(points[1]->FindElement("name")->GetContents()[0]->GetText(), "p #2");
  EXPECT_EQ(points[1]->FindElement("time")->GetContents()[0]->GetText(), "2010-03-02T14:05:09Z");
  // The route carries an empty name element on its own CRLF line.
  EXPECT_NE(rig.dir.Read("norvbackup.gpx").find("\r\n <name></name>\r\n"), std::string::npos);

  // paused recordings are backed up too, two minutes later; an idle track is not
  rig.tracks->OnCommand(kCmdPauseResume);
  // Paused: this point is not recorded; after resuming the same point is, giving three in the
  // backup.
  rig.RecordPoints({{11, 51}});
  rig.tracks->OnCommand(kCmdPauseResume);
  rig.RecordPoints({{11, 51}});
  rig.tracks->OnCommand(kCmdPauseResume);
  rig.tracks->OnTimer(kTimerBackup);
  rig.tracks->OnTimer(kTimerBackup);
  std::vector<XMLElement*> after;
  XMLDocument(rig.dir.File("norvbackup.gpx")).GetRoot()->GetAllDescendants("? == \"rtept\"", after, 1);
  EXPECT_EQ(after.size(), 3u);
  rig.tracks->OnCommand(kCmdEndRecording);
  std::filesystem::remove(rig.dir.File("norvbackup.gpx"));
  // After ending, ticks write no backup.
  for (int k = 0; k < 4; ++k) rig.tracks->OnTimer(kTimerBackup);
  EXPECT_FALSE(rig.dir.Exists("norvbackup.gpx"));
}

TEST(Ending, TheStoredPointsCarryWhatTheSettingsAsk) {
  TracksRig rig;
  rig.settings.recordSpeed = rig.settings.recordTime = rig.settings.recordBearing = true;
  // Speed, time and bearing are stored; the cell is not.
  rig.settings.recordCell = false;
  rig.settings.speedUnit = kUnitKnots;  // the stored speed stays km/h
  rig.platform.clock.local = CalendarTime(2011, 3, 7, 14, 5, 9);
  rig.StartRecording();
  rig.tracks->OnCommand(kCmdMarkNow);
  rig.tracks->OnReaderFix(TracksRig::Fix(10.5, 50.25, 123.45, 36, 412.5));
  rig.tracks->OnCommand(kCmdEndRecording);
  auto pDocument = rig.Document();
  XMLElement* p = pDocument->GetRoot()->FindElement("tracks")->GetChild(0)->GetChild(0);
  std::string tag;
  for (const auto& a : p->GetAttributes()) tag += a->GetName() + "=" + a->GetValue() + " ";
  // The speed stays 36 km/h despite the knots unit, the bearing 123.45 is written with one
  // decimal, and MarkNow sets m=1.
  EXPECT_EQ(tag, "x=10.500000 y=50.250000 z=412.500000 spd=36.00 time=07-03-2011 14:05:09 br=123.5 m=1 ");
  TRACK_PARAMS loaded;
  rig.ShowTracks();
  loaded = rig.Stored(0);
  // Loading reads the stored spd back as km/h.
  EXPECT_DOUBLE_EQ(loaded.points[0].speedKmh, 36);
}

TEST(Ending, ANoToTheReturnTripQuestionPlaysTheReversedTrackWithoutSaving) {
  TracksRig rig;
  rig.StartRecording();
  rig.RecordPoints({{10, 50}, {10.1, 50.1}, {10.2, 50.2}});
  rig.platform.ui.messageAnswers.push_back(IDNO);
  rig.tracks->OnCommand(kCmdEndAndReturn);
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "Save the track?");
  // The save question defaults to its second button, No.
  EXPECT_EQ(rig.platform.ui.messages[0].flags, unsigned(kMbYesNo | kMbDefaultButton2));
  EXPECT_FALSE(rig.dir.Exists("norvtrk.xml"));
  // No saves nothing, posts the return-trip command and plays the reversed track.
  EXPECT_EQ(rig.window.commands.back(), kCmdReturnTrip);
  EXPECT_EQ(rig.playback.runs, 1);
  const TRACK_PARAMS main = rig.tracks->MainTrack().MainTrackCopy();
  ASSERT_EQ(main.points.size(), 3u);
  // Reversed: the last recorded point, x = 10.2, comes first.
  EXPECT_EQ(main.points.front().x, 10.2);
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy().front().x, 10.2);

  TracksRig yes;
  yes.StartRecording();
  yes.RecordPoints({{10, 50}, {10.1, 50.1}});
  yes.platform.ui.messageAnswers.push_back(IDYES);
  yes.tracks->OnCommand(kCmdEndAndReturn);
  // Yes saves the track and then plays it the same way.
  EXPECT_EQ(yes.Document()->GetRoot()->FindElement("tracks")->GetChildCount(), 1u);
  EXPECT_EQ(yes.playback.runs, 1);
}

TEST(Ending, EndingPlaybackSavesNothingAndStopsTheTurnTimer) {
  TracksRig rig;
  rig.StartRecording();
  rig.RecordPoints({{10, 50}});
  rig.tracks->MainTrack().SetState(TrackState::Playing);
  rig.platform.timers.Set(kTimerTurn, 7000);
  rig.tracks->OnCommand(kCmdEndRecording);
  EXPECT_EQ(rig.tracks->State(), TrackState::Idle);
  // Ending while playing stops the turn timer and saves nothing.
  EXPECT_EQ(rig.platform.timers.running.count(kTimerTurn), 0u);
  EXPECT_FALSE(rig.dir.Exists("norvtrk.xml"));
  // an empty recording saves nothing and says nothing
  rig.StartRecording();
  // A recording with no points ends without any question.
  rig.tracks->OnCommand(kCmdEndRecording);
  EXPECT_FALSE(rig.dir.Exists("norvtrk.xml"));
  EXPECT_TRUE(rig.platform.ui.messages.empty());
}

TEST(Ending, ClosingTheWindowSavesARunningOrPausedRecording) {
  TracksRig rig;
  rig.StartRecording();
  rig.RecordPoints({{10, 50}});
  rig.tracks->OnCommand(kCmdPauseResume);
  // Closing ends a paused recording, saves it and leaves the state Idle.
  rig.tracks->OnClosing();
  EXPECT_EQ(rig.tracks->State(), TrackState::Idle);
  EXPECT_EQ(rig.Document()->GetRoot()->FindElement("tracks")->GetChildCount(), 1u);
}

TEST(Playing, TheViewsOfThePathRepaintOnFixesWhilePlaying) {
  TracksRig rig;
  rig.tracks->OnFix(TracksRig::Fix(10, 50), kViewIdMap);
  // Not playing: a fix repaints nothing.
  EXPECT_EQ(rig.window.repaints, 0);
  rig.tracks->MainTrack().SetState(TrackState::Playing);
  // Only the map, path and drive views repaint; view 1 does not.
  for (int view : {kViewIdMap, kViewIdPath, kViewIdDrive, 1}) rig.tracks->OnFix(TracksRig::Fix(10, 50), view);
  EXPECT_EQ(rig.window.repaints, 3);
  rig.tracks->OnReaderFix(TracksRig::Fix(10, 50));
  // While playing, a fix from the reader goes to navigation.
  EXPECT_EQ(rig.playback.navigated.size(), 1u);
}

}  // namespace
}  // namespace norvane::test
