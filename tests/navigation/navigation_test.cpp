/*
 * Exercises Navigation through NavigationRig, whose fake platform records every dialog, prompt,
 * message box, timer and played cue. Go-to commands start single-target plays, track commands
 * start runs of the saved track, and fixes fed through the tracks' reader hook drive the per-fix
 * step until arrival. The UI answers are queued before each command (dialogScripts, textAnswers,
 * messageAnswers) and are consumed in the order the dialogs open, so an options dialog with no
 * queued script counts as cancelled. Later groups cover turn-warning ticks on kTimerTurnWarning
 * and the play options dialog, which repairs out-of-range entries on Ok.
 */
#include "navigation/navigation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/geodesy.h"
#include "nav_geometry.h"
#include "navigation_rig.h"
#include "settings/settings_store.h"

namespace norvane::test {
namespace {

// Builds a waypoint named "Hut" at the given metres east and north of the base point, at height z.
// Tests compare route coordinates exactly against its x and y.
WAYPOINT WaypointAt(double east, double north, double z = 0) {
  WAYPOINT w;
  SetWaypointName(w, "Hut");
  w.x = XAt(east);
  w.y = YAt(north);
  w.z = z;
  return w;
}

// Counts how often one entry, such as "cue:TURN", appears in the played-sound log.
int Count(const std::vector<std::string>& played, const std::string& entry) {
  return static_cast<int>(std::count(played.begin(), played.end(), entry));
}

// True when the fake UI has run a dialog with this template name at least once.
bool Ran(const NavigationRig& rig, const std::string& dialog) {
  const auto& runs = rig.platform.ui.dialogsRun;
  return std::find(runs.begin(), runs.end(), dialog) != runs.end();
}

// A recorded track of these positions (metres), saved into the track store.
void SaveTrack(NavigationRig& rig, std::initializer_list<std::pair<double, double>> metres) {
  // Confirms the dialog that kCmdStartRecording opens. It is queued before the command because the
  // fake consumes scripts as dialogs run.
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  rig.tracks->OnCommand(kCmdStartRecording);
  double course = 0;
  for (auto [e, n] : metres) {
    rig.tracks->OnReaderFix(FixAt(e, n, 20, course));
    course = course == 0 ? 90 : 0;  // every point turns, so the filter keeps it
  }
  rig.tracks->OnCommand(kCmdEndRecording);
  // Opens the track list and selects row 0, so the run commands that follow take this saved track,
  // as their route sizes show.
  rig.window.SendCommand(kCmdViewTracks, 0);
  rig.platform.list.selected = {0};
}

// --- single targets ---

TEST(SingleTarget, GoToAWaypointPlaysUntilItIsReached) {
  NavigationRig rig;
  // The fix is at the base point and the waypoint lies 10 m north of it at height 250 m, which the
  // route point keeps.
  rig.fix = FixAt(0, 0);
  rig.selected = WaypointAt(0, 10, 250);
  rig.ConfirmOptions();
  rig.navigation->OnCommand(kCmdNavGo);

  EXPECT_TRUE(Ran(rig, "DIALOG_PLAYOPTIONS"));
  ASSERT_EQ(rig.State(), TrackState::Playing);
  const std::vector<TrackPoint> route = rig.Route();
  ASSERT_EQ(route.size(), 1u);
  EXPECT_EQ(route[0].x, rig.selected->x);
  EXPECT_EQ(route[0].y, rig.selected->y);
  EXPECT_EQ(route[0].z, 250);
  // A waypoint target runs the turn-warning timer at 3000 ms, while typed coordinates and track
  // runs use 7000 ms.
  EXPECT_EQ(rig.platform.timers.running.at(kTimerTurnWarning), 3000u);
  EXPECT_TRUE(rig.settings.mfp);
  // mfp is set in the live settings and also written into the main document under cfg\norv as 1.
  EXPECT_EQ(GetSettingInt("cfg\\norv", "mfp", 0, *rig.main.document), 1);
  // The main path is the fix followed by the target, the map is fitted to exactly that path, and
  // the window last receives kCmdViewPath.
  const std::vector<GPS_POSITION> path = rig.tracks->MainTrack().MainPathCopy();
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0], PositionOf(rig.fix));
  EXPECT_EQ(path[1], PositionOf(route[0]));
  ASSERT_EQ(rig.map.fits.size(), 1u);
  EXPECT_EQ(rig.map.fits[0].path, path);
  EXPECT_EQ(rig.window.commands.back(), kCmdViewPath);

  // 10 m away with wrm 15: reached on the first valid fix
  rig.Feed(FixAt(0, 0, 0));
  EXPECT_EQ(rig.State(), TrackState::Idle);
  EXPECT_EQ(rig.Played(), std::vector<std::string>{"cue:OK"});
  EXPECT_EQ(rig.platform.uiThread.RunPosted(), 1);  // the timer is the UI thread's
  EXPECT_FALSE(rig.platform.timers.running.contains(kTimerTurnWarning));
}

TEST(SingleTarget, AFarTargetStaysWhileStandingStill) {
  NavigationRig rig;
  // The target is 2 km north. Fixes at speed 0 can arrive neither by the 15 m distance nor by
  // time, so play continues and no cue sounds.
  rig.selected = WaypointAt(0, 2000);
  rig.ConfirmOptions();
  rig.navigation->OnCommand(kCmdNavGo);
  rig.Feed(FixAt(0, 0, 0));
  rig.Feed(FixAt(0, 0, 0));
  EXPECT_EQ(rig.State(), TrackState::Playing);
  EXPECT_TRUE(rig.Played().empty());
  // an invalid fix never reaches the step
  GPS_CURRENT lost = FixAt(0, 2000, 0);
  // This fix sits on the target and would arrive if stepped, so the play staying on shows that a
  // fix with fixStatus 0 skips the step.
  lost.fixStatus = 0;
  rig.Feed(lost);
  EXPECT_EQ(rig.State(), TrackState::Playing);
}

TEST(SingleTarget, StartsAreRefusedOrCancelledWithoutAChange) {
  NavigationRig rig;
  // no waypoint row selected
  rig.navigation->OnCommand(kCmdNavGo);
  EXPECT_TRUE(rig.platform.ui.dialogsRun.empty());
  // the play options cancelled
  rig.selected = WaypointAt(0, 100);
  // No script is queued, so the options dialog ends without Ok: the route stays empty and no timer
  // starts.
  rig.navigation->OnCommand(kCmdNavGo);
  EXPECT_EQ(rig.State(), TrackState::Idle);
  EXPECT_TRUE(rig.Route().empty());
  EXPECT_FALSE(rig.platform.timers.running.contains(kTimerTurnWarning));
  // the distance question cancelled
  rig.platform.ui.textAnswers.push_back(std::nullopt);
  rig.navigation->OnCommand(kCmdNavGoAtDistance);
  EXPECT_EQ(rig.platform.ui.dialogsRun.size(), 1u);
  // while recording
  rig.tracks->MainTrack().SetState(TrackState::Recording);
  rig.ConfirmOptions();
  rig.navigation->OnCommand(kCmdNavGo);
  EXPECT_EQ(rig.State(), TrackState::Recording);
  EXPECT_EQ(rig.platform.ui.dialogsRun.size(), 1u);
  rig.platform.ui.dialogScripts.clear();
}

TEST(SingleTarget, GoAtDistanceTakesTheDistanceInTheLongUnitAndKeepsTheWaypointsHeight) {
  NavigationRig rig;
  // With nautical miles as the long unit, the typed "2" means 2 × 1.852 = 3.704 km from the
  // waypoint at bearing 90.
  rig.settings.dmvl = kNauticalMiles;
  rig.selected = WaypointAt(0, 0, 120);
  // The answers are consumed in prompt order: the distance first, then the bearing.
  rig.platform.ui.textAnswers = {std::string("2"), std::string("90")};
  rig.ConfirmOptions();
  rig.navigation->OnCommand(kCmdNavGoAtDistance);
  ASSERT_EQ(rig.platform.ui.prompts.size(), 2u);
  EXPECT_EQ(rig.platform.ui.prompts[0].title, "Distance");
  EXPECT_EQ(rig.platform.ui.prompts[0].prompt, "Enter distance:");
  EXPECT_EQ(rig.platform.ui.prompts[0].initial, "");
  EXPECT_EQ(rig.platform.ui.prompts[1].prompt, "Enter bearing in degrees:");
  EXPECT_EQ(rig.platform.ui.prompts[1].initial, "0.0");
  const std::vector<TrackPoint> route = rig.Route();
  ASSERT_EQ(route.size(), 1u);
  const PointF2 expected = DestinationPoint(float(rig.selected->x), float(rig.selected->y), 90, 2 * 1.852f);
  EXPECT_FLOAT_EQ(float(route[0].x), expected.x);
  EXPECT_FLOAT_EQ(float(route[0].y), expected.y);
  EXPECT_EQ(route[0].z, 120);
  EXPECT_NEAR(Distance2D(float(rig.selected->x), float(rig.selected->y), expected.x, expected.y, 0, 0), 3.704, 0.002);
  EXPECT_EQ(rig.platform.timers.running.at(kTimerTurnWarning), 3000u);
}

TEST(SingleTarget, TypedCoordinatesAndDistanceFromHereUseTheLongerTimer) {
  NavigationRig rig;
  // This script answers the coordinates dialog, and the ConfirmOptions script then answers the
  // options dialog that follows. Route x and y come from controls 101 and 102.
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    d.Type(101, "10.5");
    d.Type(102, "50.25");
    d.Ok();
  });
  rig.ConfirmOptions();
  rig.navigation->OnCommand(kCmdNavEnterXY);
  ASSERT_EQ(rig.State(), TrackState::Playing);
  EXPECT_DOUBLE_EQ(rig.Route()[0].x, 10.5);
  EXPECT_DOUBLE_EQ(rig.Route()[0].y, 50.25);
  EXPECT_EQ(rig.platform.timers.running.at(kTimerTurnWarning), 7000u);
  // The same command that ends recording also ends play and stops the turn timer.
  rig.tracks->OnCommand(kCmdEndRecording);  // "End Playing"
  EXPECT_EQ(rig.State(), TrackState::Idle);
  EXPECT_FALSE(rig.platform.timers.running.contains(kTimerTurnWarning));

  // from an invalid fix the warning comes first; No ends the command
  rig.fix = FixAt(0, 0);
  rig.fix.fixStatus = 0;
  rig.navigation->OnCommand(kCmdNavDistanceFromHere);
  ASSERT_EQ(rig.platform.ui.messages.size(), 1u);
  EXPECT_EQ(rig.platform.ui.messages[0].text, "Warning: Invalid/Simulated GPS Position! Continue?");
  // The warning must offer Yes/No with the second button as default, so the default answer is No.
  EXPECT_EQ(rig.platform.ui.messages[0].flags & (kMbYesNo | kMbDefaultButton2), kMbYesNo | kMbDefaultButton2);
  EXPECT_TRUE(rig.platform.ui.prompts.empty());
  EXPECT_EQ(rig.State(), TrackState::Idle);

  // Yes passes the warning, and then "1" and "0" place the target 1 km due north in the default
  // long unit, as YAt(1000) confirms, at height 0.
  rig.platform.ui.messageAnswers.push_back(IDYES);
  rig.platform.ui.textAnswers = {std::string("1"), std::string("0")};
  rig.ConfirmOptions();
  rig.navigation->OnCommand(kCmdNavDistanceFromHere);
  ASSERT_EQ(rig.State(), TrackState::Playing);
  EXPECT_NEAR(rig.Route()[0].y, YAt(1000), 1e-4);
  EXPECT_EQ(rig.Route()[0].z, 0);
  EXPECT_EQ(rig.platform.timers.running.at(kTimerTurnWarning), 7000u);
}

// --- track runs ---

TEST(TrackRun, StartsAtThePointNearestTheFix) {
  NavigationRig rig;
  // Four points 300 m apart, with the fix at (10, 610): point 2 at 600 m is nearest, about 10 m
  // away, so the run targets index 2 instead of 0.
  SaveTrack(rig, {{0, 0}, {0, 300}, {0, 600}, {0, 900}});
  rig.fix = FixAt(10, 610);
  rig.ConfirmOptions();
  rig.tracks->OnCommand(kCmdRunStraight);
  EXPECT_TRUE(Ran(rig, "DIALOG_PLAYOPTIONS"));
  ASSERT_EQ(rig.State(), TrackState::Playing);
  EXPECT_EQ(rig.Route().size(), 4u);
  EXPECT_EQ(rig.navigation->Vars().targetIndex, 2u);
  EXPECT_EQ(rig.platform.timers.running.at(kTimerTurnWarning), 7000u);
  EXPECT_EQ(rig.window.commands.back(), kCmdViewPath);
  ASSERT_FALSE(rig.map.fits.empty());
  EXPECT_EQ(rig.map.fits.back().path.size(), 4u);
  EXPECT_TRUE(rig.settings.mfp);
}

TEST(TrackRun, WithoutAFixTheRunStartsAtTheFirstPointUnlessSimulated) {
  for (bool simulated : {false, true}) {
    SCOPED_TRACE(simulated);
    NavigationRig rig;
    SaveTrack(rig, {{0, 0}, {0, 300}, {0, 600}});
    // Invalid fix at 590 m. A reversed run puts 600 m at index 0, which is also the nearest point,
    // so the reversed case gives 0 either way; only the straight run separates them, picking index
    // 2 only when simulated.
    rig.fix = FixAt(0, 590);
    rig.fix.fixStatus = 0;
    rig.simulated = simulated;
    rig.ConfirmOptions();
    rig.tracks->OnCommand(kCmdRunReversed);
    ASSERT_EQ(rig.State(), TrackState::Playing);
    EXPECT_EQ(rig.navigation->Vars().targetIndex, 0u);  // reversed: 600 is the first point
    rig.tracks->OnCommand(kCmdEndRecording);
    rig.ConfirmOptions();
    rig.tracks->OnCommand(kCmdRunStraight);
    EXPECT_EQ(rig.navigation->Vars().targetIndex, simulated ? 2u : 0u);
  }
}

TEST(TrackRun, TheSimulatedRunSkipsThePlayOptionsAndACancelStartsNothing) {
  NavigationRig rig;
  SaveTrack(rig, {{0, 0}, {0, 300}});
  // No script is queued, so the options dialog cancels and nothing starts.
  rig.tracks->OnCommand(kCmdRunStraight);  // options cancelled
  EXPECT_EQ(rig.State(), TrackState::Idle);
  EXPECT_FALSE(rig.platform.timers.running.contains(kTimerTurnWarning));

  NavigationRig simRun;
  SaveTrack(simRun, {{0, 0}, {0, 300}});
  const size_t before = simRun.platform.ui.dialogsRun.size();
  // A second Navigation whose links set simRunTrack confirms the play options without running any
  // dialog.
  NavigationLinks links;
  links.simRunTrack = true;
  links.currentFix = [&simRun] { return simRun.fix; };
  Navigation navigation(simRun.platform.Get(), simRun.texts, simRun.main, simRun.settings, simRun.cues, simRun.limits,
                        simRun.window, links);
  navigation.SetMainTrack(simRun.tracks->MainTrack());
  EXPECT_TRUE(navigation.ConfirmPlayOptions());
  EXPECT_EQ(simRun.platform.ui.dialogsRun.size(), before);
}

TEST(TrackRun, TheReturnTripPlaysTheRecordingBackWithoutQuestions) {
  NavigationRig rig;
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) { d.Ok(); });
  rig.tracks->OnCommand(kCmdStartRecording);
  double course = 0;
  for (double n : {0.0, 300.0, 600.0}) {
    rig.tracks->OnReaderFix(FixAt(0, n, 20, course));
    course = course == 0 ? 90 : 0;
  }
  rig.fix = FixAt(0, 600);
  // Answers No to the save question that kCmdEndAndReturn asks.
  rig.platform.ui.messageAnswers.push_back(IDNO);  // do not save the track
  const size_t dialogs = rig.platform.ui.dialogsRun.size();
  // The recording is played back reversed, from 600 m to 0 m, targeting index 0 without the
  // options dialog.
  rig.tracks->OnCommand(kCmdEndAndReturn);
  ASSERT_EQ(rig.State(), TrackState::Playing);
  EXPECT_EQ(rig.platform.ui.dialogsRun.size(), dialogs);
  const std::vector<TrackPoint> route = rig.Route();
  ASSERT_EQ(route.size(), 3u);
  EXPECT_NEAR(route[0].y, YAt(600), 1e-9);
  EXPECT_NEAR(route[2].y, YAt(0), 1e-9);
  EXPECT_EQ(rig.navigation->Vars().targetIndex, 0u);
  EXPECT_EQ(rig.tracks->MainTrack().MainPathCopy().size(), 3u);
}

// --- the step through the playback link ---

TEST(Playback, ASpeedLimitPointSoundsAndBecomesTheHighLimit) {
  NavigationRig rig;
  // SyncSettings passes the changed slw into the navigation before the run starts.
  rig.settings.slw = true;
  rig.navigation->SyncSettings();
  std::vector<TrackPoint> route{PointAt(0, 1000, 60), PointAt(0, 2000, 60), PointAt(0, 3000)};
  // Route and path are set directly, and StartRun begins playing without any command or dialog.
  rig.tracks->MainTrack().WithMainTrack([&](TRACK_PARAMS& t) { t.points = route; });
  rig.tracks->MainTrack().WithMainPath([](std::vector<GPS_POSITION>& p) { p = {GPS_POSITION{}}; });
  rig.fix = FixAt(0, 0);
  rig.navigation->StartRun();
  rig.Feed(FixAt(0, 0));
  // The first fix adopts the target's limit of 60 as the high limit; the speed cue is counted only
  // after the second fix.
  EXPECT_EQ(rig.limits.High(), 60);
  rig.Feed(FixAt(0, 10));
  EXPECT_EQ(Count(rig.Played(), "cue:SPD"), 1);
}

TEST(Playback, RecalculateAdvancesAndReChoosesTheNearestPoint) {
  NavigationRig rig;
  rig.tracks->MainTrack().WithMainTrack([](TRACK_PARAMS& t) {
    t.points = RouteAt({{0, 100}, {0, 200}, {0, 1000}, {0, 1100}});
  });
  rig.fix = FixAt(0, 0);
  rig.navigation->StartRun();
  ASSERT_EQ(rig.navigation->Vars().targetIndex, 0u);
  // Recalculate only sets forceAdvance; the advance happens on the next fix.
  rig.navigation->OnCommand(kCmdNavRecalculate);
  EXPECT_TRUE(rig.navigation->Vars().forceAdvance);
  // At 1010 m the next point (200 m) lies behind, so the nearest point of the whole route, index 2
  // at 1000 m, is chosen and the flag clears.
  rig.Feed(FixAt(0, 1010));
  EXPECT_EQ(rig.navigation->Vars().targetIndex, 2u);
  EXPECT_FALSE(rig.navigation->Vars().forceAdvance);
}

TEST(Playback, The3DMapMeasuresWithHeightWhenTidIsOn) {
  // Each tuple is (map3D, tid, reached). Only both on gives a 3D measure, so the target 10 m ahead
  // and 100 m up stays unreached. wrs 1 keeps time from arriving, since at 20 km/h 10 m takes 1.8
  // s.
  for (auto [map3D, tid, reached] :
       {std::tuple{false, true, true}, std::tuple{true, false, true}, std::tuple{true, true, false}}) {
    NavigationRig rig;
    rig.map3D = map3D;
    rig.settings.tid = tid;
    rig.settings.wrs = 1;
    rig.tracks->MainTrack().WithMainTrack([](TRACK_PARAMS& t) { t.points = {PointAt(0, 10, 0, 100)}; });
    rig.navigation->StartRun();
    rig.Feed(FixAt(0, 0, 20));
    EXPECT_EQ(rig.State() == TrackState::Idle, reached) << map3D << tid;
  }
}

// --- turn warnings ---

TEST(TurnWarnings, ANewTurnTicksAtOnceAndTheFourthTickForcesAnAdvance) {
  NavigationRig rig;
  // The second leg leaves the point 100 m north at bearing 60, so the turn is found 0.1 km ahead
  // with an angle of 60 degrees in radians.
  const double a = 60 * 3.14159265358979 / 180;
  rig.tracks->MainTrack().WithMainTrack([&](TRACK_PARAMS& t) {
    t.points = RouteAt({{0, 100}, {100 * std::sin(a), 100 + 100 * std::cos(a)}, {500, 500}});
  });
  rig.fix = FixAt(0, 0, 20);
  rig.navigation->StartRun();
  float angle = 0, first = -1;
  double distance = 0;
  // The first find sets turnAhead and posts one tick, which RunPosted delivers as a TURN cue.
  // Finding the same turn again posts nothing.
  ASSERT_TRUE(rig.navigation->FindNextTurn(rig.fix, angle, distance, &first));
  EXPECT_NEAR(distance, 0.1, 0.002);
  EXPECT_NEAR(angle, a, 0.02);
  EXPECT_TRUE(rig.navigation->Vars().turnAhead);
  EXPECT_EQ(rig.platform.uiThread.RunPosted(), 1);  // the tick delivered at once
  EXPECT_EQ(Count(rig.Played(), "cue:TURN"), 1);
  // found again: no second tick
  ASSERT_TRUE(rig.navigation->FindNextTurn(rig.fix, angle, distance));
  EXPECT_EQ(rig.platform.uiThread.RunPosted(), 0);

  // The immediate tick counted 1, so two timer ticks reach 3. The third timer tick plays the
  // fourth cue, sets forceAdvance and resets the count to 0.
  rig.navigation->OnTimer(kTimerTurnWarning);
  rig.navigation->OnTimer(kTimerTurnWarning);
  EXPECT_EQ(rig.navigation->Vars().turnWarnings, 3);
  EXPECT_FALSE(rig.navigation->Vars().forceAdvance);
  rig.navigation->OnTimer(kTimerTurnWarning);
  EXPECT_EQ(Count(rig.Played(), "cue:TURN"), 4);
  EXPECT_TRUE(rig.navigation->Vars().forceAdvance);
  EXPECT_EQ(rig.navigation->Vars().turnWarnings, 0);
}

TEST(TurnWarnings, ATickWithoutTheConditionsResetsTheCount) {
  NavigationRig rig;
  const double a = 60 * 3.14159265358979 / 180;
  rig.tracks->MainTrack().WithMainTrack([&](TRACK_PARAMS& t) {
    t.points = RouteAt({{0, 100}, {100 * std::sin(a), 100 + 100 * std::cos(a)}});
  });
  rig.fix = FixAt(0, 0, 20);
  rig.navigation->StartRun();
  float angle = 0;
  double distance = 0;
  rig.navigation->FindNextTurn(rig.fix, angle, distance);
  rig.platform.uiThread.RunPosted();
  rig.navigation->OnTimer(kTimerTurnWarning);
  EXPECT_EQ(rig.navigation->Vars().turnWarnings, 2);
  // A tick while standing resets the count without a cue, and so does a tick with swt off. The two
  // cues are the immediate tick and the first timer tick.
  rig.fix.speedKmh = 0;  // standing
  rig.navigation->OnTimer(kTimerTurnWarning);
  EXPECT_EQ(rig.navigation->Vars().turnWarnings, 0);
  rig.fix.speedKmh = 20;
  rig.settings.swt = false;  // warnings off
  rig.navigation->OnTimer(kTimerTurnWarning);
  EXPECT_EQ(rig.navigation->Vars().turnWarnings, 0);
  EXPECT_EQ(Count(rig.Played(), "cue:TURN"), 2);
  // a route that goes straight on clears the flag
  rig.tracks->MainTrack().WithMainTrack([&](TRACK_PARAMS& t) { t.points = RouteAt({{0, 100}, {0, 200}}); });
  EXPECT_FALSE(rig.navigation->FindNextTurn(rig.fix, angle, distance));
  EXPECT_FALSE(rig.navigation->Vars().turnAhead);
}

// --- play options ---

struct RepairCase {
  // Each case types one control, then after Ok reads the named PlayOptions field through a pointer
  // to member and compares it with the repaired value.
  int control;
  const char* typed;
  int PlayOptions::*field;
  int expected;
};

TEST(PlayOptions, OkRepairsTheValuesAndStoresThem) {
  // Out-of-range entries fall back to defaults: rws above 30 becomes 5, wrm of 0 or less becomes
  // 15, muw below 10 becomes 300, msw outside 1..999 becomes 10, and swa 0 becomes 30. Values at
  // the limits are kept.
  const RepairCase cases[] = {
      {kPlayRecalculate, "31", &PlayOptions::rws, 5},    {kPlayRecalculate, "30", &PlayOptions::rws, 30},
      {kPlayMeters, "0", &PlayOptions::wrm, 15},         {kPlayMeters, "-3", &PlayOptions::wrm, 15},
      {kPlaySeconds, "0", &PlayOptions::wrs, 10},        {kPlayTurnUnits, "9", &PlayOptions::muw, 300},
      {kPlayTurnUnits, "10", &PlayOptions::muw, 10},     {kPlayTurnSeconds, "1000", &PlayOptions::msw, 10},
      {kPlayTurnSeconds, "999", &PlayOptions::msw, 999}, {kPlayTurnSeconds, "0", &PlayOptions::msw, 10},
      {kPlayAngle, "0", &PlayOptions::swa, 30},          {kPlayAngle, "60", &PlayOptions::swa, 60},
      {kPlayPathLine, "31", &PlayOptions::pls, 5},       {kPlayMapLine, "31", &PlayOptions::mls, 2},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.typed);
    PlayOptions options;
    // The dialog logic edits the options in place; FakeDialog renders it from the template, and
    // OnInit fills the controls before typing.
    PlayOptionsDialog logic(options);
    FakeDialog dialog(PlayOptionsDialogTemplate(), logic);
    logic.OnInit(dialog);
    dialog.Type(c.control, c.typed);
    dialog.Ok();
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_EQ(options.*c.field, c.expected);
  }

  NavigationRig rig;
  // The script checks the initial values, types wrm 40 and unchecks turn sounds.
  rig.platform.ui.dialogScripts.push_back([](FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "Play options");
    EXPECT_EQ(d.GetText(kPlayMeters), "15");
    EXPECT_TRUE(d.IsChecked(kPlaySoundTurns));
    d.Type(kPlayMeters, "40");
    d.Click(kPlaySoundTurns);
    d.Ok();
  });
  rig.navigation->OnCommand(kCmdNavPlayOptions);
  // Ok writes the new values into the live settings and into the document, and the options command
  // alone leaves the track Idle.
  EXPECT_EQ(rig.settings.wrm, 40);
  EXPECT_FALSE(rig.settings.swt);
  EXPECT_EQ(GetSettingInt("cfg\\norv", "wrm", 15, *rig.main.document), 40);
  EXPECT_EQ(GetSettingInt("cfg\\norv", "swt", 1, *rig.main.document), 0);
  EXPECT_EQ(rig.State(), TrackState::Idle);
}

}  // namespace
}  // namespace norvane::test
