/*
 * Tests the alarm area on the fake platform: sound-cue replacement, waypoint alarms read from the
 * main document, the nearest waypoint, forbidden zones, the order of the checks and the speed
 * limits. Positions come from XAt and YAt as metre offsets east and north, while alarm radii and
 * reported distances are in kilometres, or miles in the statute unit, so a radius of 0.1 covers
 * 100 m. Played sounds are checked against the fake's log, with cues as "cue:NAME" and files as
 * "file:PATH".
 */
#include "alarms/alarms.h"

#include <gtest/gtest.h>

#include "alarms_rig.h"
#include "navigation/nav_geometry.h"
#include "xml/xml_element.h"

namespace norvane::test {
namespace {

// A named waypoint at the given metre offsets east and north.
WAYPOINT WaypointAt(const char* name, double east, double north) {
  WAYPOINT w;
  SetWaypointName(w, name);
  w.x = XAt(east);
  w.y = YAt(north);
  return w;
}

// --- sound cues ---

TEST(SoundCues, BuiltInCuesPlayTheirReplacementFileWhenOneIsSet) {
  FakeSound sound;
  SoundCues cues(sound);
  for (const char* name : {"OK", "ERR2", "SPD", "TURN", "FORBIDDEN"}) cues.PlayCue(name);
  // From the expected log, the slots replace SPD, OK, ERR2, TURN and FORBIDDEN in that order; the
  // empty third slot leaves ERR2 on its built-in cue.
  cues.SetFiles(CueFiles{"/s/speed.wav", "/s/ok.wav", "", "/s/turn.wav", "/s/zone.wav"});
  for (const char* name : {"OK", "ERR2", "SPD", "TURN", "FORBIDDEN"}) cues.PlayCue(name);
  cues.PlayCue("/alarms/bell.wav");  // any other name is a file
  cues.PlayCue("");                  // an alarm without a sound
  // The empty name leaves no entry in the log.
  EXPECT_EQ(sound.played, (std::vector<std::string>{"cue:OK", "cue:ERR2", "cue:SPD", "cue:TURN", "cue:FORBIDDEN",
                                                    "file:/s/ok.wav", "cue:ERR2", "file:/s/speed.wav",
                                                    "file:/s/turn.wav", "file:/s/zone.wav", "file:/alarms/bell.wav"}));
}

// Handed to other areas as their Sound, the table applies to their cues too.
TEST(SoundCues, AsTheSoundOfOtherAreasTheReplacementsApply) {
  FakeSound sound;
  SoundCues cues(sound);
  cues.SetFiles(CueFiles{"", "", "/s/lost.wav", "", ""});
  Sound& asSound = cues;
  asSound.PlayCue("ERR2");
  asSound.PlayCue("OK");
  asSound.PlayFile("/notes/voice.wav");
  // PlayFile and Stop pass straight through to the wrapped sound.
  asSound.Stop();
  EXPECT_EQ(sound.played, (std::vector<std::string>{"file:/s/lost.wav", "cue:OK", "file:/notes/voice.wav", "stop"}));
}

TEST(SoundCues, TheStartTakesTheFilesFromTheSettings) {
  AlarmsRig rig;
  rig.settings.sound_ok = "/mine/ok.wav";
  // The rig's constructor already called Start; calling it again picks up the setting made after
  // that.
  rig.alarms->Start();
  rig.alarms->Cues().PlayCue("OK");
  EXPECT_EQ(rig.Played(), std::vector<std::string>{"file:/mine/ok.wav"});
}

// --- waypoint alarms ---

void AddAlarm(XMLDocument& doc, const char* name, double east, double north, double z, double radius,
              const char* sound) {
  // The metre offsets are turned into coordinates here, while z and the radius pass through
  // unchanged.
  AddAlarmElement(doc, name, XAt(east), YAt(north), z, radius, sound);
}

TEST(WaypointAlarms, APositiveRadiusSoundsOnEnteringOnly) {
  AlarmsRig rig;
  AddAlarm(*rig.main.document, "Gate", 0, 0, 0, 0.1, "/s/gate.wav");
  rig.alarms->LoadAlarms();
  std::vector<std::string> expected;
  // With a 100 m radius: 300 m is outside; 90 m enters and sounds; 50 m and 0 m stay inside and
  // stay silent; 150 m leaves silently; 80 m enters again and sounds.
  for (auto [north, sounds] : {std::pair{300.0, false}, std::pair{90.0, true}, std::pair{50.0, false},
                               std::pair{0.0, false}, std::pair{150.0, false}, std::pair{80.0, true}}) {
    GPS_CURRENT fix = FixAt(0, north);
    rig.alarms->OnFix(fix, {}, {});
    if (sounds) expected.push_back("file:/s/gate.wav");
    EXPECT_EQ(rig.Played(), expected) << north;
  }
  // The distance is the one from the last fix, 80 m, which is 0.08 km.
  EXPECT_NEAR(rig.alarms->AlarmList()[0].lastDistance, 0.08, 0.001);
  EXPECT_EQ(rig.alarms->AlarmList()[0].inside, 1);
}

TEST(WaypointAlarms, ANegativeRadiusAlsoSoundsOnLeaving) {
  AlarmsRig rig;
  AddAlarm(*rig.main.document, "Camp", 0, 0, 0, -0.1, "/s/camp.wav");
  rig.alarms->LoadAlarms();
  int sounds = 0;
  // Each total is the running count: 90 m enters (1), 20 m stays inside (1), 150 m leaves (2), 400
  // m stays outside (2), and 50 m enters (3).
  for (auto [north, total] : {std::pair{300.0, 0}, std::pair{90.0, 1}, std::pair{20.0, 1}, std::pair{150.0, 2},
                              std::pair{400.0, 2}, std::pair{50.0, 3}}) {
    GPS_CURRENT fix = FixAt(0, north);
    rig.alarms->OnFix(fix, {}, {});
    sounds = static_cast<int>(rig.Played().size());
    EXPECT_EQ(sounds, total) << north;
  }
}

TEST(WaypointAlarms, AnAlarmWithAHeightMeasuresIn3DAndInTheLongUnit) {
  AlarmsRig rig;
  AddAlarm(*rig.main.document, "Peak", 0, 0, 500, 0.4, "/s/a.wav");
  AddAlarm(*rig.main.document, "Summit", 0, 0, 500, 0.6, "/s/b.wav");
  AddAlarm(*rig.main.document, "Flat", 0, 0, 0, 0.4, "/s/c.wav");
  rig.alarms->LoadAlarms();
  GPS_CURRENT below = FixAt(0, 0, 0, 0, 0);
  rig.alarms->OnFix(below, {}, {});
  // The fix lies 500 m under the raised alarms, giving a distance of 0.5 km. Peak's 0.4 radius
  // stays silent, Summit's 0.6 sounds, and Flat at height 0 is at distance 0.
  EXPECT_NEAR(rig.alarms->AlarmList()[0].lastDistance, 0.5, 1e-6);
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"file:/s/b.wav", "file:/s/c.wav"}));

  // in statute miles the radius and the distance are miles
  AlarmsRig miles;
  miles.settings.dmvl = kStatuteMiles;
  AddAlarm(*miles.main.document, "Mile", 0, 0, 0, 1.0, "/s/m.wav");
  miles.alarms->LoadAlarms();
  // 1500 m is 1.5 / 1.609344, about 0.932 mi, inside the 1-mile radius.
  GPS_CURRENT near = FixAt(0, 1500);  // 0.93 mi
  miles.alarms->OnFix(near, {}, {});
  EXPECT_NEAR(miles.alarms->AlarmList()[0].lastDistance, 1.5 / 1.609344, 0.001);
  EXPECT_EQ(miles.Played().size(), 1u);
}

TEST(WaypointAlarms, LoadingReadsMissingAttributesAsEmptyAndRestartsTheInsideFlags) {
  AlarmsRig rig;
  AddAlarm(*rig.main.document, "Gate", 0, 0, 0, 0.1, "/s/gate.wav");
  WyAlarmsElement(*rig.main.document).AddElement("A");
  XMLElement* longName = WyAlarmsElement(*rig.main.document).AddElement("A");
  longName->AddAttribute("n", std::string(120, 'n'));
  longName->AddAttribute("x", "12.5");
  rig.alarms->LoadAlarms();
  const std::vector<WAYPOINTALARM>& list = rig.alarms->AlarmList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].name, "");
  EXPECT_EQ(list[1].x, 0);
  EXPECT_EQ(list[1].radius, 0);
  EXPECT_EQ(list[1].sound, "");
  // The 120-character name is cut to 99 characters.
  EXPECT_EQ(list[2].name.size(), 99u);
  // An x written as a plain number is read back as that number.
  EXPECT_EQ(list[2].x, 12.5);

  GPS_CURRENT fix = FixAt(0, 0);
  rig.alarms->OnFix(fix, {}, {});
  // The second fix is still inside the alarm, so only one sound plays.
  rig.alarms->OnFix(fix, {}, {});
  EXPECT_EQ(rig.Played().size(), 1u);
  rig.alarms->LoadAlarms();  // the flags start again at 0: the alarm sounds again
  rig.alarms->OnFix(fix, {}, {});
  EXPECT_EQ(rig.Played().size(), 2u);
}

// --- nearest waypoint ---

TEST(NearestWaypoint, TheNearestEntryWithTheFirstWinningTies) {
  AlarmsRig rig;
  const std::vector<WAYPOINT> list{WaypointAt("A", 0, 500), WaypointAt("B", 0, -200), WaypointAt("C", 0, -200),
                                   WaypointAt("D", 0, 1000)};
  GPS_CURRENT fix = FixAt(0, 0);
  rig.alarms->OnFix(fix, list, {});
  // The index counts from 1. B and C tie at 200 m, and B, the earlier entry, is reported as 2.
  EXPECT_EQ(fix.nearestWaypoint, 2);
  EXPECT_NEAR(fix.nearestDistance, 0.2, 0.002);

  // standing on an entry keeps it as the nearest
  GPS_CURRENT on = FixAt(0, 500);
  // The entry's own coordinates put the fix exactly on it.
  on.x = list[0].x;
  on.y = list[0].y;
  rig.alarms->OnFix(on, list, {});
  EXPECT_EQ(on.nearestWaypoint, 1);
  EXPECT_EQ(on.nearestDistance, 0);

  GPS_CURRENT none = FixAt(0, 0);
  none.nearestWaypoint = 7;
  none.nearestDistance = 3;
  rig.alarms->OnFix(none, {}, {});
  // An empty list resets both fields to 0.
  EXPECT_EQ(none.nearestWaypoint, 0);
  EXPECT_EQ(none.nearestDistance, 0);
}

// --- forbidden zones ---

POINTDRAWINGX Square(double east, double north, double side, int zoneType) {
  // A four-corner square of the given zone type, with its south-west corner at the offsets and
  // sides in metres.
  POINTDRAWINGX layer;
  layer.kind = kOverlayZone;
  layer.zoneType = zoneType;
  for (auto [e, n] : {std::pair{0.0, 0.0}, std::pair{side, 0.0}, std::pair{side, side}, std::pair{0.0, side}})
    layer.points.push_back(GPS_POSITION{XAt(east + e), YAt(north + n), 0, 0, 0});
  return layer;
}

TEST(ForbiddenZones, InsideSoundsEveryTickAndTheFirstMessageOutsideSoundsOk) {
  AlarmsRig rig;
  const std::vector<POINTDRAWINGX> layers{Square(0, 0, 100, kZoneForbidden), Square(500, 0, 100, kZoneAllowed)};
  GPS_CURRENT outside = FixAt(-50, 50), inside = FixAt(50, 50), allowed = FixAt(550, 50);
  // A fix inside an allowed zone and a zone tick there play nothing.
  rig.alarms->OnFix(allowed, {}, layers);
  rig.alarms->OnTimer(kTimerZone);
  EXPECT_TRUE(rig.Played().empty());
  rig.alarms->OnFix(inside, {}, layers);
  EXPECT_TRUE(rig.Played().empty());  // entering is silent; the ticks sound
  rig.alarms->OnTimer(kTimerZone);
  // A timer other than kTimerZone plays nothing.
  rig.alarms->OnTimer(1);  // another timer
  rig.alarms->OnFix(inside, {}, layers);
  rig.alarms->OnTimer(kTimerZone);
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"cue:FORBIDDEN", "cue:FORBIDDEN"}));
  rig.alarms->OnFix(outside, {}, layers);
  // Only the first fix outside sounds OK; the second one and the tick after it stay silent.
  rig.alarms->OnFix(outside, {}, layers);
  rig.alarms->OnTimer(kTimerZone);
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"cue:FORBIDDEN", "cue:FORBIDDEN", "cue:OK"}));
  EXPECT_FALSE(rig.alarms->InsideForbiddenZone());
}

// The flag means "inside any forbidden zone": inside the first of two zones and outside the
// second, every message stays silent and the ticks go on.
TEST(ForbiddenZones, SeveralZonesActAsOne) {
  // Three ticks in the first zone give three FORBIDDEN cues. Moving straight into the second zone
  // plays no OK, and its tick adds a fourth cue. Only the fix between the zones sounds OK.
  AlarmsRig rig;
  const std::vector<POINTDRAWINGX> layers{Square(0, 0, 100, kZoneForbidden), Square(500, 0, 100, kZoneForbidden)};
  GPS_CURRENT first = FixAt(50, 50), second = FixAt(550, 50), between = FixAt(300, 50);
  for (int k = 0; k < 3; ++k) {
    rig.alarms->OnFix(first, {}, layers);
    rig.alarms->OnTimer(kTimerZone);
  }
  rig.alarms->OnFix(second, {}, layers);  // from one zone straight into the other
  rig.alarms->OnTimer(kTimerZone);
  EXPECT_EQ(rig.Played(), std::vector<std::string>(4, "cue:FORBIDDEN"));
  rig.alarms->OnFix(between, {}, layers);
  EXPECT_EQ(rig.Played().back(), "cue:OK");
  EXPECT_EQ(rig.Played().size(), 5u);
}

TEST(AlarmChecks, RunInTheirOrderForEveryMessage) {
  AlarmsRig rig;
  AddAlarm(*rig.main.document, "Gate", 0, 0, 0, 0.1, "/s/gate.wav");
  rig.alarms->LoadAlarms();
  const std::vector<POINTDRAWINGX> layers{Square(0, 200, 100, kZoneForbidden)};
  // atGate lies 50 m north, inside the gate's 100 m radius and south of the zone, which spans 200
  // m to 300 m north.
  GPS_CURRENT inZone = FixAt(50, 250), atGate = FixAt(0, 50);
  rig.alarms->OnFix(inZone, {}, layers);
  rig.alarms->OnFix(atGate, {}, layers);  // the alarm first, then leaving the zone
  EXPECT_EQ(rig.Played(), (std::vector<std::string>{"file:/s/gate.wav", "cue:OK"}));
}

// --- speed state ---

TEST(SpeedState, OutsideTheLimitsIsReportedAndSoundsWithTheSpeedWarning) {
  AlarmsRig rig;
  // SpeedState is true within the limits, with both limits inclusive (50 and 30 pass), and false
  // outside them.
  EXPECT_TRUE(rig.alarms->SpeedState(250));  // no limits
  rig.alarms->Limits().SetHigh(50);
  EXPECT_FALSE(rig.alarms->SpeedState(55));
  EXPECT_TRUE(rig.alarms->SpeedState(50));
  EXPECT_TRUE(rig.Played().empty());  // slw off
  rig.settings.slw = true;
  // Once slw is on, each call outside the limits sounds SPD, repeats included: two at 55 and one
  // at 20 make three.
  EXPECT_FALSE(rig.alarms->SpeedState(55));
  EXPECT_FALSE(rig.alarms->SpeedState(55));
  rig.alarms->Limits().SetLow(30);
  EXPECT_FALSE(rig.alarms->SpeedState(20));
  EXPECT_TRUE(rig.alarms->SpeedState(30));
  EXPECT_EQ(rig.Played(), std::vector<std::string>(3, "cue:SPD"));
}

}  // namespace
}  // namespace norvane::test
